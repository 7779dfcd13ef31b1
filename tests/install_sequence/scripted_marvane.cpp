// The installer with scripted system conditions, for end-to-end tests: spooler calls that fail
// with chosen errors (otherwise the real spooler does the work), another Windows version or
// processor, and a log of what the install did (progress positions, status texts, spooler calls).
// Command line: log=PATH driver-errors=E,E,... printer-errors=E,... os=win98|nt4-x86|win7-x86
//               usb=attached (a printer of the family on the USB bus, port number 7)
//               spooler=no-manager|no-service|no-status|stopped (the service check fails with
//               error 5 at that point, or the spooler is stopped and cannot be started)
#include "installer_dlg.h"
#include "install_spooler.h"
#include "os_detect.h"
#include "service_control.h"
#include "fake_usb_system.h"
#include "usb_port.h"
#include <memory>
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

FILE* g_log = nullptr;

void Log(const char* format, ...)
{
    if (!g_log) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(g_log, format, args);
    va_end(args);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

std::deque<DWORD> ParseErrors(const std::string& list)
{
    std::deque<DWORD> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        out.push_back((DWORD)std::strtoul(list.substr(start, end - start).c_str(), nullptr, 10));
        start = end + 1;
    }
    return out;
}

// The real spooler, except for the calls scripted to fail, which fail with their error as the
// thread's last error; every call is logged.
class ScriptedSpooler : public InstallSpooler {
public:
    std::deque<DWORD> driverErrors, printerErrors;

    BOOL AddPrinterDriver(DRIVER_INFO_3A* info) override
    {
        Log("driver %lu %s %s", info->cVersion, info->pName, info->pDriverPath);
        if (Fails(driverErrors)) return FALSE;
        return RealInstallSpooler().AddPrinterDriver(info);
    }
    HANDLE AddPrinter(PRINTER_INFO_2A* info) override
    {
        Log("printer %s %s", info->pPrinterName, info->pPortName);
        if (Fails(printerErrors)) return nullptr;
        return RealInstallSpooler().AddPrinter(info);
    }
    BOOL ClosePrinter(HANDLE printer) override { return RealInstallSpooler().ClosePrinter(printer); }
    BOOL SetDefaultPrinter(const char* name) override
    {
        Log("default %s", name);
        return RealInstallSpooler().SetDefaultPrinter(name);
    }
    void Sleep(DWORD ms) override { RealInstallSpooler().Sleep(ms); }

private:
    bool Fails(std::deque<DWORD>& script)
    {
        if (script.empty()) return false;
        DWORD e = script.front();
        script.pop_front();
        if (e == 0) return false;
        ::SetLastError(e);
        return true;
    }
};

// A Windows version and processor other than the one the tests run on.
class ScriptedOs : public OsInfo {
public:
    DWORD platform = VER_PLATFORM_WIN32_NT, major = 6, minor = 1;
    BYTE productType = VER_NT_WORKSTATION;
    WORD architecture = PROCESSOR_ARCHITECTURE_INTEL;

    BOOL GetVersionEx(OSVERSIONINFOEXA* v) override
    {
        v->dwPlatformId = platform;
        v->dwMajorVersion = major;
        v->dwMinorVersion = minor;
        if (v->dwOSVersionInfoSize >= sizeof(OSVERSIONINFOEXA)) v->wProductType = productType;
        return TRUE;
    }
    bool GetNativeSystemInfo(SYSTEM_INFO* si) override
    {
        si->wProcessorArchitecture = architecture;
        return true;
    }
    void GetSystemInfo(SYSTEM_INFO* si) override { si->wProcessorArchitecture = architecture; }
    int GetSystemMetrics(int) override { return 0; }
    bool GetProductInfo(DWORD, DWORD, DWORD, DWORD, DWORD* type) override
    {
        *type = 0;
        return false;
    }
};

// A spooler service that cannot be reached at one point, or that is stopped and does not start.
class ScriptedServices : public ServiceApi {
public:
    std::string failure;

    SC_HANDLE OpenSCManager(DWORD) override { return Handle("no-manager", 1); }
    SC_HANDLE OpenService(SC_HANDLE, const char*, DWORD) override { return Handle("no-service", 2); }
    BOOL StartService(SC_HANDLE) override
    {
        ::SetLastError(ERROR_SERVICE_DISABLED);
        return FALSE;
    }
    BOOL QueryServiceStatus(SC_HANDLE, SERVICE_STATUS* status) override
    {
        if (!Handle("no-status", 3)) return FALSE;
        status->dwCurrentState = SERVICE_STOPPED;
        return TRUE;
    }
    BOOL CloseServiceHandle(SC_HANDLE) override { return TRUE; }
    DWORD GetTickCount() override { return ::GetTickCount(); }
    void Sleep(DWORD) override {}
    void DebugOutput(const char*) override {}

private:
    SC_HANDLE Handle(const char* failingHere, INT_PTR value)
    {
        if (failure != failingHere) return reinterpret_cast<SC_HANDLE>(value);
        ::SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
};

// Records every progress position and status text the main dialog shows.
LRESULT CALLBACK RecordProgress(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR)
{
    if (msg == PBM_SETPOS) Log("pos %d", (int)wp);
    return ::DefSubclassProc(wnd, msg, wp, lp);
}

LRESULT CALLBACK RecordStatus(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR)
{
    if (msg == WM_SETTEXT && lp) Log("status %s", (const char*)lp);
    return ::DefSubclassProc(wnd, msg, wp, lp);
}

class RecordingInstallerDlg : public CInstallerDlg {
public:
    explicit RecordingInstallerDlg(InstallerCalls& calls) : CInstallerDlg(calls) {}

protected:
    BOOL OnInitDialog() override
    {
        BOOL r = CInstallerDlg::OnInitDialog();
        ::SetWindowSubclass(m_Progress.m_hWnd, RecordProgress, 1, 0);
        ::SetWindowSubclass(m_Status.m_hWnd, RecordStatus, 1, 0);
        Log("ready");
        return r;
    }
};

class ScriptedApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        int argc = __argc;
        char** argv = __argv;
        for (int i = 1; i < argc; ++i) {
            std::string arg = argv[i];
            size_t eq = arg.find('=');
            std::string key = arg.substr(0, eq), value = eq == std::string::npos ? "" : arg.substr(eq + 1);
            if (key == "log") g_log = std::fopen(value.c_str(), "w");
            else if (key == "driver-errors") m_spooler.driverErrors = ParseErrors(value);
            else if (key == "printer-errors") m_spooler.printerErrors = ParseErrors(value);
            else if (key == "os") ChooseOs(value);
            else if (key == "usb") AttachUsbPrinter();
            else if (key == "spooler") {
                m_services.failure = value;
                m_scriptedServices = true;
            }
        }
        InstallerCalls calls{m_scriptedServices ? static_cast<ServiceApi&>(m_services) : RealServiceApi(), m_spooler,
                             m_scriptedOs ? static_cast<OsInfo&>(m_os) : RealOsInfo()};
        RecordingInstallerDlg dlg(calls);
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
        Log("end");
        if (g_log) std::fclose(g_log);
        return FALSE;
    }

private:
    void AttachUsbPrinter()
    {
        const std::string path = std::string(CUsbPrinterPort::kInterfacePrefix) +
                                 "#5&1c2e3f4&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
        m_usb.reset(new FakeUsbSystem);
        m_usb->interfaces = {{path}};
        m_usb->onEvent = [](const std::string& event) { Log("usb %s", event.c_str()); };
        SetPortNumber(path, 7);
        g_UsbPort.SetSystem(*m_usb);
    }
    void ChooseOs(const std::string& name)
    {
        if (name == "win98") {
            m_os.platform = VER_PLATFORM_WIN32_WINDOWS;
            m_os.major = 4;
            m_os.minor = 10;
        } else if (name == "nt4-x86") {
            m_os.major = 4;
            m_os.minor = 0;
        }
        m_scriptedOs = true;
    }
    ScriptedSpooler m_spooler;
    ScriptedOs m_os;
    ScriptedServices m_services;
    bool m_scriptedServices = false;
    bool m_scriptedOs = false;
    std::unique_ptr<FakeUsbSystem> m_usb;
};

ScriptedApp theApp;

}  // namespace
