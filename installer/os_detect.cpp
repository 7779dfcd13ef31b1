// Version and processor detection: the version table and the real platform calls.
#include "os_detect.h"
#include "globals.h"

namespace {

// Sets g_nOsType and g_nCpuKind from the system's version and processor records, read through
// OsInfo. DetectOsAndCpu reads the records, looks up the architecture in one table and the version
// in another, and last lets a separate Itanium test override the processor kind. A value without a
// matching row keeps what it held before, and if the version cannot be read both globals stay
// untouched.
const DWORD kProductEnterpriseServerIa64 = 0x0F;
const WORD kSuiteStorageServer = 0x2000;
using Test = OsRowTest;

// First matching row wins; no match leaves g_nOsType as it was.
const OsVersionRow kVersionTable[] = {
    {VER_PLATFORM_WIN32_WINDOWS, 4, 4, 0, 0, Test::None, kOsWin95},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 4, 10, 10, Test::None, kOsWin98},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 4, 90, 90, Test::None, kOsWinMe},
    {VER_PLATFORM_WIN32_NT, 0, 3, 0, kAnyVersion, Test::None, kOsNt3},
    {VER_PLATFORM_WIN32_NT, 4, 4, 0, kAnyVersion, Test::None, kOsNt4},
    {VER_PLATFORM_WIN32_NT, 5, 5, 0, 0, Test::None, kOsWin2000},
    {VER_PLATFORM_WIN32_NT, 5, 5, 1, 1, Test::None, kOsWinXp},
    {VER_PLATFORM_WIN32_NT, 5, 5, 2, 2, Test::ServerR2OrStorage, kOsServer2003},
    {VER_PLATFORM_WIN32_NT, 5, 5, 2, 2, Test::WorkstationAmd64, kOsWinXp},
    {VER_PLATFORM_WIN32_NT, 5, 5, 2, 2, Test::None, kOsServer2003},
    {VER_PLATFORM_WIN32_NT, 6, kAnyVersion, 0, 0, Test::Workstation, kOsVista},
    {VER_PLATFORM_WIN32_NT, 6, kAnyVersion, 0, 0, Test::None, kOsServer2008},
    {VER_PLATFORM_WIN32_NT, 6, kAnyVersion, 1, 1, Test::Workstation, kOsWin7},
    {VER_PLATFORM_WIN32_NT, 6, kAnyVersion, 1, 1, Test::None, kOsServer2008},
    {VER_PLATFORM_WIN32_NT, 6, kAnyVersion, 2, kAnyVersion, Test::None, kOsWin8},
};

// Processor architecture -> processor kind; other architectures leave it unchanged.
const struct {
    WORD architecture;
    int cpuKind;
} kCpuTable[] = {
    {PROCESSOR_ARCHITECTURE_INTEL, kCpuX86},
    {PROCESSOR_ARCHITECTURE_AMD64, kCpuX64},
    {PROCESSOR_ARCHITECTURE_IA64, kCpuItanium},
};

// Decides between rows with the same version numbers. For 5.2, an R2 or storage server gives
// kOsServer2003, then an AMD64 workstation gives kOsWinXp, and whatever is left falls to the
// Test::None row, again kOsServer2003.
bool Passes(OsRowTest test, OsInfo& os, const OSVERSIONINFOEXA& v, const SYSTEM_INFO& si)
{
    bool workstation = v.wProductType == VER_NT_WORKSTATION;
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

class RealOs : public OsInfo {
public:
    BOOL GetVersionEx(OSVERSIONINFOEXA* info) override
    {
        // The extended record begins with the fields of the plain one, and dwOSVersionInfoSize
        // tells the system which of the two it was given.
        return ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(info));
    }
    bool GetNativeSystemInfo(SYSTEM_INFO* info) override
    {
        typedef void(WINAPI * NativeInfoFn)(LPSYSTEM_INFO);
        // Looked up at run time, so the program still loads on a Windows whose kernel32.dll lacks
        // the function.
        auto fn = reinterpret_cast<NativeInfoFn>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GetNativeSystemInfo")));
        // False makes ReadSystemRecords fall back to GetSystemInfo.
        if (!fn) return false;
        fn(info);
        return true;
    }
    void GetSystemInfo(SYSTEM_INFO* info) override { ::GetSystemInfo(info); }
    int GetSystemMetrics(int index) override { return ::GetSystemMetrics(index); }
    bool GetProductInfo(DWORD major, DWORD minor, DWORD spMajor, DWORD spMinor, DWORD* type) override
    {
        typedef BOOL(WINAPI * ProductInfoFn)(DWORD, DWORD, DWORD, DWORD, PDWORD);
        auto fn = reinterpret_cast<ProductInfoFn>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "GetProductInfo")));
        if (!fn) return false;
        fn(major, minor, spMajor, spMinor, type);
        // True says that the function exists; the caller judges the outcome by the product type.
        return true;
    }
};

}  // namespace

OsInfo& RealOsInfo()
{
    static RealOs real;
    return real;
}


bool ReadSystemRecords(OsInfo& os, OSVERSIONINFOEXA& v, SYSTEM_INFO& si)
{
    // If only the plain record can be read below, the product type and suite mask stay zero, so
    // the workstation tests do not pass.
    ZeroMemory(&v, sizeof v);
    v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    if (!os.GetVersionEx(&v)) {
        // Systems that refuse the extended record are asked again with the size of the plain one.
        v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!os.GetVersionEx(&v)) return false;
    }
    ZeroMemory(&si, sizeof si);
    // The native call comes first because GetSystemInfo describes an x86 processor to a 32-bit
    // program running on 64-bit Windows.
    if (!os.GetNativeSystemInfo(&si)) os.GetSystemInfo(&si);
    return true;
}

int CpuKindOf(const SYSTEM_INFO& si, int current)
{
    for (const auto& row : kCpuTable)
        if (si.wProcessorArchitecture == row.architecture) return row.cpuKind;
    return current;
}

int OsTypeOf(const OsVersionRow* rows, size_t count, OsInfo& os, const OSVERSIONINFOEXA& v, const SYSTEM_INFO& si,
             int current)
{
    // The first row that passes wins, so a row with a special test must stand before the
    // Test::None row for the same version. For 6.1 on a workstation the rows for minor version 0
    // are passed over and the kOsWin7 row matches before the server one.
    for (size_t i = 0; i < count; ++i) {
        const OsVersionRow& row = rows[i];
        if (v.dwPlatformId != row.platform) continue;
        if (v.dwMajorVersion < row.majorMin || v.dwMajorVersion > row.majorMax) continue;
        if (v.dwMinorVersion < row.minorMin || v.dwMinorVersion > row.minorMax) continue;
        if (!Passes(row.test, os, v, si)) continue;
        return row.osType;
    }
    return current;
}

bool IsItaniumServer60(OsInfo& os, const OSVERSIONINFOEXA& v)
{
    if (v.dwMajorVersion < 6 || v.dwMinorVersion != 0) return false;
    // Starts at zero, so a call that leaves the type unset does not match the Itanium product.
    DWORD product = 0;
    return os.GetProductInfo(6, 0, 0, 0, &product) && product == kProductEnterpriseServerIa64;
}

void DetectOsAndCpu(OsInfo& os)
{
    OSVERSIONINFOEXA v;
    SYSTEM_INFO si;
    if (!ReadSystemRecords(os, v, si)) return;
    g_nCpuKind = CpuKindOf(si, g_nCpuKind);
    g_nOsType = OsTypeOf(kVersionTable, sizeof kVersionTable / sizeof kVersionTable[0], os, v, si, g_nOsType);
    // Runs after the architecture lookup so that its answer takes precedence.
    if (IsItaniumServer60(os, v)) g_nCpuKind = kCpuItanium;
}
