// The in-memory sink of one-bit rows.
#include "row_streams.h"
#include <cstring>

namespace flarix {

bool CMonoImageSink::PutRows(int32_t first, int32_t count, const uint8_t* rows)
{
    if (first < 0 || count < 0 || first + count > m_image.height) return false;
    const size_t stride = m_image.Stride();
    // Band and image rows have the same stride, so one copy suffices: at width 20, rows 8 to 15
    // fill 24 bytes from offset 24.
    if (count > 0) std::memcpy(m_image.rows.data() + (size_t)first * stride, rows, (size_t)count * stride);
    return true;
}

} // namespace flarix
