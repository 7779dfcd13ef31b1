// The halftone step: grey rows to one-bit rows (MonoImage row layout), row after row from the top,
// with the brightness curve folded in. Each method has its own loop; ordered dither and threshold
// compare each grey with the limit of its cell, error diffusion keeps the error of the next row
// only (of the next two while it walks two rows at once).
#pragma once
#include <cstdint>
#include <vector>

namespace flarix {

class CHalftone {
public:
    CHalftone(int32_t method, int32_t brightness, int32_t width);
    // Halftones the next row: width greys into MonoStride(width) bytes.
    void Row(const uint8_t* grey, uint8_t* dots);
    // The next count rows: count rows of width greys one after the other into as many rows of
    // MonoStride(width) bytes; the same dots as count calls of Row.
    void Rows(const uint8_t* grey, int32_t count, uint8_t* dots);

private:
    struct Walk;
    struct Tables;
    void TableRow(const uint8_t* grey, uint8_t* dots) const;
    void DiffusionRow(const uint8_t* grey, uint8_t* dots);
    void DiffusionRows(const uint8_t* grey, const uint8_t* nextGrey, uint8_t* dots, uint8_t* nextDots);
    static unsigned Dot(const Tables& t, Walk& w, int32_t x);
    static uint8_t DotsByte(const Tables& t, Walk& w, int32_t x, int32_t count);
    void Finish(Walk& w) const;

    int32_t m_method;
    int32_t m_width;
    int32_t m_y = 0;
    uint8_t m_level[256];     // the brightness curve
    uint8_t m_dots[8][256];   // table methods: for each row of the 8 x 8 cell and grey, the dots in
                              // a byte's eight columns
    uint8_t m_limit[8][8] = {};   // table methods: for each cell, the grey from which its dot is white,
                                  // plus 128 (as a signed byte)
    bool m_greyLimits = false;    // each cell's black greys are those below its limit
    // Error diffusion: the next row's error, one guard cell on each side. A cell holds its error
    // plus kCellZero: the three shares that make it, each plus kShareZero.
    static constexpr int kShareZero = 128;
    static constexpr int kCellZero = 3 * kShareZero;
    std::vector<uint16_t> m_error;
    std::vector<uint16_t> m_between; // two rows at once: the error the upper carries to the lower
    // Error diffusion, for each value a dot can reach plus kCellZero (grey plus the error it gets,
    // which stays within -127 .. 127 as no dot's error leaves that range): the share of its error
    // to the right apart, as the next dot waits for it (a small table is quicker to reach); the
    // shares below-left, below and below-right plus kShareZero, in 16 bits each from the lowest.
    static constexpr int kIndices = 256 + 2 * kCellZero;
    std::vector<int8_t> m_right;
    std::vector<uint64_t> m_below;
};

// The brightness curve: grey g becomes 255 x (g / 255) ^ (2 ^ ((b - 5) / 2.5)), rounded.
void BrightnessCurve(int32_t brightness, uint8_t curve[256]);

} // namespace flarix
