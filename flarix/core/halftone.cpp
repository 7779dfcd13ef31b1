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
        m_error.assign((size_t)width + 2, kCellZero);
        m_between.assign((size_t)width + 2, kCellZero);
        m_right.resize(kIndices);
        m_below.resize(kIndices);
        for (int i = 0; i < kIndices; ++i) {
            const int value = i - kCellZero;
            const int err = value - (value < kThreshold ? 0 : 255);
            m_right[(size_t)i] = (int8_t)(err * 7 / 16);
            m_below[(size_t)i] = (uint64_t)(kShareZero + err * 3 / 16) | (uint64_t)(kShareZero + err * 5 / 16) << 16 |
                                 (uint64_t)(kShareZero + err / 16) << 32;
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

void CHalftone::Rows(const uint8_t* grey, int32_t count, uint8_t* dots)
{
    const size_t stride = MonoStride(m_width);
    int32_t i = 0;
    if (m_method == kHalftoneErrorDiffusion)
        for (; i + 2 <= count; i += 2, m_y += 2)
            DiffusionRows(grey + (size_t)i * m_width, grey + (size_t)(i + 1) * m_width, dots + (size_t)i * stride,
                          dots + (size_t)(i + 1) * stride);
    for (; i < count; ++i) Row(grey + (size_t)i * m_width, dots + (size_t)i * stride);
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
// and 1/16 to the three below (each rounded toward zero). A row reads from in[x + 1] the error
// carried to its column x and writes to out[x] what column x - 1 of the next row gets, once no
// later dot of the row adds to it; a single row does both in m_error (each cell is read before it
// is replaced).
//
// The share to the right is the only thing a dot waits for. It is looked up in a table that starts
// at the dot's own part of the value (grey and the error from above), so that the wait is a single
// load indexed by the share itself. The three shares below travel together: the cells below-left,
// below and below-right of the dot are the 16-bit lanes of one register, each share biased to stay
// positive, so that one table value added spreads them; the lowest lane is then complete. Two rows
// are walked together, the lower a byte of dots behind (by then the upper has completed the cells
// it reads), so that the processor has two such waits to overlap.
struct CHalftone::Walk {
    const uint8_t* grey;
    const uint16_t* in;
    uint16_t* out;
    intptr_t right = 0; // 7/16 of the last dot's error, for this dot
    // Cells below-left, below and below-right of the next dot so far. Below it: the missing dot
    // before the first one's bias.
    uint64_t cells = (uint64_t)kShareZero << 16;

    Walk(const uint8_t* g, const uint16_t* i, uint16_t* o) : grey(g), in(i), out(o) {}
};

// The tables a dot reads, in locals: stores to the cells could change members for all the
// compiler knows.
struct CHalftone::Tables {
    const uint8_t* level;
    const int8_t* rightOf;   // indexed by value + kCellZero, as the cells
    const uint64_t* belowOf; // the same

    explicit Tables(const CHalftone& h) : level(h.m_level), rightOf(h.m_right.data()), belowOf(h.m_below.data()) {}
};

inline unsigned CHalftone::Dot(const Tables& t, Walk& w, int32_t x)
{
    const intptr_t own = (intptr_t)t.level[w.grey[x]] + w.in[x + 1];
    const intptr_t index = own + w.right; // the value, plus kCellZero
    const int8_t* rightFromOwn = t.rightOf + own;
    OpaqueToCompiler(rightFromOwn); // else it adds own to right first: one step more to wait for
    w.right = rightFromOwn[w.right];
    w.cells += t.belowOf[index];
    w.out[x] = (uint16_t)w.cells;
    w.cells >>= 16;
    return index < kThreshold + kCellZero ? 1u : 0u;
}

// count (1 to 8) dots from x, the first in the top bit of the byte.
inline uint8_t CHalftone::DotsByte(const Tables& t, Walk& w, int32_t x, int32_t count)
{
    unsigned byte = 0;
    for (int32_t col = 0; col < count; ++col) byte = byte << 1 | Dot(t, w, x + col);
    return (uint8_t)(byte << (8 - count));
}

void CHalftone::Finish(Walk& w) const
{
    w.out[m_width] = (uint16_t)(w.cells + kShareZero); // the last column has no dot after it to share
    w.out[m_width + 1] = (uint16_t)(w.cells >> 16);
}

void CHalftone::DiffusionRow(const uint8_t* grey, uint8_t* dots)
{
    const Tables t(*this);
    Walk w(grey, m_error.data(), m_error.data());
    const int32_t whole = m_width / 8;
    for (int32_t i = 0; i < whole; ++i) {
        unsigned byte = 0;
        FLARIX_UNROLL_8
        for (int32_t col = 0; col < 8; ++col) byte = byte << 1 | Dot(t, w, 8 * i + col);
        dots[i] = (uint8_t)byte;
    }
    if (m_width % 8) dots[whole] = DotsByte(t, w, 8 * whole, m_width % 8);
    Finish(w);
}

void CHalftone::DiffusionRows(const uint8_t* grey, const uint8_t* nextGrey, uint8_t* dots, uint8_t* nextDots)
{
    const Tables t(*this);
    Walk upper(grey, m_error.data(), m_between.data());
    Walk lower(nextGrey, m_between.data(), m_error.data());
    const int32_t whole = m_width / 8;
    if (whole > 0) dots[0] = DotsByte(t, upper, 0, 8);
    for (int32_t i = 1; i < whole; ++i) {
        unsigned byte = 0, nextByte = 0;
        FLARIX_UNROLL_8
        for (int32_t col = 0; col < 8; ++col) {
            byte = byte << 1 | Dot(t, upper, 8 * i + col);
            nextByte = nextByte << 1 | Dot(t, lower, 8 * (i - 1) + col);
        }
        dots[i] = (uint8_t)byte;
        nextDots[i - 1] = (uint8_t)nextByte;
    }
    if (m_width % 8) dots[whole] = DotsByte(t, upper, 8 * whole, m_width % 8);
    Finish(upper);
    if (whole > 0) nextDots[whole - 1] = DotsByte(t, lower, 8 * (whole - 1), 8);
    if (m_width % 8) nextDots[whole] = DotsByte(t, lower, 8 * whole, m_width % 8);
    Finish(lower);
}

} // namespace flarix
