// The restart that the completion dialog's "&Rebooting" box asks for: enable the shutdown
// privilege of the process's token and restart Windows at once, closing other programs without
// asking them.
#pragma once
#include "uninstaller_calls.h"
#include <functional>

namespace unmarvane {

// Runs the restart; each failure ("OpenProcessToken failed", "AdjustTokenPrivileges failed",
// "ExitWindowsEx failed") is handed to report and the next step still runs.
void RestartWindows(UninstallerCalls& calls, const std::function<void(const char*)>& report);

}  // namespace unmarvane
