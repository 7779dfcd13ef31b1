// Bitmap files for the bench through the C library's streams (the same on every platform the bench
// builds for): a byte source to read at offsets and a byte sink to write at offsets.
#pragma once
#include "core/byte_io.h"
#include <cstdio>

namespace bench {

class CStdioSource : public flarix::IByteSource {
public:
    ~CStdioSource();
    bool Open(const char* path);
    uint64_t Size() const override { return m_size; }
    bool ReadAt(uint64_t offset, uint8_t* data, size_t size) override;

private:
    std::FILE* m_file = nullptr;
    uint64_t m_size = 0;
};

class CStdioSink : public flarix::IByteSink {
public:
    ~CStdioSink();
    bool Open(const char* path);
    bool Close(); // false when a write did not reach the file
    bool WriteAt(uint64_t offset, const uint8_t* data, size_t size) override;

private:
    std::FILE* m_file = nullptr;
};

} // namespace bench
