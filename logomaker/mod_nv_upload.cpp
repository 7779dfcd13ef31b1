// The INI routines of the logo tools.
#include "mod_nv_upload.h"
#include "logo_entry_value.h"
#include <windows.h>
#include <algorithm>

void WriteIniValue(const std::string& filePath, const std::string& key, const std::string& value)
{
    WritePrivateProfileStringA(kLogoListSection, key.c_str(), value.c_str(), filePath.c_str());
}

std::string ReadIniValue(const std::string& filePath, const std::string& key)
{
    char buffer[255] = {};
    const DWORD n = GetPrivateProfileStringA(kLogoListSection, key.c_str(), "", buffer, sizeof buffer,
                                             filePath.c_str());
    std::string value(buffer, std::min<size_t>(n, sizeof buffer));
    value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
    return value;
}
