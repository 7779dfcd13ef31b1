// CTempImageFiles: the converted bitmaps of one control object, each under a new unique name in
// the user's temporary folder; every file it wrote is deleted when it is destroyed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace flarix {

class CTempImageFiles {
public:
    CTempImageFiles() = default;
    ~CTempImageFiles();
    CTempImageFiles(const CTempImageFiles&) = delete;
    CTempImageFiles& operator=(const CTempImageFiles&) = delete;

    // Writes the bytes to a new file "flx<process id>-<number>.bmp" in the temporary folder and
    // returns its full path; an empty string when no file could be written.
    std::string Write(const std::vector<uint8_t>& bytes);

private:
    std::vector<std::string> m_paths;
    uint32_t m_next = 1;
};

} // namespace flarix
