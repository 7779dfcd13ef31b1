// What an install of the family leaves on a test system, laid out directly: family printers (the
// printer and its driver of one table name), the five driver files in the spooler's driver
// directory and its "3" folder, the uninstall key, the port monitor's key and its two files in
// the system folder. Also the checks that tell whether each is still there.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace family {

extern const wchar_t kUninstallKey[];
extern const wchar_t kMonitorKey[];
extern const wchar_t* const kDriverFiles[5];

// A printer and a driver both named name, on port.
bool AddPrinter(const std::wstring& name, const std::wstring& port = L"LPT1:");
// Driver files in the driver directory and its "3" folder; the uninstall key; the monitor's key
// and files.
bool PlaceDriverFiles();
bool WriteUninstallKey();
bool PlaceMonitor();
bool PlaceAll();

std::wstring DriverDirectory();
std::wstring SystemDirectory();
// How many of the five driver files are in folder.
int DriverFilesIn(const std::wstring& folder);
int MonitorFilesLeft();
std::vector<std::wstring> PrinterNames();
std::vector<std::wstring> DriverNames();
bool SetDefault(const std::wstring& name);

}  // namespace family
