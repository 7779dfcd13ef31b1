// SystemCalls: the few platform calls of driver deployment whose outcomes a test system cannot
// produce by itself: a port monitor that the spooler accepts, the file-system redirection of a
// 32-bit process on 64-bit Windows, and a registry write that fails. Win32SystemCalls is the real
// implementation; RealSystemCalls() is the one the installer uses. A failing call leaves its error
// as the thread's last error, as the system call does (RegSetValueEx returns its result code).
#pragma once
#include <windows.h>
#include <winspool.h>

class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    // AddMonitor on the local machine, level 2.
    virtual BOOL AddMonitor(MONITOR_INFO_2A* info) = 0;
    // DisableFsRedirection (deploy.h): the system's Wow64DisableWow64FsRedirection, when it has one.
    virtual BOOL DisableFsRedirection(PVOID* previousState) = 0;
    // RegSetValueEx; returns the registry result code.
    virtual LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) = 0;
};

class Win32SystemCalls : public SystemCalls {
public:
    BOOL AddMonitor(MONITOR_INFO_2A* info) override;
    BOOL DisableFsRedirection(PVOID* previousState) override;
    LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) override;
};

SystemCalls& RealSystemCalls();
