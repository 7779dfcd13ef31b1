// The BMP reader: header checks first, then one decoder per pixel layout.
#include "bmp_reader.h"

namespace flarix {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr size_t kFileHeaderSize = 14;

uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint8_t Luminance(uint32_t r, uint32_t g, uint32_t b)
{
    return (uint8_t)((299 * r + 587 * g + 114 * b + 500) / 1000);
}

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    uint32_t shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t m = 0) : mask(m)
    {
        if (m == 0) return;
        while (((m >> shift) & 1u) == 0) ++shift;
        max = m >> shift;
    }
    uint32_t Value(uint32_t pixel) const
    {
        if (max == 0) return 0;
        uint64_t v = (pixel & mask) >> shift;
        return (uint32_t)((v * 255 + max / 2) / max);
    }
};

// Everything the headers say about where and how the pixels are stored.
struct Layout {
    BmpInfo info;
    size_t paletteOffset = 0;
    size_t paletteEntries = 0;
    size_t paletteEntrySize = 4;
    uint32_t masks[3] = {0, 0, 0};
    size_t pixelOffset = 0;
    uint64_t stride = 0;
};

bool IsInfoHeaderSize(uint32_t size)
{
    static const uint32_t kSizes[] = {40, 52, 56, 108, 124}; // info, v2, v3, v4, v5
    for (uint32_t s : kSizes)
        if (s == size) return true;
    return false;
}

// Compression that Windows writes for each bit depth.
bool CompressionAllowed(int32_t bitCount, uint32_t compression, bool topDown)
{
    switch (compression) {
    case kBiRgb: return true;
    case kBiRle8: return bitCount == 8 && !topDown;
    case kBiRle4: return bitCount == 4 && !topDown;
    case kBiBitfields: return bitCount == 16 || bitCount == 32;
    default: return false;
    }
}

BmpError ParseLayout(const uint8_t* data, size_t size, Layout& l)
{
    if (data == nullptr || size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M')
        return BmpError::NotBmp;
    const uint32_t offBits = U32(data + 10);
    const uint32_t headerSize = U32(data + 14);
    const uint8_t* h = data + kFileHeaderSize;
    uint16_t planes = 0;
    uint32_t colorsUsed = 0;
    int64_t width = 0;
    int64_t rawHeight = 0;
    if (headerSize == 12) {
        if (size < kFileHeaderSize + 12) return BmpError::Truncated;
        width = U16(h + 4);
        rawHeight = U16(h + 6);
        planes = U16(h + 8);
        l.info.bitCount = U16(h + 10);
        l.info.compression = kBiRgb;
        l.paletteEntrySize = 3;
    } else if (IsInfoHeaderSize(headerSize)) {
        if (size < kFileHeaderSize + headerSize) return BmpError::Truncated;
        width = (int32_t)U32(h + 4);
        rawHeight = (int32_t)U32(h + 8);
        planes = U16(h + 12);
        l.info.bitCount = U16(h + 14);
        l.info.compression = U32(h + 16);
        colorsUsed = U32(h + 32);
    } else {
        return BmpError::BadHeader;
    }
    if (planes != 1) return BmpError::BadHeader;
    const int32_t bpp = l.info.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return BmpError::Unsupported;
    l.info.topDown = rawHeight < 0;
    const int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (!CompressionAllowed(bpp, l.info.compression, l.info.topDown)) return BmpError::Unsupported;
    if (!ImageSizeAllowed(width, height)) return BmpError::BadDimensions;
    l.info.width = (int32_t)width;
    l.info.height = (int32_t)height;

    size_t afterHeader = kFileHeaderSize + headerSize;
    if (bpp == 16) {
        l.masks[0] = 0x7C00; l.masks[1] = 0x03E0; l.masks[2] = 0x001F;
    } else if (bpp == 32) {
        l.masks[0] = 0xFF0000; l.masks[1] = 0x00FF00; l.masks[2] = 0x0000FF;
    }
    if (l.info.compression == kBiBitfields) {
        const uint8_t* m = h + 40; // inside a v2+ header, or just after a plain info header
        if (headerSize == 40) {
            if (size < afterHeader + 12) return BmpError::Truncated;
            afterHeader += 12;
        }
        for (int i = 0; i < 3; ++i) l.masks[i] = U32(m + 4 * i);
    }
    if (bpp <= 8) {
        const size_t full = (size_t)1 << bpp;
        l.paletteEntries = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
        l.paletteOffset = afterHeader;
        if (size - afterHeader < l.paletteEntries * l.paletteEntrySize) return BmpError::Truncated;
    }
    if (offBits < kFileHeaderSize + headerSize || offBits > size) return BmpError::BadHeader;
    l.pixelOffset = offBits;
    l.stride = ((uint64_t)width * (uint64_t)bpp + 31) / 32 * 4;
    if (l.info.compression == kBiRgb || l.info.compression == kBiBitfields) {
        // The last row may lack its padding.
        const uint64_t lastRow = ((uint64_t)width * (uint64_t)bpp + 7) / 8;
        const uint64_t needed = l.stride * (uint64_t)(height - 1) + lastRow;
        if (needed > size - l.pixelOffset) return BmpError::Truncated;
    }
    return BmpError::None;
}

// Grey value of every palette index; indices past the palette read as black.
std::vector<uint8_t> GreyPalette(const uint8_t* data, const Layout& l)
{
    std::vector<uint8_t> grey(256, 0);
    for (size_t i = 0; i < l.paletteEntries; ++i) {
        const uint8_t* e = data + l.paletteOffset + i * l.paletteEntrySize;
        grey[i] = Luminance(e[2], e[1], e[0]);
    }
    return grey;
}

void DecodeRows(const uint8_t* data, const Layout& l, GreyImage& img)
{
    const int32_t w = l.info.width;
    const int32_t h = l.info.height;
    const int32_t bpp = l.info.bitCount;
    const std::vector<uint8_t> palette = bpp <= 8 ? GreyPalette(data, l) : std::vector<uint8_t>();
    const Channel r(l.masks[0]), g(l.masks[1]), b(l.masks[2]);
    for (int32_t row = 0; row < h; ++row) {
        const uint8_t* src = data + l.pixelOffset + (size_t)row * (size_t)l.stride;
        const int32_t y = l.info.topDown ? row : h - 1 - row;
        uint8_t* dst = img.pixels.data() + (size_t)y * (size_t)w;
        for (int32_t x = 0; x < w; ++x) {
            switch (bpp) {
            case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 4: dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
            case 8: dst[x] = palette[src[x]]; break;
            case 16: {
                const uint32_t px = U16(src + 2 * x);
                dst[x] = Luminance(r.Value(px), g.Value(px), b.Value(px));
                break;
            }
            case 24: dst[x] = Luminance(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
            default: {
                const uint32_t px = U32(src + 4 * x);
                dst[x] = Luminance(r.Value(px), g.Value(px), b.Value(px));
                break;
            }
            }
        }
    }
}

// Run-length data (RLE8 or RLE4, always bottom-up) into palette indices; skipped pixels keep index 0.
BmpError DecodeRle(const uint8_t* data, size_t size, const Layout& l, GreyImage& img)
{
    const int64_t w = l.info.width;
    const int64_t h = l.info.height;
    const bool four = l.info.compression == kBiRle4;
    std::vector<uint8_t> index((size_t)(w * h), 0);
    auto put = [&](int64_t x, int64_t y, uint8_t v) {
        if (x < w && y < h) index[(size_t)((h - 1 - y) * w + x)] = v;
    };
    size_t p = l.pixelOffset;
    int64_t x = 0;
    int64_t y = 0;
    bool ended = false;
    while (!ended && y < h) {
        if (size - p < 2) return BmpError::BadPixelData;
        const uint8_t count = data[p];
        const uint8_t value = data[p + 1];
        p += 2;
        if (count > 0) { // encoded run
            for (int i = 0; i < count; ++i)
                put(x + i, y, four ? (uint8_t)((i & 1) ? (value & 0xF) : (value >> 4)) : value);
            x += count;
        } else if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            ended = true;
        } else if (value == 2) { // delta
            if (size - p < 2) return BmpError::BadPixelData;
            x += data[p];
            y += data[p + 1];
            p += 2;
        } else { // absolute run of `value` pixels, padded to a 16-bit boundary
            const size_t bytes = four ? ((size_t)value + 1) / 2 : value;
            const size_t padded = (bytes + 1) & ~(size_t)1;
            if (size - p < padded) return BmpError::BadPixelData;
            for (int i = 0; i < value; ++i) {
                const uint8_t b = data[p + (four ? (size_t)i / 2 : (size_t)i)];
                put(x + i, y, four ? (uint8_t)((i & 1) ? (b & 0xF) : (b >> 4)) : b);
            }
            x += value;
            p += padded;
        }
    }
    const std::vector<uint8_t> palette = GreyPalette(data, l);
    for (size_t i = 0; i < index.size(); ++i) img.pixels[i] = palette[index[i]];
    return BmpError::None;
}

} // namespace

BmpError ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo& info)
{
    Layout l;
    const BmpError e = ParseLayout(data, size, l);
    if (e == BmpError::None) info = l.info;
    return e;
}

BmpError ReadBmpGrey(const uint8_t* data, size_t size, GreyImage& image, BmpInfo* info)
{
    Layout l;
    BmpError e = ParseLayout(data, size, l);
    if (e != BmpError::None) return e;
    GreyImage img;
    img.width = l.info.width;
    img.height = l.info.height;
    img.pixels.assign((size_t)img.width * (size_t)img.height, 0);
    if (l.info.compression == kBiRle8 || l.info.compression == kBiRle4)
        e = DecodeRle(data, size, l, img);
    else
        DecodeRows(data, l, img);
    if (e != BmpError::None) return e;
    image = std::move(img);
    if (info) *info = l.info;
    return BmpError::None;
}

} // namespace flarix
