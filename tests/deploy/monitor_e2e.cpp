// The USB port monitor: its look-up in the spooler, its files and registration by processor kind,
// the file-system redirection switch, and the FRAMEDYN.dll repair.
#include "debug_output.h"
#include "deploy.h"
#include "deploy_support.h"
#include "globals.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Spooler registration and redirection switch of a system Wine cannot be: records the calls and
// whether the monitor's files were already in the system folder when redirection was switched off.
class RecordingCalls : public Win32SystemCalls {
public:
    BOOL addResult = TRUE;
    int addCalls = 0;
    std::string name, dll;
    bool environmentGiven = false;
    int redirectionCalls = 0;
    bool filesBeforeRedirection = false;
    BOOL redirectionResult = TRUE;

    BOOL AddMonitor(MONITOR_INFO_2A* info) override
    {
        ++addCalls;
        name = info->pName ? info->pName : "";
        dll = info->pDLLName ? info->pDLLName : "";
        environmentGiven = info->pEnvironment != nullptr;
        return addResult;
    }
    BOOL DisableFsRedirection(PVOID* previousState) override
    {
        ++redirectionCalls;
        filesBeforeRedirection = Exists(SystemFolder() + "\\VLUSBMON.dll");
        *previousState = nullptr;
        return redirectionResult;
    }
};

}  // namespace

struct MonitorCase {
    int cpuKind;
    const char* sourceFolder;   // package folder the two files come from; nullptr: no copies
    bool redirectionOff;
};

void PrintTo(const MonitorCase& c, std::ostream* os)
{
    *os << "cpu kind " << c.cpuKind;
}

class AddUsbPortMonitorByCpu : public ::testing::TestWithParam<MonitorCase> {};

TEST(IsPortMonitorInstalled, NoMonitorOfThatName)
{
    DebugOutputLog log;
    EXPECT_EQ(0, IsPortMonitorInstalled());
    EXPECT_EQ(std::vector<std::string>{"EnumMonitors() Success !!!"}, log.Lines());
}

TEST(IsPortMonitorInstalled, ExactNameCounts)
{
    ASSERT_TRUE(RegisterMonitorKey("VLPOS Port Monitor"));
    EXPECT_EQ(1, IsPortMonitorInstalled());
}

TEST(IsPortMonitorInstalled, NameDifferingInLetterCaseOrLengthDoesNotCount)
{
    ASSERT_TRUE(RegisterMonitorKey("vlpos port monitor"));
    ASSERT_TRUE(RegisterMonitorKey("VLPOS Port Monitor 2"));
    EXPECT_EQ(0, IsPortMonitorInstalled());
}

TEST_P(AddUsbPortMonitorByCpu, CopiesTheFilesOfTheProcessorKindAndRegistersTheMonitor)
{
    const MonitorCase& c = GetParam();
    g_nCpuKind = c.cpuKind;
    RecordingCalls calls;
    DebugOutputLog log;
    AddUsbPortMonitor(calls);

    for (const char* file : {"VLUSBMON.dll", "VLUSBMONUI.dll"}) {
        SCOPED_TRACE(file);
        std::string expected = c.sourceFolder ? std::string(c.sourceFolder) + "\\" + file : "<missing>";
        EXPECT_EQ(expected, ReadText(SystemFolder() + "\\" + file));
    }
    EXPECT_EQ(c.redirectionOff ? 1 : 0, calls.redirectionCalls);
    EXPECT_FALSE(calls.filesBeforeRedirection);
    EXPECT_EQ(1, calls.addCalls);
    EXPECT_EQ("VLPOS Port Monitor", calls.name);
    EXPECT_EQ("VLUSBMON.dll", calls.dll);
    EXPECT_FALSE(calls.environmentGiven);
    EXPECT_EQ(std::vector<std::string>{"AddPortMonitor() Success !!!"}, log.Lines());
    EXPECT_EQ(kPackageFolder, CurrentDirectory());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AddUsbPortMonitorByCpu,
                         ::testing::Values(MonitorCase{0, "Win8", false}, MonitorCase{1, "Win64\\x64", true},
                                           MonitorCase{2, "Win64\\Itanium", true}, MonitorCase{3, nullptr, false}),
                         [](const ::testing::TestParamInfo<MonitorCase>& info) {
                             return "Cpu" + std::to_string(info.param.cpuKind);
                         });

TEST(AddUsbPortMonitor, ARefusedMonitorGoesOnlyToTheDebuggerOutput)
{
    // The package's placeholder files are no monitor: the spooler refuses them.
    g_nCpuKind = 1;
    DebugOutputLog log;
    AddUsbPortMonitor();
    EXPECT_EQ(std::vector<std::string>{"AddPortMonitor() Fail !!!"}, log.Lines());
    EXPECT_EQ(0, IsPortMonitorInstalled());
    EXPECT_EQ("Win64\\x64\\VLUSBMONUI.dll", ReadText(SystemFolder() + "\\VLUSBMONUI.dll"));
}

TEST(DisableFsRedirection, PassesTheSystemsResultThrough)
{
    // A 64-bit process has no redirection to switch off: the system's call fails, and so does this.
    PVOID previous = nullptr;
    EXPECT_FALSE(DisableFsRedirection(&previous));
}

TEST(RepairFramedyn, CopiesTheWbemCopyOverTheSystemFoldersOwn)
{
    const std::string system = SystemFolder();
    CreateDirectoryA((system + "\\WBEM").c_str(), nullptr);
    ASSERT_TRUE(WriteText(system + "\\WBEM\\FRAMEDYN.dll", "wbem framedyn"));
    ASSERT_TRUE(WriteText(system + "\\FRAMEDYN.dll", "broken framedyn"));
    RepairFramedyn();
    EXPECT_EQ("wbem framedyn", ReadText(system + "\\FRAMEDYN.dll"));
}
