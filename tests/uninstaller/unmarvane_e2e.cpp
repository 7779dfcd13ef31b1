// Unmarvane.exe in a fresh Wine prefix, on the state an install of the family leaves: the listed
// printers, the selection, the removal of all or some printers with their drivers, driver files,
// uninstall entry and port monitor, the default-printer move, the start without family printers,
// the About box and the ends of the completion dialog.
#include "family_fixture.h"
#include "unmarvane_driver.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using unmarvane_e2e::kRunTimeout;

namespace {

const wchar_t kTitle[] = L"Unmarvane";

int Check(HWND list, int i) { return (int)(e2e::ListItemData(list, i) & 3); }

class Unmarvane : public ::testing::Test {
protected:
    void Start()
    {
        app = e2e::Process::Start(L"Unmarvane.exe");
        ASSERT_TRUE(app.Started());
    }
    // Starts the program and waits for the main dialog with its buttons prepared.
    void StartReady()
    {
        Start();
        Ready();
    }
    void Ready()
    {
        dlg = unmarvane_e2e::WaitReady(app.Id());
        ASSERT_NE(nullptr, dlg);
        list = e2e::Item(dlg, IDC_PRINTER_LIST);
    }
    // Answers the next message box and checks its caption and text.
    void ExpectBox(const std::wstring& caption, const std::wstring& text, DWORD timeoutMs = 10000)
    {
        HWND box = e2e::WaitMessageBox(app.Id(), timeoutMs);
        ASSERT_NE(nullptr, box) << "waiting for " << std::string(text.begin(), text.end());
        EXPECT_EQ(caption, e2e::WindowText(box));
        EXPECT_EQ(text, e2e::AnswerMessageBox(app.Id()));
    }
    HWND WaitCompletion()
    {
        return e2e::WaitDialog(unmarvane_e2e::kCompleteCaption, app.Id(), kRunTimeout);
    }
    void ExpectEnd()
    {
        DWORD code = 0;
        EXPECT_TRUE(app.WaitExit(10000, &code));
        EXPECT_TRUE(e2e::MessageBoxes(app.Id()).empty());
    }
    e2e::Process app;
    HWND dlg = nullptr;
    HWND list = nullptr;
};

TEST_F(Unmarvane, ListsOnlyPrintersWhoseNameAndDriverAreOneTableName)
{
    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM640"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM520", L"Another Driver"));
    ASSERT_TRUE(family::AddPrinter(L"orven velor #7"));  // the spooler's names ignore case: one of the two
    ASSERT_TRUE(family::AddPrinter(L"ORVEN Velor #8"));
    StartReady();
    EXPECT_THAT(e2e::ListTexts(list), ElementsAre(L"ORVEN KRM640", L"ORVEN Velor #8"));
    EXPECT_EQ(0, Check(list, 0));
    EXPECT_EQ(0, Check(list, 1));
    EXPECT_TRUE(e2e::IsEnabled(dlg, IDC_EXIT));

    ASSERT_TRUE(unmarvane_e2e::SelectAll(dlg));
    EXPECT_EQ(1, Check(list, 0));
    EXPECT_EQ(1, Check(list, 1));

    // Unchecking every item, then selecting another, disables Uninstall.
    e2e::ClickListItem(list, 0);
    e2e::ClickListItem(list, 1);
    EXPECT_EQ(0, Check(list, 0));
    EXPECT_EQ(0, Check(list, 1));
    e2e::ClickListItem(list, 0, 60);  // on the text: selects without toggling
    EXPECT_TRUE(e2e::WaitFor([&] { return !e2e::IsEnabled(dlg, IDC_UNINSTALL); }));

    e2e::Click(dlg, IDC_EXIT);
    ExpectEnd();
    EXPECT_EQ(4u, family::PrinterNames().size());
}

TEST_F(Unmarvane, NoPrinterAtAllEndsTheProgram)
{
    ASSERT_TRUE(e2e::Printers().empty());
    Start();
    ExpectBox(L"EnumPrinters() Error", L"EnumPrinters() failed");
    ExpectBox(L"Uninstallation Error", L"Installed Printer Driver not exist");
    ExpectEnd();
}

TEST_F(Unmarvane, NoFamilyPrinterEndsTheProgram)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Kitchen", L"Kitchen Driver"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM520", L"Kitchen Driver"));
    Start();
    ExpectBox(L"Uninstallation Error", L"Installed Printer Driver not exist");
    ExpectEnd();
    EXPECT_EQ(2u, family::PrinterNames().size());
}

TEST_F(Unmarvane, SelectAllRemovesEverythingTheInstallLeft)
{
    for (const wchar_t* name : {L"ORVEN KRM520", L"ORVEN VTS80-II", L"ORVEN Velor #200"})
        ASSERT_TRUE(family::AddPrinter(name));
    ASSERT_TRUE(family::PlaceAll());
    StartReady();
    ASSERT_EQ(3, e2e::ListCount(list));
    ASSERT_TRUE(unmarvane_e2e::SelectAll(dlg));
    e2e::Click(dlg, IDC_UNINSTALL);

    // No printer is left at all, so the count after the loop finds none to list.
    ExpectBox(L"EnumPrinters() Error", L"EnumPrinters() failed", kRunTimeout);
    HWND done = WaitCompletion();
    ASSERT_NE(nullptr, done);
    EXPECT_EQ(L"Delete Completed!!!", e2e::ItemText(dlg, 1015));
    EXPECT_EQ(1, e2e::CheckState(done, IDC_REBOOTING));
    ASSERT_TRUE(unmarvane_e2e::ClearRebooting(done));
    e2e::Click(done, IDOK);
    ExpectEnd();

    EXPECT_THAT(family::PrinterNames(), IsEmpty());
    for (const wchar_t* name : {L"ORVEN KRM520", L"ORVEN VTS80-II", L"ORVEN Velor #200"})
        EXPECT_THAT(family::DriverNames(), Not(Contains(std::wstring(name))));
    EXPECT_EQ(0, family::DriverFilesIn(family::DriverDirectory()));
    EXPECT_EQ(0, family::DriverFilesIn(family::DriverDirectory() + L"\\3"));
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kUninstallKey));
    EXPECT_EQ(0, family::MonitorFilesLeft());
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kMonitorKey));
}

TEST_F(Unmarvane, RemovingTwoOfThreeKeepsFilesKeyAndMonitor)
{
    for (const wchar_t* name : {L"ORVEN KRM520", L"ORVEN KRM640", L"ORVEN VTS80-II"})
        ASSERT_TRUE(family::AddPrinter(name));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Aardvark Printer", L"Aardvark Driver"));
    ASSERT_TRUE(family::SetDefault(L"ORVEN VTS80-II"));
    ASSERT_TRUE(family::PlaceAll());
    StartReady();
    ASSERT_EQ(3, e2e::ListCount(list));
    e2e::ClickListItem(list, 1);
    e2e::ClickListItem(list, 2);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, IDC_UNINSTALL); }));
    e2e::Click(dlg, IDC_UNINSTALL);

    HWND done = WaitCompletion();
    ASSERT_NE(nullptr, done);
    PostMessageW(done, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // Escape
    ExpectBox(kTitle, L"Uninstallation Complete !!!");
    ExpectEnd();

    EXPECT_THAT(family::PrinterNames(), ElementsAre(L"Aardvark Printer", L"ORVEN KRM520"));
    // 64-bit: the first printer not named "ORVEN KRM520" became the default printer.
    EXPECT_EQ(L"Aardvark Printer", e2e::DefaultPrinter());
    EXPECT_EQ(5, family::DriverFilesIn(family::DriverDirectory()));
    EXPECT_EQ(5, family::DriverFilesIn(family::DriverDirectory() + L"\\3"));
    EXPECT_TRUE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kUninstallKey));
    EXPECT_EQ(2, family::MonitorFilesLeft());
    EXPECT_TRUE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kMonitorKey));
}

// A program named rundll32.exe lies beside the uninstaller, in the folder it runs in: the port
// moves start the system's own. Wine's printer UI accepts the commands and leaves the ports as
// they are, and the printer with a quote in its name is not given to it at all: the spooler moves
// both printers, and none is left on the port of the monitor that goes.
TEST_F(Unmarvane, PrintersOnTheUsbPortEndOnLpt1BeforeTheMonitorGoes)
{
    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM640", L"USBPOS0"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Other POS", L"Other POS", L"USBPOS0"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Quoted \"POS\"", L"Other POS", L"USBPOS0"));
    ASSERT_TRUE(family::PlaceMonitor());
    const std::wstring folder = L"C:\\pkg";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW((e2e::BinDir() + L"\\Unmarvane.exe").c_str(), (folder + L"\\Unmarvane.exe").c_str(), FALSE));
    for (const wchar_t* name : {L"rundll32.exe", L"RUNDLL32.EXE", L"rundll32.com"})
        ASSERT_TRUE(CopyFileW((e2e::BinDir() + L"\\unmarvane_shell_recorder.exe").c_str(), (folder + L"\\" + name).c_str(),
                              FALSE)) << name;
    SetEnvironmentVariableW(L"VELOR_RECORDER_LOG", L"C:\\recorder.log");
    app = e2e::Process::Start(folder + L"\\Unmarvane.exe");
    ASSERT_TRUE(app.Started());
    Ready();
    ASSERT_TRUE(unmarvane_e2e::SelectAll(dlg));
    e2e::Click(dlg, IDC_UNINSTALL);

    HWND done = WaitCompletion();
    ASSERT_NE(nullptr, done);
    ASSERT_TRUE(unmarvane_e2e::ClearRebooting(done));
    e2e::Click(done, IDOK);
    ExpectEnd();
    EXPECT_THAT(family::PrinterNames(), ElementsAre(L"Other POS", L"Quoted \"POS\""));
    for (const auto& p : e2e::Printers()) EXPECT_EQ(L"LPT1:", p.port) << std::string(p.name.begin(), p.name.end());
    EXPECT_FALSE(e2e::FileExists(L"C:\\recorder.log")) << e2e::ReadFileBytes(L"C:\\recorder.log");
    EXPECT_EQ(0, family::MonitorFilesLeft());
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kMonitorKey));
}

TEST_F(Unmarvane, AboutBoxFromTheSystemMenu)
{
    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM520"));
    StartReady();
    e2e::SysCommand(dlg, 16);
    HWND about = e2e::WaitDialog(L"Marvane Information", app.Id());
    ASSERT_NE(nullptr, about);
    e2e::Click(about, IDOK);
    EXPECT_TRUE(e2e::WaitGone(about));
    e2e::Click(dlg, IDC_EXIT);
    ExpectEnd();
}

}  // namespace
