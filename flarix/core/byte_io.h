// Files as the conversion sees them: a source it reads at offsets and a sink it writes at offsets,
// so that neither has to be held in memory whole. The control fills them with Win32 files; the
// tests, the fuzz targets and the in-memory helpers with the memory forms below.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flarix {

class IByteSource {
public:
    virtual ~IByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads exactly size bytes at offset (offset + size <= Size()); false when they cannot be read.
    virtual bool ReadAt(uint64_t offset, uint8_t* data, size_t size) = 0;
};

class IByteSink {
public:
    virtual ~IByteSink() = default;
    // Writes size bytes at offset, the file growing as needed; false when they cannot be written.
    virtual bool WriteAt(uint64_t offset, const uint8_t* data, size_t size) = 0;
};

class CMemorySource : public IByteSource {
public:
    CMemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}
    uint64_t Size() const override { return m_size; }
    bool ReadAt(uint64_t offset, uint8_t* data, size_t size) override;

private:
    const uint8_t* m_data;
    size_t m_size;
};

class CMemorySink : public IByteSink {
public:
    explicit CMemorySink(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    bool WriteAt(uint64_t offset, const uint8_t* data, size_t size) override;

private:
    std::vector<uint8_t>& m_bytes;
};

} // namespace flarix
