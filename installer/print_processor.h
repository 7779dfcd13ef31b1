// Maintenance of the family's print processor "VLDRV4PP" and language monitor: the clean-up that a
// failed install runs (unregister the print processor, delete its key and its two files), and the
// module's copies, removals and look-ups that the install itself does not use.
#pragma once
#include <windows.h>

// Unregisters "VLDRV4PP", deletes its registry key and its files. Returns 1.
int RemoveOldPrintProcessor();
// Deletes the key "VLDRV4PP" of the x86 environment's print processors (on every processor kind).
void DeletePrintProcessorKey();
// Deletes the print processor's two files in the 32-bit print-processor folder; each failure shows
// "Failure to DeletePrintProcessorFile GetLastError()=%d" in an application message box.
// Returns the second deletion's result.
int DeletePrintProcessorFiles();

// Operations the install does not call.
// Copies the PJL language monitor file (relative to the current directory) to <system>\pjlmon.dll.
BOOL CopyPjlMonitorFile();
// Copy the print processor's DLL and INI file from the package folder into the system folder's
// print-processor folders; each returns its last copy's result (FALSE when nothing was copied).
void CopyPrintProcessorFiles();
BOOL CopyBluetoothPrintProcessorFiles();
BOOL CopyX64PrintProcessorFiles();
BOOL CopyX64BluetoothPrintProcessorFiles();
BOOL CopyIa64PrintProcessorFiles();
BOOL CopyIa64BluetoothPrintProcessorFiles();
// Deletes <system>\pjlmon.dll.
BOOL DeletePjlMonitorFile();
// Deletes the key of "VENDOR THERMAL Language Monitor"; the open's error code or the close's result.
LONG DeleteLanguageMonitorKey();
// 1 when the spooler has a printer driver named exactly "VLD-PXX", else 0.
int IsVldPxxDriverPresent();
// True when the spooler lists a monitor named exactly "VENDOR THERMAL Language Monitor".
bool IsLanguageMonitorInstalled();
