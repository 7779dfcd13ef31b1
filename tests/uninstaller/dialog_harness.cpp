// The in-process run of the uninstaller's main dialog.
#include "dialog_harness.h"
#include "e2e.h"
#include "res/unmarvane_ids.h"
#include "uninstaller_dlg.h"
#include <atomic>
#include <ostream>
#include <thread>

namespace unmarvane_test {

const wchar_t kMainCaption[] = L"ORVEN Velor Printer Driver Uninstallation Program";
const wchar_t kCompleteCaption[] = L"Uninstallation Complete !!!";

std::ostream& operator<<(std::ostream& os, const StepRecord& r)
{
    return os << "{\"" << r.status << "\", " << r.position << ", " << r.at << "}";
}

DWORD Self()
{
    return GetCurrentProcessId();
}

HWND MainDialog(DWORD timeoutMs)
{
    return e2e::WaitDialog(kMainCaption, Self(), timeoutMs);
}

std::wstring AnswerBox(std::wstring* caption, DWORD timeoutMs)
{
    HWND box = e2e::WaitMessageBox(Self(), timeoutMs);
    if (!box) return L"<no message box>";
    if (caption) *caption = e2e::WindowText(box);
    return e2e::AnswerMessageBox(Self(), IDOK, 1000);
}

void CheckItem(HWND dlg, int i)
{
    e2e::ClickListItem(e2e::Item(dlg, IDC_PRINTER_LIST), i);
}

int ItemCheck(HWND dlg, int i)
{
    return (int)(e2e::ListItemData(e2e::Item(dlg, IDC_PRINTER_LIST), i) & 3);
}

DialogHarness::DialogHarness()
{
    static bool initialised = false;
    if (!initialised) AfxWinInit(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
    initialised = true;
}

void DialogHarness::Run(const std::function<void()>& script)
{
    unmarvane::CUninstallerDlg dlg(calls);
    auto record = [&](const std::string& at) {
        char text[256] = {};
        ::GetWindowTextA(dlg.m_Status.m_hWnd, text, sizeof text);
        steps.push_back({text, (int)::SendMessageA(dlg.m_Progress.m_hWnd, PBM_GETPOS, 0, 0), at});
    };
    calls.onSleep = [&](DWORD ms) { record("pause " + std::to_string(ms)); };
    calls.onEvent = [&](const std::string& event) {
        if (event.rfind("DeletePrinter", 0) == 0) record(event);
    };

    std::atomic<bool> done{false};
    std::thread driver([&] {
        script();
        // Close whatever is still open until the dialog has ended.
        const DWORD start = GetTickCount();
        while (!done && GetTickCount() - start < 60000) {
            for (HWND box : e2e::MessageBoxes(Self())) {
                closedBoxes.push_back(e2e::MessageBoxText(box));
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
            }
            for (const wchar_t* caption : {kCompleteCaption, kMainCaption, L"Marvane Information"}) {
                HWND wnd = e2e::WaitDialog(caption, Self(), 0);
                if (wnd && e2e::MessageBoxes(Self()).empty())
                    PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
            Sleep(100);
        }
    });
    result = dlg.DoModal();
    done = true;
    driver.join();
    calls.onSleep = nullptr;
    calls.onEvent = nullptr;
}

}  // namespace unmarvane_test
