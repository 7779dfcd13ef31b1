// The uninstaller's globals: the per-row bookkeeping of the printer list that the removal
// sequence counts with, the detected system, the printers found on the USB port and the restart
// choice. All are zero (or empty) at program start.
#pragma once
#include "classlib.h"
#include "printer_table.h"

namespace unmarvane {

const int kMaxUsbPosPrinters = 50;

extern int g_nTableRows;                    // table rows every loop walks: 203 once the spooler check passed
extern int g_bRowFound[kTableRows];         // 1: the latest enumeration found a printer of row r
extern int g_nRowListed[kTableRows];        // list items the latest enumeration added for row r
extern int g_nListedTotal;                  // sum of g_nRowListed: the items the selection walks
extern int g_nRowChecked[kTableRows];       // checked items whose text equals row r
extern int g_nRowToRemove[kTableRows];      // copy of g_nRowChecked, counted down by the removal
extern int g_nSelectedTotal;                // sum of g_nRowChecked: the checked family printers
extern int g_nRemaining;                    // listed printers the removal has not started on
extern int g_nWalkIndex;                    // list index GetNextCheckedPrinter looks at next
extern char g_szCurrentPrinter[kNameSlot];  // the printer the removal works on

extern int g_nOsType;   // operating-system type (no type 12 in the uninstaller)
extern int g_nCpuKind;  // processor kind: 0 x86, 1 x64, 2 Itanium

extern CString g_UsbPosPrinterNames[kMaxUsbPosPrinters];  // printers found on "USBPOS0"
extern int g_nUsbPosPrinterCount;                         // names stored

extern int g_bReboot;  // restart choice of the completion dialog

}  // namespace unmarvane
