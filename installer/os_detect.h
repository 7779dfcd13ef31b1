// Detection of the Windows version (g_nOsType) and the processor kind (g_nCpuKind), through a
// narrow interface of the platform calls so that other Windows versions and processors can be
// played to it.
#pragma once
#include <windows.h>

// The platform calls the detection makes. The default is the real system.
class IOsInfo {
public:
    virtual ~IOsInfo() = default;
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
IOsInfo& RealOsInfo();
// The system information the interface dialog detects from: the real one unless another was put
// in with UseOsInfo (NULL: the real one again).
IOsInfo& OsInfoInUse();
void UseOsInfo(IOsInfo* info);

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

// Sets g_nOsType and g_nCpuKind from the version record and the native system information; a
// case the version table does not know leaves g_nOsType as it was, an unknown processor
// architecture leaves g_nCpuKind. Nothing changes when the version record cannot be read.
void DetectOsAndCpu(IOsInfo& os = RealOsInfo());
