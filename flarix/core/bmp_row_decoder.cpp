// The row decoders, one loop per pixel layout.
#include "bmp_row_decoder.h"
#include "wide_loops.h"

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

// Luminance in 32-bit steps the compiler can vectorise: the division of n = 299 R + 587 G + 114 B
// + 500 by 1000 done as (n / 8) * 33555 / 2^22, which is exact for every n up to 255500 (each was
// checked).
inline uint8_t FastLuminance(uint32_t r, uint32_t g, uint32_t b)
{
    const uint32_t n = 299 * r + 587 * g + 114 * b + 500;
    return (uint8_t)(((n >> 3) * 33555) >> 22);
}

uint8_t MaskedGrey(const Channel c[3], uint32_t pixel)
{
    return Luminance(c[0].Value(pixel), c[1].Value(pixel), c[2].Value(pixel));
}

} // namespace

bool CBmpRowDecoder::Init(IByteSource& file, const BmpLayout& l)
{
    m_width = l.info.width;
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
    case 24:
        m_decode = Decode24;
#ifdef FLARIX_WIDE_LOOPS
        if (HasAvx2()) m_decode = Decode24Wide;
#endif
        break;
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
    const int32_t width = d.m_width;
    for (int32_t x = 0; x < width; ++x) grey[x] = d.m_palette[src[x]];
}

void CBmpRowDecoder::Decode16(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const uint8_t* table = d.m_grey16.data();
    const int32_t width = d.m_width;
    for (int32_t x = 0; x < width; ++x) grey[x] = table[src[2 * x] | (src[2 * x + 1] << 8)];
}

void CBmpRowDecoder::Decode24(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const int32_t width = d.m_width; // a local: a store to grey could change d.m_width for all the compiler knows
    for (int32_t x = 0; x < width; ++x) grey[x] = FastLuminance(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
}

// The same with AVX2, 32 pixels a step. Each 128-bit half of a register takes four pixels (12 of
// its 16 bytes), spread into 16-bit words so that two multiply-adds give each pixel's
// 299 R + 587 G + 114 B + 500 in 32 bits; then (n / 8) * 33555 / 2^22 as FastLuminance, the high
// half of a 16-bit product shifted right by 6. The rest of the row goes through the plain loop.
#ifdef FLARIX_WIDE_LOOPS
namespace {

// Eight pixels at p: n / 8 of each in 32 bits, pixels 0-3 in the low half, 4-7 in the high.
FLARIX_WIDE inline __m256i Eighths(const uint8_t* p)
{
    // Per four pixels b g r: words b0 g0 b1 g1 ... and r0 1 r1 1 ... (-128 makes a zero byte).
    const __m256i blueGreen = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(0, -128, 1, -128, 3, -128, 4, -128, 6, -128, 7, -128, 9, -128, 10, -128));
    const __m256i red = _mm256_broadcastsi128_si256(
        _mm_setr_epi8(2, -128, -128, -128, 5, -128, -128, -128, 8, -128, -128, -128, 11, -128, -128, -128));
    const __m256i one = _mm256_set1_epi32(1 << 16);
    const __m256i blueGreenWeights = _mm256_set1_epi32(587 << 16 | 114);
    const __m256i redWeights = _mm256_set1_epi32(500 << 16 | 299);
    const __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128((const __m128i*)p)),
                                              _mm_loadu_si128((const __m128i*)(p + 12)), 1);
    const __m256i bg = _mm256_madd_epi16(_mm256_shuffle_epi8(v, blueGreen), blueGreenWeights);
    const __m256i r1 = _mm256_madd_epi16(_mm256_or_si256(_mm256_shuffle_epi8(v, red), one), redWeights);
    return _mm256_srli_epi32(_mm256_add_epi32(bg, r1), 3);
}

} // namespace

FLARIX_WIDE void CBmpRowDecoder::Decode24Wide(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const int32_t width = d.m_width;
    const __m256i scale = _mm256_set1_epi16((short)33555);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int32_t x = 0;
    // The last load of a step reads 4 bytes past its 96: they must lie within the row's pixels.
    for (; 3 * (int64_t)x + 100 <= 3 * (int64_t)width; x += 32, src += 96) {
        const __m256i n01 = _mm256_packs_epi32(Eighths(src), Eighths(src + 24));
        const __m256i n23 = _mm256_packs_epi32(Eighths(src + 48), Eighths(src + 72));
        const __m256i q01 = _mm256_srli_epi16(_mm256_mulhi_epu16(n01, scale), 6);
        const __m256i q23 = _mm256_srli_epi16(_mm256_mulhi_epu16(n23, scale), 6);
        // Four-pixel groups in the order 0 2 4 6 | 1 3 5 7: put back in order.
        const __m256i q = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(q01, q23), order);
        _mm256_storeu_si256((__m256i*)(grey + x), q);
    }
    for (; x < width; ++x, src += 3) grey[x] = FastLuminance(src[2], src[1], src[0]);
}
#else
void CBmpRowDecoder::Decode24Wide(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey) { Decode24(d, src, grey); }
#endif

void CBmpRowDecoder::Decode32Bytes(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const uint32_t r = d.m_shifts[0] / 8, g = d.m_shifts[1] / 8, b = d.m_shifts[2] / 8;
    const int32_t width = d.m_width;
    for (int32_t x = 0; x < width; ++x, src += 4) grey[x] = FastLuminance(src[r], src[g], src[b]);
}

void CBmpRowDecoder::Decode32Masks(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey)
{
    const Channel c[3] = {Channel(d.m_masks[0]), Channel(d.m_masks[1]), Channel(d.m_masks[2])};
    const int32_t width = d.m_width;
    for (int32_t x = 0; x < width; ++x, src += 4) {
        const uint32_t px = (uint32_t)src[0] | ((uint32_t)src[1] << 8) | ((uint32_t)src[2] << 16) |
                            ((uint32_t)src[3] << 24);
        grey[x] = MaskedGrey(c, px);
    }
}

} // namespace flarix
