// The two raster types of the conversion: a grey image (0 black to 255 white, one byte per pixel)
// and the printer's one-bit image (1 = a printed black dot), dots packed eight to a byte. Rows run
// top to bottom.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flarix {

struct GreyImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels; // width * height, row after row from the top

    uint8_t At(int32_t x, int32_t y) const { return pixels[(size_t)y * (size_t)width + (size_t)x]; }
};

// Bytes of one row of a one-bit image.
constexpr size_t MonoStride(int32_t width) { return ((size_t)width + 7) / 8; }

// Row layout: bit 7 of a row's first byte is its left dot, 1 a black dot; the bits right of the
// last dot are 0.
struct MonoImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rows; // height rows of MonoStride(width) bytes

    MonoImage() = default;
    MonoImage(int32_t w, int32_t h) : width(w), height(h), rows(MonoStride(w) * (size_t)h, 0) {}

    size_t Stride() const { return MonoStride(width); }
    bool Black(int32_t x, int32_t y) const
    {
        return (rows[(size_t)y * Stride() + (size_t)x / 8] >> (7 - x % 8)) & 1;
    }
    void Set(int32_t x, int32_t y, bool black)
    {
        uint8_t& b = rows[(size_t)y * Stride() + (size_t)x / 8];
        const uint8_t bit = (uint8_t)(0x80 >> (x % 8));
        b = black ? (uint8_t)(b | bit) : (uint8_t)(b & ~bit);
    }
    bool operator==(const MonoImage& o) const
    {
        return width == o.width && height == o.height && rows == o.rows;
    }
};

// Largest source the reader decodes and largest image the conversion makes (sides and pixels):
// keeps every allocation bounded whatever a file header claims.
constexpr int32_t kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = 64LL * 1024 * 1024;

constexpr bool ImageSizeAllowed(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

} // namespace flarix
