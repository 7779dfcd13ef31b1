// The list file of the logo file list: its path, loading it once and saving it once, the
// existence test of the listed bitmaps, and the rows of the report list view.
#pragma once
#include "logo_entry_value.h"
#include <windows.h>
#include <string>
#include <vector>

// The folder that holds the running program, without a trailing backslash.
std::string ProgramFolder();

// True when a file of normal attributes exists at the path: a folder, a hidden or a system file,
// and a name with wildcards count as missing.
bool LogoFileExists(const std::string& path);

// Reads "Logofile1" to "Logofile255" until the first empty value; drops entries that do not parse
// and entries whose bitmap is missing.
std::vector<LogoEntryFields> LoadLogoListFile(const std::string& listPath);

// The file calls a save of the list file makes, one to one: the seam for failures a test cannot
// cause (a full disk, a replace the system refuses). The real ones are the Win32 calls named.
class IListFileCalls {
public:
    virtual ~IListFileCalls() = default;
    // GetTempFileNameA: creates an empty file of a new name in the folder; its path in path.
    virtual bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& path) = 0;
    // WriteIniValue.
    virtual bool WriteValue(const std::string& path, const std::string& key, const std::string& value) = 0;
    // WritePrivateProfileStringA(NULL, NULL, NULL, path): the profile functions write out and drop
    // any copy of the file they keep.
    virtual void Flush(const std::string& path) = 0;
    // MoveFileExA with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH: one step, no mix.
    virtual bool Replace(const std::string& from, const std::string& to) = 0;
    // DeleteFileA; true also when there is no such file.
    virtual bool Delete(const std::string& path) = 0;
};

IListFileCalls& RealListFileCalls();

// Replaces the list file by the entries, keys from 1 without gaps, in one step: the list is written
// to a new file beside it, which then takes the list file's place, so a reader or another saving
// program sees the old list or the new one whole. No entries delete the list file. False when the
// list could not be saved; the old file, if any, is then left as it was. No other file is left.
bool SaveLogoListFile(const std::string& listPath, const std::vector<LogoEntryFields>& entries,
                      IListFileCalls& calls = RealListFileCalls());

// The message that tells the user that the list could not be saved in that file.
std::string LogoListNotSavedText(const std::string& listPath);

// Clears the report list view and adds one row per entry: position, title, size.
void DisplayLogoList(HWND listView, const std::vector<LogoEntryFields>& entries);
