// A folder made append-only on the Linux side for a test under Wine (which runs as root here):
// files can then be made and written in it, but none removed or renamed, as a folder's permissions
// may allow on Windows. Wine's own calls cannot refuse that, so the test sets the flag with chattr,
// and clears it again when it ends.
#pragma once
#include "wine_unix_path.h"
#include <windows.h>
#include <string>

namespace logo_list_test {

// Sets or clears (flag "+a" or "-a") the append-only flag of the folder; true when it was changed.
// Wine starts the Linux program that CreateProcess is given but does not tell its end, so the
// program writes its status to a file beside the folder, which is waited for (at most a minute: the
// machine may be loaded).
inline bool ChangeAppendOnly(const std::wstring& folder, const char* flag)
{
    const std::wstring status = folder + L".status";
    DeleteFileW(status.c_str());
    const std::string unixFolder = WineUnixPath(folder), unixStatus = WineUnixPath(status);
    if (unixFolder.empty() || unixStatus.empty()) return false;
    std::string command = std::string("/bin/sh -c \"chattr ") + flag + " \\\"$0\\\"; echo $? > \\\"$1\\\"\" \"" +
                          unixFolder + "\" \"" + unixStatus + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int i = 0; i < 600; ++i, Sleep(100)) {
        HANDLE file = CreateFileW(status.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        char told[8] = {};
        DWORD n = 0;
        ReadFile(file, told, sizeof told, &n, nullptr);
        CloseHandle(file);
        if (n == 0 || told[n - 1] != '\n') continue;
        DeleteFileW(status.c_str());
        return n == 2 && told[0] == '0';
    }
    return false;
}

// The folder append-only from Set until Clear or the object's end.
class AppendOnlyFolder {
public:
    explicit AppendOnlyFolder(const std::wstring& folder) : m_folder(folder) {}
    ~AppendOnlyFolder() { Clear(); }
    AppendOnlyFolder(const AppendOnlyFolder&) = delete;
    AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;

    bool Set()
    {
        m_set = true;  // cleared again also when the status does not come in time
        return ChangeAppendOnly(m_folder, "+a");
    }
    // True when the folder is not (or no longer) append-only.
    bool Clear()
    {
        if (m_set && ChangeAppendOnly(m_folder, "-a")) m_set = false;
        return !m_set;
    }

private:
    std::wstring m_folder;
    bool m_set = false;  // set, or tried
};

} // namespace logo_list_test
