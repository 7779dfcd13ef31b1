// The control's temporary bitmap files.
#include "temp_files.h"
#include <windows.h>
#include <cstdio>

namespace flarix {
namespace {

constexpr int kNameAttempts = 1000; // names already taken (by an earlier process) are skipped

bool WriteAll(HANDLE file, const std::vector<uint8_t>& bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
}

} // namespace

CTempImageFiles::~CTempImageFiles()
{
    for (const std::string& path : m_paths) DeleteFileA(path.c_str());
}

std::string CTempImageFiles::Write(const std::vector<uint8_t>& bytes)
{
    char folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(sizeof folder, folder);
    if (n == 0 || n >= sizeof folder) return std::string();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "flx%lx-%lu.bmp", (unsigned long)GetCurrentProcessId(),
                      (unsigned long)m_next++);
        const std::string path = std::string(folder) + name;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return std::string();
        }
        const bool ok = WriteAll(file, bytes);
        CloseHandle(file);
        if (!ok) {
            DeleteFileA(path.c_str());
            return std::string();
        }
        m_paths.push_back(path);
        return path;
    }
    return std::string();
}

} // namespace flarix
