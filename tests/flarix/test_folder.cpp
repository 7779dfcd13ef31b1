// Scratch folders and whole-file helpers of the Windows tests.
#include "test_folder.h"
#include "folder_names.h"
#include <windows.h>
#include <cstdio>

namespace flarix_test {

// Gives each test a scratch folder of its own under the temp path and removes it with its files
// when the object goes. The name joins the process id and a running number; if the folder cannot
// be created, for instance because an earlier run left one of that name, the next number is tried.
CTestFolder::CTestFolder()
{
    static unsigned serial = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    for (;;) {
        char name[64];
        std::snprintf(name, sizeof name, "flxtest%lx-%u", (unsigned long)GetCurrentProcessId(), ++serial);
        m_path = std::string(temp) + name;
        if (CreateDirectoryA(m_path.c_str(), nullptr)) break;
    }
}

std::vector<std::string> CTestFolder::Names(const std::string& pattern) const
{
    return folder_test::FolderNames(m_path, pattern);
}

CTestFolder::~CTestFolder()
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((m_path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string p = m_path + "\\" + fd.cFileName;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                // DeleteFile refuses read-only files, so the attribute is cleared first.
                SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(p.c_str());
            }
        } while (FindNextFileA(h, &fd));
        // Closed before the folder is removed, since an open search handle can keep it in place.
        FindClose(h);
    }
    RemoveDirectoryA(m_path.c_str());
}

std::string CTestFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = m_path + "\\" + name;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (f != INVALID_HANDLE_VALUE) {
        WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
        CloseHandle(f);
    }
    return path;
}

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Sharing for writing lets the file be read while another process still has it open for
    // writing.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    const DWORD size = GetFileSize(f, nullptr);
    bytes.resize(size);
    DWORD got = 0;
    if (size && !ReadFile(f, bytes.data(), size, &got, nullptr)) got = 0;
    // Cut to what was really read; a failed read gives an empty result, just as a missing file
    // does.
    bytes.resize(got);
    CloseHandle(f);
    return bytes;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace flarix_test
