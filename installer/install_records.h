// The records the install sequence hands to the spooler and the registry: the driver record, the
// printer record, the port kind of a port name, and the uninstall entry.
#pragma once
#include <windows.h>
#include <winspool.h>

// Port kinds of the installer.
enum PortKind { kPortCom = 1, kPortLpt = 5, kPortUsb = 8, kPortTcpIp = 9 };

// Kind of a chosen port name: "COM" 1, "LPT" 5, "USB" 8, "TCP/IP" 9, anything else 1.
int PortKindOf(const char* portName);

// The driver record for name; nt4 gives the version 2 record of Windows NT 4.0 on x86. The
// record points into name and into constant data.
DRIVER_INFO_3A MakeDriverRecord(const char* name, bool nt4);

// The printer record for name on port.
PRINTER_INFO_2A MakePrinterRecord(const char* name, const char* port);

extern const char kUninstallKey[];        // under HKEY_LOCAL_MACHINE
extern const char kUninstallDisplayName[];
extern const char kUninstallString[];

// Writes the uninstall entry unless its key exists.
void RegisterUninstallEntry();
