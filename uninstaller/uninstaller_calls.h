// UninstallerCalls: the platform calls of the uninstaller whose outcomes a test system cannot
// produce or must not perform: spooler refusals, a registered port monitor, the printer-UI
// processes and port changes, the restart of Windows, another Windows version or processor, a spooler service that
// does not start, and the pauses between steps. Win32UninstallerCalls is the real implementation
// (tests derive from it and replace only what they need); RealUninstallerCalls() is the one the
// program uses. A failing call leaves its error as the thread's last error, as the system call
// does (DeletePrinterKey returns its result code instead); callers read ::GetLastError() right
// after the call, before any other call.
#pragma once
#include <windows.h>
#include <winspool.h>
#include <string>
#include <vector>

class OsInfo;
class ServiceApi;

namespace unmarvane {

// One printer of a level-2 enumeration.
struct PrinterEntry {
    std::string name;            // pPrinterName
    std::string driver;          // pDriverName
    std::string port;            // pPortName
    std::string printProcessor;  // pPrintProcessor
};

class UninstallerCalls {
public:
    virtual ~UninstallerCalls() = default;

    // Spooler.
    // EnumPrinters level 2. bufferSize 0: a size query first, then a buffer of the size asked for;
    // otherwise one call with a buffer of that many bytes. Returns the second (or only) call's
    // result, or TRUE with no entries when the size query succeeds (there is no printer); FALSE
    // means the printers could not be listed. printers receives the entries returned.
    virtual BOOL EnumPrinters(DWORD flags, DWORD bufferSize, std::vector<PrinterEntry>& printers) = 0;
    virtual BOOL GetDefaultPrinter(char* buffer, DWORD* size) = 0;
    virtual BOOL SetDefaultPrinter(const char* name) = 0;
    virtual BOOL OpenPrinter(const char* name, HANDLE* printer, PRINTER_DEFAULTSA* defaults) = 0;
    // DeletePrinterKey's result code. On Wine, which has no working DeletePrinterKey, the call is
    // not made and the printer counts as having no key of that name (ERROR_FILE_NOT_FOUND).
    virtual DWORD DeletePrinterKey(HANDLE printer, const char* keyName) = 0;
    virtual BOOL DeletePrinter(HANDLE printer) = 0;
    virtual BOOL ClosePrinter(HANDLE printer) = 0;
    // DeletePrinterDriver on the local machine, default environment.
    virtual BOOL DeletePrinterDriver(const char* driverName) = 0;
    // Moves a printer to another port through the spooler: its level-2 record read and written
    // back with the new port name. FALSE, with the thread's last error, when the printer cannot be
    // opened, read or changed.
    virtual BOOL SetPrinterPort(const char* printerName, const char* port) = 0;
    // DeleteMonitor on the local machine, default environment.
    virtual BOOL DeleteMonitor(const char* monitorName) = 0;
    // 1 when the spooler lists the port monitor "VLPOS Port Monitor", else 0.
    virtual int IsPortMonitorInstalled() = 0;

    // Files and the profile.
    virtual BOOL DeleteFile(const char* path) = 0;
    virtual BOOL DisableFsRedirection(PVOID* previousState) = 0;
    virtual DWORD GetProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                   DWORD size) = 0;

    // Processes: starts program (a full path, never looked up) with the command line as a new
    // process (no inheritance, the caller's environment and folder) and waits without time-out
    // until it has ended. FALSE when the process cannot be started.
    virtual BOOL RunAndWait(const char* program, char* commandLine) = 0;

    // The restart.
    virtual BOOL OpenProcessToken(DWORD access, HANDLE* token) = 0;
    virtual BOOL LookupPrivilegeValue(const char* name, LUID* luid) = 0;
    virtual BOOL AdjustTokenPrivileges(HANDLE token, TOKEN_PRIVILEGES* privileges) = 0;
    virtual BOOL ExitWindowsEx(UINT flags, DWORD reason) = 0;

    // Windows version and processor (the installer's detection interface).
    virtual OsInfo& Os() = 0;
    // The service control manager, for the spooler check (the installer's interface).
    virtual ServiceApi& Services() = 0;

    // The fixed pauses between the steps of the removal sequence.
    virtual void Sleep(DWORD ms) = 0;
};

// The real system.
class Win32UninstallerCalls : public UninstallerCalls {
public:
    BOOL EnumPrinters(DWORD flags, DWORD bufferSize, std::vector<PrinterEntry>& printers) override;
    BOOL GetDefaultPrinter(char* buffer, DWORD* size) override;
    BOOL SetDefaultPrinter(const char* name) override;
    BOOL OpenPrinter(const char* name, HANDLE* printer, PRINTER_DEFAULTSA* defaults) override;
    DWORD DeletePrinterKey(HANDLE printer, const char* keyName) override;
    BOOL DeletePrinter(HANDLE printer) override;
    BOOL ClosePrinter(HANDLE printer) override;
    BOOL DeletePrinterDriver(const char* driverName) override;
    BOOL SetPrinterPort(const char* printerName, const char* port) override;
    BOOL DeleteMonitor(const char* monitorName) override;
    int IsPortMonitorInstalled() override;
    BOOL DeleteFile(const char* path) override;
    BOOL DisableFsRedirection(PVOID* previousState) override;
    DWORD GetProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                           DWORD size) override;
    BOOL RunAndWait(const char* program, char* commandLine) override;
    BOOL OpenProcessToken(DWORD access, HANDLE* token) override;
    BOOL LookupPrivilegeValue(const char* name, LUID* luid) override;
    BOOL AdjustTokenPrivileges(HANDLE token, TOKEN_PRIVILEGES* privileges) override;
    BOOL ExitWindowsEx(UINT flags, DWORD reason) override;
    OsInfo& Os() override;
    ServiceApi& Services() override;
    void Sleep(DWORD ms) override;
};

UninstallerCalls& RealUninstallerCalls();

// True when the program runs on Wine (ntdll exports wine_get_version).
bool RunningOnWine();

}  // namespace unmarvane
