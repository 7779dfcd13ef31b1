// The headers of a Windows bitmap file: what they say about the image and where and how its pixels
// are stored, checked against the file's size before any pixel is read.
#pragma once
#include "byte_io.h"
#include "images.h"
#include <cstddef>
#include <cstdint>

namespace flarix {

enum class BmpError {
    None,
    NotBmp,          // no "BM" signature
    BadHeader,       // header size, planes, colour count or data offset impossible
    Unsupported,     // bit depth / compression combination Windows does not write (JPEG, PNG, ...)
    BadDimensions,   // zero or negative width, zero height, or larger than the reader decodes
    Truncated,       // the file ends before the pixel data does
    BadPixelData,    // run-length data that ends before the image or its end mark
};

struct BmpInfo {
    int32_t width = 0;
    int32_t height = 0;     // always positive; topDown tells the row order of the file
    int32_t bitCount = 0;   // 1, 4, 8, 16, 24 or 32
    bool topDown = false;
    uint32_t compression = 0;
};

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

struct BmpLayout {
    BmpInfo info;
    uint64_t fileSize = 0;
    uint64_t paletteOffset = 0;
    size_t paletteEntries = 0;
    size_t paletteEntrySize = 4;   // 3 in a core (OS/2 1.x) file
    uint32_t masks[3] = {0, 0, 0}; // red, green, blue of 16- and 32-bit pixels
    uint64_t pixelOffset = 0;
    uint64_t stride = 0;           // bytes of an uncompressed file row, padded to 4

    bool RunLength() const { return info.compression == kBiRle8 || info.compression == kBiRle4; }
};

// What the headers say, as far as they were read before a check failed: what a message on a
// refused file can name (the size it claims, its bit depth and compression).
struct BmpClaims {
    bool signature = false; // the file starts with "BM"
    bool formRead = false;  // the info or core header was read: every field below
    int64_t width = 0;
    int64_t height = 0;     // positive
    int32_t bitCount = 0;
    uint32_t compression = 0;
    bool topDown = false;
};

// Reads and checks the headers; for uncompressed pixels also that the file holds every row (the
// last one may lack its padding). Reads no pixel. claims, when given, is filled also on failure.
BmpError ReadBmpLayout(IByteSource& file, BmpLayout& layout, BmpClaims* claims = nullptr);

} // namespace flarix
