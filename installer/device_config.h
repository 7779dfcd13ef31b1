// The driver configuration record: the printer data value "TTY DeviceConfig" (REG_BINARY,
// 17,616 bytes) that every printer added by the installer receives for its driver. It holds the
// chosen code page, fixed settings, a fixed 10-digit text and the NV image print commands.
#pragma once
#include <windows.h>

const DWORD kDeviceConfigSize = 17616;
extern const char kDeviceConfigValueName[];   // "TTY DeviceConfig"

// Fills record with the configuration for codePage (all bytes, the zero ones included).
void BuildDeviceConfig(int codePage, BYTE (&record)[kDeviceConfigSize]);

// Builds the record for the code page at g_nCodePageIndex and stores it in the named printer.
// Returns 1 when the printer could be opened (the record was handed to the spooler). When it
// cannot be opened, shows "Failure to OpenPrinter GetLastError()=%d Printer Name=%s" in an
// application message box and returns 0; without memory for the record, returns 0 silently.
int WriteDeviceConfig(const char* printerName);
// The writer the install uses on x64 and Itanium: the same record, the same behaviour.
int WriteDeviceConfig64(const char* printerName);
