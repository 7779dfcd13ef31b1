// The print processor and language monitor maintenance.
#include "print_processor.h"
#include "app.h"
#include "deploy.h"
#include "globals.h"
#include <winspool.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kPrintProcessorName[] = "VLDRV4PP";
const char kPrintProcessorsKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Print Processors";
const char kMonitorsKey[] = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors";
const char kLanguageMonitorName[] = "VENDOR THERMAL Language Monitor";

std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

// Deletes one file; a failure is reported with its error code.
BOOL DeleteReported(const std::string& path)
{
    BOOL deleted = ::DeleteFileA(path.c_str());
    if (!deleted) {
        char text[128];
        std::snprintf(text, sizeof text, "Failure to DeletePrintProcessorFile GetLastError()=%d",
                      (int)::GetLastError());
        AfxMessageBox(text, MB_OK);
    }
    return deleted;
}

// The print processor's two files in the 32-bit print-processor folder, by OS type.
struct PrintProcessorFiles {
    const char* first;
    const char* second;
};
const PrintProcessorFiles kNt4Files = {"\\spool\\prtprocs\\w32x86\\Thermal.ini",
                                       "\\spool\\prtprocs\\w32x86\\genprint.dll"};
const PrintProcessorFiles kFiles = {"\\spool\\prtprocs\\w32x86\\VLDRV4A.ini",
                                    "\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll"};

// One of the six print-processor copies: where its DLL comes from and which folder receives it.
struct PrintProcessorCopy {
    bool x86;                 // the 32-bit processor folder, with its own rules by OS type
    const char* xpDllFolder;  // DLL source folder of the XP types (x86 only)
    const char* dllFolder;    // DLL source folder of the other types
    const char* dllName;
    const char* targetFolder; // under the system folder
};
const PrintProcessorCopy kX86Copy = {true, "\\WinXP", "\\Win8", "VLDRV4PP32.dll", "\\spool\\prtprocs\\w32x86"};
const PrintProcessorCopy kX86BluetoothCopy = {true, "\\WinXP\\Bluetooth", "\\Win8\\Bluetooth", "VLDRV4PP32.dll",
                                              "\\spool\\prtprocs\\w32x86"};
const PrintProcessorCopy kX64Copy = {false, nullptr, "\\Win64\\x64", "VLDRV4PP64.dll", "\\spool\\prtprocs\\x64"};
const PrintProcessorCopy kX64BluetoothCopy = {false, nullptr, "\\Win64\\x64\\Bluetooth", "VLDRV4PP64.dll",
                                              "\\spool\\prtprocs\\x64"};
const PrintProcessorCopy kIa64Copy = {false, nullptr, "\\Win64\\Itanium", "VLDRV4PP64.dll", "\\spool\\prtprocs\\IA64"};
const PrintProcessorCopy kIa64BluetoothCopy = {false, nullptr, "\\Win64\\Itanium\\Bluetooth", "VLDRV4PP64.dll",
                                               "\\spool\\prtprocs\\IA64"};

BOOL Copy(const std::string& source, const std::string& target)
{
    return ::CopyFileA(source.c_str(), target.c_str(), FALSE);
}

// Copies the DLL and then the INI file of one print-processor set for g_nOsType; returns the last
// copy's result, FALSE when the OS type copies nothing.
BOOL CopyPrintProcessorSet(const PrintProcessorCopy& set)
{
    const int os = g_nOsType;
    const bool xp = set.x86 ? (os >= 6 && os <= 8) : (os >= 7 && os <= 8);
    const std::string target = SystemFolder() + set.targetFolder;
    BOOL result = FALSE;

    ::SetCurrentDirectoryA(kPackageFolder);
    if (!set.x86 || os < 1 || os > 5) {   // the x86 sets copy no DLL for types 1 to 5
        const char* folder = set.x86 && xp ? set.xpDllFolder : set.dllFolder;
        result = Copy(CurrentFolder() + folder + "\\" + set.dllName, target + "\\" + set.dllName);
    }

    ::SetCurrentDirectoryA(kPackageFolder);
    if (set.x86 && os >= 1 && os <= 4) return result;
    if (set.x86 && os == 5) return Copy(CurrentFolder() + "\\WinNT\\Thermal.ini", target + "\\Thermal.ini");
    return Copy(CurrentFolder() + (xp ? "\\WinXP" : "\\Win8") + "\\VLDRV4A.ini", target + "\\VLDRV4A.ini");
}

}  // namespace

int RemoveOldPrintProcessor()
{
    ::DeletePrintProcessorA(nullptr, nullptr, const_cast<char*>(kPrintProcessorName));
    DeletePrintProcessorKey();
    DeletePrintProcessorFiles();
    return 1;
}

void DeletePrintProcessorKey()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPrintProcessorsKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    ::RegDeleteKeyA(key, kPrintProcessorName);
    ::RegCloseKey(key);
}

int DeletePrintProcessorFiles()
{
    // Types 1 to 4 never get here (the install stops on them first); they take the files of 6 to 12.
    const PrintProcessorFiles& files = g_nOsType == 5 ? kNt4Files : kFiles;
    const std::string system = SystemFolder();
    DeleteReported(system + files.first);
    return DeleteReported(system + files.second);
}

BOOL CopyPjlMonitorFile()
{
    const int os = g_nOsType;
    const char* source = os == 5 ? ".\\WinNT\\vpjlmon.dll"
                         : os >= 6 && os <= 9 ? ".\\WinXP\\vpjlmon.dll"
                                              : ".\\drv\\pjlmon.dll";
    return ::CopyFileA(source, (SystemFolder() + "\\pjlmon.dll").c_str(), FALSE);
}

void CopyPrintProcessorFiles() { CopyPrintProcessorSet(kX86Copy); }
BOOL CopyBluetoothPrintProcessorFiles() { return CopyPrintProcessorSet(kX86BluetoothCopy); }
BOOL CopyX64PrintProcessorFiles() { return CopyPrintProcessorSet(kX64Copy); }
BOOL CopyX64BluetoothPrintProcessorFiles() { return CopyPrintProcessorSet(kX64BluetoothCopy); }
BOOL CopyIa64PrintProcessorFiles() { return CopyPrintProcessorSet(kIa64Copy); }
BOOL CopyIa64BluetoothPrintProcessorFiles() { return CopyPrintProcessorSet(kIa64BluetoothCopy); }

BOOL DeletePjlMonitorFile()
{
    return ::DeleteFileA((SystemFolder() + "\\pjlmon.dll").c_str());
}

LONG DeleteLanguageMonitorKey()
{
    HKEY key = nullptr;
    LONG result = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMonitorsKey, 0, KEY_ALL_ACCESS, &key);
    if (result != ERROR_SUCCESS) return result;
    ::RegDeleteKeyA(key, kLanguageMonitorName);
    return ::RegCloseKey(key);
}

int IsVldPxxDriverPresent()
{
    DWORD needed = 0, count = 0;
    ::EnumPrinterDriversA(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return 0;
    std::vector<BYTE> buffer(needed);
    if (!::EnumPrinterDriversA(nullptr, nullptr, 1, buffer.data(), needed, &needed, &count)) return 0;
    const auto* drivers = reinterpret_cast<const DRIVER_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (drivers[i].pName && std::strcmp(drivers[i].pName, "VLD-PXX") == 0) return 1;
    return 0;
}

bool IsLanguageMonitorInstalled()
{
    DWORD needed = 0, count = 0;
    ::EnumMonitorsA(nullptr, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return false;
    std::vector<BYTE> buffer(needed);
    if (!::EnumMonitorsA(nullptr, 1, buffer.data(), needed, &needed, &count)) return false;
    const auto* monitors = reinterpret_cast<const MONITOR_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (monitors[i].pName && std::strcmp(monitors[i].pName, kLanguageMonitorName) == 0) return true;
    return false;
}
