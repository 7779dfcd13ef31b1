// The Win32 implementation of SystemCalls.
#include "system_calls.h"
#include "deploy.h"

// Passes each call straight to Windows or to the deployment helper, adding only fixed arguments
// such as the local machine and level 2.
BOOL Win32SystemCalls::AddMonitor(MONITOR_INFO_2A* info)
{
    return ::AddMonitorA(nullptr, 2, reinterpret_cast<BYTE*>(info));
}

BOOL Win32SystemCalls::DisableFsRedirection(PVOID* previousState)
{
    // The leading :: selects the free function; without it this method would call itself
    // endlessly.
    return ::DisableFsRedirection(previousState);
}

LONG Win32SystemCalls::RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
{
    return ::RegSetValueExA(key, name, 0, type, data, size);
}

SystemCalls& RealSystemCalls()
{
    static Win32SystemCalls calls;
    return calls;
}
