// Driving the logo list tool in the test's own Wine prefix.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"
#include "../support/wine_unix_path.h"
#include <commctrl.h>
#include <cstring>

namespace flarix_e2e {

// Runs the logo list tool as a separate process and works its window from outside with window
// messages. The setup gives the program a folder of its own; list file, bitmaps and printer
// mapping are prepared there before Start, which stores the process and main window that the
// control helpers depend on. Those helpers find a control by id under the main window, then post
// input to it or read its state. Because posted input returns at once, Settle is the barrier
// between an action and the checks on its outcome. The teardown kills the process.
const wchar_t kAppTitle[] = L"ORVEN Flarix Utility Version 2.30";

namespace {

const wchar_t kFolder[] = L"C:\\flxtool";
const char kFolderA[] = "C:\\flxtool";

using e2e::SendWithLimit;

} // namespace

void FlarixTool::SetUp()
{
    // The result is not checked because the call also fails when the folder already exists; the
    // copy below, which overwrites, is what proves the folder usable.
    CreateDirectoryW(kFolder, nullptr);
    ASSERT_TRUE(CopyFileW((e2e::BinDir() + L"\\Flarix.exe").c_str(), InFolder(L"Flarix.exe").c_str(), FALSE));
}

void FlarixTool::TearDown()
{
    if (::testing::Test::HasFailure() && m_main) {
        // The picture of the screen is taken by the fixture's listener; the program ends here.
    }
    m_process.Kill();
}

std::wstring FlarixTool::InFolder(const std::wstring& name)
{
    return std::wstring(kFolder) + L"\\" + name;
}

std::string FlarixTool::InFolderA(const std::string& name)
{
    return std::string(kFolderA) + "\\" + name;
}

std::string FlarixTool::WriteBitmap(const std::string& name, const flarix_test::Picture& picture)
{
    const std::vector<uint8_t> bytes = flarix_test::MakeBmp24(picture);
    const std::string path = InFolderA(name);
    EXPECT_TRUE(e2e::WriteFileBytes(std::wstring(path.begin(), path.end()), std::string(bytes.begin(), bytes.end())));
    return path;
}

void FlarixTool::WriteList(const std::vector<std::string>& values)
{
    std::string text = "[LOGO]\r\n";
    // Keys count from 1 without gaps, so a malformed value still takes up a number: three values
    // give Logofile1 to Logofile3.
    for (size_t i = 0; i < values.size(); ++i) text += "Logofile" + std::to_string(i + 1) + "=" + values[i] + "\r\n";
    ASSERT_TRUE(e2e::WriteFileBytes(InFolder(L"LogoFiles.ini"), text));
}

std::vector<std::string> FlarixTool::ReadList()
{
    std::vector<std::string> values;
    const std::string path = InFolderA("LogoFiles.ini");
    for (int i = 1; i <= 256; ++i) {
        char value[512] = {};
        GetPrivateProfileStringA("LOGO", ("Logofile" + std::to_string(i)).c_str(), "", value, sizeof value,
                                 path.c_str());
        // The first missing or empty key ends the list; entries after a gap are not returned.
        if (!value[0]) break;
        values.push_back(value);
    }
    return values;
}

void FlarixTool::AddPrinterOnFile(const std::wstring& name, const std::wstring& driver)
{
    const std::string unix = WineUnixPath(InFolder(L"port.prn"));
    ASSERT_FALSE(unix.empty());
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Printing\\Spooler", 0, nullptr, 0, KEY_WRITE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating zero, which REG_SZ data must include.
    RegSetValueExA(key, "LPT1:", 0, REG_SZ, (const BYTE*)unix.c_str(), (DWORD)unix.size() + 1);
    RegCloseKey(key);
    ASSERT_TRUE(e2e::AddTestPrinter(name, driver, L"LPT1:"));
}

void FlarixTool::Start(const std::wstring& environment)
{
    m_process = e2e::Process::Start(InFolder(L"Flarix.exe"), L"", environment);
    ASSERT_TRUE(m_process.Started());
    m_main = e2e::WaitWindow(nullptr, kAppTitle, m_process.Id(), 60000);
    ASSERT_NE(m_main, nullptr) << "the main window did not open";
    // The window can exist before its startup messages are handled, so the first checks wait for
    // those too.
    Settle();
}

void FlarixTool::UseControlDouble()
{
    ASSERT_TRUE(e2e::RegisterServerDll(L"flarix_double.dll"));
}

bool FlarixTool::AddThroughDialog(const std::string& path)
{
    Click(IDC_FLX_CMDSEARCH);
    HWND dialog = e2e::WaitDialog(L"Open", m_process.Id(), 15000);
    if (!dialog) return false;
    // The file name box: a combo box in the explorer-style dialog, an edit in the old one.
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name) name = GetDlgItem(dialog, 0x480);
    if (!name) return false;
    const std::wstring wide(path.begin(), path.end());
    SendWithLimit(name, WM_SETTEXT, 0, (LPARAM)wide.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    // True means that the dialog closed, not that the file was accepted; the caller checks the row
    // count or a message box for that.
    return e2e::WaitGone(dialog, 15000);
}

void FlarixTool::Close()
{
    Click(IDC_FLX_CMDCLOSE);
    EXPECT_TRUE(m_process.WaitExit(30000)) << "the program did not end";
}

HWND FlarixTool::Ctl(int id) const
{
    HWND found = e2e::Descendant(m_main, id);
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
}

void FlarixTool::Click(int id) const
{
    // Posted rather than sent: a handler that opens a modal dialog or message box would hold a
    // sent click until the test had answered it.
    PostMessageW(Ctl(id), BM_CLICK, 0, 0);
}

void FlarixTool::SetText(int id, const std::wstring& text) const
{
    SendWithLimit(Ctl(id), WM_SETTEXT, 0, (LPARAM)text.c_str());
}

std::wstring FlarixTool::Text(int id) const
{
    return e2e::WindowText(Ctl(id));
}

bool FlarixTool::Enabled(int id) const
{
    return IsWindowEnabled(Ctl(id)) != FALSE;
}

bool FlarixTool::HasPicture(int id) const
{
    return SendWithLimit(Ctl(id), STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
}

bool FlarixTool::Visible(int id) const
{
    // Reads the control's own style bit; IsWindowVisible would also report false whenever a parent
    // is hidden.
    return (GetWindowLongW(Ctl(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

HWND FlarixTool::Focus() const
{
    // GetFocus sees only the calling thread's focus, so the program's window thread is queried
    // instead.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(m_main, nullptr), &info);
    return info.hwndFocus;
}

void FlarixTool::SelectRow(int row) const
{
    ASSERT_TRUE(e2e::PostListSelection(m_process.Id(), Ctl(IDC_FLX_LISTVIEW_0), row - 1));
    Settle();
}

void FlarixTool::ClickRow(int row) const
{
    HWND list = Ctl(IDC_FLX_LISTVIEW_0);
    // Rows start below the column header; each is as high as the list's font, about 16 pixels.
    RECT header{};
    GetWindowRect(FindWindowExW(list, nullptr, WC_HEADERW, nullptr), &header);
    // The 6 lands the click inside the row: with a header 20 pixels high, row 1 gives y = 26 and
    // row 3 gives 20 + 32 + 6 = 58.
    const int y = (header.bottom - header.top) + 16 * (row - 1) + 6;
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, y));
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(30, y));
    Settle();
}

int FlarixTool::RowCount() const
{
    return (int)SendWithLimit(Ctl(IDC_FLX_LISTVIEW_0), LVM_GETITEMCOUNT, 0, 0);
}

// A marker posted after the messages posted so far: the text box's limit, which nothing else sets.
// Messages of one thread are taken in the order they were posted, so once the marker shows, every
// earlier message has been handled (or a nested loop, such as a message box's, has taken it).
void FlarixTool::Settle() const
{
    // The counter gives each call a new limit, 100001 first, then 100002, so the value left by an
    // earlier call cannot end the wait.
    static int marker = 0;
    const LPARAM limit = 100000 + (++marker);
    HWND box = Ctl(IDC_FLX_TXTRANGE);
    PostMessageW(box, EM_SETLIMITTEXT, (WPARAM)limit, 0);
    // The limit is read with a sent message, which does not queue behind posted ones, so it shows
    // whether the marker has been handled yet.
    EXPECT_TRUE(e2e::WaitFor([&] { return SendWithLimit(box, EM_GETLIMITTEXT, 0, 0) == limit; }, 60000))
        << "the program did not get through its messages";
}

Box FlarixTool::Answer(int button, DWORD timeoutMs) const
{
    Box box;
    HWND wnd = e2e::WaitMessageBox(m_process.Id(), timeoutMs);
    // On timeout the result has found false and empty texts; no test failure is recorded here.
    if (!wnd) return box;
    box.found = true;
    box.text = e2e::MessageBoxText(wnd);
    box.title = e2e::WindowText(wnd);
    PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(wnd, button));
    // Waiting for the box to go keeps a following Answer from finding the same one again.
    e2e::WaitGone(wnd, 10000);
    return box;
}

bool FlarixTool::NoMessageBox() const
{
    // Looks once without waiting, so call it after Settle, when a box caused by the last action
    // would already be open.
    return e2e::MessageBoxes(m_process.Id()).empty();
}

void FlarixTool::AnswerCannotConvert(const std::string& path, const std::wstring& cause) const
{
    const Box box = Answer();
    EXPECT_EQ(box.text, L"The bitmap file cannot be read or converted:\r\n" + std::wstring(path.begin(), path.end()) +
                            (cause.empty() ? L"" : L"\r\n" + cause));
    EXPECT_EQ(box.title, kAppTitle);
    // Comes after the answer because an open box's own loop would take the marker too early.
    Settle();
}

std::vector<uint8_t> FlarixTool::PortBytes()
{
    const std::string bytes = e2e::ReadFileBytes(InFolder(L"port.prn"));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void FlarixTool::ClearPort()
{
    // The result is ignored, so clearing before anything was printed is no failure.
    DeleteFileW(InFolder(L"port.prn").c_str());
}

} // namespace flarix_e2e
