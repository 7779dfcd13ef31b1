// CTempImageFiles: the converted bitmaps of one control object, each under a new unique name in
// the user's temporary folder; every file it wrote is deleted when it is destroyed.
#pragma once
#include "core/byte_io.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace flarix {

class CTempImageFiles {
public:
    CTempImageFiles() = default;
    ~CTempImageFiles();
    CTempImageFiles(const CTempImageFiles&) = delete;
    CTempImageFiles& operator=(const CTempImageFiles&) = delete;

    // Makes a new file "flx<process id>-<number>.bmp" in the temporary folder, lets fill write it
    // at offsets and returns its full path; an empty string, and no file left behind, when no file
    // could be made, fill returns false or a write fails. An exception from fill also leaves no file.
    std::string Write(const std::function<bool(IByteSink&)>& fill);

private:
    std::vector<std::string> m_paths;
    uint32_t m_next = 1;
};

} // namespace flarix
