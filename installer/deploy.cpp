// The USB port monitor, the FRAMEDYN.dll repair and the copy phase of the driver files.
#include "deploy.h"
#include "code_pages.h"
#include "globals.h"
#include <winspool.h>
#include <direct.h>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

const char kPackageFolder[] = "C:\\ORVEN Velor Printer 4.X";
const char kUsbMonitorName[] = "VLPOS Port Monitor";

namespace {

const char* const kMonitorFiles[] = {"VLUSBMON.dll", "VLUSBMONUI.dll"};

std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

// Groups of driver files that come from one source folder of a row.
enum Group { kUnidrv, kGpd, kDll, kIni, kGroupCount };

struct DriverFile {
    const char* name;
    Group group;
};

// Copy order of the x86 path, of the x64 and Itanium paths (VLDRV4.INI before VLDRV4E.DLL), and
// of Windows NT 4.0's older driver set.
const DriverFile kX86Files[] = {
    {"UNIDRV.DLL", kUnidrv}, {"UNIDRVUI.DLL", kUnidrv}, {"UNIDRV.HLP", kUnidrv}, {"VLDRV4.GPD", kGpd},
    {"VLDRV4.DLL", kDll},    {"UNIRES.DLL", kUnidrv},   {"STDNAMES.GPD", kGpd}, {"VLDRV4E.DLL", kDll},
    {"VLDRV4.INI", kIni},    {"VLDRV4UI.DLL", kDll},
};
const DriverFile k64BitFiles[] = {
    {"UNIDRV.DLL", kUnidrv}, {"UNIDRVUI.DLL", kUnidrv}, {"UNIDRV.HLP", kUnidrv}, {"VLDRV4.GPD", kGpd},
    {"VLDRV4.DLL", kDll},    {"UNIRES.DLL", kUnidrv},   {"STDNAMES.GPD", kGpd}, {"VLDRV4.INI", kIni},
    {"VLDRV4E.DLL", kDll},   {"VLDRV4UI.DLL", kDll},
};
const DriverFile kNt4Files[] = {
    {"RASDD.DLL", kUnidrv}, {"RASDDUI.DLL", kUnidrv}, {"RASDDUI.HLP", kUnidrv}, {"THERMAL.DLL", kUnidrv},
};

// A copy order: the files and their number.
struct FileSet {
    const DriverFile* files;
    size_t count;
};
const FileSet kX86Set = {kX86Files, std::size(kX86Files)};
const FileSet k64BitSet = {k64BitFiles, std::size(k64BitFiles)};
const FileSet kNt4Set = {kNt4Files, std::size(kNt4Files)};

// A row of the copy table: the processor kind and OS types it serves, the source folder of each
// group (nullptr: the system's own copy in the version folder) and the code-page folder.
struct CopyRow {
    int cpuKind;
    int firstOsType, lastOsType;
    const char* folders[kGroupCount];   // UNIDRV files, descriptions, driver DLLs, VLDRV4.INI
    const char* codePageFolder;         // nullptr: NT 4.0, no code-page step and no StdNames.gpd
    const FileSet& files;
    const char* versionFolder;          // appended to the driver directory
};

const char kWinNT[] = ".\\WinNT";
const char kWinXP[] = ".\\WinXP";
const char kWin8[] = ".\\Win8";
const char kWin64XP[] = ".\\Win64\\XP";
const char kWin642003[] = ".\\Win64\\2003";
const char kWin64x64[] = ".\\Win64\\x64";
const char kWin64Server2012[] = ".\\Win64\\Server2012";
const char kWin64Itanium[] = ".\\Win64\\Itanium";
const char kWin64ItaniumWin8[] = ".\\Win64\\Itanium\\Win8";
const char* const kVersion = nullptr;

// The first row that matches is taken; for x64 and Itanium the last row serves every other type.
const CopyRow kCopyTable[] = {
    {0, 5, 5, {kWinNT, nullptr, nullptr, nullptr}, nullptr, kNt4Set, "\\2"},
    {0, 6, 11, {kWinXP, kWinXP, kWinXP, kWinXP}, kWinXP, kX86Set, "\\3"},
    {0, 12, 12, {kWin8, kWin8, kWin8, kWin8}, kWin8, kX86Set, "\\3"},
    {1, 7, 7, {kWin64XP, kWinXP, kWin64x64, kWin64x64}, kWinXP, k64BitSet, "\\3"},
    {1, 8, 8, {kWin642003, kWinXP, kWin64x64, kWin64x64}, kWinXP, k64BitSet, "\\3"},
    {1, 9, 11, {kVersion, kWin8, kWin64x64, kWin64x64}, kWin8, k64BitSet, "\\3"},
    {1, INT_MIN, INT_MAX, {kVersion, kWin8, kWin64Server2012, kWin64Server2012}, kWin8, k64BitSet, "\\3"},
    {2, 7, 7, {kWin64XP, kWinXP, kWin64Itanium, kWinXP}, kWinXP, k64BitSet, "\\3"},
    {2, 8, 8, {kWin642003, kWinXP, kWin64Itanium, kWinXP}, kWinXP, k64BitSet, "\\3"},
    {2, 9, 11, {kVersion, kWin8, kWin64Itanium, kWin8}, kWin8, k64BitSet, "\\3"},
    {2, INT_MIN, INT_MAX, {kVersion, kWin8, kWin64ItaniumWin8, kWin8}, kWin8, k64BitSet, "\\3"},
};

const char* const kLanguageFolders[] = {".\\WinXP\\Language", ".\\Win8\\Language"};

const CopyRow* FindCopyRow(int cpuKind, int osType)
{
    for (const CopyRow& row : kCopyTable)
        if (row.cpuKind == cpuKind && osType >= row.firstOsType && osType <= row.lastOsType) return &row;
    return nullptr;
}

// Puts the chosen code page's description over the package's own VLDRV4.gpd of folder (the
// default row and an index outside the table keep it), then empties and removes both Language
// folders. Works relative to the package folder.
void PrepareCodePageFiles(const char* folder)
{
    const int index = g_nCodePageIndex;
    if (index != kDefaultCodePageIndex && index >= 0 && index < kCodePageCount) {
        std::string source = std::string(folder) + "\\Language\\" + CodePageTable[index].szGpdFile;
        ::CopyFileA(source.c_str(), (std::string(folder) + "\\VLDRV4.gpd").c_str(), FALSE);
    }
    for (const char* language : kLanguageFolders) {
        for (const CodePageRow& row : CodePageTable)
            ::DeleteFileA((std::string(language) + "\\" + row.szGpdFile).c_str());
        _rmdir(language);
    }
}

}  // namespace

int IsPortMonitorInstalled()
{
    DWORD needed = 0, count = 0;
    ::EnumMonitorsA(nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed ? needed : 1);
    BOOL listed = ::EnumMonitorsA(nullptr, 2, buffer.data(), needed, &needed, &count);
    ::OutputDebugStringA(listed ? "EnumMonitors() Success !!!" : "EnumMonitors() Fail !!!");
    if (!listed) return 0;
    int found = 0;
    const auto* monitors = reinterpret_cast<const MONITOR_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (monitors[i].pName && std::strcmp(monitors[i].pName, kUsbMonitorName) == 0) found = 1;
    return found;
}

void AddUsbPortMonitor(SystemCalls& calls)
{
    char source[MAX_PATH] = {};
    ::SetCurrentDirectoryA(kPackageFolder);
    ::GetCurrentDirectoryA(MAX_PATH, source);
    const std::string system = SystemFolder();

    const char* folder = nullptr;
    PVOID previousState = nullptr;
    switch (g_nCpuKind) {
    case 0:
        folder = "\\Win8\\";
        break;
    case 1:
        calls.DisableFsRedirection(&previousState);
        folder = "\\Win64\\x64\\";
        break;
    case 2:
        calls.DisableFsRedirection(&previousState);
        folder = "\\Win64\\Itanium\\";
        break;
    default:
        break;
    }
    if (folder) {
        for (const char* file : kMonitorFiles)
            ::CopyFileA((source + std::string(folder) + file).c_str(), (system + "\\" + file).c_str(), FALSE);
    }

    MONITOR_INFO_2A monitor{};
    monitor.pName = const_cast<char*>(kUsbMonitorName);
    monitor.pDLLName = const_cast<char*>(kMonitorFiles[0]);
    BOOL added = calls.AddMonitor(&monitor);
    ::OutputDebugStringA(added ? "AddPortMonitor() Success !!!" : "AddPortMonitor() Fail !!!");
}

BOOL DisableFsRedirection(PVOID* previousState)
{
    HMODULE kernel = ::GetModuleHandleW(L"kernel32");
    if (!kernel) return TRUE;
    FARPROC proc = ::GetProcAddress(kernel, "Wow64DisableWow64FsRedirection");
    if (!proc) return TRUE;
    using Disable = BOOL(WINAPI*)(PVOID*);
    return reinterpret_cast<Disable>(reinterpret_cast<void*>(proc))(previousState);
}

void RepairFramedyn()
{
    const std::string system = SystemFolder();
    ::CopyFileA((system + "\\WBEM\\FRAMEDYN.dll").c_str(), (system + "\\FRAMEDYN.dll").c_str(), FALSE);
}

bool CopyDriverFiles()
{
    char directory[1024] = {};
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory,
                                      &needed) || !directory[0])
        return false;
    const std::string driverDir = directory;
    const CopyRow* row = FindCopyRow(g_nCpuKind, g_nOsType);
    const std::string versionDir = driverDir + (row ? row->versionFolder : "\\3");

    if (!::SetCurrentDirectoryA(driverDir.c_str())) ::CreateDirectoryA(driverDir.c_str(), nullptr);
    ::SetCurrentDirectoryA(kPackageFolder);

    if (row) {
        if (row->codePageFolder) PrepareCodePageFiles(row->codePageFolder);
        for (size_t i = 0; i < row->files.count; ++i) {
            const DriverFile& file = row->files.files[i];
            const char* folder = row->folders[file.group];
            std::string source = (folder ? std::string(folder) : versionDir) + "\\" + file.name;
            ::CopyFileA(source.c_str(), (driverDir + "\\" + file.name).c_str(), FALSE);
        }
        if (row->codePageFolder) {
            std::string source = std::string(row->folders[kGpd]) + "\\StdNames.gpd";
            ::CopyFileA(source.c_str(), (versionDir + "\\StdNames.gpd").c_str(), TRUE);
        }
    }
    ::SetCurrentDirectoryA(driverDir.c_str());
    return true;
}
