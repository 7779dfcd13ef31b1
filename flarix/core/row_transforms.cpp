// The derived row sources.
#include "row_transforms.h"
#include <algorithm>
#include <cstring>

namespace flarix {
namespace {

constexpr size_t kSourceBandBytes = 128 * 1024; // source rows the fit reads at once, at least one

// Source span of output cell i of m over n source cells.
void Span(int64_t i, int64_t n, int64_t m, int64_t& a, int64_t& b)
{
    a = i * n / m;
    b = std::max(a + 1, (i + 1) * n / m);
}

} // namespace

bool CGreyImageRows::ReadRows(int32_t first, int32_t count, uint8_t* rows)
{
    if (first < 0 || count < 0 || first + count > m_image.height) return false;
    const size_t w = (size_t)m_image.width;
    if (count > 0) std::memcpy(rows, m_image.pixels.data() + (size_t)first * w, (size_t)count * w);
    return true;
}

bool CRotatedRows::ReadRows(int32_t first, int32_t count, uint8_t* rows)
{
    if (first < 0 || count < 0 || first + count > Height()) return false;
    const int32_t sw = m_source.Width(), sh = m_source.Height();
    const size_t w = (size_t)Width();
    if (m_rotation == 0) return m_source.ReadRows(first, count, rows);
    if (m_rotation == 2) {
        // Output row y is source row sh - 1 - y reversed: read the band, then turn it over.
        if (!m_source.ReadRows(sh - first - count, count, rows)) return false;
        for (int32_t i = 0, j = count - 1; i <= j; ++i, --j) {
            uint8_t* a = rows + (size_t)i * w;
            uint8_t* b = rows + (size_t)j * w;
            if (i == j) {
                std::reverse(a, a + w);
            } else {
                std::reverse(a, a + w);
                std::reverse(b, b + w);
                std::swap_ranges(a, a + w, b);
            }
        }
        return true;
    }
    if (m_whole.pixels.empty()) {
        m_whole.width = sw;
        m_whole.height = sh;
        m_whole.pixels.resize((size_t)sw * (size_t)sh);
        if (!m_source.ReadRows(0, sh, m_whole.pixels.data())) {
            m_whole.pixels.clear();
            return false;
        }
    }
    // A quarter turn clockwise: output (x, y) is source (y, sh - 1 - x); three quarters: source
    // (sw - 1 - y, x). Source rows are walked in order for the whole band of output rows.
    for (int32_t sy = 0; sy < sh; ++sy) {
        const uint8_t* src = m_whole.pixels.data() + (size_t)sy * (size_t)sw;
        if (m_rotation == 1) {
            const size_t x = (size_t)(sh - 1 - sy);
            for (int32_t k = 0; k < count; ++k) rows[(size_t)k * w + x] = src[first + k];
        } else {
            const size_t x = (size_t)sy;
            for (int32_t k = 0; k < count; ++k) rows[(size_t)k * w + x] = src[sw - 1 - (first + k)];
        }
    }
    return true;
}

int64_t CFittedRows::FittedHeight(int32_t sourceWidth, int32_t sourceHeight, int32_t width)
{
    return std::max<int64_t>(1, ((int64_t)sourceHeight * width + sourceWidth / 2) / sourceWidth);
}

CFittedRows::CFittedRows(IGreyRows& source, int32_t width)
    : m_source(source), m_width(width),
      m_height((int32_t)FittedHeight(source.Width(), source.Height(), width))
{
    const int64_t sw = source.Width();
    m_x0.resize((size_t)width);
    m_x1.resize((size_t)width);
    for (int64_t x = 0; x < width; ++x) {
        int64_t a, b;
        Span(x, sw, width, a, b);
        m_x0[(size_t)x] = (int32_t)a;
        m_x1[(size_t)x] = (int32_t)b;
    }
    m_sums.resize((size_t)sw);
    m_bandCapacity = (int32_t)std::max<size_t>(1, kSourceBandBytes / (size_t)sw);
    m_bandCapacity = std::min(m_bandCapacity, source.Height());
    m_band.resize((size_t)m_bandCapacity * (size_t)sw);
}

// Source row y, from the band; the band moves on when y is past it (rows are asked in order).
const uint8_t* CFittedRows::SourceRow(int64_t y)
{
    const size_t sw = (size_t)m_source.Width();
    if (y < m_bandFirst || y >= m_bandFirst + m_bandRows) {
        m_bandFirst = (int32_t)y;
        m_bandRows = std::min(m_bandCapacity, m_source.Height() - m_bandFirst);
        if (!m_source.ReadRows(m_bandFirst, m_bandRows, m_band.data())) {
            m_bandRows = 0;
            return nullptr;
        }
    }
    return m_band.data() + (size_t)(y - m_bandFirst) * sw;
}

bool CFittedRows::SumColumns(int64_t y0, int64_t y1)
{
    if (y0 == m_sumY0 && y1 == m_sumY1) return true;
    std::fill(m_sums.begin(), m_sums.end(), 0u);
    const size_t sw = m_sums.size();
    for (int64_t y = y0; y < y1; ++y) {
        const uint8_t* row = SourceRow(y);
        if (row == nullptr) {
            m_sumY0 = m_sumY1 = -1;
            return false;
        }
        for (size_t x = 0; x < sw; ++x) m_sums[x] += row[x];
    }
    m_sumY0 = y0;
    m_sumY1 = y1;
    return true;
}

bool CFittedRows::ReadRows(int32_t first, int32_t count, uint8_t* rows)
{
    if (first < 0 || count < 0 || first + count > m_height) return false;
    for (int32_t k = 0; k < count; ++k) {
        int64_t y0, y1;
        Span(first + k, m_source.Height(), m_height, y0, y1);
        uint8_t* out = rows + (size_t)k * (size_t)m_width;
        if (y0 == m_lastY0 && y1 == m_lastY1) { // scaled up: the row repeats the last one
            std::memcpy(out, m_last.data(), m_last.size());
            continue;
        }
        if (!SumColumns(y0, y1)) return false;
        uint64_t sum = 0, n = 1;
        for (int32_t x = 0; x < m_width; ++x) {
            const int32_t x0 = m_x0[(size_t)x], x1 = m_x1[(size_t)x];
            if (x == 0 || x0 != m_x0[(size_t)x - 1] || x1 != m_x1[(size_t)x - 1]) {
                sum = 0;
                for (int32_t sx = x0; sx < x1; ++sx) sum += m_sums[(size_t)sx];
                n = (uint64_t)(y1 - y0) * (uint64_t)(x1 - x0);
            }
            out[x] = (uint8_t)((sum + n / 2) / n);
        }
        m_last.assign(out, out + m_width);
        m_lastY0 = y0;
        m_lastY1 = y1;
    }
    return true;
}

} // namespace flarix

