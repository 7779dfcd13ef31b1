// The control's temporary bitmap files.
#include "temp_files.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>

namespace flarix {
namespace {

// Creates new bitmap files in the temporary folder, has a callback fill them and remembers the
// finished ones. CTempImageFiles::Write puts each new handle into a CNewFile, which deletes the
// file unless CloseAndKeep succeeded, and gives the callback a CHandleSink on the same handle. The
// paths of kept files gather in m_paths until the destructor deletes them.
constexpr int kNameAttempts = 1000; // names already taken (by an earlier process) are skipped

// Writes at offsets of an open file.
class CHandleSink : public IByteSink {
public:
    explicit CHandleSink(HANDLE file) : m_file(file) {}
    bool WriteAt(uint64_t offset, const uint8_t* data, size_t size) override
    {
        size_t done = 0;
        while (done < size) {
            // The offset goes with each call, so the callback may write in any order, for instance
            // return to a header.
            OVERLAPPED at = {};
            at.Offset = (DWORD)(offset + done);
            at.OffsetHigh = (DWORD)((offset + done) >> 32);
            const DWORD want = (DWORD)std::min<size_t>(size - done, 1u << 24);
            DWORD written = 0;
            if (!WriteFile(m_file, data + done, want, &written, &at) || written != want) return false;
            done += written;
        }
        return true;
    }

private:
    HANDLE m_file;
};

// Closes a new file and deletes it unless it was kept, whatever the road out.
class CNewFile {
public:
    CNewFile(HANDLE file, const std::string& path) : m_file(file), m_path(path) {}
    ~CNewFile()
    {
        // Closed before the delete: the file is opened without sharing, so DeleteFileA would fail
        // while the handle is open.
        if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
        if (!m_kept) DeleteFileA(m_path.c_str());
    }
    CNewFile(const CNewFile&) = delete;
    CNewFile& operator=(const CNewFile&) = delete;
    HANDLE get() const { return m_file; }
    bool CloseAndKeep()
    {
        const bool ok = CloseHandle(m_file) != FALSE;
        // Cleared even when closing failed, so the destructor does not close the handle again; it
        // then deletes the file, as m_kept stays false.
        m_file = INVALID_HANDLE_VALUE;
        m_kept = ok;
        return ok;
    }

private:
    HANDLE m_file;
    std::string m_path;
    bool m_kept = false;
};

} // namespace

CTempImageFiles::~CTempImageFiles()
{
    for (const std::string& path : m_paths) DeleteFileA(path.c_str());
}

std::string CTempImageFiles::Write(const std::function<bool(IByteSink&)>& fill)
{
    m_paths.reserve(m_paths.size() + 1); // a kept file is always listed for deletion
    char folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(sizeof folder, folder);
    // GetTempPathA returns 0 on failure, and the length it needs when the buffer is too small.
    if (n == 0 || n >= sizeof folder) return std::string();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char name[64];
        // The process id is in hex and the counter in decimal: id 0x1a2c with counter 5 gives
        // flx1a2c-5.bmp. The counter moves on at every attempt, so a taken name is not tried
        // again.
        std::snprintf(name, sizeof name, "flx%lx-%lu.bmp", (unsigned long)GetCurrentProcessId(),
                      (unsigned long)m_next++);
        const std::string path = std::string(folder) + name;
        // CREATE_NEW tests for the name and creates the file in one step, so an existing file is
        // never overwritten.
        HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            // Only a taken name is worth another attempt; other errors, such as a missing folder,
            // would meet the next name too.
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return std::string();
        }
        CNewFile file(handle, path);
        CHandleSink sink(file.get());
        // The file is closed before its path is handed out, so the caller can open it and a failed
        // close is noticed.
        if (!fill(sink) || !file.CloseAndKeep()) return std::string();
        m_paths.push_back(path);
        return path;
    }
    return std::string();
}

} // namespace flarix
