// The Win32 bitmap file source.
#include "file_source.h"
#include <windows.h>
#include <algorithm>

namespace flarix {

// Holds one file handle from Open until destruction and serves reads at explicit offsets. Open
// also records the size, against which ReadAt checks each request, so Open has to succeed first.
// An object takes one file in its life, as nothing closes the handle earlier.
CFileSource::~CFileSource()
{
    if (m_file) CloseHandle(m_file);
}

CFileSource::OpenResult CFileSource::Open(const std::string& path, uint64_t maxBytes, uint32_t* systemError)
{
    const auto failed = [systemError](DWORD error) {
        if (systemError) *systemError = error;
        return OpenResult::NotOpened;
    };
    if (m_file) return failed(ERROR_BUSY);
    if (path.empty()) return failed(ERROR_FILE_NOT_FOUND);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed(GetLastError());
    // Stored before the size is checked, so the destructor closes the handle on the failing
    // returns below too.
    m_file = file;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return failed(GetLastError());
    m_size = (uint64_t)size.QuadPart;
    if (m_size > maxBytes) return OpenResult::TooLarge;
    return OpenResult::Opened;
}

bool CFileSource::ReadAt(uint64_t offset, uint8_t* data, size_t size)
{
    // Subtracting avoids offset + size, which could wrap. With m_size 100 and offset 90, a size of
    // 10 passes and 11 fails.
    if (m_file == nullptr || offset > m_size || size > m_size - offset) return false;
    size_t done = 0;
    while (done < size) {
        OVERLAPPED at = {};
        at.Offset = (DWORD)(offset + done);
        at.OffsetHigh = (DWORD)((offset + done) >> 32);
        const DWORD want = (DWORD)std::min<size_t>(size - done, 1u << 24);
        DWORD got = 0;
        // A read of 0 bytes means the file was shortened after Open, which the sharing mode
        // allows; without this test the loop would not end.
        if (!ReadFile(m_file, data + done, want, &got, &at) || got == 0) return false;
        done += got;
    }
    return true;
}

} // namespace flarix
