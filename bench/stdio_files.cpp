// The bench's files.
#include "stdio_files.h"

namespace bench {

// Adapts C streams to the byte source and sink interfaces: Open must succeed before the source is
// read, and each ReadAt or WriteAt seeks first, so offsets may come in any order.
CStdioSource::~CStdioSource()
{
    if (m_file) std::fclose(m_file);
}

bool CStdioSource::Open(const char* path)
{
    m_file = std::fopen(path, "rb");
    if (m_file == nullptr || std::fseek(m_file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(m_file);
    if (size < 0) return false;
    m_size = (uint64_t)size;
    return true;
}

bool CStdioSource::ReadAt(uint64_t offset, uint8_t* data, size_t size)
{
    return std::fseek(m_file, (long)offset, SEEK_SET) == 0 && std::fread(data, 1, size, m_file) == size;
}

CStdioSink::~CStdioSink() { Close(); }

bool CStdioSink::Open(const char* path)
{
    m_file = std::fopen(path, "wb");
    return m_file != nullptr;
}

bool CStdioSink::Close()
{
    if (m_file == nullptr) return true;
    // fclose flushes what the stream still buffers, so a failure such as a full disk may first
    // show here.
    const bool ok = std::fclose(m_file) == 0;
    m_file = nullptr;
    return ok;
}

bool CStdioSink::WriteAt(uint64_t offset, const uint8_t* data, size_t size)
{
    return m_file && std::fseek(m_file, (long)offset, SEEK_SET) == 0 && std::fwrite(data, 1, size, m_file) == size;
}

} // namespace bench
