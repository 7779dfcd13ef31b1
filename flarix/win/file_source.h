// A bitmap file read at offsets through the Win32 file functions (ANSI paths, as the tools pass
// them), so that the conversion reads it a band at a time instead of whole.
#pragma once
#include "core/byte_io.h"
#include <cstdint>
#include <string>

namespace flarix {

class CFileSource : public IByteSource {
public:
    CFileSource() = default;
    ~CFileSource();
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;

    enum class OpenResult { Opened, NotOpened, TooLarge };
    // NotOpened (with the system's error code in systemError) when the file cannot be opened,
    // TooLarge when it holds more than maxBytes (Size() then tells how many).
    OpenResult Open(const std::string& path, uint64_t maxBytes, uint32_t* systemError = nullptr);
    uint64_t Size() const override { return m_size; }
    bool ReadAt(uint64_t offset, uint8_t* data, size_t size) override;

private:
    void* m_file = nullptr; // HANDLE, INVALID_HANDLE_VALUE never kept
    uint64_t m_size = 0;
};

} // namespace flarix
