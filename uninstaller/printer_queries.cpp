// Default-printer choice, the default printer's name by Windows family, and free copy numbers.
#include "printer_queries.h"
#include "printer_table.h"
#include "uninstall_os.h"
#include "uninstaller_globals.h"
#include <cstdio>
#include <cstring>

namespace unmarvane {

// Picks by list order. With "ORVEN KRM520" and "Office" listed, mode 0 returns 1. currentDefault
// must not be null in mode 1, because it is compared as a string.
int ChooseNewDefaultPrinter(const std::vector<PrinterEntry>& printers, int mode, const char* currentDefault)
{
    const char* avoid = mode == kMoveOffCurrentDefault ? currentDefault : PrinterNameTable[0];
    for (size_t i = 0; i < printers.size(); ++i)
        if (printers[i].name != avoid) return (int)i;
    return -1;
}

namespace {
// Copies name into buffer when it fits; otherwise only reports the size needed.
int CopyName(const std::string& name, char* buffer, DWORD& size)
{
    const DWORD length = (DWORD)name.size();
    // The terminator needs one more byte: "ORVEN KRM520" has 12 characters, so a size of 12 fails
    // and comes back as 13.
    if (length >= size) {
        size = length + 1;
        return kNameTooLong;
    }
    std::memcpy(buffer, name.c_str(), length + 1);
    size = length + 1;
    return 0;
}
}  // namespace

int GetDefaultPrinterName(char* buffer, DWORD& size, UninstallerCalls& calls)
{
    int kind = 0, major = 0, minor = 0, servicePack = 0;
    int result = GetWindowsVersionKind(kind, major, minor, servicePack, calls.Os());
    if (result != 0) return result;

    switch (kind) {
    case 2:
    case 3:
    case 4: {
        std::vector<PrinterEntry> printers;
        if (!calls.EnumPrinters(PRINTER_ENUM_DEFAULT, 0, printers) || printers.empty()) return kEnumFailed;
        return CopyName(printers[0].name, buffer, size);
    }
    case 6: {
        // The call works on a copy, so the caller's size changes only on success.
        DWORD copy = size;
        if (!calls.GetDefaultPrinter(buffer, &copy)) {
            // Read at once, before another system call can replace the error code.
            DWORD error = ::GetLastError();
            if (error == ERROR_INSUFFICIENT_BUFFER) return kNameTooLong;
            if (error == ERROR_FILE_NOT_FOUND) return kNoDefaultPrinter;
            return (int)error;
        }
        size = copy;
        return 0;
    }
    case 5: {
        char device[250] = {};
        if (calls.GetProfileString("windows", "device", ",,,", device, sizeof device) == 0) return 0;
        // The value has the form name,driver,port, so "Office,winspool,LPT1:" is cut to "Office".
        // The default ",,," gives an empty name.
        char* comma = std::strchr(device, ',');
        if (comma) *comma = '\0';
        return CopyName(device, buffer, size);
    }
    default:
        return 0;
    }
}

// If a row lists 3 and its plain name and "(COPY 1)" are in use, the result is 2.
int FindFreeCopyNumber(int row, UninstallerCalls& calls)
{
    if (row < 0 || row >= kTableRows) return 0;
    std::vector<PrinterEntry> printers;
    const bool enumerated = calls.EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, 16384, printers) != FALSE;
    const char* rowName = PrinterNameTable[row];
    for (int k = 0; k < g_nRowListed[row]; ++k) {
        // After a failed enumeration no number can be checked, so the loop runs out and the listed
        // count is returned.
        if (!enumerated) continue;
        char candidate[kNameSlot] = {};
        if (k == 0) std::snprintf(candidate, sizeof candidate, "%s", rowName);
        else std::snprintf(candidate, sizeof candidate, "%s(COPY %d)", rowName, k);
        bool taken = false;
        // Name, driver and print processor must all match; a printer that shares only the name
        // does not block the number.
        for (const PrinterEntry& p : printers)
            if (p.name == candidate && p.driver == rowName && p.printProcessor == "WinPrint") taken = true;
        if (!taken) return k;
    }
    return g_nRowListed[row];
}

}  // namespace unmarvane
