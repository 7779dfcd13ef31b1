// A scratch folder of one test under the temporary folder, with its files; removed with them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace flarix_test {

class CTestFolder {
public:
    CTestFolder();
    ~CTestFolder();
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Writes a file in the folder and returns its full path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes);
    // The names of the files and folders in it that match the pattern, sorted.
    std::vector<std::string> Names(const std::string& pattern = "*") const;

private:
    std::string m_path;
};

std::vector<uint8_t> ReadAll(const std::string& path);
bool FileExists(const std::string& path);

} // namespace flarix_test
