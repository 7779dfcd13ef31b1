// modNVUpload: the logo tools' module of INI routines, WriteIniValue and ReadIniValue, which write
// and read a value in section "LOGO" of a list file through the Windows ANSI profile functions.
// (The module's window globals join it with the windows.)
#pragma once
#include <string>

// Writes the value under the key in section "LOGO"; creates the file and the section when missing.
// The result of the write is not examined.
void WriteIniValue(const std::string& filePath, const std::string& key, const std::string& value);

// The key's whole value in section "LOGO", whatever its length, NUL characters removed; an empty
// string for a missing file, section or key.
std::string ReadIniValue(const std::string& filePath, const std::string& key);
