// The text of one logo list entry in the list file: key "Logofile" plus the entry's position,
// value "full path|file title|size|height|width" (the numbers plain decimal). Portable: no
// Windows headers.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t kMaxLogoListEntries = 255; // keys "Logofile1" to "Logofile255"
constexpr const char kLogoListSection[] = "LOGO";

struct LogoEntryFields {
    std::string fileName;
    std::string fileTitle;
    int32_t size = 0;
    int32_t height = 0;
    int32_t width = 0;

    bool operator==(const LogoEntryFields& o) const
    {
        return fileName == o.fileName && fileTitle == o.fileTitle && size == o.size && height == o.height &&
               width == o.width;
    }
};

// "Logofile" followed by the position in decimal: LogoFileKey(12) is "Logofile12".
std::string LogoFileKey(int32_t position);

// The five fields joined by "|": C:\Logos\shop.bmp|shop.bmp|7200|48|1200.
std::string FormatLogoEntryValue(const LogoEntryFields& fields);

// Splits the value at every "|" and takes the first five parts; parts after the fifth are ignored.
// False when there are fewer than five parts or when size, height or width is not a plain decimal
// 32-bit number (an optional leading "-" and one or more digits, nothing else): the list drops such
// an entry as it drops one whose bitmap is missing.
bool ParseLogoEntryValue(const std::string& value, LogoEntryFields& fields);
