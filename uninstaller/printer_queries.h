// Spooler look-ups of the uninstaller: the printer that becomes the default printer when the
// current one goes, the default printer's name by Windows family, and the lowest free copy number
// of a table row (the last two are part of the module, but no step of the program calls them).
#pragma once
#include "uninstaller_calls.h"

namespace unmarvane {

// Modes of MoveDefaultPrinter.
enum DefaultMoveMode {
    kMoveOffFirstModel = 0,    // the first printer not named table row 0
    kMoveOffCurrentDefault = 1 // the first printer not named as the current default printer
};

// Index of the printer that the default-printer move chooses, or -1 when none qualifies.
int ChooseNewDefaultPrinter(const std::vector<PrinterEntry>& printers, int mode, const char* currentDefault);

// Result codes of GetDefaultPrinterName (besides system error codes).
const int kNameTooLong = 121;
const int kNoDefaultPrinter = 633;
const int kEnumFailed = 635;

// The default printer's name by Windows family: 0, a result code above or a system error code.
// size: the buffer's size in; the name's length plus one out.
int GetDefaultPrinterName(char* buffer, DWORD& size, UninstallerCalls& calls);

// The lowest copy number k below the row's g_nRowListed count (the row's name for 0, the name
// followed by "(COPY k)" after) that no local or connected printer uses with the row's driver and
// the print processor "WinPrint"; the listed count when all are taken or the enumeration into
// 16,384 bytes fails.
int FindFreeCopyNumber(int row, UninstallerCalls& calls);

}  // namespace unmarvane
