// A varied set of bitmap files for checking that the converted output stays byte for byte the
// same: every bit depth and header form, RLE with deltas and early ends, odd widths, heights that
// are not whole bytes, images wider or taller than an NV image, fits that scale up, down or not at
// all, and one fit too large to make. Plus the digest the output of each is summed up in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace flarix_test {

struct NamedBitmap {
    std::string name;
    std::vector<uint8_t> file;
};

std::vector<NamedBitmap> OutputFixtures();

// 64-bit FNV-1a over a stream of bytes and lengths.
class CDigest {
public:
    void Add(const uint8_t* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i) m_value = (m_value ^ data[i]) * 0x100000001B3ull;
    }
    void Add(const std::vector<uint8_t>& bytes)
    {
        AddNumber(bytes.size());
        Add(bytes.data(), bytes.size());
    }
    void AddNumber(uint64_t v)
    {
        uint8_t b[8];
        for (int i = 0; i < 8; ++i) b[i] = (uint8_t)(v >> (8 * i));
        Add(b, sizeof b);
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xCBF29CE484222325ull;
};

} // namespace flarix_test
