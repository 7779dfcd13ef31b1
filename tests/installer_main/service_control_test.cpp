// The spooler check and the start-and-wait polling rule, played through a scripted service API.
#include "service_control.h"
#include <gtest/gtest.h>
#include <deque>
#include <string>
#include <vector>

namespace {

SC_HANDLE Fake(int n) { return reinterpret_cast<SC_HANDLE>(static_cast<intptr_t>(n)); }

// A service whose status queries return the scripted states; time advances only by Sleep.
// Failing calls set the thread's last error.
class ScriptedService : public ServiceApi {
public:
    bool managerOk = true, serviceOk = true, startOk = true, closeOk = true;
    DWORD startError = 0;
    std::deque<SERVICE_STATUS> statuses;  // one per query; an empty queue fails the query
    DWORD now = 5000;
    std::vector<DWORD> sleeps;
    std::vector<std::string> debug;
    int queries = 0;

    SC_HANDLE OpenSCManager(DWORD) override { return managerOk ? Fake(1) : Fail(nullptr, 5); }
    SC_HANDLE OpenService(SC_HANDLE, const char*, DWORD) override { return serviceOk ? Fake(2) : Fail(nullptr, 1060); }
    BOOL StartService(SC_HANDLE) override { return startOk ? TRUE : Fail(FALSE, startError); }
    BOOL QueryServiceStatus(SC_HANDLE, SERVICE_STATUS* s) override
    {
        ++queries;
        if (statuses.empty()) return Fail(FALSE, 6);
        *s = statuses.front();
        statuses.pop_front();
        return TRUE;
    }
    BOOL CloseServiceHandle(SC_HANDLE) override { return closeOk; }
    DWORD GetTickCount() override { return now; }
    void Sleep(DWORD ms) override { sleeps.push_back(ms); now += ms; }
    void DebugOutput(const char* text) override { debug.push_back(text); }

    void Push(DWORD state, DWORD checkPoint, DWORD waitHint)
    {
        SERVICE_STATUS s{};
        s.dwCurrentState = state;
        s.dwCheckPoint = checkPoint;
        s.dwWaitHint = waitHint;
        statuses.push_back(s);
    }

private:
    // A failing call leaves its error as the thread's last error, as the system call does.
    template <typename T> T Fail(T value, DWORD error)
    {
        ::SetLastError(error);
        return value;
    }
};

TEST(GetServiceState, TellsWhichStepFailed)
{
    ScriptedService api;
    api.Push(SERVICE_STOPPED, 0, 0);
    EXPECT_EQ(0, GetServiceState("spooler", api));

    ScriptedService noManager;
    noManager.managerOk = false;
    EXPECT_EQ(-1, GetServiceState("spooler", noManager));

    ScriptedService noService;
    noService.serviceOk = false;
    EXPECT_EQ(-2, GetServiceState("spooler", noService));

    ScriptedService noStatus;  // empty script: the query fails
    EXPECT_EQ(-3, GetServiceState("spooler", noStatus));
}

TEST(StartServiceAndWait, AlreadyRunningCountsAsStartedWithoutWaiting)
{
    ScriptedService api;
    api.startOk = false;
    api.startError = ERROR_SERVICE_ALREADY_RUNNING;
    EXPECT_EQ(1, StartServiceAndWait("spooler", api));
    EXPECT_TRUE(api.sleeps.empty());
    EXPECT_EQ(0, api.queries);
}

TEST(StartServiceAndWait, OtherStartErrorsFail)
{
    ScriptedService api;
    api.startOk = false;
    api.startError = ERROR_SERVICE_DISABLED;
    EXPECT_EQ(0, StartServiceAndWait("spooler", api));
}

TEST(StartServiceAndWait, PendingThenRunningPollsWithinOneToTenSeconds)
{
    ScriptedService api;
    api.Push(SERVICE_START_PENDING, 1, 2000);    // first query: hint 2 s -> poll 1 s (raised)
    api.Push(SERVICE_START_PENDING, 2, 200000);  // check point advanced; hint 200 s -> poll 10 s
    api.Push(SERVICE_START_PENDING, 3, 50000);   // hint 50 s -> poll 5 s
    api.Push(SERVICE_RUNNING, 3, 0);
    EXPECT_EQ(1, StartServiceAndWait("spooler", api));
    EXPECT_EQ((std::vector<DWORD>{1000, 10000, 5000}), api.sleeps);
    EXPECT_EQ(2u, api.debug.size());
    EXPECT_EQ("Service starting in progress...", api.debug[0]);
}

TEST(StartServiceAndWait, GivesUpWhenTheCheckPointStallsLongerThanTheHint)
{
    ScriptedService api;
    api.Push(SERVICE_START_PENDING, 4, 3000);
    for (int i = 0; i < 10; ++i) api.Push(SERVICE_START_PENDING, 4, 3000);  // never advances
    EXPECT_EQ(0, StartServiceAndWait("spooler", api));
    // 1 s polls; the third poll passes the 3 s hint measured from the start.
    EXPECT_EQ((std::vector<DWORD>{1000, 1000, 1000, 1000}), api.sleeps);
    EXPECT_TRUE(api.debug.empty());
}

TEST(StartServiceAndWait, QueryFailureDuringTheWaitEndsItWithTheLastState)
{
    ScriptedService api;
    api.Push(SERVICE_START_PENDING, 0, 1000);  // then the script is empty: the next query fails
    EXPECT_EQ(0, StartServiceAndWait("spooler", api));
    EXPECT_EQ(1u, api.sleeps.size());

    ScriptedService failsFirst;  // the query right after the start fails
    EXPECT_EQ(0, StartServiceAndWait("spooler", failsFirst));
}

TEST(StartServiceAndWait, FailedCloseIsAFailure)
{
    ScriptedService api;
    api.Push(SERVICE_RUNNING, 0, 0);
    api.closeOk = false;
    EXPECT_EQ(0, StartServiceAndWait("spooler", api));
}

TEST(StartPollWait, TenthOfTheHintWithinBounds)
{
    const struct { DWORD hint, wait; } cases[] = {
        {0, 1000}, {9999, 1000}, {10000, 1000}, {10010, 1001}, {50000, 5000}, {100000, 10000}, {0xFFFFFFFF, 10000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.wait, StartPollWait(c.hint)) << c.hint;
}

}  // namespace
