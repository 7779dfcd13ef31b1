// The BMP reader: parses a Windows bitmap file held in memory into a grey image. Reads every form
// Windows writes: core (OS/2 1.x) and info headers up to version 5; 1, 4, 8, 16, 24 and 32 bits per
// pixel; uncompressed, RLE8, RLE4 and bit-field pixels; bottom-up and top-down rows.
#pragma once
#include "images.h"
#include <cstddef>
#include <cstdint>

namespace flarix {

enum class BmpError {
    None,
    NotBmp,          // no "BM" signature or shorter than the headers
    BadHeader,       // header size, planes, colour count or data offset impossible
    Unsupported,     // bit depth / compression combination Windows does not write (JPEG, PNG, ...)
    BadDimensions,   // zero or negative width, zero height, or larger than the reader decodes
    Truncated,       // the file ends before the pixel data does
    BadPixelData,    // run-length data that runs out or leaves the image
};

struct BmpInfo {
    int32_t width = 0;
    int32_t height = 0;     // always positive; topDown tells the row order of the file
    int32_t bitCount = 0;   // 1, 4, 8, 16, 24 or 32
    bool topDown = false;
    uint32_t compression = 0;
};

// Checks the headers and that the file is long enough for them and, when uncompressed, for
// its pixel rows. Does not decode pixels.
BmpError ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo& info);

// Largest file the control reads as a bitmap: the largest image the reader decodes at 32 bits
// per pixel, plus room for headers.
constexpr size_t kMaxBmpFileBytes = (size_t)kMaxImagePixels * 4 + 65536;

// Decodes the whole bitmap into grey (luminance 0.299 R + 0.587 G + 0.114 B, alpha ignored).
BmpError ReadBmpGrey(const uint8_t* data, size_t size, GreyImage& image, BmpInfo* info = nullptr);

} // namespace flarix
