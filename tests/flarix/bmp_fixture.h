// Test bitmaps made in code: a small picture of known colours written as a BMP file of any form
// Windows writes (header kind, bit depth, row order, RLE, bit fields).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flarix_test {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// Pixels top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    const Rgb& At(int x, int y) const { return pixels[(size_t)(y * width + x)]; }
};

enum class Header { Core, Info, V4, V5 };
enum class Pixels { Rgb, Rle, RleAbsolute, BitFields };

struct BmpForm {
    int bitCount = 24;
    bool topDown = false;
    Header header = Header::Info;
    Pixels pixels = Pixels::Rgb;
    std::vector<Rgb> palette;   // for 1, 4 and 8 bits; must hold every colour of the picture
    uint32_t masks[3] = {0, 0, 0}; // red, green, blue masks for Pixels::BitFields
};

// A width x height picture cycling through the colours: pixel (x, y) = colours[(x + 2y) % n].
Picture Pattern(int width, int height, const std::vector<Rgb>& colours);

// A picture of one grey value per pixel, given top row first.
Picture GreyPicture(int width, int height, const std::vector<uint8_t>& greys);

std::vector<uint8_t> MakeBmp(const Picture& picture, const BmpForm& form);

// Shorthand: a 24-bit bottom-up BMP of the picture.
std::vector<uint8_t> MakeBmp24(const Picture& picture);

// A white width x height bitmap in RLE8: small on disk whatever its size in dots.
std::vector<uint8_t> MakeWhiteRleBmp(int width, int height);

// A white width x height bitmap of one bit per pixel, made without a picture in memory.
std::vector<uint8_t> MakeWhite1BitBmp(int width, int height);

// Run-length data as other programs may write it, the forms past the image's bounds included: the
// bytes after the headers, and the palette indices Windows draws from them (top row first; pixels
// the data skips are colour 0), or none for data that ends before the image does.
struct RleCase {
    const char* name;
    int bitCount; // 8 (RLE8) or 4 (RLE4)
    int width;
    int height;
    std::vector<uint8_t> data;
    std::vector<uint8_t> indices; // empty: refused as damaged
};
const std::vector<RleCase>& RleBoundCases();

// The bitmap file of a case, with this palette (2^bitCount colours).
std::vector<uint8_t> MakeRleCaseBmp(const RleCase& c, const std::vector<Rgb>& palette);

} // namespace flarix_test
