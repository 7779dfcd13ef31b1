// Fuzz target of the upload file list splitter (libFuzzer interface).
#include "core/file_list.h"
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> paths;
    const std::string list(reinterpret_cast<const char*>(data), size);
    if (flarix::SplitFileList(list, 255, paths) == flarix::FileListError::None) {
        size_t total = 0;
        for (const std::string& p : paths) total += p.size() + 1;
        if (total != list.size()) __builtin_trap(); // the paths and their bars are the whole text
    }
    return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* s : {"C:\\a.bmp|", "C:\\a.bmp|C:\\b.bmp|", "", "|", "a||", "a", "\xff|\x00|"})
        seeds.emplace_back(s, s + std::char_traits<char>::length(s));
    return seeds;
}
