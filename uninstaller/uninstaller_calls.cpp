// The Win32 implementation of UninstallerCalls.
#include "uninstaller_calls.h"
#include "wine.h"
#include "deploy.h"
#include "os_detect.h"
#include "service_control.h"

namespace unmarvane {

// Carries out the uninstaller's system calls, mostly by handing them straight to the ANSI Win32
// functions. Listing printers, changing a port and running a process combine several system calls
// and close the handles they open before they return. The object keeps no state between calls, so
// one shared instance serves the whole program.
bool RunningOnWine()
{
    return AfxRunningOnWine();
}

BOOL Win32UninstallerCalls::EnumPrinters(DWORD flags, DWORD bufferSize, std::vector<PrinterEntry>& printers)
{
    printers.clear();
    DWORD needed = 0, count = 0;
    if (bufferSize == 0) {
        // A size query that succeeds has nothing to return: there is no printer to list.
        if (::EnumPrintersA(flags, nullptr, 2, nullptr, 0, &needed, &count)) return TRUE;
        // The size query is expected to fail and to report the bytes it needs; 0 bytes means that
        // it failed for another reason.
        if (needed == 0) return FALSE;
        bufferSize = needed;
    }
    std::vector<BYTE> buffer(bufferSize);
    count = 0;
    // The printer list can grow after the size query; the buffer is then too small, the call fails
    // and printers stays empty.
    BOOL ok = ::EnumPrintersA(flags, nullptr, 2, buffer.data(), bufferSize, &needed, &count);
    if (!ok) return FALSE;
    auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    // The records' string pointers lead into buffer, so the texts are copied before it is freed; a
    // null pointer becomes an empty text, since std::string cannot be built from null.
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    for (DWORD i = 0; i < count; ++i)
        printers.push_back({text(info[i].pPrinterName), text(info[i].pDriverName), text(info[i].pPortName),
                            text(info[i].pPrintProcessor)});
    return ok;
}

BOOL Win32UninstallerCalls::GetDefaultPrinter(char* buffer, DWORD* size)
{
    // size is the buffer's capacity on entry and the length with its terminator on return, so a
    // caller sets it again before each call.
    return ::GetDefaultPrinterA(buffer, size);
}

BOOL Win32UninstallerCalls::SetDefaultPrinter(const char* name)
{
    return ::SetDefaultPrinterA(name);
}

BOOL Win32UninstallerCalls::OpenPrinter(const char* name, HANDLE* printer, PRINTER_DEFAULTSA* defaults)
{
    return ::OpenPrinterA(const_cast<char*>(name), printer, defaults);
}

DWORD Win32UninstallerCalls::DeletePrinterKey(HANDLE printer, const char* keyName)
{
    // Wine's DeletePrinterKey is a stub that ends the program; there a printer has no such key.
    if (RunningOnWine()) return ERROR_FILE_NOT_FOUND;
    return ::DeletePrinterKeyA(printer, keyName);
}

BOOL Win32UninstallerCalls::DeletePrinter(HANDLE printer)
{
    // The handle stays open after the deletion and still needs ClosePrinter.
    return ::DeletePrinter(printer);
}

BOOL Win32UninstallerCalls::ClosePrinter(HANDLE printer)
{
    return ::ClosePrinter(printer);
}

BOOL Win32UninstallerCalls::DeletePrinterDriver(const char* driverName)
{
    // This takes the driver off the spooler's list but leaves its files on the disk.
    return ::DeletePrinterDriverA(nullptr, nullptr, const_cast<char*>(driverName));
}

BOOL Win32UninstallerCalls::SetPrinterPort(const char* printerName, const char* port)
{
    PRINTER_DEFAULTSA defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!::OpenPrinterA(const_cast<char*>(printerName), &printer, &defaults)) return FALSE;
    DWORD needed = 0;
    ::GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> record(needed ? needed : 1);
    // With no size reported, the && skips the second read and the result is FALSE.
    BOOL ok = needed && ::GetPrinterA(printer, 2, record.data(), needed, &needed);
    if (ok) {
        auto* info = reinterpret_cast<PRINTER_INFO_2A*>(record.data());
        // The record now points to the caller's text, which must stay valid until SetPrinterA
        // returns.
        info->pPortName = const_cast<char*>(port);
        info->pSecurityDescriptor = nullptr;  // left as it is
        ok = ::SetPrinterA(printer, 2, record.data(), 0);
    }
    // ClosePrinter may overwrite the last error, so the one from reading or writing the record is
    // kept across it.
    const DWORD error = ::GetLastError();
    ::ClosePrinter(printer);
    ::SetLastError(error);
    return ok;
}

BOOL Win32UninstallerCalls::DeleteMonitor(const char* monitorName)
{
    return ::DeleteMonitorA(nullptr, nullptr, const_cast<char*>(monitorName));
}

int Win32UninstallerCalls::IsPortMonitorInstalled()
{
    return ::IsPortMonitorInstalled();
}

BOOL Win32UninstallerCalls::DeleteFile(const char* path)
{
    return ::DeleteFileA(path);
}

BOOL Win32UninstallerCalls::DisableFsRedirection(PVOID* previousState)
{
    return ::DisableFsRedirection(previousState);
}

DWORD Win32UninstallerCalls::GetProfileString(const char* section, const char* key, const char* defaultText,
                                              char* buffer, DWORD size)
{
    return ::GetProfileStringA(section, key, defaultText, buffer, size);
}

// The calling thread is blocked until the process ends. Its exit code is not read, so TRUE says
// that the program ran, not that it succeeded.
BOOL Win32UninstallerCalls::RunAndWait(const char* program, char* commandLine)
{
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    if (!::CreateProcessA(program, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return FALSE;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return TRUE;
}

BOOL Win32UninstallerCalls::OpenProcessToken(DWORD access, HANDLE* token)
{
    return ::OpenProcessToken(::GetCurrentProcess(), access, token);
}

BOOL Win32UninstallerCalls::LookupPrivilegeValue(const char* name, LUID* luid)
{
    return ::LookupPrivilegeValueA(nullptr, name, luid);
}

BOOL Win32UninstallerCalls::AdjustTokenPrivileges(HANDLE token, TOKEN_PRIVILEGES* privileges)
{
    // FALSE limits the change to the listed privileges; the previous state is not asked for.
    return ::AdjustTokenPrivileges(token, FALSE, privileges, 0, nullptr, nullptr);
}

BOOL Win32UninstallerCalls::ExitWindowsEx(UINT flags, DWORD reason)
{
    return ::ExitWindowsEx(flags, reason);
}

OsInfo& Win32UninstallerCalls::Os()
{
    return RealOsInfo();
}

ServiceApi& Win32UninstallerCalls::Services()
{
    return RealServiceApi();
}

void Win32UninstallerCalls::Sleep(DWORD ms)
{
    ::Sleep(ms);
}

UninstallerCalls& RealUninstallerCalls()
{
    // Built on the first call and kept until the program ends, so a dialog may hold a reference to
    // it.
    static Win32UninstallerCalls calls;
    return calls;
}

}  // namespace unmarvane
