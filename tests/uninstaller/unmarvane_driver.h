// Drives Unmarvane.exe through its windows as a user does: the captions of its two dialogs, the
// main dialog once it is ready, "Select ALL", and the restart question answered No. Shared by the
// end-to-end tests and the run command's driver program (uninstall_demo.cpp).
#pragma once
#include "e2e.h"
#include "res/unmarvane_ids.h"

namespace unmarvane_e2e {

extern const wchar_t kMainCaption[];
extern const wchar_t kCompleteCaption[];
// The longest wait for the end of a removal: three printers take at least 3.5 s each.
const DWORD kRunTimeout = 60000;

// The main dialog of the process pid once its buttons are prepared (Uninstall disabled); NULL
// when it has not come within timeoutMs.
HWND WaitReady(DWORD pid, DWORD timeoutMs = 10000);
// Checks every listed printer with "Select ALL"; true when Uninstall is enabled then.
bool SelectAll(HWND main);
// Clears the completion dialog's "&Rebooting" box; true when it is cleared.
bool ClearRebooting(HWND done);

}  // namespace unmarvane_e2e
