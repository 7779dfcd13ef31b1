// The code-page table.
#include "code_pages.h"

// Position matters here, because rows are addressed by index: counting from 0, 1252 is row 13,
// which kDefaultCodePageIndex names, so a row inserted above it would shift the default. The
// numbers are not sorted throughout, since 737, 857 and 858 follow 1258, so a lookup by code page
// has to scan. A missing row would compile as zeros with a null list text.
const CodePageRow CodePageTable[kCodePageCount] = {
    {437, "United States (437)", "VLDRV4_437.GPD"},
    {850, "Multilingual - Latin 1 (850)", "VLDRV4_850.GPD"},
    {852, "Slavic - Latin 2 (852)", "VLDRV4_852.GPD"},
    {863, "Canadian French  (863)", "VLDRV4_863.GPD"},
    {864, "Arabic  (864)", "VLDRV4_864.GPD"},
    {866, "Russian (866)", "VLDRV4_866.GPD"},
    {874, "Thai    (874)", "VLDRV4_874.GPD"},
    {932, "Japanese (932)", "VLDRV4_932.GPD"},
    {936, "Simplified Chinese (936)", "VLDRV4_936.GPD"},
    {949, "Korean  (949)", "VLDRV4_949.GPD"},
    {950, "Traditional Chinese (950)", "VLDRV4_950.GPD"},
    {1250, "Eastern European   (1250)", "VLDRV4_1250.GPD"},
    {1251, "Cyrillic  (1251)", "VLDRV4_1251.GPD"},
    {1252, "US (ANSI) (1252)", "VLDRV4_1252.GPD"},
    {1253, "Greek     (1253)", "VLDRV4_1253.GPD"},
    {1254, "Turkish   (1254)", "VLDRV4_1254.GPD"},
    {1255, "Hebrew    (1255)", "VLDRV4_1255.GPD"},
    {1256, "Arabic    (1256)", "VLDRV4_1256.GPD"},
    {1257, "Baltic    (1257)", "VLDRV4_1257.GPD"},
    {1258, "Vietnamese(1258)", "VLDRV4_1258.GPD"},
    {737, "Greek   (737)", "VLDRV4_737.GPD"},
    {857, "IBM Turkish   (857)", "VLDRV4_857.GPD"},
    {858, "Multilingual Latin I + Euro(858)", "VLDRV4_858.GPD"},
};
