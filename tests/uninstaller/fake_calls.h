// A recording stand-in for the uninstaller's platform calls: every call that changes the system
// is written to one event log, in order; spooler refusals, a registered port monitor, printer-UI
// processes, the restart, another Windows version or processor and a printer enumeration that
// fails are played as configured.
// Calls not configured to fail reach the real system (the test's own Wine prefix), except the
// restart and the printer-UI processes, which are never performed. A port change through the
// spooler changes the played printers when the enumeration is played.
#pragma once
#include "os_detect.h"
#include "service_control.h"
#include "uninstaller_calls.h"
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace unmarvane_test {

// A Windows version and processor to play: version 6.1 workstation on AMD64 unless changed.
class FakeOs : public OsInfo {
public:
    DWORD platform = VER_PLATFORM_WIN32_NT;
    DWORD major = 6, minor = 1;
    BYTE productType = VER_NT_WORKSTATION;
    WORD suiteMask = 0;
    const char* servicePack = "";
    WORD architecture = PROCESSOR_ARCHITECTURE_AMD64;
    bool versionReadable = true;
    bool extendedReadable = true;   // false: only the basic record (148 bytes) can be read
    bool hasNativeInfo = true;
    int serverR2 = 0;
    DWORD productInfo = 0;          // 0: GetProductInfo missing
    std::vector<DWORD> versionSizes;  // size fields of the GetVersionEx calls

    BOOL GetVersionEx(OSVERSIONINFOEXA* info) override;
    bool GetNativeSystemInfo(SYSTEM_INFO* info) override;
    void GetSystemInfo(SYSTEM_INFO* info) override;
    int GetSystemMetrics(int index) override { return index == SM_SERVERR2 ? serverR2 : 0; }
    bool GetProductInfo(DWORD, DWORD, DWORD, DWORD, DWORD* type) override;
};

// A spooler service whose manager, service or status query fails, or which does not start;
// each failure sets the thread's last error to lastError.
class FakeServices : public ServiceApi {
public:
    bool managerOk = true, serviceOk = true, queryOk = true, starts = true;
    DWORD lastError = ERROR_ACCESS_DENIED;

    SC_HANDLE OpenSCManager(DWORD) override;
    SC_HANDLE OpenService(SC_HANDLE, const char*, DWORD) override;
    BOOL StartService(SC_HANDLE) override;
    BOOL QueryServiceStatus(SC_HANDLE, SERVICE_STATUS* status) override;
    BOOL CloseServiceHandle(SC_HANDLE) override { return TRUE; }
    DWORD GetTickCount() override { return ::GetTickCount(); }
    void Sleep(DWORD) override {}
    void DebugOutput(const char*) override {}
};

class FakeCalls : public unmarvane::Win32UninstallerCalls {
public:
    std::vector<std::string> events;

    // Configuration.
    FakeOs os;
    FakeServices services;
    bool realServices = true;
    std::map<std::string, DWORD> openPrinterError;      // printer name -> error of OpenPrinter
    std::map<std::string, DWORD> deletePrinterKeyResult;  // printer name -> result (default: as the real call)
    std::map<std::string, DWORD> deletePrinterError;    // printer name -> error of DeletePrinter
    std::map<std::string, DWORD> deleteDriverError;     // driver name -> error of DeletePrinterDriver
    bool realEnumeration = true;
    std::vector<unmarvane::PrinterEntry> printers;      // when realEnumeration is false
    BOOL enumResult = TRUE;
    std::set<int> failingEnumerations;                  // EnumPrinters calls (1: the first) that fail: FALSE, no entries
    std::string defaultPrinter;                         // played when realDefaultPrinter is false
    bool realDefaultPrinter = true;
    DWORD defaultPrinterError = ERROR_FILE_NOT_FOUND;
    std::string profileDevice;                          // GetProfileString's text
    int monitorInstalled = 0;
    BOOL deleteMonitorResult = TRUE;
    bool realFileDeletion = true;
    BOOL runResult = TRUE;
    std::vector<std::string> runPrograms;               // the program of every RunAndWait, in order
    std::map<std::string, DWORD> setPortError;          // printer name -> error of SetPrinterPort
    BOOL openTokenResult = TRUE;
    DWORD openTokenError = 0;
    BOOL lookupResult = TRUE;
    BOOL adjustResult = TRUE;
    DWORD adjustError = ERROR_SUCCESS;
    BOOL exitWindowsResult = TRUE;
    DWORD exitWindowsError = 0;
    // Called at every pause and after every logged event, on the calling thread.
    std::function<void(DWORD)> onSleep;
    std::function<void(const std::string&)> onEvent;

    BOOL EnumPrinters(DWORD flags, DWORD bufferSize, std::vector<unmarvane::PrinterEntry>& out) override;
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
    OsInfo& Os() override { return os; }
    ServiceApi& Services() override { return realServices ? Win32UninstallerCalls::Services() : services; }
    void Sleep(DWORD ms) override;

    // The events that start with prefix, in order.
    std::vector<std::string> EventsStartingWith(const std::string& prefix) const;

private:
    void Log(const std::string& event);
    std::map<HANDLE, std::string> m_openNames;
    int m_enumerations = 0;
};

}  // namespace unmarvane_test
