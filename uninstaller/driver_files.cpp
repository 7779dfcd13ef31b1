// Uninstall entry, driver files and print-processor files.
#include "driver_files.h"
#include "os_detect.h"
#include "uninstaller_globals.h"

namespace unmarvane {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORVEN Velor Printer 4.64";

const char DriverFileTable[kDriverFileCount][64] = {
    "VLDRV4.GPD", "VLDRV4.DLL", "VLDRV4.INI", "VLDRV4E.DLL", "VLDRV4UI.DLL",
};

namespace {
// CopyPrintProcessorFiles makes this the current folder and then joins the relative sources to it,
// so it has no trailing backslash.
const char kPackageFolder[] = "C:\\ORVEN Velor Printer 4.X";

// Returns an empty string on failure, which callers take as the sign to do nothing.
std::string SystemDirectory()
{
    char folder[MAX_PATH + 1] = {};
    UINT n = ::GetSystemDirectoryA(folder, MAX_PATH);
    // On success n is the length without the terminator. For a buffer that is too small it is the
    // size needed, so n at or above MAX_PATH means folder holds no usable path.
    return n > 0 && n < MAX_PATH ? std::string(folder) : std::string();
}

std::string CurrentDirectory()
{
    char folder[MAX_PATH + 1] = {};
    DWORD n = ::GetCurrentDirectoryA(MAX_PATH, folder);
    return n > 0 && n < MAX_PATH ? std::string(folder) : std::string();
}

void DeleteAll(const std::vector<std::string>& paths, UninstallerCalls& calls)
{
    // Results are dropped, so a file that is absent or in use does not stop the deletion of the
    // rest.
    for (const std::string& path : paths) calls.DeleteFile(path.c_str());
}

// Two files under the system folder.
std::vector<std::string> UnderSystem(const std::string& system, const char* first, const char* second)
{
    // Without this check an empty folder would give paths such as "\spool\prtprocs\...", which
    // Windows resolves from the root of the current drive.
    if (system.empty()) return {};
    return {system + first, system + second};
}
}  // namespace

// Opening the key only tests that it exists and grants full access. The handle is closed before
// the key is deleted by name.
void RemoveUninstallEntry()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    ::RegCloseKey(key);
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
}

// With "C:\D" and type 6 the list starts with "C:\D\VLDRV4.GPD", and its sixth entry is
// "C:\D\3\VLDRV4.GPD". A type outside 5 to 11 leaves folder unchanged, so the same five paths come
// twice and the second round finds nothing left.
std::vector<std::string> DriverFilePaths(const std::string& driverDirectory, int osType)
{
    std::vector<std::string> paths;
    std::string folder = driverDirectory;
    for (const char* file : DriverFileTable) paths.push_back(folder + "\\" + file);
    // The suffix must be added after the first loop, which still needs the plain driver directory.
    if (osType == kOsNt4) folder += "\\2";
    else if (osType >= kOsWin2000 && osType <= kOsWin7) folder += "\\3";
    for (const char* file : DriverFileTable) paths.push_back(folder + "\\" + file);
    return paths;
}

void DeleteDriverFiles(UninstallerCalls& calls)
{
    char directory[256] = {};
    DWORD needed = 0;
    // The null server and environment mean this machine and its current environment. A path longer
    // than the buffer makes the call fail, and then nothing is deleted.
    if (!::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory,
                                      &needed))
        return;
    DeleteAll(DriverFilePaths(directory, g_nOsType), calls);
}

// Type 0 is handled like 6 and later, and there is no upper limit. An empty systemDirectory gives
// an empty list for every type.
std::vector<std::string> PrintProcessorFilePaths(const std::string& systemDirectory, int osType)
{
    if (osType == kOsNt4)
        return UnderSystem(systemDirectory, "\\spool\\prtprocs\\w32x86\\Thermal.ini",
                           "\\spool\\prtprocs\\w32x86\\genprint.dll");
    if (osType == kOsUnknown || osType >= kOsWin2000)
        return UnderSystem(systemDirectory, "\\spool\\prtprocs\\w32x86\\VLDRV4A.ini",
                           "\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll");
    return {};
}

int DeletePrintProcessorFiles(UninstallerCalls& calls)
{
    DeleteAll(PrintProcessorFilePaths(SystemDirectory(), g_nOsType), calls);
    return 1;
}

int DeleteX64PrintProcessorFiles(UninstallerCalls& calls)
{
    DeleteAll(UnderSystem(SystemDirectory(), "\\spool\\prtprocs\\x64\\VLDRV4A.ini",
                          "\\spool\\prtprocs\\x64\\VLDRV4PP64.dll"),
              calls);
    return 1;
}

int DeleteIa64PrintProcessorFiles(UninstallerCalls& calls)
{
    if (g_nOsType >= kOsWinXp && g_nOsType <= kOsWin7)
        DeleteAll(UnderSystem(SystemDirectory(), "\\spool\\prtprocs\\IA64\\VLDRV4A.ini",
                              "\\spool\\prtprocs\\IA64\\VLDRV4PP64.dll"),
                  calls);
    else
        DeleteAll(UnderSystem(SystemDirectory(), "\\spool\\prtprocs\\w32x86\\VLDRV4A.ini",
                              "\\spool\\prtprocs\\w32x86\\VLDRV4PP64.dll"),
                  calls);
    return 1;
}

// The paths are relative, so the current folder at the time of the copy decides which file is
// read. CopyPjlMonitorFile does not set that folder itself.
const char* PjlMonitorSource(int osType)
{
    if (osType == kOsNt4) return ".\\WinNT\\vpjlmon.dll";
    if (osType >= kOsWin2000 && osType <= kOsServer2003) return ".\\WinXP\\vpjlmon.dll";
    return ".\\drv\\pjlmon.dll";
}

BOOL CopyPjlMonitorFile()
{
    std::string system = SystemDirectory();
    if (system.empty()) return FALSE;
    // The last argument, FALSE, lets the copy replace an existing pjlmon.dll.
    return ::CopyFileA(PjlMonitorSource(g_nOsType), (system + "\\pjlmon.dll").c_str(), FALSE);
}

// Both paths begin with a backslash because the caller appends them directly to a folder name. A
// null source tells CopyPrintProcessorFiles that the type has no file.
PackageCopy PrintProcessorDllCopy(int osType)
{
    if (osType == kOsNt4) return {"\\WinNT\\genprint.dll", "\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll"};
    if (osType >= kOsWin2000 && osType <= kOsServer2003)
        return {"\\WinXP\\VLDRV4PP32.dll", "\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll"};
    return {nullptr, nullptr};
}

// The type ranges must stay the same as in PrintProcessorDllCopy, so that a type has either both
// files or neither.
PackageCopy PrintProcessorIniCopy(int osType)
{
    if (osType == kOsNt4) return {"\\WinNT\\Thermal.ini", "\\spool\\prtprocs\\w32x86\\Thermal.ini"};
    if (osType >= kOsWin2000 && osType <= kOsServer2003)
        return {"\\WinXP\\VLDRV4A.ini", "\\spool\\prtprocs\\w32x86\\VLDRV4A.ini"};
    return {nullptr, nullptr};
}

BOOL CopyPrintProcessorFiles()
{
    const std::string system = SystemDirectory();
    const PackageCopy copies[] = {PrintProcessorDllCopy(g_nOsType), PrintProcessorIniCopy(g_nOsType)};
    BOOL result = FALSE;
    for (const PackageCopy& copy : copies) {
        // An unsupported type or an unknown system folder ends the loop at the first entry, before
        // the current folder is changed or a file is copied.
        if (!copy.source || system.empty()) return FALSE;
        ::SetCurrentDirectoryA(kPackageFolder);
        // For type 6 the first pass copies "\WinXP\VLDRV4PP32.dll" from the package folder. The
        // process keeps the package folder as its current folder after the return.
        result = ::CopyFileA((CurrentDirectory() + copy.source).c_str(), (system + copy.destination).c_str(), FALSE);
    }
    return result;
}

}  // namespace unmarvane
