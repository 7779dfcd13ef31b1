// Decoding of one uncompressed bitmap row to grey (0.299 R + 0.587 G + 0.114 B, rounded; alpha
// ignored). Each pixel layout has its own loop, picked once when the decoder is made.
#pragma once
#include "bmp_layout.h"
#include <cstdint>
#include <vector>

namespace flarix {

// Grey of a colour, 0 to 255.
inline uint8_t Luminance(uint32_t r, uint32_t g, uint32_t b)
{
    return (uint8_t)((299 * r + 587 * g + 114 * b + 500) / 1000);
}

class CBmpRowDecoder {
public:
    // Reads the palette of a file of 1, 4 or 8 bits per pixel; false when it cannot be read.
    bool Init(IByteSource& file, const BmpLayout& layout);
    // One row of the file (its pixel bytes) to width greys.
    void Decode(const uint8_t* src, uint8_t* grey) const { m_decode(*this, src, grey); }
    // Grey of a palette index; indices past the palette are black.
    uint8_t PaletteGrey(uint8_t index) const { return m_palette[index]; }

private:
    using DecodeFn = void (*)(const CBmpRowDecoder&, const uint8_t*, uint8_t*);
    static void Decode1(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey);
    static void Decode4(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey);
    static void Decode8(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey);
    static void Decode16(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey);
    static void Decode24(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey);
    static void Decode24Wide(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey); // AVX2
    static void Decode32Bytes(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey);
    static void Decode32Masks(const CBmpRowDecoder& d, const uint8_t* src, uint8_t* grey);

    DecodeFn m_decode = nullptr;
    int32_t m_width = 0;
    uint8_t m_palette[256] = {};
    std::vector<uint8_t> m_grey16;  // 16 bits: the grey of every pixel value
    uint32_t m_masks[3] = {0, 0, 0}; // 32 bits
    uint32_t m_shifts[3] = {0, 0, 0}; // 32 bits with a byte per channel: where each byte is
};

} // namespace flarix
