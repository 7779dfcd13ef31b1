// The INI routines of the logo tools.
#include "mod_nv_upload.h"
#include "logo_entry_value.h"
#include <windows.h>
#include <algorithm>
#include <vector>

bool WriteIniValue(const std::string& filePath, const std::string& key, const std::string& value)
{
    return WritePrivateProfileStringA(kLogoListSection, key.c_str(), value.c_str(), filePath.c_str()) != FALSE;
}

std::string ReadIniValue(const std::string& filePath, const std::string& key)
{
    // The profile call cuts a value that does not fit and then returns the buffer's size less one;
    // the buffer grows until the whole value fits, so a long path is never read back cut.
    std::vector<char> buffer(256);
    DWORD n = 0;
    for (;;) {
        n = GetPrivateProfileStringA(kLogoListSection, key.c_str(), "", buffer.data(), (DWORD)buffer.size(),
                                     filePath.c_str());
        if (n + 1 < buffer.size()) break;
        buffer.assign(buffer.size() * 2, '\0');
    }
    std::string value(buffer.data(), std::min<size_t>(n, buffer.size()));
    value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
    return value;
}
