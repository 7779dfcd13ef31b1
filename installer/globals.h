// The installer's globals: list state of the main dialog, the detected system, the choices of
// the interface, port and default-printer dialogs. All are zero at program start.
#pragma once

const int kMaxEntries = 201;   // entries of the per-entry flag arrays

extern int g_nEntryCount;                 // entries the list fill, marking and install loop walk
extern int g_bInstalled[kMaxEntries];     // 1: entry i is installed (printer and driver of its name)
extern int g_bInstalledBefore[kMaxEntries];  // second copy of the installed flags, read by the install
extern int g_bSelected[kMaxEntries];      // 1: entry i is chosen for installation

extern int g_nOsType;          // operating-system type (0 unknown, 1 NT 3.x ... 12 Windows 8 and later)
extern int g_nCpuKind;         // processor kind: 0 x86, 1 x64, 2 Itanium
extern int g_nCodePageIndex;   // row of the code-page table chosen in the interface dialog
extern int g_bUsbPosPort;      // 1: the USB interface was chosen in the interface dialog
extern int g_nPortKind;        // port kind: 1 COM, 5 LPT, 8 USB, 9 TCP/IP (2-4 COM2-4, 6-7 LPT2-3)
extern int g_bSetDefaultPrinter;  // 1: make the last installed printer the default printer
