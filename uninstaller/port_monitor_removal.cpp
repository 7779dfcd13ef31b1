// Port moves, monitor, monitor files and monitor key.
#include "port_monitor_removal.h"
#include "os_detect.h"
#include "uninstaller_globals.h"
#include <cstdio>
#include <cstring>

namespace unmarvane {

const char kPortMonitorName[] = "VLPOS Port Monitor";
const char kUsbPosPort[] = "USBPOS0";

namespace {
const char kMonitorsKey[] = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors";
const char* const kMonitorFiles[] = {"VLUSBMON.dll", "VLUSBMONUI.dll"};

// A name fits between the command's quotes when it holds no quote and does not end in a backslash
// (which would escape the closing quote).
bool QuotesSafely(const char* name)
{
    const size_t length = std::strlen(name);
    // The length test comes first because name[length - 1] would read before the start of an empty
    // name.
    return std::strchr(name, '"') == nullptr && (length == 0 || name[length - 1] != '\\');
}

std::string SystemFolderFile(const char* file)
{
    char folder[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) folder[0] = '\0';
    return std::string(folder) + "\\" + file;
}

// The folder is a parameter because RemoveUsbPortMonitor calls this twice with the same path,
// before and after file-system redirection is turned off.
void DeleteMonitorFiles(const char* systemFolder, UninstallerCalls& calls)
{
    for (const char* file : kMonitorFiles) {
        // Twice MAX_PATH leaves room for a full system path, the separator and the file name, so
        // the path is not cut.
        char path[MAX_PATH * 2] = {};
        std::snprintf(path, sizeof path, "%s\\%s", systemFolder, file);
        calls.DeleteFile(path);
    }
}
}  // namespace

BOOL BuildPrintUiCommand(const char* printer, const char* port, char (&command)[kPrintUiCommandSize])
{
    // Clearing first makes the refusal on the next line return an empty command.
    std::memset(command, 0, sizeof command);
    if (!QuotesSafely(printer) || !QuotesSafely(port)) return FALSE;
    const int n = std::snprintf(command, sizeof command, "rundll32 printui.dll,PrintUIEntry /Xs /n \"%s\" PortName \"%s\"",
                                printer, port);
    // snprintf returns the length the whole text needs, so 240 or more means it was cut. With port
    // "LPT1:" the fixed text takes 60 characters: a printer name of 179 gives 239 and fits, one of
    // 180 is refused. The cut command is wiped so that it cannot be run.
    if (n < 0 || n >= (int)sizeof command) {
        std::memset(command, 0, sizeof command);
        return FALSE;
    }
    return TRUE;
}

std::string PrintUiRunnerPath()
{
    return SystemFolderFile("rundll32.exe");
}

// Works on the global name list that ResetUsbPosPrinterPorts fills, so that list must be current.
// An empty list gives TRUE.
BOOL SetPrinterPortWithPrintUi(const char* port, UninstallerCalls& calls)
{
    const std::string runner = PrintUiRunnerPath();
    for (int i = 0; i < g_nUsbPosPrinterCount; ++i) {
        char command[kPrintUiCommandSize];
        if (!BuildPrintUiCommand(g_UsbPosPrinterNames[i], port, command)) {
            ::OutputDebugStringA("Printer name does not fit the port command; the spooler moves the printer");
            // A name that cannot be carried concerns one printer only, so the loop goes on.
            continue;
        }
        if (!calls.RunAndWait(runner.c_str(), command)) {
            ::OutputDebugStringA("ERROR: Cannot launch child process");
            // A process that cannot start ends the loop, unlike a refused name.
            return FALSE;
        }
    }
    return TRUE;
}

UsbPosPrinters ResetUsbPosPrinterPorts(UninstallerCalls& calls)
{
    // Reset before the listing, so that a failed listing leaves no printers from an earlier call
    // in the count.
    g_nUsbPosPrinterCount = 0;
    std::vector<PrinterEntry> printers;
    if (!calls.EnumPrinters(PRINTER_ENUM_LOCAL, 0, printers)) return UsbPosPrinters::NotListed;
    for (const PrinterEntry& printer : printers) {
        if (printer.port != kUsbPosPort) continue;
        // Tested before the store, which keeps the index inside the name array. The break still
        // lets the printers collected so far be moved.
        if (g_nUsbPosPrinterCount == kMaxUsbPosPrinters) {
            ::OutputDebugStringA("More than 50 printers on USBPOS0; the spooler moves the others");
            break;
        }
        g_UsbPosPrinterNames[g_nUsbPosPrinterCount++] = printer.name.c_str();
    }
    if (g_nUsbPosPrinterCount == 0) return UsbPosPrinters::None;
    // The result is not needed here: on Found, RemoveUsbPortMonitor lists the printers again and
    // moves those still on the port.
    SetPrinterPortWithPrintUi("LPT1:", calls);
    return UsbPosPrinters::Found;
}

int DeletePortMonitorKey()
{
    HKEY monitors = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMonitorsKey, 0, KEY_ALL_ACCESS, &monitors) != ERROR_SUCCESS) return 0;
    ::RegDeleteKeyA(monitors, kPortMonitorName);
    ::RegCloseKey(monitors);
    return 0;
}

BOOL MoveRemainingUsbPosPrinters(const char* port, UninstallerCalls& calls, std::vector<std::string>& kept)
{
    kept.clear();
    std::vector<PrinterEntry> printers;
    // A new listing is needed because the printer UI may have changed ports since the first one.
    if (!calls.EnumPrinters(PRINTER_ENUM_LOCAL, 0, printers)) return FALSE;
    for (const PrinterEntry& printer : printers) {
        if (printer.port != kUsbPosPort) continue;
        // A failed move is recorded and the loop continues, so kept ends up naming every printer
        // that could not be moved.
        if (!calls.SetPrinterPort(printer.name.c_str(), port)) kept.push_back(printer.name);
    }
    return TRUE;
}

void RemoveUsbPortMonitor(UninstallerCalls& calls, const std::function<void(const char*)>& tell)
{
    // The printer UI may leave a printer where it was (a name the command cannot carry, a process
    // that did not start, or a printer UI that accepts the command and changes nothing): the
    // spooler moves what is left, and a monitor whose port is still in use stays. A listing that
    // fails says nothing about the port: the monitor stays as well.
    const std::string notRemoved = std::string("The port monitor \"") + kPortMonitorName + "\" was not removed: ";
    const UsbPosPrinters found = ResetUsbPosPrinterPorts(calls);
    std::vector<std::string> kept;
    // With None the second listing is skipped and kept stays empty, so control goes straight on to
    // the removal.
    if (found == UsbPosPrinters::NotListed ||
        (found == UsbPosPrinters::Found && !MoveRemainingUsbPosPrinters("LPT1:", calls, kept))) {
        ::OutputDebugStringA("Printers on USBPOS0 could not be listed; the port monitor is kept");
        tell((notRemoved + "the printers on its port " + kUsbPosPort + " could not be listed.").c_str());
        return;
    }
    if (!kept.empty()) {
        std::string text = notRemoved + "these printers still use its port " + kUsbPosPort + ":";
        for (const std::string& name : kept) text += "\n" + name;
        ::OutputDebugStringA("Printers still on USBPOS0; the port monitor is kept");
        tell(text.c_str());
        return;
    }
    // The spooler has to let go of the monitor before its files go, since Windows does not delete
    // a DLL that is loaded. A failure is only traced; the files and the key are still tried.
    if (calls.IsPortMonitorInstalled() == 1)
        ::OutputDebugStringA(calls.DeleteMonitor(kPortMonitorName) ? "DeleteMonitor() Success !!!"
                                                                   : "DeleteMonitor() Fail !!!");
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    switch (g_nCpuKind) {
    case kCpuX86:
        DeleteMonitorFiles(system, calls);
        break;
    case kCpuX64:
    // In a 32-bit process on 64-bit Windows the system path is redirected to the 32-bit folder.
    // The first call deletes there, and after redirection is off the same path reaches the 64-bit
    // folder.
    case kCpuItanium: {
        DeleteMonitorFiles(system, calls);
        PVOID previous = nullptr;
        calls.DisableFsRedirection(&previous);
        DeleteMonitorFiles(system, calls);
        break;
    }
    // For another processor kind no files are deleted, but the registry key below still is.
    default:
        break;
    }
    DeletePortMonitorKey();
}

}  // namespace unmarvane
