// Version and processor detection of the uninstaller, and the version query by family.
#include "uninstall_os.h"
#include "uninstaller_globals.h"
#include <cstring>

namespace unmarvane {

namespace {

const DWORD kAny = kAnyVersion;
using Test = OsRowTest;

// First matching row wins; no match leaves g_nOsType as it was. From major version 6 on only the
// minor version counts, and every minor version but 0 is Windows 7 or Server 2008 R2.
const OsVersionRow kVersionTable[] = {
    {VER_PLATFORM_WIN32_WINDOWS, 4, 4, 0, 0, Test::None, kOsWin95},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 4, 10, 10, Test::None, kOsWin98},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 4, 90, 90, Test::None, kOsWinMe},
    {VER_PLATFORM_WIN32_NT, 0, 3, 0, kAny, Test::None, kOsNt3},
    {VER_PLATFORM_WIN32_NT, 4, 4, 0, kAny, Test::None, kOsNt4},
    {VER_PLATFORM_WIN32_NT, 5, 5, 0, 0, Test::None, kOsWin2000},
    {VER_PLATFORM_WIN32_NT, 5, 5, 1, 1, Test::None, kOsWinXp},
    {VER_PLATFORM_WIN32_NT, 5, 5, 2, 2, Test::ServerR2OrStorage, kOsServer2003},
    {VER_PLATFORM_WIN32_NT, 5, 5, 2, 2, Test::WorkstationAmd64, kOsWinXp},
    {VER_PLATFORM_WIN32_NT, 5, 5, 2, 2, Test::None, kOsServer2003},
    {VER_PLATFORM_WIN32_NT, 6, kAny, 0, 0, Test::Workstation, kOsVista},
    {VER_PLATFORM_WIN32_NT, 6, kAny, 0, 0, Test::None, kOsServer2008},
    {VER_PLATFORM_WIN32_NT, 6, kAny, 1, kAny, Test::Workstation, kOsWin7},
    {VER_PLATFORM_WIN32_NT, 6, kAny, 1, kAny, Test::None, kOsServer2008},
};

// The number in up to three characters: leading blanks skipped, digits read, none gives 0.
int ReadThreeDigits(const char* text)
{
    int i = 0;
    while (i < 3 && text[i] == ' ') ++i;
    int value = 0;
    for (; i < 3 && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

int DetectOsAndCpu(OsInfo& os)
{
    OSVERSIONINFOEXA v;
    SYSTEM_INFO si;
    if (!ReadSystemRecords(os, v, si)) return -1;
    g_nCpuKind = CpuKindOf(si, g_nCpuKind);

    if (v.dwPlatformId != VER_PLATFORM_WIN32s && v.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS &&
        v.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return -1;

    g_nOsType = OsTypeOf(kVersionTable, sizeof kVersionTable / sizeof kVersionTable[0], os, v, si, g_nOsType);
    if (IsItaniumServer60(os, v)) g_nCpuKind = kCpuItanium;
    return 1;
}

int GetWindowsVersionKind(int& kind, int& majorVersion, int& minorVersion, int& servicePack, OsInfo& os)
{
    OSVERSIONINFOEXA v;
    ZeroMemory(&v, sizeof v);
    v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!os.GetVersionEx(&v)) return kVersionUnreadable;

    switch (v.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        kind = 1;
        break;
    case VER_PLATFORM_WIN32_WINDOWS:
        kind = 2;
        break;
    case VER_PLATFORM_WIN32_NT:
        kind = 5;
        break;
    default:
        break;
    }
    majorVersion = (int)v.dwMajorVersion;
    if (majorVersion >= 5) kind = 6;
    minorVersion = (int)v.dwMinorVersion;
    if (kind == 2 && minorVersion > 0) kind = 3;
    if (kind == 3 && minorVersion >= 90) kind = 4;

    servicePack = -1;
    if (kind >= 5 && std::strcmp(v.szCSDVersion, "Service Pack") != 0)
        servicePack = ReadThreeDigits(v.szCSDVersion + 12);
    return 0;
}

}  // namespace unmarvane
