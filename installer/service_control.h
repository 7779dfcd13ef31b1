// The spooler check of the dialog programs: query a service and start it, waiting while it starts.
// The service control manager calls go through ServiceApi so that tests can play any sequence of
// states; RealServiceApi() is the Win32 implementation. A failing call leaves its error as the
// thread's last error, as the system call does; callers read ::GetLastError() right after it.
#pragma once
#include <windows.h>

class ServiceApi {
public:
    virtual ~ServiceApi() = default;
    virtual SC_HANDLE OpenSCManager(DWORD access) = 0;
    virtual SC_HANDLE OpenService(SC_HANDLE manager, const char* name, DWORD access) = 0;
    virtual BOOL StartService(SC_HANDLE service) = 0;
    virtual BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status) = 0;
    virtual BOOL CloseServiceHandle(SC_HANDLE handle) = 0;
    virtual DWORD GetTickCount() = 0;
    virtual void Sleep(DWORD ms) = 0;
    virtual void DebugOutput(const char* text) = 0;
};

ServiceApi& RealServiceApi();

// 0 when the manager, the service and its status can be opened and queried; -1 manager, -2
// service, -3 status query failed (the service's state itself is not returned). After a failure
// the failing call's error is the thread's last error: no other call follows it.
int GetServiceState(const char* serviceName, ServiceApi& api = RealServiceApi());

// 1 when the service was started and reached the running state, or was already running; else 0.
int StartServiceAndWait(const char* serviceName, ServiceApi& api = RealServiceApi());

// Wait time of one poll while a service starts: a tenth of the wait hint, within 1 to 10 seconds.
DWORD StartPollWait(DWORD waitHint);
