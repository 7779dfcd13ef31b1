// The memory forms of the byte source and sink.
#include "byte_io.h"
#include <cstring>

namespace flarix {

bool CMemorySource::ReadAt(uint64_t offset, uint8_t* data, size_t size)
{
    if (offset > m_size || size > m_size - offset) return false;
    if (size > 0) std::memcpy(data, m_data + offset, size);
    return true;
}

bool CMemorySink::WriteAt(uint64_t offset, const uint8_t* data, size_t size)
{
    if (offset + size > m_bytes.size()) m_bytes.resize((size_t)(offset + size));
    if (size > 0) std::memcpy(m_bytes.data() + offset, data, size);
    return true;
}

} // namespace flarix
