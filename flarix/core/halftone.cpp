// The halftone loops.
#include "halftone.h"
#include "conversion.h"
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
            m_right[(size_t)i] = err * 7 / 16;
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
}

void CHalftone::Row(const uint8_t* grey, uint8_t* dots)
{
    if (m_method == kHalftoneErrorDiffusion)
        DiffusionRow(grey, dots);
    else
        TableRow(grey, dots);
    ++m_y;
}

// Ordered dither and threshold: each grey picks its dot from the table row of its cell.
void CHalftone::TableRow(const uint8_t* g, uint8_t* dots) const
{
    const uint8_t* t = m_dots[m_y & 7];
    const int32_t whole = m_width / 8;
    for (int32_t i = 0; i < whole; ++i, g += 8)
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
void CHalftone::DiffusionRow(const uint8_t* grey, uint8_t* dots)
{
    int* e = m_error.data();
    const int* rightShare = m_right.data();
    const Shares* shares = m_shares.data();
    int right = 0;     // 7/16 of the last dot's error, for this dot
    int belowLeft = 0; // the next row's cell below-left of this dot so far (from the two dots before)
    int below = 0;     // the next row's cell below this dot so far (1/16 of the dot before)
    uint8_t byte = 0;
    const uint8_t* level = m_level;
    const int32_t width = m_width; // locals: the stores below could change members for all the compiler knows
    for (int32_t x = 0; x < width; ++x) {
        const int value = level[grey[x]] + e[x + 1] + right;
        const bool black = value < kThreshold;
        const Shares& share = shares[value - kLowestValue];
        right = rightShare[value - kLowestValue];
        e[x] = belowLeft + share.belowLeft;
        belowLeft = below + share.below;
        below = share.belowRight;
        byte = (uint8_t)((byte << 1) | (black ? 1 : 0));
        if ((x & 7) == 7) {
            dots[x >> 3] = byte;
            byte = 0;
        }
    }
    if (m_width % 8) dots[m_width >> 3] = (uint8_t)(byte << (8 - m_width % 8));
    e[m_width] = belowLeft;
    e[m_width + 1] = below;
}

} // namespace flarix
