// The bitmap headers.
#include "bmp_layout.h"
#include <algorithm>

namespace flarix {
namespace {

// Reads the head of the file once and derives the pixel layout from its little-endian fields.
// ReadBmpLayout fetches the bytes and Parse judges them in order: signature, header form, depth
// and compression, image size, masks, palette, then pixel data. Later steps rely on the earlier
// length checks. The claims fill in along the way and survive a refusal, while the layout is
// handed over only after all checks pass.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kLargestHeaders = kFileHeaderSize + 124 + 12; // file, v5 info header, masks

uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p)
{
    // Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would
    // not fit a signed int.
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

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

// The checks on the first bytes of the file (data, zero-filled past the file's end) and its size.
BmpError Parse(const uint8_t* data, uint64_t size, BmpLayout& l, BmpClaims& c)
{
    c.signature = size >= 2 && data[0] == 'B' && data[1] == 'M';
    if (!c.signature) return BmpError::NotBmp;
    if (size < kFileHeaderSize + 4) return BmpError::Truncated; // it ends before its header's size
    const uint32_t offBits = U32(data + 10);
    const uint32_t headerSize = U32(data + 14);
    const uint8_t* h = data + kFileHeaderSize;
    uint16_t planes = 0;
    uint32_t colorsUsed = 0;
    int64_t width = 0;
    int64_t rawHeight = 0;
    // The core header holds unsigned 16-bit sizes, so its image is never top-down. It has no
    // colour count either: colorsUsed stays 0, which later means a full palette.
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
        // The signed 32-bit values are kept in 64 bits, so that negating the height of a top-down
        // file cannot overflow, even for the lowest int32_t.
        width = (int32_t)U32(h + 4);
        rawHeight = (int32_t)U32(h + 8);
        planes = U16(h + 12);
        l.info.bitCount = U16(h + 14);
        l.info.compression = U32(h + 16);
        colorsUsed = U32(h + 32);
    } else {
        return BmpError::BadHeader;
    }
    // The claims are set before the checks that follow, so a refused file can still be described
    // by its size and depth.
    c.formRead = true;
    c.width = width;
    c.height = rawHeight < 0 ? -rawHeight : rawHeight;
    c.bitCount = l.info.bitCount;
    c.compression = l.info.compression;
    c.topDown = rawHeight < 0;
    if (planes != 1) return BmpError::BadHeader;
    const int32_t bpp = l.info.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return BmpError::Unsupported;
    l.info.topDown = c.topDown;
    const int64_t height = c.height;
    if (!CompressionAllowed(bpp, l.info.compression, l.info.topDown)) return BmpError::Unsupported;
    if (!ImageSizeAllowed(width, height)) return BmpError::BadDimensions;
    l.info.width = (int32_t)width;
    l.info.height = (int32_t)height;

    uint64_t afterHeader = kFileHeaderSize + headerSize;
    if (bpp == 16) {
        l.masks[0] = 0x7C00; l.masks[1] = 0x03E0; l.masks[2] = 0x001F;
    } else if (bpp == 32) {
        l.masks[0] = 0xFF0000; l.masks[1] = 0x00FF00; l.masks[2] = 0x0000FF;
    }
    if (l.info.compression == kBiBitfields) {
        // Both cases find the masks at the same place, 54 bytes into the file. After a plain
        // header they are extra bytes, so the palette would start at 66 instead of 54.
        const uint8_t* m = h + 40; // inside a v2+ header, or just after a plain info header
        if (headerSize == 40) {
            if (size < afterHeader + 12) return BmpError::Truncated;
            afterHeader += 12;
        }
        for (int i = 0; i < 3; ++i) l.masks[i] = U32(m + 4 * i);
    }
    if (bpp <= 8) {
        const size_t full = (size_t)1 << bpp;
        // A count of 0 or one too large for the depth means the full palette: at 8 bits, 0 and 300
        // both give 256, while 16 stays 16.
        l.paletteEntries = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
        l.paletteOffset = afterHeader;
        // The subtraction cannot wrap, because the file was already found to reach afterHeader.
        if (size - afterHeader < l.paletteEntries * l.paletteEntrySize) return BmpError::Truncated;
    }
    if (offBits < kFileHeaderSize + headerSize || offBits > size) return BmpError::BadHeader;
    l.pixelOffset = offBits;
    // Rows round up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, giving a stride of 16
    // bytes, of which the last row needs only 15.
    l.stride = ((uint64_t)width * (uint64_t)bpp + 31) / 32 * 4;
    if (!l.RunLength()) {
        // The last row may lack its padding.
        const uint64_t lastRow = ((uint64_t)width * (uint64_t)bpp + 7) / 8;
        const uint64_t needed = l.stride * (uint64_t)(height - 1) + lastRow;
        if (needed > size - l.pixelOffset) return BmpError::Truncated;
    }
    return BmpError::None;
}

} // namespace

BmpError ReadBmpLayout(IByteSource& file, BmpLayout& layout, BmpClaims* claims)
{
    BmpClaims c;
    BmpError e = BmpError::Truncated;
    // The zero fill lets Parse look at fixed offsets even when a short file supplies fewer bytes.
    uint8_t head[kLargestHeaders] = {};
    const uint64_t size = file.Size();
    const size_t got = (size_t)std::min<uint64_t>(size, sizeof head);
    if (file.ReadAt(0, head, got)) {
        BmpLayout l;
        l.fileSize = size;
        e = Parse(head, size, l, c);
        if (e == BmpError::None) layout = l;
    }
    if (claims) *claims = c;
    return e;
}

} // namespace flarix
