// Version and processor detection of the uninstaller, and the version query by family.
#include "uninstall_os.h"
#include "uninstaller_globals.h"
#include <cstring>

namespace unmarvane {

namespace {

const DWORD kAny = 0xFFFFFFFF;
const DWORD kProductEnterpriseServerIa64 = 0x0F;
const WORD kSuiteStorageServer = 0x2000;

enum class Test { None, ServerR2OrStorage, WorkstationAmd64, Workstation };

struct VersionRow {
    DWORD platform;
    DWORD majorMin, majorMax;
    DWORD minorMin, minorMax;
    Test test;
    int osType;
};

// First matching row wins; no match leaves g_nOsType as it was. From major version 6 on only the
// minor version counts, and every minor version but 0 is Windows 7 or Server 2008 R2.
const VersionRow kVersionTable[] = {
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

const struct {
    WORD architecture;
    int cpuKind;
} kCpuTable[] = {
    {PROCESSOR_ARCHITECTURE_INTEL, kCpuX86},
    {PROCESSOR_ARCHITECTURE_AMD64, kCpuX64},
    {PROCESSOR_ARCHITECTURE_IA64, kCpuItanium},
};

bool Passes(Test test, IOsInfo& os, const OSVERSIONINFOEXA& v, const SYSTEM_INFO& si)
{
    const bool workstation = v.wProductType == VER_NT_WORKSTATION;
    switch (test) {
    case Test::ServerR2OrStorage:
        return os.GetSystemMetrics(SM_SERVERR2) != 0 || v.wSuiteMask == kSuiteStorageServer;
    case Test::WorkstationAmd64:
        return workstation && si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    case Test::Workstation:
        return workstation;
    case Test::None:
    default:
        return true;
    }
}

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

int DetectOsAndCpu(IOsInfo& os)
{
    OSVERSIONINFOEXA v;
    ZeroMemory(&v, sizeof v);
    v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    if (!os.GetVersionEx(&v)) {
        v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!os.GetVersionEx(&v)) return -1;
    }

    SYSTEM_INFO si;
    ZeroMemory(&si, sizeof si);
    if (!os.GetNativeSystemInfo(&si)) os.GetSystemInfo(&si);
    for (const auto& row : kCpuTable)
        if (si.wProcessorArchitecture == row.architecture) g_nCpuKind = row.cpuKind;

    if (v.dwPlatformId != VER_PLATFORM_WIN32s && v.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS &&
        v.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return -1;

    for (const VersionRow& row : kVersionTable) {
        if (v.dwPlatformId != row.platform) continue;
        if (v.dwMajorVersion < row.majorMin || v.dwMajorVersion > row.majorMax) continue;
        if (v.dwMinorVersion < row.minorMin || v.dwMinorVersion > row.minorMax) continue;
        if (!Passes(row.test, os, v, si)) continue;
        g_nOsType = row.osType;
        break;
    }

    if (v.dwMajorVersion >= 6 && v.dwMinorVersion == 0) {
        DWORD product = 0;
        if (os.GetProductInfo(6, 0, 0, 0, &product) && product == kProductEnterpriseServerIa64)
            g_nCpuKind = kCpuItanium;
    }
    return 1;
}

int GetWindowsVersionKind(int& kind, int& majorVersion, int& minorVersion, int& servicePack, IOsInfo& os)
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
