// Shutdown privilege and restart.
#include "restart.h"

namespace unmarvane {

void RestartWindows(UninstallerCalls& calls, const std::function<void(const char*)>& report)
{
    HANDLE token = nullptr;
    if (!calls.OpenProcessToken(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) report("OpenProcessToken failed");

    TOKEN_PRIVILEGES privileges;
    ZeroMemory(&privileges, sizeof privileges);
    calls.LookupPrivilegeValue(SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid);
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    calls.AdjustTokenPrivileges(token, &privileges);
    // A privilege the token does not hold leaves ERROR_NOT_ALL_ASSIGNED with a successful call.
    if (::GetLastError() != ERROR_SUCCESS) report("AdjustTokenPrivileges failed");
    if (token) ::CloseHandle(token);

    if (!calls.ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0)) report("ExitWindowsEx failed");
}

}  // namespace unmarvane
