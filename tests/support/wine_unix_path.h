// The Linux path of a Windows path, from Wine's own kernel32 export: what a test gives Wine's
// spooler for a port mapped to a file, or a Linux program it starts. Empty outside Wine, or for a
// path Wine cannot map.
#pragma once
#include <windows.h>
#include <string>

inline std::string WineUnixPath(const std::wstring& windowsPath)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return std::string();
    char* unix = unixName(windowsPath.c_str());
    if (!unix) return std::string();
    std::string out = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}
