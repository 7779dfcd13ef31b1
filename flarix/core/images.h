// The two raster types of the conversion: a grey image (0 black to 255 white) and the printer's
// one-bit image (1 = a printed black dot). Rows run top to bottom, one byte per pixel or dot.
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

struct MonoImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> dots; // width * height, 1 = black dot, 0 = white paper

    bool Black(int32_t x, int32_t y) const { return dots[(size_t)y * (size_t)width + (size_t)x] != 0; }
    bool operator==(const MonoImage& o) const
    {
        return width == o.width && height == o.height && dots == o.dots;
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
