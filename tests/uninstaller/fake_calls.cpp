// The recording stand-in for the uninstaller's platform calls.
#include "fake_calls.h"
#include <cstring>

namespace unmarvane_test {

BOOL FakeOs::GetVersionEx(OSVERSIONINFOEXA* info)
{
    versionSizes.push_back(info->dwOSVersionInfoSize);
    if (!versionReadable) return FALSE;
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA) && !extendedReadable) return FALSE;
    info->dwPlatformId = platform;
    info->dwMajorVersion = major;
    info->dwMinorVersion = minor;
    lstrcpynA(info->szCSDVersion, servicePack, sizeof info->szCSDVersion);
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
        info->wProductType = productType;
        info->wSuiteMask = suiteMask;
    }
    return TRUE;
}

bool FakeOs::GetNativeSystemInfo(SYSTEM_INFO* info)
{
    if (!hasNativeInfo) return false;
    info->wProcessorArchitecture = architecture;
    return true;
}

void FakeOs::GetSystemInfo(SYSTEM_INFO* info)
{
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
}

bool FakeOs::GetProductInfo(DWORD, DWORD, DWORD, DWORD, DWORD* type)
{
    if (!productInfo) return false;
    *type = productInfo;
    return true;
}

namespace {
template <typename T> T Fail(T value, DWORD error)
{
    ::SetLastError(error);
    return value;
}
}  // namespace

SC_HANDLE FakeServices::OpenSCManager(DWORD)
{
    return managerOk ? reinterpret_cast<SC_HANDLE>(1) : Fail<SC_HANDLE>(nullptr, lastError);
}

SC_HANDLE FakeServices::OpenService(SC_HANDLE, const char*, DWORD)
{
    return serviceOk ? reinterpret_cast<SC_HANDLE>(2) : Fail<SC_HANDLE>(nullptr, lastError);
}

BOOL FakeServices::StartService(SC_HANDLE)
{
    return Fail(FALSE, starts ? ERROR_SERVICE_ALREADY_RUNNING : ERROR_SERVICE_DISABLED);
}

BOOL FakeServices::QueryServiceStatus(SC_HANDLE, SERVICE_STATUS* status)
{
    if (!queryOk) return Fail(FALSE, lastError);
    status->dwCurrentState = SERVICE_RUNNING;
    return TRUE;
}

BOOL FakeCalls::EnumPrinters(DWORD flags, DWORD bufferSize, std::vector<unmarvane::PrinterEntry>& out)
{
    if (failingEnumerations.count(++m_enumerations)) {
        Log("EnumPrinters " + std::to_string(flags) + " " + std::to_string(bufferSize));
        out.clear();
        return Fail(FALSE, RPC_S_SERVER_UNAVAILABLE);
    }
    if (realEnumeration) return Win32UninstallerCalls::EnumPrinters(flags, bufferSize, out);
    Log("EnumPrinters " + std::to_string(flags) + " " + std::to_string(bufferSize));
    out = enumResult ? printers : std::vector<unmarvane::PrinterEntry>();
    return enumResult;
}

BOOL FakeCalls::GetDefaultPrinter(char* buffer, DWORD* size)
{
    if (realDefaultPrinter) return Win32UninstallerCalls::GetDefaultPrinter(buffer, size);
    if (defaultPrinter.empty()) return Fail(FALSE, defaultPrinterError);
    if (defaultPrinter.size() + 1 > *size) {
        *size = (DWORD)defaultPrinter.size() + 1;
        return Fail(FALSE, ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, defaultPrinter.c_str(), defaultPrinter.size() + 1);
    *size = (DWORD)defaultPrinter.size() + 1;
    return TRUE;
}

BOOL FakeCalls::SetDefaultPrinter(const char* name)
{
    Log(std::string("SetDefaultPrinter ") + name);
    return Win32UninstallerCalls::SetDefaultPrinter(name);
}

BOOL FakeCalls::OpenPrinter(const char* name, HANDLE* printer, PRINTER_DEFAULTSA* defaults)
{
    Log(std::string("OpenPrinter ") + name);
    auto it = openPrinterError.find(name);
    if (it != openPrinterError.end()) return Fail(FALSE, it->second);
    BOOL ok = Win32UninstallerCalls::OpenPrinter(name, printer, defaults);
    if (ok) m_openNames[*printer] = name;
    return ok;
}

DWORD FakeCalls::DeletePrinterKey(HANDLE printer, const char* keyName)
{
    Log(std::string("DeletePrinterKey ") + m_openNames[printer] + " / " + keyName);
    auto it = deletePrinterKeyResult.find(m_openNames[printer]);
    if (it != deletePrinterKeyResult.end()) return it->second;
    return Win32UninstallerCalls::DeletePrinterKey(printer, keyName);
}

BOOL FakeCalls::DeletePrinter(HANDLE printer)
{
    const std::string name = m_openNames[printer];
    Log("DeletePrinter " + name);
    auto it = deletePrinterError.find(name);
    if (it != deletePrinterError.end()) return Fail(FALSE, it->second);
    return Win32UninstallerCalls::DeletePrinter(printer);
}

BOOL FakeCalls::ClosePrinter(HANDLE printer)
{
    Log("ClosePrinter " + m_openNames[printer]);
    m_openNames.erase(printer);
    const BOOL ok = Win32UninstallerCalls::ClosePrinter(printer);
    // A successful call need not keep the thread's last error: this one clears it, so that an
    // error read only after the printer was closed shows up as 0.
    if (ok) ::SetLastError(ERROR_SUCCESS);
    return ok;
}

BOOL FakeCalls::DeletePrinterDriver(const char* driverName)
{
    Log(std::string("DeletePrinterDriver ") + driverName);
    auto it = deleteDriverError.find(driverName);
    if (it != deleteDriverError.end()) return Fail(FALSE, it->second);
    return Win32UninstallerCalls::DeletePrinterDriver(driverName);
}

BOOL FakeCalls::SetPrinterPort(const char* printerName, const char* port)
{
    Log(std::string("SetPrinterPort ") + printerName + " " + port);
    auto it = setPortError.find(printerName);
    if (it != setPortError.end()) return Fail(FALSE, it->second);
    if (realEnumeration) return Win32UninstallerCalls::SetPrinterPort(printerName, port);
    for (unmarvane::PrinterEntry& p : printers)
        if (p.name == printerName) p.port = port;
    return TRUE;
}

BOOL FakeCalls::DeleteMonitor(const char* monitorName)
{
    Log(std::string("DeleteMonitor ") + monitorName);
    return deleteMonitorResult;
}

int FakeCalls::IsPortMonitorInstalled()
{
    return monitorInstalled;
}

BOOL FakeCalls::DeleteFile(const char* path)
{
    Log(std::string("DeleteFile ") + path);
    return realFileDeletion ? Win32UninstallerCalls::DeleteFile(path) : TRUE;
}

BOOL FakeCalls::DisableFsRedirection(PVOID* previousState)
{
    Log("DisableFsRedirection");
    return Win32UninstallerCalls::DisableFsRedirection(previousState);
}

DWORD FakeCalls::GetProfileString(const char* section, const char* key, const char* defaultText, char* buffer,
                                  DWORD size)
{
    Log(std::string("GetProfileString ") + section + " " + key + " " + defaultText + " " +
                     std::to_string(size));
    lstrcpynA(buffer, profileDevice.c_str(), (int)size);
    return (DWORD)std::strlen(buffer);
}

BOOL FakeCalls::RunAndWait(const char* program, char* commandLine)
{
    runPrograms.push_back(program);
    Log(std::string("Run ") + commandLine);
    return runResult;
}

BOOL FakeCalls::OpenProcessToken(DWORD access, HANDLE* token)
{
    Log("OpenProcessToken " + std::to_string(access));
    *token = nullptr;
    return openTokenResult ? TRUE : Fail(FALSE, openTokenError);
}

BOOL FakeCalls::LookupPrivilegeValue(const char* name, LUID* luid)
{
    Log(std::string("LookupPrivilegeValue ") + name);
    luid->LowPart = 19;
    luid->HighPart = 0;
    return lookupResult;
}

BOOL FakeCalls::AdjustTokenPrivileges(HANDLE, TOKEN_PRIVILEGES* privileges)
{
    Log("AdjustTokenPrivileges " + std::to_string(privileges->PrivilegeCount) + " " +
                     std::to_string(privileges->Privileges[0].Luid.LowPart) + " " +
                     std::to_string(privileges->Privileges[0].Attributes));
    ::SetLastError(adjustError);
    return adjustResult;
}

BOOL FakeCalls::ExitWindowsEx(UINT flags, DWORD reason)
{
    Log("ExitWindowsEx " + std::to_string(flags) + " " + std::to_string(reason));
    return exitWindowsResult ? TRUE : Fail(FALSE, exitWindowsError);
}

void FakeCalls::Log(const std::string& event)
{
    events.push_back(event);
    if (onEvent) onEvent(event);
}

void FakeCalls::Sleep(DWORD ms)
{
    if (onSleep) onSleep(ms);
}

std::vector<std::string> FakeCalls::EventsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& e : events)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

}  // namespace unmarvane_test
