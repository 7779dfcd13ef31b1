// The row decoders, one loop per pixel layout.
#include "bmp_row_decoder.h"

namespace flarix {
namespace {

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

constexpr uint64_t kLuminanceScale = 268436; // 2^28 / 1000, rounded up
constexpr int kLuminanceShift = 28;

uint8_t MaskedGrey(const Channel c[3], uint32_t pixel)
{
    return Luminance(c[0].Value(pixel), c[1].Value(pixel), c[2].Value(pixel));
}

} // namespace

bool CBmpRowDecoder::Init(IByteSource& file, const BmpLayout& l)
{
    m_width = l.info.width;
    for (uint64_t v = 0; v < 256; ++v) {
        m_red[v] = 299 * v * kLuminanceScale;
        m_green[v] = 587 * v * kLuminanceScale;
        m_blue[v] = (114 * v + 500) * kLuminanceScale;
    }
    for (int i = 0; i < 3; ++i) m_masks[i] = l.masks[i];
    const Channel channels[3] = {Channel(l.masks[0]), Channel(l.masks[1]), Channel(l.masks[2])};
    switch (l.info.bitCount) {
    case 1: m_decode = Decode1; break;
    case 4: m_decode = Decode4; break;
    case 8: m_decode = Decode8; break;
    case 16:
        m_decode = Decode16;
        m_grey16.resize(65536);
        for (uint32_t v = 0; v < 65536; ++v) m_grey16[v] = MaskedGrey(channels, v);
        break;
    case 24: m_decode = Decode24; break;
    default: {
        bool bytes = true; // every channel a whole byte: its value is that byte
        for (int i = 0; i < 3; ++i) {
            bytes = bytes && channels[i].max == 0xFF && channels[i].shift % 8 == 0;
            m_shifts[i] = channels[i].shift;
        }
        m_decode = bytes ? Decode32Bytes : Decode32Masks;
        break;
    }
    }
    if (l.info.bitCount > 8) return true;
    uint8_t entries[256 * 4];
    const size_t bytes = l.paletteEntries * l.paletteEntrySize;
    if (!file.ReadAt(l.paletteOffset, entries, bytes)) return false;
    for (size_t i = 0; i < l.paletteEntries; ++i) {
        const uint8_t* e = entries + i * l.paletteEntrySize;
        m_palette[i] = Luminance(e[2], e[1], e[0]);
    }
    return true;
}

void CBmpRowDecoder::Decode1(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const uint8_t g0 = d.m_palette[0], g1 = d.m_palette[1];
    const int32_t whole = d.m_width / 8;
    for (int32_t i = 0; i < whole; ++i, grey += 8) {
        const uint8_t b = src[i];
        for (int bit = 0; bit < 8; ++bit) grey[bit] = (b >> (7 - bit)) & 1 ? g1 : g0;
    }
    for (int bit = 0; bit < d.m_width % 8; ++bit) grey[bit] = (src[whole] >> (7 - bit)) & 1 ? g1 : g0;
}

void CBmpRowDecoder::Decode4(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const int32_t pairs = d.m_width / 2;
    for (int32_t i = 0; i < pairs; ++i) {
        grey[2 * i] = d.m_palette[src[i] >> 4];
        grey[2 * i + 1] = d.m_palette[src[i] & 0xF];
    }
    if (d.m_width % 2) grey[2 * pairs] = d.m_palette[src[pairs] >> 4];
}

void CBmpRowDecoder::Decode8(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    for (int32_t x = 0; x < d.m_width; ++x) grey[x] = d.m_palette[src[x]];
}

void CBmpRowDecoder::Decode16(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const uint8_t* table = d.m_grey16.data();
    for (int32_t x = 0; x < d.m_width; ++x) grey[x] = table[src[2 * x] | (src[2 * x + 1] << 8)];
}

void CBmpRowDecoder::Decode24(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    for (int32_t x = 0; x < d.m_width; ++x, src += 3)
        grey[x] = (uint8_t)((d.m_red[src[2]] + d.m_green[src[1]] + d.m_blue[src[0]]) >> kLuminanceShift);
}

void CBmpRowDecoder::Decode32Bytes(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const uint32_t r = d.m_shifts[0] / 8, g = d.m_shifts[1] / 8, b = d.m_shifts[2] / 8;
    for (int32_t x = 0; x < d.m_width; ++x, src += 4)
        grey[x] = (uint8_t)((d.m_red[src[r]] + d.m_green[src[g]] + d.m_blue[src[b]]) >> kLuminanceShift);
}

void CBmpRowDecoder::Decode32Masks(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const Channel c[3] = {Channel(d.m_masks[0]), Channel(d.m_masks[1]), Channel(d.m_masks[2])};
    for (int32_t x = 0; x < d.m_width; ++x, src += 4) {
        const uint32_t px = (uint32_t)src[0] | ((uint32_t)src[1] << 8) | ((uint32_t)src[2] << 16) |
                            ((uint32_t)src[3] << 24);
        grey[x] = MaskedGrey(c, px);
    }
}

} // namespace flarix
