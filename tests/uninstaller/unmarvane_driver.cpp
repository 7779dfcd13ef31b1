// Drives Unmarvane.exe through its windows.
#include "unmarvane_driver.h"

namespace unmarvane_e2e {

const wchar_t kMainCaption[] = L"ORVEN Velor Printer Driver Uninstallation Program";
const wchar_t kCompleteCaption[] = L"Uninstallation Complete !!!";

// timeoutMs limits only the wait for the dialog. The wait for Uninstall to turn disabled runs on
// WaitFor's own limit, and if the button stays enabled the result is NULL although the dialog is
// there.
HWND WaitReady(DWORD pid, DWORD timeoutMs)
{
    HWND main = e2e::WaitDialog(kMainCaption, pid, timeoutMs);
    return main && e2e::WaitFor([&] { return !e2e::IsEnabled(main, IDC_UNINSTALL); }) ? main : nullptr;
}

bool SelectAll(HWND main)
{
    e2e::Click(main, IDC_SELECT_ALL);
    return e2e::WaitFor([&] { return e2e::IsEnabled(main, IDC_UNINSTALL); });
}

bool ClearRebooting(HWND done)
{
    e2e::Click(done, IDC_REBOOTING);
    return e2e::WaitFor([&] { return e2e::CheckState(done, IDC_REBOOTING) == BST_UNCHECKED; });
}

}  // namespace unmarvane_e2e
