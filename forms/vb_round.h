// Whole numbers as the logo tools' forms make them: rounding to the nearest, a half going to the
// even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
#pragma once
#include <cmath>
#include <cstdint>

// The rounded value, or false when it lies outside the 32-bit signed range (or is not a number).
inline bool RoundHalfEvenToInt32(double value, int32_t& out)
{
    if (!(value > -2147483648.5 && value < 2147483647.5)) return false;  // NaN fails too
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole > 2147483647.0 || whole < -2147483648.0) return false;
    out = (int32_t)whole;
    return true;
}

// The quotient numerator / denominator rounded half to even (denominator > 0; the result of a
// 32-bit numerator always fits).
inline int32_t DivideRoundHalfEven(int32_t numerator, int32_t denominator)
{
    int32_t out = 0;
    RoundHalfEvenToInt32((double)numerator / (double)denominator, out);
    return out;
}
