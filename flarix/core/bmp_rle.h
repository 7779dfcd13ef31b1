// Run-length pixel data (RLE8 and RLE4, always bottom-up) read one row at a time: a first pass over
// the whole stream checks it and notes where each row's data starts, so that later any row can be
// decoded on its own, without a whole image of indices. Data past the image reads as Windows draws
// it: the pixels of a run past its row's end are dropped, a delta past the row's end leaves the rest
// of the row blank and one past the last row ends the image.
#pragma once
#include "bmp_layout.h"
#include <cstdint>
#include <vector>

namespace flarix {

// Reads a byte source forward through a window, refilled where the reading goes.
class CByteCursor {
public:
    explicit CByteCursor(IByteSource& file) : m_file(file), m_window(kWindow) {}
    // Moves to offset; when the window does not hold offset .. end, it is refilled to hold it,
    // reaching back as far as it can: rows are decoded from the top of the image, which is the end
    // of the data, backwards.
    void Seek(uint64_t offset, uint64_t end);
    uint64_t Position() const { return m_pos; }
    uint64_t Left() const { return m_file.Size() - m_pos; }
    // Next n bytes (n <= 256); false when the file ends first or cannot be read.
    bool Take(size_t n, uint8_t* out);
    // Skips n bytes; false when the file ends first.
    bool Skip(uint64_t n);

private:
    bool Fill(uint64_t start);

    static constexpr size_t kWindow = 64 * 1024;
    IByteSource& m_file;
    std::vector<uint8_t> m_window;
    uint64_t m_windowStart = 0;
    size_t m_windowSize = 0;
    uint64_t m_pos = 0;
};

class CRleRows {
public:
    explicit CRleRows(IByteSource& file) : m_cursor(file) {}
    // Checks the whole stream; BadPixelData when it runs out before the image or its end mark.
    BmpError Scan(const BmpLayout& layout);
    // Palette indices of file row `row` (0 is the bottom row); pixels the data skips are index 0.
    bool DecodeRow(int32_t row, uint8_t* indices);

private:
    struct RowStart {
        uint64_t offset = 0; // the first command of the row
        uint64_t end = 0;    // where the next row's commands start
        int64_t x = 0;       // where the row's first pixel goes
        bool present = false;
    };
    bool Next(uint8_t* out, size_t n) { return m_cursor.Take(n, out); }
    void Start(int64_t row, uint64_t offset, int64_t x); // notes where a row's data starts

    CByteCursor m_cursor;
    std::vector<RowStart> m_rows;
    int64_t m_width = 0;
    bool m_four = false;
};

} // namespace flarix
