// TessleMaker.exe when the Windows session ends with it open: every window of the program agrees to
// the end and unloads when it comes, so the list file holds the list as changed in the session.
#include "tessle_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tessle_test;

namespace {

// The values of the list file, in key order.
std::vector<std::string> ListValues(const Tessle& t)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 256; ++i) {
        char value[512] = {};
        GetPrivateProfileStringA("LOGO", ("Logofile" + std::to_string(i)).c_str(), "", value, sizeof value,
                                 t.ListFilePath().c_str());
        if (!value[0]) break;
        values.push_back(value);
    }
    return values;
}

using e2e::SendWithLimit;

void TerminateProgram(DWORD pid)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process) return;  // ended already
    TerminateProcess(process, 99);
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
}

class TessleEndSession : public ::testing::Test {
protected:
    Tessle t;
};

}  // namespace

// Windows asks each top-level window, then tells each that the session ends (a logoff here). The
// main window writes the list file at its end, while the preview window still keeps the program;
// the preview window's end ends the program as its last window.
TEST_F(TessleEndSession, EachWindowUnloadsAtTheEndOfTheSessionAndTheListFileIsWritten)
{
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8);
    t.WriteList({Entry(a, 40, 16), Entry(b, 24, 8)});
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(2, t.Rows());
    t.SelectRow(1);
    t.Click(IDC_CMDREMOVE_0);
    ASSERT_TRUE(t.Answer(IDYES).found);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; }));
    t.Click(IDC_CMDPREVIEW);
    HWND preview = e2e::WaitWindow(nullptr, L"Preview", t.Pid());
    ASSERT_NE(nullptr, preview);

    for (HWND wnd : {t.Main(), preview})
        EXPECT_EQ(TRUE, SendWithLimit(wnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF)) << "the session may end";
    // A cancelled end: both stay, nothing is written.
    for (HWND wnd : {t.Main(), preview}) SendWithLimit(wnd, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(IsWindowVisible(t.Main()));
    EXPECT_TRUE(IsWindowVisible(preview));
    EXPECT_EQ((std::vector<std::string>{Entry(a, 40, 16), Entry(b, 24, 8)}), ListValues(t));

    for (HWND wnd : {t.Main(), preview})
        EXPECT_EQ(TRUE, SendWithLimit(wnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    SendWithLimit(t.Main(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    ASSERT_TRUE(t.Running()) << "the preview window keeps the program";
    EXPECT_FALSE(IsWindow(t.Main()));
    EXPECT_EQ(std::vector<std::string>{Entry(b, 24, 8)}, ListValues(t));
    EXPECT_TRUE(IsWindowVisible(preview));

    SendWithLimit(preview, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(t.WaitExit()) << "its last window unloaded, the program ends";
    TerminateProgram(t.Pid());  // as Windows does after the end, when it still runs
    EXPECT_EQ(std::vector<std::string>{Entry(b, 24, 8)}, ListValues(t));
}

// The list emptied by "Reset" in the session: the end of the session leaves no list file, also
// when Windows ends the process right after the main window's end.
TEST_F(TessleEndSession, AListResetInTheSessionLeavesNoListFile)
{
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8);
    t.WriteList({Entry(a, 40, 16), Entry(b, 24, 8)});
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(2, t.Rows());
    t.Click(IDC_CMDRESET_0);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 0; }));

    EXPECT_EQ(TRUE, SendWithLimit(t.Main(), WM_QUERYENDSESSION, 0, 0));
    SendWithLimit(t.Main(), WM_ENDSESSION, TRUE, 0);  // a shutdown
    TerminateProgram(t.Pid());
    EXPECT_FALSE(e2e::FileExists(Widen(t.ListFilePath())));
}
