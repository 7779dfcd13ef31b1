// Detection of the Windows version (g_nOsType) and the processor kind (g_nCpuKind), through a
// narrow interface of the platform calls so that other Windows versions and processors can be
// played to it.
#pragma once
#include <windows.h>

// The platform calls the detection makes. The default is the real system. A failing call leaves
// its error as the thread's last error, as the system call does.
class OsInfo {
public:
    virtual ~OsInfo() = default;
    // GetVersionEx with the record's size field already set (extended or basic size).
    virtual BOOL GetVersionEx(OSVERSIONINFOEXA* info) = 0;
    // GetNativeSystemInfo when kernel32 has it (true), else nothing is filled (false).
    virtual bool GetNativeSystemInfo(SYSTEM_INFO* info) = 0;
    virtual void GetSystemInfo(SYSTEM_INFO* info) = 0;
    virtual int GetSystemMetrics(int index) = 0;
    // GetProductInfo when kernel32 has it (true), else false.
    virtual bool GetProductInfo(DWORD major, DWORD minor, DWORD spMajor, DWORD spMinor, DWORD* type) = 0;
};

// The real system's calls.
OsInfo& RealOsInfo();

// Operating-system types written to g_nOsType.
enum OsType {
    kOsUnknown = 0,
    kOsNt3 = 1,
    kOsWin95 = 2,
    kOsWin98 = 3,
    kOsWinMe = 4,
    kOsNt4 = 5,
    kOsWin2000 = 6,
    kOsWinXp = 7,
    kOsServer2003 = 8,
    kOsVista = 9,
    kOsServer2008 = 10,
    kOsWin7 = 11,
    kOsWin8 = 12
};

// Processor kinds written to g_nCpuKind.
enum CpuKind { kCpuX86 = 0, kCpuX64 = 1, kCpuItanium = 2 };

// A row of a version table: platform, major and minor version ranges, a further test, the type.
const DWORD kAnyVersion = 0xFFFFFFFF;
enum class OsRowTest {
    None,               // the row applies as it stands
    ServerR2OrStorage,  // SM_SERVERR2 set, or the suite mask exactly the storage server's
    WorkstationAmd64,   // a workstation on an AMD64 processor
    Workstation         // wProductType is VER_NT_WORKSTATION
};
struct OsVersionRow {
    DWORD platform;
    DWORD majorMin, majorMax;
    DWORD minorMin, minorMax;
    OsRowTest test;
    int osType;
};

// The records detection works from: the extended version record (the basic one when that is
// refused) and the native system information (the plain one when there is none). False when no
// version record can be read.
bool ReadSystemRecords(OsInfo& os, OSVERSIONINFOEXA& v, SYSTEM_INFO& si);
// The processor kind of the architecture; current for an architecture of none of the three kinds.
int CpuKindOf(const SYSTEM_INFO& si, int current);
// The type of the first row that matches; current when none does.
int OsTypeOf(const OsVersionRow* rows, size_t count, OsInfo& os, const OSVERSIONINFOEXA& v, const SYSTEM_INFO& si,
             int current);
// True when a version 6.0 system reports the Itanium server product type.
bool IsItaniumServer60(OsInfo& os, const OSVERSIONINFOEXA& v);

// Sets g_nOsType and g_nCpuKind from the version record and the native system information; a
// case the version table does not know leaves g_nOsType as it was, an unknown processor
// architecture leaves g_nCpuKind. Nothing changes when the version record cannot be read.
void DetectOsAndCpu(OsInfo& os = RealOsInfo());
