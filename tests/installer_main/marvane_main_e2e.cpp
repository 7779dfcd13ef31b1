// The installer's main dialog in a real process: spooler check, model and clone lists, installed
// entries, the clone count, the About box and Exit.
#include "e2e.h"
#include <gtest/gtest.h>

namespace {

const wchar_t kCaption[] = L"ORVEN Velor Printer Driver Installation Program";
enum { kInstall = 1000, kExit = 1012, kList = 1019, kCloneCheck = 1047, kCloneCount = 1048 };

int Check(HWND list, int i) { return (int)(e2e::ListItemData(list, i) & 3); }

class MainDialog : public ::testing::Test {
protected:
    // Starts the installer; every message box it shows before the dialog is ready is answered
    // and its text kept.
    void Start(bool noPrinter = false)
    {
        app = e2e::Process::Start(L"Marvane.exe");
        ASSERT_TRUE(app.Started());
        if (noPrinter) {
            EXPECT_EQ(L"EnumPrinters() failed", e2e::AnswerMessageBox(app.Id()));
        }
        dlg = e2e::WaitDialog(kCaption, app.Id());
        ASSERT_NE(nullptr, dlg);
        list = e2e::Item(dlg, kList);
    }
    // Waits until the Install button has taken its icon, the last step of the dialog's start.
    void WaitReady()
    {
        ASSERT_TRUE(e2e::WaitFor([&] { return !e2e::IsEnabled(dlg, kInstall) && e2e::ListCount(list) == 3; }));
    }
    void SetCount(const wchar_t* text)
    {
        e2e::SetItemText(dlg, kCloneCount, text);
    }
    e2e::Process app;
    HWND dlg = nullptr;
    HWND list = nullptr;
};

TEST_F(MainDialog, ListsTheModelsAndMarksOnlyExactInstalledOnes)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM640", L"ORVEN KRM640"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM520", L"Another Driver"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"orven vts80-ii", L"orven vts80-ii"));
    Start();
    WaitReady();
    EXPECT_EQ((std::vector<std::wstring>{L"ORVEN KRM520", L"ORVEN KRM640", L"ORVEN VTS80-II"}), e2e::ListTexts(list));
    EXPECT_EQ(0, Check(list, 0));
    EXPECT_EQ(2, Check(list, 1));
    EXPECT_EQ(0, Check(list, 2));
    EXPECT_FALSE(e2e::IsEnabled(dlg, kCloneCount));
    EXPECT_EQ(L"1", e2e::ItemText(dlg, kCloneCount));
    EXPECT_TRUE(e2e::MessageBoxes(app.Id()).empty());
}

TEST_F(MainDialog, NoPrinterAtAllIsReportedAndNothingMarked)
{
    ASSERT_TRUE(e2e::Printers().empty());
    app = e2e::Process::Start(L"Marvane.exe");
    HWND box = e2e::WaitMessageBox(app.Id());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"EnumPrinters() failed", e2e::MessageBoxText(box));
    EXPECT_EQ(L"EnumPrinters() Error", e2e::WindowText(box));
    e2e::AnswerMessageBox(app.Id());
    dlg = e2e::WaitDialog(kCaption, app.Id());
    list = e2e::Item(dlg, kList);
    WaitReady();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, Check(list, i));
    EXPECT_TRUE(e2e::MessageBoxes(app.Id()).empty());
}

TEST_F(MainDialog, CheckingAModelEnablesInstallAndAnInstalledOneStaysIndeterminate)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM640", L"ORVEN KRM640"));
    Start();
    WaitReady();
    e2e::ClickListItem(list, 1);  // the installed entry's check box
    EXPECT_TRUE(e2e::WaitFor([&] { return Check(list, 1) == 2; }));
    // The click cleared the box before the selection handler counted: nothing counted as checked.
    EXPECT_FALSE(e2e::IsEnabled(dlg, kInstall));
    e2e::ClickListItem(list, 2);
    EXPECT_EQ(1, Check(list, 2));
    EXPECT_TRUE(e2e::IsEnabled(dlg, kInstall));
    e2e::ClickListItem(list, 0, 60);  // a selection change now counts the installed entry too
    EXPECT_TRUE(e2e::IsEnabled(dlg, kInstall));
    e2e::ClickListItem(list, 2);
    EXPECT_EQ(0, Check(list, 2));
    EXPECT_TRUE(e2e::IsEnabled(dlg, kInstall));  // the indeterminate entry still counts
    EXPECT_EQ(0, Check(list, 0));               // the click on the text did not toggle
    EXPECT_EQ(2, e2e::ListCurSel(list));
}

TEST_F(MainDialog, UncheckingEveryModelDisablesInstall)
{
    Start(true);
    WaitReady();
    e2e::ClickListItem(list, 0);
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(dlg, kInstall); }));
    e2e::ClickListItem(list, 0);
    EXPECT_TRUE(e2e::WaitFor([&] { return !e2e::IsEnabled(dlg, kInstall); }));
}

TEST_F(MainDialog, CloneModeListsAndPreChecksTheClones)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN Velor #2", L"ORVEN Velor #2"));
    Start();
    WaitReady();
    e2e::Click(dlg, kCloneCheck);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ListCount(list) == 1; }));
    EXPECT_EQ(L"ORVEN Velor #1", e2e::ListText(list, 0));
    EXPECT_EQ(1, Check(list, 0));
    EXPECT_TRUE(e2e::IsEnabled(dlg, kInstall));
    EXPECT_TRUE(e2e::IsEnabled(dlg, kCloneCount));

    SetCount(L"3");
    ASSERT_EQ(3, e2e::ListCount(list));
    EXPECT_EQ(L"ORVEN Velor #3", e2e::ListText(list, 2));
    EXPECT_EQ(1, Check(list, 0));
    EXPECT_EQ(2, Check(list, 1));  // installed: indeterminate, not pre-checked
    EXPECT_EQ(1, Check(list, 2));

    e2e::Click(dlg, kCloneCheck);  // back to the models
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ListCount(list) == 3 && !e2e::IsEnabled(dlg, kInstall); }));
    EXPECT_EQ(L"ORVEN KRM520", e2e::ListText(list, 0));
    EXPECT_FALSE(e2e::IsEnabled(dlg, kCloneCount));
}

TEST_F(MainDialog, CloneCountTexts)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Some Printer", L"Some Driver"));
    Start();
    WaitReady();
    e2e::Click(dlg, kCloneCheck);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ListCount(list) == 1; }));

    SetCount(L"300");
    EXPECT_EQ(L"200", e2e::ItemText(dlg, kCloneCount));
    EXPECT_EQ(200, e2e::ListCount(list));
    EXPECT_EQ(L"ORVEN Velor #200", e2e::ListText(list, 199));
    EXPECT_TRUE(e2e::IsEnabled(dlg, kInstall));

    const struct { const wchar_t* text; int count; } cases[] = {
        {L"abc", 0}, {L"12abc", 12}, {L"0", 0}, {L"-5", 0}, {L"", 0}, {L"7", 7},
    };
    for (const auto& c : cases) {
        SetCount(c.text);
        EXPECT_EQ(c.count, e2e::ListCount(list)) << c.text;
        EXPECT_EQ(c.count > 0, e2e::IsEnabled(dlg, kInstall)) << c.text;
    }

    // A text longer than the count buffer is read whole, not cut.
    std::wstring longText(70, L'0');
    longText += L"5";
    SetCount(longText.c_str());
    EXPECT_EQ(5, e2e::ListCount(list));
    EXPECT_EQ(longText, e2e::ItemText(dlg, kCloneCount));
}

TEST_F(MainDialog, AboutBoxFromTheSystemMenu)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Some Printer", L"Some Driver"));
    Start();
    WaitReady();
    e2e::SysCommand(dlg, 16);
    HWND about = e2e::WaitDialog(L"Marvane Information", app.Id());
    ASSERT_NE(nullptr, about);
    e2e::Click(about, IDOK);
    EXPECT_TRUE(e2e::WaitGone(about));
    EXPECT_TRUE(app.IsRunning());
}

// The main dialog opens centred on the screen's work area, and the About box centred on it.
TEST_F(MainDialog, OpensCentredAndTheAboutBoxCentredOnIt)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Some Printer", L"Some Driver"));
    Start();
    WaitReady();
    auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    RECT area, main, box;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    ASSERT_TRUE(GetWindowRect(dlg, &main));
    EXPECT_NEAR(centre(area).x, centre(main).x, 1);
    EXPECT_NEAR(centre(area).y, centre(main).y, 1);

    e2e::SysCommand(dlg, 16);
    HWND about = e2e::WaitDialog(L"Marvane Information", app.Id());
    ASSERT_NE(nullptr, about);
    ASSERT_TRUE(GetWindowRect(about, &box));
    EXPECT_NEAR(centre(main).x, centre(box).x, 1);
    EXPECT_NEAR(centre(main).y, centre(box).y, 1);
    e2e::Click(about, IDOK);
    EXPECT_TRUE(e2e::WaitGone(about));
}

// Exit, the Enter key's IDOK, Escape's IDCANCEL and the window's close command each end the program.
TEST_F(MainDialog, ExitEnterEscapeAndCloseEndTheProgram)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Some Printer", L"Some Driver"));
    const struct {
        const char* what;
        void (*end)(HWND dlg);
    } cases[] = {
        {"Exit", [](HWND d) { e2e::Click(d, kExit); }},
        {"Enter", [](HWND d) { e2e::Command(d, IDOK); }},
        {"Escape", [](HWND d) { e2e::Command(d, IDCANCEL); }},
        {"close", [](HWND d) { e2e::SysCommand(d, SC_CLOSE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        WaitReady();
        c.end(dlg);
        EXPECT_TRUE(app.WaitExit(10000));
        EXPECT_TRUE(e2e::MessageBoxes(app.Id()).empty());
    }
}

}  // namespace
