// The halftone step: grey rows to one-bit rows (MonoImage row layout), one row at a time from the
// top, with the brightness curve folded in. Each method has its own loop; ordered dither and
// threshold look each grey up in a table of the dots it makes, error diffusion keeps the error of
// the next row only.
#pragma once
#include <cstdint>
#include <vector>

namespace flarix {

class CHalftone {
public:
    CHalftone(int32_t method, int32_t brightness, int32_t width);
    // Halftones the next row: width greys into MonoStride(width) bytes.
    void Row(const uint8_t* grey, uint8_t* dots);

private:
    void TableRow(const uint8_t* grey, uint8_t* dots) const;
    void DiffusionRow(const uint8_t* grey, uint8_t* dots);

    int32_t m_method;
    int32_t m_width;
    int32_t m_y = 0;
    uint8_t m_level[256];     // the brightness curve
    uint8_t m_dots[8][256];   // table methods: for each row of the 8 x 8 cell and grey, the dots in
                              // a byte's eight columns
    uint8_t m_limit[8][8] = {};   // table methods: for each cell, the grey from which its dot is white,
                                  // plus 128 (as a signed byte)
    bool m_greyLimits = false;    // each cell's black greys are those below its limit
    std::vector<int> m_error; // error diffusion: the next row's error, one guard cell on each side
    // Error diffusion: for each value a dot can reach (grey plus the error it gets, which stays
    // within -127 .. 127 as no dot's error leaves that range), its error's four shares.
    static constexpr int kLowestValue = -256;
    static constexpr int kValues = 768;
    struct Shares {
        int belowLeft, below, belowRight;
    };
    std::vector<int8_t> m_right; // the share to the right, apart: the next dot waits for it (within
                                 // -112 .. 112, and a small table is quicker to reach)
    std::vector<Shares> m_shares;
};

// The brightness curve: grey g becomes 255 x (g / 255) ^ (2 ^ ((b - 5) / 2.5)), rounded.
void BrightnessCurve(int32_t brightness, uint8_t curve[256]);

} // namespace flarix
