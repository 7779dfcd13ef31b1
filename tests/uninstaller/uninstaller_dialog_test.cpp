// The main dialog and its removal sequence in the test process, against the test's own Wine
// spooler, with the conditions Wine cannot produce (spooler refusals, another processor, a
// registered port monitor, the restart) played by the recording stand-in: the step table with its
// texts, positions and pauses, the removal order, the default-printer move, the failures F1 to F4,
// the port moves and the monitor removal, and the restart.
#include "dialog_harness.h"
#include "e2e.h"
#include "family_fixture.h"
#include "res/unmarvane_ids.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace unmarvane_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

HWND List(HWND dlg) { return e2e::Item(dlg, IDC_PRINTER_LIST); }

// Waits for the completion dialog after a removal run.
HWND CompletionDialog(DWORD timeoutMs = 20000)
{
    // Returns null when the dialog does not come in time. The failure tests pass a short wait and
    // expect that null, while a successful run gets up to 20 seconds for its steps and pauses.
    return e2e::WaitDialog(kCompleteCaption, Self(), timeoutMs);
}

// Leaves the completion dialog with OK after unchecking "&Rebooting": the program ends silently.
void FinishWithoutRestart()
{
    HWND done = CompletionDialog();
    ASSERT_NE(nullptr, done);
    // The box comes up checked, so a single click clears it; were it already clear, the click
    // below would turn the restart on.
    EXPECT_EQ(1, e2e::CheckState(done, IDC_REBOOTING));
    e2e::Click(done, IDC_REBOOTING);
    // OK goes by the state of the box, so it is pressed only once the change is visible.
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(done, IDC_REBOOTING) == 0; }));
    e2e::Click(done, IDOK);
}

// Leaves the completion dialog with Escape and answers "Uninstallation Complete !!!".
void FinishWithEscape()
{
    HWND done = CompletionDialog();
    ASSERT_NE(nullptr, done);
    // Posted and not sent: the message box that follows would otherwise hold up this thread inside
    // the call, and it could never answer it.
    PostMessageW(done, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(L"Uninstallation Complete !!!", AnswerBox());
}

// Checks every listed printer and starts the removal.
void SelectAllAndUninstall(HWND dlg)
{
    e2e::Click(dlg, IDC_SELECT_ALL);
    // The button is disabled until something is checked, and a click on a disabled button is lost.
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, IDC_UNINSTALL); }));
    e2e::Click(dlg, IDC_UNINSTALL);
}

// A step record is the status text, the progress position and what came next. Steps that start a
// deletion carry that call in place of the pause.
StepRecord Pause(const char* status, int position) { return {status, position, "pause 500"}; }

// Removes the one listed printer with the whole install in place, so that the run goes through the
// full step table and the cleanup after it.
TEST(RemovalSequence, StepTableOfTheLastListedPrinter)
{
    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM640"));
    // Stays through the removal: it is not listed, it must survive, and it keeps the spooler from
    // being empty afterwards.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Other Printer", L"Other Driver"));
    ASSERT_TRUE(family::PlaceAll());
    DialogHarness h;
    h.Run([&] {
        HWND dlg = MainDialog();
        ASSERT_NE(nullptr, dlg);
        ASSERT_EQ(1, e2e::ListCount(List(dlg)));
        // Nothing is checked yet, so the button is disabled; checking the item enables it.
        EXPECT_FALSE(e2e::IsEnabled(dlg, IDC_UNINSTALL));
        CheckItem(dlg, 0);
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, IDC_UNINSTALL); }));
        e2e::Click(dlg, IDC_UNINSTALL);
        FinishWithoutRestart();
    });
    // The main dialog ends with IDCANCEL here although the completion dialog was left with OK; the
    // tests that end it with Exit expect the same value.
    EXPECT_EQ(IDCANCEL, h.result);
    const std::string name = "ORVEN KRM640";
    // The order is fixed: the printer's key goes before the printer, and the printer before its
    // driver. The step at 90 belongs to the removal of the last family printer; the next test
    // checks that it is absent while one remains.
    EXPECT_THAT(h.steps, ElementsAre(Pause("Enum Printer Drivers Ended", 20), Pause("Open Exist Printer Started", 30),
                                     Pause("Open Exist Printer Ended", 40),
                                     StepRecord{"Delete Printer Key Started", 50, "DeletePrinterKey " + name + " / " + name},
                                     Pause("Delete Printer Key Ended", 60),
                                     StepRecord{"Delete Printer Started", 65, "DeletePrinter " + name},
                                     Pause("Delete Printer Ended", 70),
                                     StepRecord{"Delete Printer Driver Started", 80, "DeletePrinterDriver " + name},
                                     Pause("Delete Printer Driver Ended", 85),
                                     Pause("Delete Printer Processor Started", 90), Pause("Delete Completed!!!", 100)));
    // x64: the first printer not named "ORVEN KRM520" becomes the default printer before the removal.
    ASSERT_FALSE(h.calls.events.empty());
    EXPECT_EQ("SetDefaultPrinter ORVEN KRM640", h.calls.events.front());
    EXPECT_THAT(h.closedBoxes, IsEmpty());
    // With the box cleared, neither the restart nor the request for its privilege may be tried.
    EXPECT_THAT(h.calls.EventsStartingWith("ExitWindowsEx"), IsEmpty());
    EXPECT_THAT(h.calls.EventsStartingWith("OpenProcessToken"), IsEmpty());

    EXPECT_THAT(family::PrinterNames(), ElementsAre(L"Other Printer"));
    EXPECT_THAT(family::DriverNames(), Not(Contains(L"ORVEN KRM640")));
    // No family printer is left, so the shared files, the uninstall key and the port monitor's
    // remains go too.
    EXPECT_EQ(0, family::DriverFilesIn(family::DriverDirectory()));
    EXPECT_EQ(0, family::DriverFilesIn(family::DriverDirectory() + L"\\3"));
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kUninstallKey));
    EXPECT_EQ(0, family::MonitorFilesLeft());
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kMonitorKey));
}

// Two of three printers are removed. The one that stays still needs the shared driver files, the
// uninstall key and the port monitor, so none of these may be touched.
TEST(RemovalSequence, CheckedPrintersGoBottomFirstAndTheRestKeepsFilesAndMonitor)
{
    for (const wchar_t* name : {L"ORVEN KRM520", L"ORVEN KRM640", L"ORVEN VTS80-II"})
        ASSERT_TRUE(family::AddPrinter(name));
    ASSERT_TRUE(family::PlaceAll());
    DialogHarness h;
    // The monitor counts as registered, so the missing DeleteMonitor event below is due to the
    // remaining printer and not to there being no monitor.
    h.calls.monitorInstalled = 1;
    std::vector<std::wstring> listAfter;
    h.Run([&] {
        HWND dlg = MainDialog();
        ASSERT_NE(nullptr, dlg);
        ASSERT_EQ(3, e2e::ListCount(List(dlg)));
        CheckItem(dlg, 0);
        CheckItem(dlg, 2);
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, IDC_UNINSTALL); }));
        e2e::Click(dlg, IDC_UNINSTALL);
        // The list is read while the completion dialog is open: by then the count after the loop
        // is done, and the main dialog still exists.
        ASSERT_NE(nullptr, CompletionDialog());
        listAfter = e2e::ListTexts(List(dlg));
        FinishWithEscape();
    });
    // Items 0 and 2 were checked, and 2 goes first; the unchecked item 1 is never opened.
    EXPECT_THAT(h.calls.EventsStartingWith("OpenPrinter"),
                ElementsAre("OpenPrinter ORVEN VTS80-II", "OpenPrinter ORVEN KRM520"));
    // Position 90 is the print processor step, which must not come while a family printer remains.
    for (const StepRecord& s : h.steps) EXPECT_NE(90, s.position) << s;
    EXPECT_THAT(h.calls.EventsStartingWith("DeleteFile"), IsEmpty());
    EXPECT_THAT(h.calls.EventsStartingWith("DeleteMonitor"), IsEmpty());
    EXPECT_THAT(h.calls.EventsStartingWith("Run"), IsEmpty());
    // The count after the loop appends the printer that is left; items are never removed.
    EXPECT_THAT(listAfter, ElementsAre(L"ORVEN KRM520", L"ORVEN KRM640", L"ORVEN VTS80-II", L"ORVEN KRM640"));
    EXPECT_THAT(family::PrinterNames(), ElementsAre(L"ORVEN KRM640"));
    EXPECT_EQ(5, family::DriverFilesIn(family::DriverDirectory()));
    EXPECT_TRUE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kUninstallKey));
    EXPECT_TRUE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kMonitorKey));
    EXPECT_EQ(2, family::MonitorFilesLeft());
}

// On x86 the default moves only when it is a family printer, and then to one outside the family.
// On Itanium it moves whatever it was, passing over "ORVEN KRM520": with KRM520 and Velor #3
// installed, Velor #3 is set although Zebra Fax was the default.
TEST(RemovalSequence, DefaultPrinterMoveByProcessor)
{
    const struct {
        const char* what;
        WORD architecture;
        std::vector<const wchar_t*> family;
        const wchar_t* defaultPrinter;
        std::vector<std::string> moves;
    } cases[] = {
        {"x86, family default", PROCESSOR_ARCHITECTURE_INTEL, {L"ORVEN Velor #3"}, L"ORVEN Velor #3",
         {"SetDefaultPrinter Zebra Fax"}},
        {"x86, other default", PROCESSOR_ARCHITECTURE_INTEL, {L"ORVEN Velor #3"}, L"Zebra Fax", {}},
        {"Itanium, whatever the default", PROCESSOR_ARCHITECTURE_IA64, {L"ORVEN KRM520", L"ORVEN Velor #3"},
         L"Zebra Fax", {"SetDefaultPrinter ORVEN Velor #3"}},
    };
    // Added once for all cases; each run must leave it as the sole printer, which is also the
    // state the next case starts from.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Zebra Fax", L"Fax Driver"));
    for (const auto& c : cases) {
        for (const wchar_t* name : c.family) ASSERT_TRUE(family::AddPrinter(name));
        ASSERT_TRUE(family::SetDefault(c.defaultPrinter));
        DialogHarness h;
        // Has to be set before Run, since the processor decides which rule for the default
        // applies.
        h.calls.os.architecture = c.architecture;
        h.Run([&] {
            HWND dlg = MainDialog();
            ASSERT_NE(nullptr, dlg);
            SelectAllAndUninstall(dlg);
            FinishWithEscape();
        });
        EXPECT_EQ(c.moves, h.calls.EventsStartingWith("SetDefaultPrinter")) << c.what;
        // The move must not change what is removed: every family printer is still opened once,
        // even the one that Itanium has just made the default.
        EXPECT_EQ(c.family.size(), h.calls.EventsStartingWith("OpenPrinter").size()) << c.what;
        EXPECT_THAT(family::PrinterNames(), ElementsAre(L"Zebra Fax")) << c.what;
    }
}

// The enumeration of the default-printer move returns no printer: "EnumPrinters() failed", no
// default printer is set, and the removal goes on.
TEST(RemovalSequence, DefaultPrinterMoveWithoutPrintersOnlyComplains)
{
    const struct {
        const char* what;
        WORD architecture;
        const wchar_t* defaultPrinter;
    } cases[] = {
        {"x86, family default", PROCESSOR_ARCHITECTURE_INTEL, L"ORVEN Velor #3"},
        {"x64, whatever the default", PROCESSOR_ARCHITECTURE_AMD64, L"Zebra Fax"},
    };
    // Stays in the spooler through both cases, so the later count finds a printer and the
    // complaint seen here can come only from the move.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Zebra Fax", L"Fax Driver"));
    for (const auto& c : cases) {
        ASSERT_TRUE(family::AddPrinter(L"ORVEN Velor #3"));
        ASSERT_TRUE(family::SetDefault(c.defaultPrinter));
        DialogHarness h;
        h.calls.os.architecture = c.architecture;
        h.calls.failingEnumerations = {2};  // the list at start is the first, the move the second
        std::wstring caption;
        std::vector<std::string> eventsAtBox;
        h.Run([&] {
            HWND dlg = MainDialog();
            ASSERT_NE(nullptr, dlg);
            SelectAllAndUninstall(dlg);
            // Waits for the box without answering it, so that the events can be copied at that
            // moment.
            ASSERT_NE(nullptr, e2e::WaitMessageBox(Self(), 20000)) << c.what;
            eventsAtBox = h.calls.events;  // the dialog's thread waits in the message box
            EXPECT_EQ(L"EnumPrinters() failed", AnswerBox(&caption)) << c.what;
            FinishWithEscape();
        });
        EXPECT_EQ(L"EnumPrinters() Error", caption) << c.what;
        // The listing at the start leaves no event, so this entry is the failed query itself, and
        // nothing was removed before the complaint.
        EXPECT_THAT(eventsAtBox, ElementsAre("EnumPrinters 2 0")) << c.what;  // PRINTER_ENUM_LOCAL, size query
        EXPECT_THAT(h.calls.EventsStartingWith("SetDefaultPrinter"), IsEmpty()) << c.what;
        EXPECT_THAT(h.calls.EventsStartingWith("OpenPrinter"), ElementsAre("OpenPrinter ORVEN Velor #3")) << c.what;
        ASSERT_FALSE(h.steps.empty()) << c.what;
        // The run reaches position 100 as if the move had worked.
        EXPECT_EQ(Pause("Delete Completed!!!", 100), h.steps.back()) << c.what;
        EXPECT_THAT(h.closedBoxes, IsEmpty()) << c.what;
        EXPECT_EQ(IDCANCEL, h.result) << c.what;
        EXPECT_THAT(family::PrinterNames(), ElementsAre(L"Zebra Fax")) << c.what;
    }
}

// The printers go bottom first: VTS80-II is removed, KRM640 is refused, and KRM520 is never
// reached.
TEST(RemovalSequence, FailureInTheSecondOfThreeRunsLeavesTheDialogOpen)
{
    for (const wchar_t* name : {L"ORVEN KRM520", L"ORVEN KRM640", L"ORVEN VTS80-II"})
        ASSERT_TRUE(family::AddPrinter(name));
    DialogHarness h;
    h.calls.deletePrinterError["ORVEN KRM640"] = ERROR_ACCESS_DENIED;
    h.Run([&] {
        HWND dlg = MainDialog();
        ASSERT_NE(nullptr, dlg);
        SelectAllAndUninstall(dlg);
        EXPECT_EQ(L"Failure to DeletePrinter GetLastError()=5", AnswerBox(nullptr, 20000));
        // Exit becoming enabled again marks the end of the broken-off run; the checks below would
        // otherwise race with it.
        EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, IDC_EXIT); }));
        EXPECT_EQ(nullptr, CompletionDialog(500));
        // The list is neither refilled nor cleared after a failure, so the removed VTS80-II is
        // still shown and still checked.
        EXPECT_EQ(3, e2e::ListCount(List(dlg)));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(1, ItemCheck(dlg, i)) << i;

        // A new click counts the three again; the printer removed first is gone.
        e2e::Click(dlg, IDC_UNINSTALL);
        // The second run starts at the bottom again and meets the printer that is already gone;
        // 1801 is Windows' ERROR_INVALID_PRINTER_NAME. It stops there, so KRM640 is not tried a
        // second time.
        EXPECT_EQ(L"Failure to OpenPrinter GetLastError()=1801 ORVEN VTS80-II", AnswerBox(nullptr, 20000));
        EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, IDC_EXIT); }));
        e2e::Click(dlg, IDC_EXIT);
    });
    EXPECT_EQ(IDCANCEL, h.result);
    EXPECT_THAT(h.closedBoxes, IsEmpty());
    // The handle is closed after the success and also after the refused deletion. The second run
    // adds no entry because its open failed.
    EXPECT_THAT(h.calls.EventsStartingWith("ClosePrinter"),
                ElementsAre("ClosePrinter ORVEN VTS80-II", "ClosePrinter ORVEN KRM640"));
    EXPECT_THAT(family::PrinterNames(), ElementsAre(L"ORVEN KRM520", L"ORVEN KRM640"));
}

// Each failure is played for the same printer. The position of the last step tells where the
// sequence stopped.
TEST(RemovalSequence, EachFailureEndsTheSequenceWithItsMessage)
{
    const std::string name = "ORVEN KRM520";
    struct Case {
        const char* what;
        std::function<void(FakeCalls&)> setUp;
        const wchar_t* message;  // nullptr: the run goes on to the completion dialog
        // The position shown when the failing call was made, for example 65 for a refused
        // DeletePrinter; a run that goes on ends at 100.
        int lastPosition;
    };
    // Two errors are not failures: a printer without a data key, and a driver that is still in
    // use. Both runs must reach the completion dialog without a message.
    const Case cases[] = {
        {"F1", [&](FakeCalls& c) { c.openPrinterError[name] = ERROR_ACCESS_DENIED; },
         L"Failure to OpenPrinter GetLastError()=5 ORVEN KRM520", 30},
        {"F2", [&](FakeCalls& c) { c.deletePrinterKeyResult[name] = ERROR_ACCESS_DENIED; },
         L"Failure to DeletePrinterKey GetLastError()=5", 50},
        {"no data key is no failure", [&](FakeCalls& c) { c.deletePrinterKeyResult[name] = ERROR_FILE_NOT_FOUND; },
         nullptr, 100},
        {"F3", [&](FakeCalls& c) { c.deletePrinterError[name] = ERROR_INVALID_HANDLE; },
         L"Failure to DeletePrinter GetLastError()=6", 65},
        {"F4", [&](FakeCalls& c) { c.deleteDriverError[name] = ERROR_ACCESS_DENIED; },
         L"Failure to DeletePrinterDriverEx GetLastError()=5", 80},
        {"driver still in use", [&](FakeCalls& c) { c.deleteDriverError[name] = ERROR_PRINTER_DRIVER_IN_USE; },
         nullptr, 100},
    };
    // Keeps one printer in the spooler after a successful removal; with none left, the count
    // afterwards would bring up a message of its own.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Zebra Fax", L"Fax Driver"));
    for (const Case& c : cases) {
        // The result is not checked on purpose of the loop: after a case such as F1 the printer is
        // still installed from the round before.
        family::AddPrinter(L"ORVEN KRM520");
        DialogHarness h;
        // No file is really deleted, but the requests are still recorded, and F4 below reads them.
        h.calls.realFileDeletion = false;
        c.setUp(h.calls);
        h.Run([&] {
            HWND dlg = MainDialog();
            ASSERT_NE(nullptr, dlg);
            SelectAllAndUninstall(dlg);
            if (!c.message) {
                FinishWithEscape();
                // Leaves only the lambda; the checks after Run still apply to this case.
                return;
            }
            EXPECT_EQ(c.message, AnswerBox(nullptr, 20000)) << c.what;
            EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, IDC_EXIT); })) << c.what;
            EXPECT_EQ(nullptr, CompletionDialog(300)) << c.what;
            e2e::Click(dlg, IDC_EXIT);
        });
        EXPECT_THAT(h.closedBoxes, IsEmpty()) << c.what;
        ASSERT_FALSE(h.steps.empty()) << c.what;
        EXPECT_EQ(c.lastPosition, h.steps.back().position) << c.what;
        // F1 to F3 stop before any file is deleted. F4 comes later in the sequence, and its two
        // print processor files are still requested.
        const auto files = h.calls.EventsStartingWith("DeleteFile");
        if (std::string(c.what) == "F4") {
            // The print processor's files go after the message.
            ASSERT_EQ(2u, files.size());
            EXPECT_NE(std::string::npos, files[0].find("\\spool\\prtprocs\\w32x86\\VLDRV4A.ini"));
            EXPECT_NE(std::string::npos, files[1].find("\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll"));
        } else if (c.message) {
            EXPECT_THAT(files, IsEmpty()) << c.what;
        }
        // F2 and F3 fail while the printer is open, so its handle must be closed exactly once. In
        // F1 the open itself failed and there is nothing to close.
        if (std::string(c.what) == "F2" || std::string(c.what) == "F3") {
            EXPECT_THAT(h.calls.EventsStartingWith("ClosePrinter"), ElementsAre("ClosePrinter " + name)) << c.what;
        }
    }
}

// The family's last printer goes while two others still use the monitor's port. They have to be
// moved to LPT1: before the monitor is deleted.
TEST(RemovalSequence, NoFamilyPrinterLeftMovesTheUsbPrintersAndRemovesTheMonitor)
{
    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM520", L"USBPOS0"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM640", L"Generic POS", L"USBPOS0"));  // another driver: not family
    ASSERT_TRUE(e2e::AddTestPrinter(L"Other POS", L"Other POS", L"USBPOS0"));
    // Already on LPT1:, so no move may be recorded for it.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Kitchen", L"Kitchen", L"LPT1:"));
    ASSERT_TRUE(family::PlaceMonitor());
    DialogHarness h;
    h.calls.monitorInstalled = 1;
    h.Run([&] {
        HWND dlg = MainDialog();
        ASSERT_NE(nullptr, dlg);
        ASSERT_EQ(1, e2e::ListCount(List(dlg)));
        SelectAllAndUninstall(dlg);
        FinishWithoutRestart();
    });
    // What follows the removal of the last printer and its files.
    std::vector<std::string> closing;
    // The deletion of this file in the "3" folder serves as the marker: events up to and including
    // it are dropped, and what follows is the closing part under test.
    bool afterFiles = false;
    for (const std::string& e : h.calls.events) {
        if (e.find("\\3\\VLDRV4UI.DLL") != std::string::npos) afterFiles = true;
        else if (afterFiles) closing.push_back(e);
    }
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    // Each monitor file is expected twice under the same path, before and after
    // DisableFsRedirection. For a 32-bit program on 64-bit Windows, redirection decides which
    // system folder that path reaches.
    const std::string mon = std::string("DeleteFile ") + folder + "\\VLUSBMON.dll";
    const std::string ui = std::string("DeleteFile ") + folder + "\\VLUSBMONUI.dll";
    // The printer-UI processes are not started here, so the spooler moves both printers.
    EXPECT_THAT(closing,
                ElementsAre("Run rundll32 printui.dll,PrintUIEntry /Xs /n \"ORVEN KRM640\" PortName \"LPT1:\"",
                            "Run rundll32 printui.dll,PrintUIEntry /Xs /n \"Other POS\" PortName \"LPT1:\"",
                            "SetPrinterPort ORVEN KRM640 LPT1:", "SetPrinterPort Other POS LPT1:",
                            "DeleteMonitor VLPOS Port Monitor", mon, ui, "DisableFsRedirection", mon, ui));
    // Asks the spooler itself, so the recorded moves must really have taken effect.
    for (const auto& p : e2e::Printers()) EXPECT_NE(L"USBPOS0", p.port);
    EXPECT_EQ(0, family::MonitorFilesLeft());
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kMonitorKey));
}

TEST(ClosingSteps, OkWithTheBoxCheckedRestartsAndEachFailureIsShown)
{
    // Keeps the spooler from being empty after each removal, which would add a message box to the
    // ones counted here.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Zebra Fax", L"Fax Driver"));
    {
        ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM520"));
        DialogHarness h;
        h.Run([&] {
            HWND dlg = MainDialog();
            ASSERT_NE(nullptr, dlg);
            SelectAllAndUninstall(dlg);
            HWND done = CompletionDialog();
            ASSERT_NE(nullptr, done);
            // OK is pressed with the box as it came up, which is checked.
            e2e::Click(done, IDOK);
        });
        EXPECT_EQ(IDCANCEL, h.result);
        EXPECT_THAT(h.closedBoxes, IsEmpty());
        EXPECT_THAT(h.calls.EventsStartingWith("ExitWindowsEx"), ElementsAre("ExitWindowsEx 6 0"));
        EXPECT_THAT(h.calls.EventsStartingWith("AdjustTokenPrivileges"), ElementsAre("AdjustTokenPrivileges 1 19 2"));
    }
    {
        // The first block removed this printer, so it is installed again.
        ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM520"));
        DialogHarness h;
        // All three calls fail in the same run, which shows that a failure is reported and the
        // next call is still made.
        h.calls.openTokenResult = FALSE;
        h.calls.adjustResult = FALSE;
        h.calls.adjustError = ERROR_INVALID_HANDLE;
        h.calls.exitWindowsResult = FALSE;
        std::vector<std::wstring> shown;
        h.Run([&] {
            HWND dlg = MainDialog();
            ASSERT_NE(nullptr, dlg);
            SelectAllAndUninstall(dlg);
            HWND done = CompletionDialog();
            ASSERT_NE(nullptr, done);
            e2e::Click(done, IDC_REBOOTING);  // off, then on again: the box's last state counts
            // Each click is awaited before the next one, so that both states are really passed
            // through.
            ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(done, IDC_REBOOTING) == 0; }));
            e2e::Click(done, IDC_REBOOTING);
            ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(done, IDC_REBOOTING) == 1; }));
            e2e::Click(done, IDOK);
            // The boxes come one after another, and their order is the order of the calls: token,
            // privilege, restart.
            for (int i = 0; i < 3; ++i) shown.push_back(AnswerBox());
        });
        EXPECT_THAT(shown, ElementsAre(L"OpenProcessToken failed", L"AdjustTokenPrivileges failed",
                                       L"ExitWindowsEx failed"));
        EXPECT_THAT(h.closedBoxes, IsEmpty());
        EXPECT_EQ(IDCANCEL, h.result);
    }
}

// A failed query of the spooler service costs a message, but the printers are listed all the same.
// Only a service that stays stopped leaves the list empty.
TEST(MainDialog, SpoolerCheckMessages)
{
    // Installed once for all cases, since none of them removes anything.
    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM520"));
    const struct {
        const char* what;
        std::function<void(FakeServices&)> setUp;
        const wchar_t* message;
        bool listed;
    } cases[] = {
        {"no manager", [](FakeServices& s) { s.managerOk = false; }, L"OpenSCManager() failed !!! ErrorCode=5", true},
        {"no service", [](FakeServices& s) { s.serviceOk = false; }, L"OpenService() failed !!! ErrorCode=5", true},
        {"no status", [](FakeServices& s) { s.queryOk = false; }, L"QueryServiceStatus() failed !!! ErrorCode=5",
         true},
        {"does not start", [](FakeServices& s) { s.starts = false; },
         L"Print Spooler is stopped !!!.\nPlease reinstall the printer driver\nafter spooler starts", false},
    };
    for (const auto& c : cases) {
        DialogHarness h;
        h.calls.realServices = false;
        c.setUp(h.calls.services);
        h.Run([&] {
            // This box comes before the dialog can be used, so it is answered before the main
            // dialog is looked for.
            EXPECT_EQ(c.message, AnswerBox()) << c.what;
            HWND dlg = MainDialog();
            ASSERT_NE(nullptr, dlg);
            if (c.listed) {
                // In these cases the dialog disables the button while nothing is checked, so the
                // wait also covers the dialog's setup.
                ASSERT_TRUE(e2e::WaitFor([&] { return !e2e::IsEnabled(dlg, IDC_UNINSTALL); })) << c.what;
                EXPECT_EQ(1, e2e::ListCount(List(dlg))) << c.what;
            } else {
                // Nothing listed, both buttons as the template has them; a click finds nothing checked.
                EXPECT_EQ(0, e2e::ListCount(List(dlg)));
                EXPECT_TRUE(e2e::IsEnabled(dlg, IDC_UNINSTALL));
                e2e::Click(dlg, IDC_UNINSTALL);
                EXPECT_EQ(L"Select to uninstall Printer Driver !!!", AnswerBox());
            }
            e2e::Click(dlg, IDC_EXIT);
        });
        EXPECT_THAT(h.closedBoxes, IsEmpty()) << c.what;
        // No case gets as far as a removal or a change of the default printer.
        EXPECT_THAT(h.calls.events, IsEmpty()) << c.what;
    }
}

TEST(MainDialog, UninstallWithNothingCheckedOnlyComplains)
{
    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM520"));
    DialogHarness h;
    h.Run([&] {
        HWND dlg = MainDialog();
        ASSERT_NE(nullptr, dlg);
        // The button is disabled with nothing checked, so a click would not get through; the
        // command goes to the dialog directly and reaches the handler's own check.
        e2e::Command(dlg, IDC_UNINSTALL);
        std::wstring caption;
        EXPECT_EQ(L"Select to uninstall Printer Driver !!!", AnswerBox(&caption));
        EXPECT_EQ(L"Select Printer Driver Error", caption);
        EXPECT_FALSE(e2e::IsEnabled(dlg, IDC_UNINSTALL));
        e2e::Click(dlg, IDC_EXIT);
    });
    EXPECT_EQ(IDCANCEL, h.result);
    EXPECT_THAT(h.calls.os.versionSizes, IsEmpty());  // no detection
    EXPECT_THAT(h.calls.events, IsEmpty());           // no default-printer change, no removal
    EXPECT_THAT(h.steps, IsEmpty());
    EXPECT_THAT(family::PrinterNames(), ElementsAre(L"ORVEN KRM520"));
}

}  // namespace
