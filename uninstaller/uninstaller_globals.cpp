// Definitions of the uninstaller's globals.
#include "uninstaller_globals.h"

namespace unmarvane {

// Gives one shared storage to the state that printer listing, selection and removal pass between
// them.
int g_nTableRows = 0;
int g_bRowFound[kTableRows] = {};
int g_nRowListed[kTableRows] = {};
int g_nListedTotal = 0;
int g_nRowChecked[kTableRows] = {};
int g_nRowToRemove[kTableRows] = {};
int g_nSelectedTotal = 0;
int g_nRemaining = 0;
int g_nWalkIndex = 0;
char g_szCurrentPrinter[kNameSlot] = {};

int g_nOsType = 0;
int g_nCpuKind = 0;

// Built by constructors at startup, so static initializers in other files must not use these.
CString g_UsbPosPrinterNames[kMaxUsbPosPrinters];
int g_nUsbPosPrinterCount = 0;

int g_bReboot = 0;

}  // namespace unmarvane
