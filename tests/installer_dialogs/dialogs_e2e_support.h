// Helpers of the dialog end-to-end tests: start the dialog host on one dialog, read what it
// reports, read and set an IP address control, and prepare the registry.
#pragma once
#include "e2e.h"
#include <map>
#include <string>
#include <vector>

namespace dialogs_e2e {

// Captions of the dialogs.
extern const wchar_t kInterfaceCaption[];
extern const wchar_t kIpAddressCaption[];
extern const wchar_t kDefaultPrinterCaption[];
extern const wchar_t kCompleteCaption[];
extern const wchar_t kPortSelectCaption[];

// The host running one dialog and the file it writes its results to when the dialog ends.
struct Host {
    e2e::Process process;
    std::wstring resultFile;
};
Host StartHost(const std::wstring& dialog);
// Waits for the host to end and returns its "key=value" results (empty when it did not end).
std::map<std::string, std::string> Results(Host& host);

// The address shown by an IP address control, as "a.b.c.d" (blank fields empty).
std::wstring ShownAddress(HWND ipControl);
// Puts an address into an IP address control.
void SetAddress(HWND ipControl, BYTE f0, BYTE f1, BYTE f2, BYTE f3);

// The screen's pixels in a rectangle (screen coordinates), row by row.
std::vector<COLORREF> CaptureScreen(const RECT& r);
size_t DistinctColours(const std::vector<COLORREF>& pixels);

// Creates the Standard TCP/IP Port monitor's port list key under ControlSet001.
bool CreateTcpIpPortsKey();
// Adds a port to the spooler's port list (the Ports key that Wine's local port monitor reads).
bool AddSpoolerPort(const std::wstring& name);
// Removes every port from that list.
bool RemoveSpoolerPorts();
// The names of the ports the spooler lists, sorted.
std::vector<std::wstring> SpoolerPorts();

}  // namespace dialogs_e2e
