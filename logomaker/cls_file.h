// clsFile and clsFileBottom: one entry of the logo file list (of the list and of the bottom list),
// a plain record of five fields with no operations of its own.
#pragma once
#include <cstdint>
#include <string>

struct clsFile {
    std::string mstrFileName;  // full path of the bitmap file
    std::string mstrFileTitle; // the file's name without its folder
    int32_t mlngSize = 0;      // bytes of its one-bit NV image
    int32_t mlngHeight = 0;    // dots
    int32_t mlngWidth = 0;     // dots
};

struct clsFileBottom {
    std::string mstrFileNameBottom;
    std::string mstrFileTitleBottom;
    int32_t mlngSizeBottom = 0;
    int32_t mlngHeightBottom = 0;
    int32_t mlngWidthBottom = 0;
};
