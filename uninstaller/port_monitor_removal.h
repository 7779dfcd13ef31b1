// Removal of the USB port monitor "VLPOS Port Monitor": printers on its port "USBPOS0" are moved
// to "LPT1:" through the printer-UI entry point (the system's own DLL runner, by its full path),
// and those still on the port afterwards through the spooler itself; then the monitor is deleted
// from the spooler, its two files from the system folder (both system folders on 64-bit Windows)
// and its registry key. While a printer still uses the port, or when the spooler cannot list the
// printers, the monitor is kept.
#pragma once
#include "uninstaller_calls.h"
#include <functional>
#include <string>
#include <vector>

namespace unmarvane {

extern const char kPortMonitorName[];  // "VLPOS Port Monitor"
extern const char kUsbPosPort[];       // "USBPOS0"

const int kPrintUiCommandSize = 240;

// Builds the printer-UI command that moves printer to port. FALSE, with the buffer left empty,
// when the command would not fit the buffer or when a name could change the command's arguments
// (a quote, or a backslash before the closing quote): such a printer is not moved.
BOOL BuildPrintUiCommand(const char* printer, const char* port, char (&command)[kPrintUiCommandSize]);

// The system's DLL runner that the port moves start: rundll32.exe in the system folder.
std::string PrintUiRunnerPath();

// The whole monitor removal. When printers still use "USBPOS0" after the moves, or when a listing
// of the printers fails, the monitor, its files and its key are kept, and tell receives the
// message that says why (naming the printers that keep the port).
void RemoveUsbPortMonitor(UninstallerCalls& calls, const std::function<void(const char*)>& tell);

// Moves every printer that the spooler still lists on "USBPOS0" to port through the spooler
// itself; kept receives the names of the printers that could not be moved and so keep "USBPOS0".
// FALSE, with nothing moved and kept empty, when the spooler cannot list the printers.
BOOL MoveRemainingUsbPosPrinters(const char* port, UninstallerCalls& calls, std::vector<std::string>& kept);

// What the listing of the printers found on "USBPOS0".
enum class UsbPosPrinters {
    NotListed = -1,  // the spooler cannot list the printers: nothing is moved
    None = 0,        // no printer is on the port
    Found = 1,       // at least one printer is on the port
};

// Collects the printers on "USBPOS0" (at most 50; further ones are left for the spooler move) and
// moves them to "LPT1:" through the printer UI.
UsbPosPrinters ResetUsbPosPrinterPorts(UninstallerCalls& calls);

// Moves every collected printer to port, one printer-UI process after the other; a printer whose
// name the command cannot carry is left for the spooler move. FALSE when a process cannot be
// started (the remaining printers are left for the spooler move too).
BOOL SetPrinterPortWithPrintUi(const char* port, UninstallerCalls& calls);

// Deletes the monitor's registry key when its parent key can be opened. Returns 0.
int DeletePortMonitorKey();

}  // namespace unmarvane
