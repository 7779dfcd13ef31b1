// modNVUpload: the logo tools' module of INI routines, WriteIniValue and ReadIniValue, which write
// and read a value in section "LOGO" of a list file through the Windows ANSI profile functions.
// (The module's window globals join it with the windows.)
#pragma once
#include <string>

// Writes the value under the key in section "LOGO"; creates the file and the section when missing.
// False when the profile call fails.
bool WriteIniValue(const std::string& filePath, const std::string& key, const std::string& value);

// The key's whole value in section "LOGO", whatever its length, NUL characters removed; an empty
// string for a missing file, section or key.
std::string ReadIniValue(const std::string& filePath, const std::string& key);

// The module globals that the windows share (each program has its own).
#include <cstdint>
// The application title: caption of the main window and of the progress window, title of the
// message boxes; set when the main window loads.
extern std::string gstrAppTitle;
// 1-based number of the list entry last shown; 0 for none.
extern int32_t glngSelectedIndex;
// Path of the converted bitmap last stored for the preview window.
extern std::string gstrPrintedImagePath;
