// Driver deployment: the USB port monitor "VLPOS Port Monitor" (look-up, files, registration), the
// file-system redirection switch, the FRAMEDYN.dll repair, and the copy phase that puts the driver
// files of the running system from the package folder into the spooler's driver directory.
#pragma once
#include <windows.h>
#include "system_calls.h"

extern const char kPackageFolder[];     // "C:\ORVEN Velor Printer 4.X"
extern const char kUsbMonitorName[];    // "VLPOS Port Monitor"

// 1 when the spooler lists a monitor named exactly "VLPOS Port Monitor", else 0.
int IsPortMonitorInstalled();

// Copies VLUSBMON.dll and VLUSBMONUI.dll for g_nCpuKind into the system folder (switching off the
// file-system redirection first on x64 and Itanium) and registers the monitor. Failures go to the
// debugger output only. Leaves the package folder as the current directory.
void AddUsbPortMonitor(SystemCalls& calls = RealSystemCalls());

// Switches off the file-system redirection of a 32-bit process on 64-bit Windows through the
// system's Wow64DisableWow64FsRedirection; TRUE when the system has no such function.
BOOL DisableFsRedirection(PVOID* previousState);

// Copies <system>\WBEM\FRAMEDYN.dll into the system folder, overwriting.
void RepairFramedyn();

// The copy phase for g_nOsType, g_nCpuKind and g_nCodePageIndex: the chosen code page's driver
// description, the removal of the package's two Language folders, and the driver files. Results
// of single copies are not looked at. Leaves the driver directory as the current directory.
// Returns false, doing nothing, when the spooler does not name its driver directory.
bool CopyDriverFiles();
