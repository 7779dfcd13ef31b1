// File and registry removal of the uninstaller: the uninstall entry, the family's five driver
// files in the driver directory and its version folder, the print processor's files, and the
// module's copies and deletions that no step of the program calls.
#pragma once
#include "uninstaller_calls.h"
#include <string>
#include <vector>

namespace unmarvane {

// The uninstall key under HKEY_LOCAL_MACHINE that the installer writes.
extern const char kUninstallKey[];

// The family's driver files, in the order they are deleted.
const int kDriverFileCount = 5;
extern const char DriverFileTable[kDriverFileCount][64];

// Deletes the uninstall key when it can be opened with all access; reports nothing.
void RemoveUninstallEntry();

// The ten paths of the driver-file removal: the five files in driverDirectory, then in its
// version folder ("\2" for type 5, "\3" for 6 to 11, the directory itself for any other type).
std::vector<std::string> DriverFilePaths(const std::string& driverDirectory, int osType);

// Deletes the driver files from the spooler's driver directory and its version folder
// (by g_nOsType). Nothing is deleted when the driver directory cannot be read.
void DeleteDriverFiles(UninstallerCalls& calls);

// Paths of the 32-bit print-processor files by operating-system type: Thermal.ini and
// genprint.dll for type 5, VLDRV4A.ini and VLDRV4PP32.dll for 0 and 6 on, none for 1 to 4.
std::vector<std::string> PrintProcessorFilePaths(const std::string& systemDirectory, int osType);

// Deletes the print-processor files of g_nOsType without a message. Returns 1.
int DeletePrintProcessorFiles(UninstallerCalls& calls);

// Operations no step calls.
// Deletes the x64 print-processor files. Returns 1.
int DeleteX64PrintProcessorFiles(UninstallerCalls& calls);
// Deletes the IA64 print-processor files (types 7 to 11), else the 32-bit folder's. Returns 1.
int DeleteIa64PrintProcessorFiles(UninstallerCalls& calls);
// Source of the language-monitor copy, relative to the current folder, by operating-system type.
const char* PjlMonitorSource(int osType);
// Copies the language-monitor file into the system folder as pjlmon.dll; CopyFile's result.
BOOL CopyPjlMonitorFile();
// Print-processor DLL and INI copies from the package folder by operating-system type (types 5
// to 8); source and destination are relative to the package and system folders. Empty when the
// type names no file.
struct PackageCopy {
    const char* source;
    const char* destination;
};
PackageCopy PrintProcessorDllCopy(int osType);
PackageCopy PrintProcessorIniCopy(int osType);
// Copies the print processor's DLL and INI file; the second copy's result (FALSE when the type
// names no files).
BOOL CopyPrintProcessorFiles();

}  // namespace unmarvane
