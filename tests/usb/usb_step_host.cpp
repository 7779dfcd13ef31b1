// usb_step_host: runs the installer's USB step inside a small main dialog, with the fake printer
// attached from a given search on, and records what happened for the end-to-end tests.
//
//   usb_step_host.exe <attach> <record file>
//   attach: "attached" (from the first search), "never", or the 1-based search that finds it.
//
// The record has one line per event, in order: "search", "sleep <ms>", "write <bytes>" (from the
// fake), "dialog <caption>", "destroy <caption>", "pos <n>" (any progress bar), "box <owner> |
// <caption> | <text>" (message boxes), then "end <main dialog result>" and "port <port name>".
#include "classlib.h"
#include "fake_usb_system.h"
#include "usb_port.h"
#include "usb_search.h"
#include "usb_step_host_ids.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kPrinterPath =
    "\\\\?\\usb#vid_0525&pid_a700#5&1a2b3c4d&0&1#{28d78fad-5a12-11d1-ae5b-0000f803a8c2}";
const UINT WM_RUN_STEP = WM_APP + 1;

std::vector<std::string> g_record;
HHOOK g_hook = nullptr;

std::string TextOf(HWND wnd)
{
    char text[256] = {};
    ::GetWindowTextA(wnd, text, sizeof text);
    return text;
}

bool IsDialog(HWND wnd)
{
    char cls[32] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    return strcmp(cls, "#32770") == 0;
}

// Notes the dialogs' life, the progress positions and the message boxes of this thread.
LRESULT CALLBACK RecordMessages(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION) {
        const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lp);
        char cls[32] = {};
        ::GetClassNameA(m->hwnd, cls, sizeof cls);
        if (m->message == PBM_SETPOS && _stricmp(cls, PROGRESS_CLASSA) == 0) {
            g_record.push_back("pos " + std::to_string((int)m->wParam));
        } else if (m->message == WM_INITDIALOG && IsDialog(m->hwnd)) {
            if (HWND text = ::GetDlgItem(m->hwnd, 0xFFFF)) {
                HWND owner = ::GetWindow(m->hwnd, GW_OWNER);
                g_record.push_back("box " + (owner ? TextOf(owner) : std::string("(none)")) + " | " +
                                   TextOf(m->hwnd) + " | " + TextOf(text));
            } else {
                g_record.push_back("dialog " + TextOf(m->hwnd));
            }
        } else if (m->message == WM_DESTROY && IsDialog(m->hwnd) && !::GetDlgItem(m->hwnd, 0xFFFF)) {
            g_record.push_back("destroy " + TextOf(m->hwnd));
        }
    }
    return ::CallNextHookEx(g_hook, code, wp, lp);
}

// The stand-in for the installer's main dialog: runs the USB step once it is shown.
class CHostDlg : public CDialog {
public:
    CHostDlg() : CDialog(IDD_USB_STEP_HOST) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_RUN_STEP);
        return TRUE;
    }

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        switch (msg) {
        case WM_RUN_STEP:
            RunStep();
            return 0;
        default:
            break;
        }
        return CDialog::WindowProc(msg, wp, lp);
    }

private:
    void RunStep()
    {
        SetDlgItemText(IDC_USB_STEP_HOST_STATUS, "USB step running");
        CUsbWarningDlg warning;
        CUsbSearchDlg search;
        if (RunUsbStep(*this, warning, search) == UsbStepResult::GoOn) {
            SetDlgItemText(IDC_USB_STEP_HOST_STATUS, "Install goes on");
            EndDialog(IDOK);
        }
    }
};

class CUsbStepHostApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (__argc < 3) return FALSE;
        const std::string attach = __argv[1];
        FakeUsbSystem fake;
        fake.interfaces = {{kPrinterPath}};
        fake.attachAtSearch = attach == "attached" ? 1 : attach == "never" ? 0 : atoi(attach.c_str());
        fake.realSleepDivisor = 100;
        fake.onEvent = [](const std::string& event) { g_record.push_back(event); };
        SetPortNumber(kPrinterPath, 1);
        g_UsbPort.SetSystem(fake);

        g_hook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, RecordMessages, nullptr, ::GetCurrentThreadId());
        CHostDlg dlg;
        m_pMainWnd = &dlg;
        const INT_PTR result = dlg.DoModal();
        m_pMainWnd = nullptr;
        ::UnhookWindowsHookEx(g_hook);
        g_UsbPort.SetSystem(RealUsbSystem());

        g_record.push_back("end " + std::to_string((int)result));
        g_record.push_back(std::string("port ") + g_UsbPort.PortName());
        if (FILE* out = fopen(__argv[2], "wb")) {
            for (const auto& line : g_record) fprintf(out, "%s\n", line.c_str());
            fclose(out);
        }
        m_exitCode = (int)result;
        return FALSE;
    }
    int ExitInstance() override { return m_exitCode; }

private:
    int m_exitCode = 0;
};

CUsbStepHostApp theApp;

}  // namespace
