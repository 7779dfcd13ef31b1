// The run-length rows.
#include "bmp_rle.h"
#include <algorithm>
#include <cstring>

namespace flarix {

// Decodes run-length rows in any order through a window on the file. Scan walks the stream once
// and notes where each row's data begins and ends; DecodeRow then seeks to one row and replays its
// codes, so a successful Scan must come first. Both move the same cursor. Fill loads the window
// from a start no later than the file's end, and empties it on a failed read so that stale bytes
// are not served.
bool CByteCursor::Fill(uint64_t start)
{
    m_windowStart = start;
    m_windowSize = (size_t)std::min<uint64_t>(kWindow, m_file.Size() - start);
    if (m_file.ReadAt(start, m_window.data(), m_windowSize)) return true;
    m_windowSize = 0;
    return false;
}

void CByteCursor::Seek(uint64_t offset, uint64_t end)
{
    m_pos = offset;
    end = std::min(end, m_file.Size());
    if (offset >= m_windowStart && end <= m_windowStart + m_windowSize) return;
    // The window is placed to finish at the range's end: rows asked for top to bottom lie ever
    // earlier in a bottom-up file, so the next one is often loaded already.
    if (end > offset && end - offset <= kWindow) Fill(end > kWindow ? end - kWindow : 0);
}

bool CByteCursor::Take(size_t n, uint8_t* out)
{
    if (n > Left()) return false;
    // A refill starts at the position, so n must not exceed kWindow or the copy would run past the
    // loaded bytes.
    if ((m_pos < m_windowStart || m_pos + n > m_windowStart + m_windowSize) && !Fill(m_pos)) return false;
    std::memcpy(out, m_window.data() + (m_pos - m_windowStart), n);
    m_pos += n;
    return true;
}

bool CByteCursor::Skip(uint64_t n)
{
    if (n > Left()) return false;
    m_pos += n;
    return true;
}

void CRleRows::Start(int64_t row, uint64_t offset, int64_t x)
{
    RowStart& r = m_rows[(size_t)row];
    r.offset = offset;
    r.x = x;
    r.present = true;
}

BmpError CRleRows::Scan(const BmpLayout& l)
{
    m_width = l.info.width;
    const int64_t h = l.info.height;
    m_four = l.info.compression == kBiRle4;
    m_rows.assign((size_t)h, RowStart());
    // An empty range sets the position without loading backwards, as the scan reads forwards.
    m_cursor.Seek(l.pixelOffset, l.pixelOffset);
    int64_t x = 0;
    int64_t y = 0;
    Start(0, l.pixelOffset, 0);
    while (y < h) {
        uint8_t c[2];
        if (!Next(c, 2)) return BmpError::BadPixelData;
        if (c[0] > 0) { // encoded run
            x += c[0];
        } else if (c[1] == 0) { // end of line
            x = 0;
            if (++y < h) Start(y, m_cursor.Position(), 0);
        } else if (c[1] == 1) { // end of bitmap
            break;
        } else if (c[1] == 2) { // delta
            uint8_t d[2];
            if (!Next(d, 2)) return BmpError::BadPixelData;
            x += d[0];
            if (d[1] > 0) {
                // A delta of (3, 2) at x 10 in row 4 starts row 6 at x 13; row 5 stays absent and
                // decodes as all zeros.
                y += d[1];
                if (y < h) Start(y, m_cursor.Position(), x);
            }
        } else { // absolute run of c[1] pixels, padded to a 16-bit boundary
            // Five pixels take 3 bytes in RLE4, padded to 4, and 5 bytes in RLE8, padded to 6.
            const size_t bytes = m_four ? ((size_t)c[1] + 1) / 2 : c[1];
            if (!m_cursor.Skip((bytes + 1) & ~(size_t)1)) return BmpError::BadPixelData;
            x += c[1];
        }
    }
    // Each row's data ends where the next row's starts, the last where the scan stopped.
    uint64_t end = m_cursor.Position();
    // Going backwards, absent rows are passed over, so a row's end is the start of the next row
    // that has data.
    for (size_t row = m_rows.size(); row-- > 0;) {
        if (!m_rows[row].present) continue;
        m_rows[row].end = end;
        end = m_rows[row].offset;
    }
    return BmpError::None;
}

bool CRleRows::DecodeRow(int32_t row, uint8_t* indices)
{
    std::memset(indices, 0, (size_t)m_width);
    const RowStart& start = m_rows[(size_t)row];
    if (!start.present) return true;
    m_cursor.Seek(start.offset, start.end);
    int64_t x = start.x;
    auto put = [&](int64_t at, uint8_t v) {
        // Runs may pass the right edge; those pixels are dropped here while x still advances.
        if (at < m_width) indices[at] = v;
    };
    for (;;) {
        uint8_t c[2];
        if (!Next(c, 2)) return true; // the stream ended after the image's last row (checked by Scan)
        if (c[0] > 0) {
            // An RLE4 run alternates the two halves of its byte, high first: length 5 with 0x3A
            // gives 3, 10, 3, 10, 3.
            for (int i = 0; i < c[0]; ++i)
                put(x + i, m_four ? (uint8_t)((i & 1) ? (c[1] & 0xF) : (c[1] >> 4)) : c[1]);
            x += c[0];
        } else if (c[1] == 0 || c[1] == 1) { // end of line or of bitmap
            return true;
        } else if (c[1] == 2) {
            uint8_t d[2];
            if (!Next(d, 2)) return false;
            if (d[1] > 0) return true; // the rest of this row is skipped
            x += d[0];
        } else { // absolute run
            const size_t bytes = m_four ? ((size_t)c[1] + 1) / 2 : c[1];
            // The longest absolute run, 255 RLE8 pixels, pads to exactly 256 bytes.
            uint8_t run[256];
            if (!Next(run, (bytes + 1) & ~(size_t)1)) return false;
            for (int i = 0; i < c[1]; ++i) {
                const uint8_t b = run[m_four ? i / 2 : i];
                put(x + i, m_four ? (uint8_t)((i & 1) ? (b & 0xF) : (b >> 4)) : b);
            }
            x += c[1];
        }
    }
}

} // namespace flarix
