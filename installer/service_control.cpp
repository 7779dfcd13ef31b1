// Spooler check and start.
#include "service_control.h"

namespace {
// Forwards service calls to Win32 and, on top of that interface, tests whether a service can be
// queried and starts it. Both operations open the manager first and then the service, because the
// second handle depends on the first. The start then polls the status until the service leaves the
// pending state or stops making progress.
class Win32ServiceApi : public ServiceApi {
public:
    SC_HANDLE OpenSCManager(DWORD access) override { return ::OpenSCManagerA(nullptr, nullptr, access); }
    SC_HANDLE OpenService(SC_HANDLE manager, const char* name, DWORD access) override
    {
        return ::OpenServiceA(manager, name, access);
    }
    BOOL StartService(SC_HANDLE service) override { return ::StartServiceA(service, 0, nullptr); }
    BOOL QueryServiceStatus(SC_HANDLE service, SERVICE_STATUS* status) override
    {
        return ::QueryServiceStatus(service, status);
    }
    BOOL CloseServiceHandle(SC_HANDLE handle) override { return ::CloseServiceHandle(handle); }
    DWORD GetTickCount() override { return ::GetTickCount(); }
    void Sleep(DWORD ms) override { ::Sleep(ms); }
    void DebugOutput(const char* text) override { ::OutputDebugStringA(text); }
};
}  // namespace

ServiceApi& RealServiceApi()
{
    // Built on the first call and then shared by every caller that relies on the default argument.
    static Win32ServiceApi api;
    return api;
}

int GetServiceState(const char* serviceName, ServiceApi& api)
{
    SC_HANDLE manager = api.OpenSCManager(SC_MANAGER_ALL_ACCESS);
    // Each failure returns at once, so the failed call's error is still there for the caller to
    // read.
    if (!manager) return -1;
    SC_HANDLE service = api.OpenService(manager, serviceName, SERVICE_ALL_ACCESS);
    if (!service) return -2;
    SERVICE_STATUS status{};
    if (!api.QueryServiceStatus(service, &status)) return -3;
    return 0;
}

DWORD StartPollWait(DWORD waitHint)
{
    // A hint of 30000 ms gives 3000; 5000 gives 500, raised to 1000; 200000 gives 20000, cut to
    // 10000.
    DWORD wait = waitHint / 10;
    if (wait < 1000) wait = 1000;
    else if (wait > 10000) wait = 10000;
    return wait;
}

int StartServiceAndWait(const char* serviceName, ServiceApi& api)
{
    SC_HANDLE manager = api.OpenSCManager(SC_MANAGER_ALL_ACCESS);
    if (!manager) return 0;
    SC_HANDLE service = api.OpenService(manager, serviceName, SERVICE_ALL_ACCESS);
    if (!service) return 0;
    if (!api.StartService(service)) return ::GetLastError() == ERROR_SERVICE_ALREADY_RUNNING ? 1 : 0;

    SERVICE_STATUS status{};
    if (!api.QueryServiceStatus(service, &status)) return 0;
    DWORD startTick = api.GetTickCount();
    // The checkpoint and tick taken here are the baseline against which the loop measures
    // progress.
    DWORD checkPoint = status.dwCheckPoint;
    while (status.dwCurrentState == SERVICE_START_PENDING) {
        api.Sleep(StartPollWait(status.dwWaitHint));
        if (!api.QueryServiceStatus(service, &status)) break;
        if (status.dwCheckPoint > checkPoint) {
            api.DebugOutput("Service starting in progress...");
            checkPoint = status.dwCheckPoint;
            // Progress restarts the clock, so a slow start may last far longer than one wait hint
            // as long as the checkpoint keeps rising.
            startTick = api.GetTickCount();
        } else if (api.GetTickCount() - startTick > status.dwWaitHint) {
            // Gives up once the checkpoint has stood still for longer than the hint; the unsigned
            // subtraction stays right when the tick count wraps. With a hint of 0, the first poll
            // without progress ends the wait.
            break;
        }
    }
    if (!api.CloseServiceHandle(service)) return 0;
    return status.dwCurrentState == SERVICE_RUNNING ? 1 : 0;
}
