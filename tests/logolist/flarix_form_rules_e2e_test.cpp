// The form layer's rules as the logo list tool shows them: the list file is written when the
// Windows session ends with the tool open.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"

using namespace flarix_e2e;

namespace {

flarix_test::Picture Plain(int width, int height)
{
    return flarix_test::Pattern(width, height, {flarix_test::kBlack, flarix_test::kWhite});
}

std::string Value(const std::string& path, const std::string& title, int size, int height, int width)
{
    return path + "|" + title + "|" + std::to_string(size) + "|" + std::to_string(height) + "|" +
           std::to_string(width);
}

LRESULT SendWithLimit(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutW(wnd, msg, wp, lp, SMTO_NORMAL, 30000, &result)) << "message " << msg;
    return (LRESULT)result;
}

} // namespace

// Windows ends the session (a logoff) with the tool open: the list as changed in the session is
// in the file before Windows ends the process; a cancelled end changes nothing.
TEST_F(FlarixTool, EndOfTheSessionWritesTheListFileBeforeTheProcessIsEnded)
{
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    const std::string b = WriteBitmap("b.bmp", Plain(16, 8));
    const std::vector<std::string> before{Value(a, "a.bmp", 8, 8, 8), Value(b, "b.bmp", 16, 8, 16)};
    WriteList(before);
    Start();
    ASSERT_EQ(RowCount(), 2);
    Click(IDC_FLX_CMDREMOVE);  // the first row, selected at load
    ASSERT_TRUE(Answer(IDYES).found);
    Settle();
    ASSERT_EQ(RowCount(), 1);

    EXPECT_EQ(SendWithLimit(m_main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendWithLimit(m_main, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    Settle();
    EXPECT_TRUE(IsWindowVisible(m_main)) << "a cancelled end leaves the tool open";
    EXPECT_EQ(ReadList(), before) << "and writes nothing";

    EXPECT_EQ(SendWithLimit(m_main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    SendWithLimit(m_main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    m_process.Kill();  // Windows ends the process once its windows have had the end
    EXPECT_EQ(ReadList(), std::vector<std::string>{Value(b, "b.bmp", 16, 8, 16)});
}
