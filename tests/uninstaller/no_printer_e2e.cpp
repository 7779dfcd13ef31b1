// The uninstaller against Wine's own spooler in a fresh prefix, which has no printer at all: the
// listing of the printers succeeds with no entry (a failed listing is something else), and so the
// removal of the port monitor goes on and takes the monitor, its files and its key.
#include "e2e.h"
#include "family_fixture.h"
#include "fake_calls.h"
#include "os_detect.h"
#include "port_monitor_removal.h"
#include "uninstaller_globals.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace unmarvane;
using unmarvane_test::FakeCalls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

// The spooler lists nothing, and says so with success; once a printer is added, it is listed.
TEST(NoPrinterAtAll, TheListingSucceedsWithNoEntry)
{
    Win32UninstallerCalls calls;
    std::vector<PrinterEntry> printers = {{"left over", "x", "USBPOS0", "WinPrint"}};
    EXPECT_TRUE(calls.EnumPrinters(PRINTER_ENUM_LOCAL, 0, printers));
    EXPECT_THAT(printers, IsEmpty());

    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM640", L"USBPOS0"));
    ASSERT_TRUE(calls.EnumPrinters(PRINTER_ENUM_LOCAL, 0, printers));
    ASSERT_EQ(1u, printers.size());
    EXPECT_EQ("ORVEN KRM640", printers[0].name);
    EXPECT_EQ("USBPOS0", printers[0].port);
}

TEST(NoPrinterAtAll, TheMonitorIsRemoved)
{
    ASSERT_TRUE(family::PlaceMonitor());
    FakeCalls calls;  // the real spooler's listing and file deletions; the monitor counts as registered
    calls.monitorInstalled = 1;
    g_nCpuKind = kCpuX86;
    std::vector<std::string> told;
    RemoveUsbPortMonitor(calls, [&](const char* text) { told.push_back(text); });
    EXPECT_THAT(told, IsEmpty());
    const std::string system = SystemFolder();
    EXPECT_THAT(calls.events, ElementsAre("DeleteMonitor VLPOS Port Monitor", "DeleteFile " + system + "\\VLUSBMON.dll",
                                          "DeleteFile " + system + "\\VLUSBMONUI.dll"));
    EXPECT_EQ(0, family::MonitorFilesLeft());
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kMonitorKey));
}

}  // namespace
