// Removal of the USB port monitor "VLPOS Port Monitor": printers on its port "USBPOS0" are moved
// to "LPT1:" through the printer-UI entry point, then the monitor is deleted from the spooler, its
// two files from the system folder (both system folders on 64-bit Windows) and its registry key.
#pragma once
#include "uninstaller_calls.h"

namespace unmarvane {

extern const char kPortMonitorName[];  // "VLPOS Port Monitor"
extern const char kUsbPosPort[];       // "USBPOS0"

const int kPrintUiCommandSize = 240;

// Builds the printer-UI command that moves printer to port. FALSE, with the buffer left empty,
// when the command would not fit the buffer or when a name could change the command's arguments
// (a quote, or a backslash before the closing quote): such a printer is not moved.
BOOL BuildPrintUiCommand(const char* printer, const char* port, char (&command)[kPrintUiCommandSize]);

// The whole monitor removal.
void RemoveUsbPortMonitor(UninstallerCalls& calls);

// Collects the printers on "USBPOS0" (at most 50; further ones keep their port) and moves them to
// "LPT1:". 1 when at least one was found, else 0.
int ResetUsbPosPrinterPorts(UninstallerCalls& calls);

// Moves every collected printer to port, one printer-UI process after the other. FALSE when a
// process cannot be started (the remaining printers keep their port).
BOOL SetPrinterPortWithPrintUi(const char* port, UninstallerCalls& calls);

// Deletes the monitor's registry key when its parent key can be opened. Returns 0.
int DeletePortMonitorKey();

}  // namespace unmarvane
