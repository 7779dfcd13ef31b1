// Loading, saving and showing the logo file list.
#include "logo_list_file.h"
#include "mod_nv_upload.h"
#include <commctrl.h>

std::string ProgramFolder()
{
    char path[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool LogoFileExists(const std::string& path)
{
    if (path.empty() || path.find_first_of("*?") != std::string::npos) return false;
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES &&
           !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

std::vector<LogoEntryFields> LoadLogoListFile(const std::string& listPath)
{
    std::vector<LogoEntryFields> entries;
    for (int32_t i = 1; i <= kMaxLogoListEntries; ++i) {
        const std::string value = ReadIniValue(listPath, LogoFileKey(i));
        if (value.empty()) break;
        LogoEntryFields f;
        if (ParseLogoEntryValue(value, f) && LogoFileExists(f.fileName)) entries.push_back(f);
    }
    return entries;
}

void SaveLogoListFile(const std::string& listPath, const std::vector<LogoEntryFields>& entries)
{
    if (!DeleteFileA(listPath.c_str())) {
        const DWORD e = GetLastError();
        if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND)
            WritePrivateProfileStringA(kLogoListSection, nullptr, nullptr, listPath.c_str());
    }
    for (size_t i = 0; i < entries.size(); ++i)
        WriteIniValue(listPath, LogoFileKey((int32_t)i + 1), FormatLogoEntryValue(entries[i]));
}

void DisplayLogoList(HWND listView, const std::vector<LogoEntryFields>& entries)
{
    SendMessageA(listView, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string number = std::to_string(i + 1);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = (int)i;
        item.pszText = &number[0];
        const int row = (int)SendMessageA(listView, LVM_INSERTITEMA, 0, (LPARAM)&item);
        const std::string sub[2] = {entries[i].fileTitle, std::to_string(entries[i].size)};
        for (int s = 0; s < 2; ++s) {
            LVITEMA text = {};
            text.iSubItem = s + 1;
            text.pszText = const_cast<LPSTR>(sub[s].c_str());
            SendMessageA(listView, LVM_SETITEMTEXTA, (WPARAM)row, (LPARAM)&text);
        }
    }
}
