// The halftone loops.
#include "halftone.h"
#include "conversion.h"
#include "wide_loops.h"
#include <cstring>
#include <cmath>

namespace flarix {
namespace {

// 8 x 8 Bayer matrix: a dot is black when its grey is below 4 * entry + 2.
const uint8_t kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

constexpr int kThreshold = 128;

// Keeps the compiler from rearranging the arithmetic that made p.
template <class T> inline void OpaqueToCompiler(T*& p)
{
#if defined(__GNUC__) || defined(__clang__)
    __asm__("" : "+r"(p));
#else
    (void)p;
#endif
}

#if defined(__GNUC__) && !defined(__clang__)
#define FLARIX_UNROLL_8 _Pragma("GCC unroll 8")
#else
#define FLARIX_UNROLL_8
#endif

} // namespace

void BrightnessCurve(int32_t brightness, uint8_t curve[256])
{
    if (brightness == kBrightnessNeutral) {
        for (int v = 0; v < 256; ++v) curve[v] = (uint8_t)v;
        return;
    }
    // A power curve that keeps pure black and pure white: exponent 1/4 at 0, 4 at 10.
    const double gamma = std::pow(2.0, (brightness - kBrightnessNeutral) / 2.5);
    for (int v = 0; v < 256; ++v) curve[v] = (uint8_t)std::lround(255.0 * std::pow(v / 255.0, gamma));
}

CHalftone::CHalftone(int32_t method, int32_t brightness, int32_t width) : m_method(method), m_width(width)
{
    BrightnessCurve(brightness, m_level);
    if (method == kHalftoneErrorDiffusion) {
        m_error.assign((size_t)width + 2, 0);
        m_right.resize(kValues);
        m_shares.resize(kValues);
        for (int i = 0; i < kValues; ++i) {
            const int value = kLowestValue + i;
            const int err = value - (value < kThreshold ? 0 : 255);
            m_right[(size_t)i] = (int8_t)(err * 7 / 16);
            m_shares[(size_t)i] = {err * 3 / 16, err * 5 / 16, err * 1 / 16};
        }
        return;
    }
    for (int row = 0; row < 8; ++row)
        for (int g = 0; g < 256; ++g) {
            uint8_t dots = 0;
            for (int col = 0; col < 8; ++col) {
                const int limit = method == kHalftoneThreshold ? kThreshold : kBayer8[row][col] * 4 + 2;
                if (m_level[g] < limit) dots |= (uint8_t)(0x80 >> col);
            }
            m_dots[row][g] = dots;
        }
    // The curve never falls, so the greys that make a dot of a cell black are those below a limit.
    // The wide loop compares with the limits; it is used only where that holds for every cell.
    m_greyLimits = true;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const uint8_t bit = (uint8_t)(0x80 >> col);
            int limit = 0;
            while (limit < 256 && (m_dots[row][limit] & bit)) ++limit;
            for (int g = limit; g < 256; ++g) m_greyLimits = m_greyLimits && !(m_dots[row][g] & bit);
            m_greyLimits = m_greyLimits && limit < 256;
            m_limit[row][col] = (uint8_t)(limit ^ 0x80); // biased for a signed byte comparison
        }
}

void CHalftone::Row(const uint8_t* grey, uint8_t* dots)
{
    if (m_method == kHalftoneErrorDiffusion)
        DiffusionRow(grey, dots);
    else
        TableRow(grey, dots);
    ++m_y;
}

// The same with AVX2, 32 greys a step: each compared with the limit of its cell's column, the
// comparisons of each group of eight reversed so that the first dot lands in the top bit.
#ifdef FLARIX_WIDE_LOOPS
namespace {

FLARIX_WIDE int32_t LimitDots(const uint8_t* limits8, const uint8_t* g, int32_t width, uint8_t* dots)
{
    uint64_t eight;
    std::memcpy(&eight, limits8, 8);
    const __m256i limits = _mm256_set1_epi64x((long long)eight);
    const __m256i bias = _mm256_set1_epi8(-128);
    const __m256i reverse = _mm256_broadcastsi128_si256(_mm_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8));
    int32_t x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i grey = _mm256_xor_si256(_mm256_loadu_si256((const __m256i*)(g + x)), bias);
        const __m256i black = _mm256_cmpgt_epi8(limits, grey);
        const uint32_t bits = (uint32_t)_mm256_movemask_epi8(_mm256_shuffle_epi8(black, reverse));
        std::memcpy(dots + x / 8, &bits, 4); // little-endian: the first eight dots in the first byte
    }
    return x;
}

} // namespace
#endif

// Ordered dither and threshold: each grey picks its dot from the table row of its cell.
void CHalftone::TableRow(const uint8_t* g, uint8_t* dots) const
{
    const uint8_t* t = m_dots[m_y & 7];
    int32_t done = 0;
#ifdef FLARIX_WIDE_LOOPS
    if (m_greyLimits && HasAvx2()) done = LimitDots(m_limit[m_y & 7], g, m_width, dots);
#endif
    g += done;
    const int32_t whole = m_width / 8;
    for (int32_t i = done / 8; i < whole; ++i, g += 8)
        dots[i] = (uint8_t)((t[g[0]] & 0x80) | (t[g[1]] & 0x40) | (t[g[2]] & 0x20) | (t[g[3]] & 0x10) |
                            (t[g[4]] & 0x08) | (t[g[5]] & 0x04) | (t[g[6]] & 0x02) | (t[g[7]] & 0x01));
    if (m_width % 8) {
        uint8_t b = 0;
        for (int32_t col = 0; col < m_width % 8; ++col) b |= (uint8_t)(t[g[col]] & (0x80 >> col));
        dots[whole] = b;
    }
}

// Floyd-Steinberg, left to right, threshold 128: 7/16 of a dot's error to the right, 3/16, 5/16
// and 1/16 to the three below (each rounded toward zero). m_error[x + 1] holds the error carried
// to column x of this row; it is replaced, column by column, by what column x of the next row
// gets, once no later dot of this row adds to it.
//
// The share to the right is the only thing a dot waits for. It is looked up in a table that starts
// at the dot's own part of the value (grey and the error from above), so that the wait is a single
// load indexed by the share itself.
void CHalftone::DiffusionRow(const uint8_t* grey, uint8_t* dots)
{
    int* e = m_error.data();
    const int8_t* rightOf = m_right.data() - kLowestValue; // indexed by value
    const Shares* sharesOf = m_shares.data() - kLowestValue;
    intptr_t right = 0; // 7/16 of the last dot's error, for this dot
    int belowLeft = 0;  // the next row's cell below-left of this dot so far (from the two dots before)
    int below = 0;      // the next row's cell below this dot so far (1/16 of the dot before)
    const uint8_t* level = m_level;
    const int32_t width = m_width; // locals: the stores below could change members for all the compiler knows
    auto dot = [&](int32_t x) -> unsigned {
        const intptr_t own = (intptr_t)level[grey[x]] + e[x + 1];
        const intptr_t value = own + right;
        const int8_t* rightFromOwn = rightOf + own;
        OpaqueToCompiler(rightFromOwn); // else it adds own to right first: one step more to wait for
        right = rightFromOwn[right];
        const Shares& share = sharesOf[value];
        e[x] = belowLeft + share.belowLeft;
        belowLeft = below + share.below;
        below = share.belowRight;
        return value < kThreshold ? 1u : 0u;
    };
    const int32_t whole = width / 8;
    for (int32_t i = 0; i < whole; ++i) {
        unsigned byte = 0;
        FLARIX_UNROLL_8
        for (int32_t col = 0; col < 8; ++col) byte = byte << 1 | dot(8 * i + col);
        dots[i] = (uint8_t)byte;
    }
    if (width % 8) {
        unsigned byte = 0;
        for (int32_t col = 0; col < width % 8; ++col) byte = byte << 1 | dot(8 * whole + col);
        dots[whole] = (uint8_t)(byte << (8 - width % 8));
    }
    e[width] = belowLeft;
    e[width + 1] = below;
}

} // namespace flarix
