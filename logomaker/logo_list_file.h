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

// Replaces the list file by the entries, keys from 1 without gaps; no entries leave no file. When
// the old file cannot be deleted its section is emptied first, so no old key outlives the save.
void SaveLogoListFile(const std::string& listPath, const std::vector<LogoEntryFields>& entries);

// Clears the report list view and adds one row per entry: position, title, size.
void DisplayLogoList(HWND listView, const std::vector<LogoEntryFields>& entries);
