// Driving TessleMaker.exe from the test process.
#include "tessle_support.h"
#include "bmp_fixture.h"
#include "../support/wine_unix_path.h"
#include <commctrl.h>
#include <gtest/gtest.h>

namespace tessle_test {

const wchar_t kFolder[] = L"C:\\tessle";
// Serves twice: Start finds the main window by it, and the tests expect it as the title of the
// program's message boxes.
const wchar_t kAppTitle[] = L"ORVEN Tessle Utility Version 1.30";
const wchar_t kPrinter[] = L"ORVEN KRM520";

std::string Narrow(const std::wstring& wide)
{
    // Passing the length instead of -1 keeps the terminating null out of n, so the result holds
    // exactly the converted bytes. Empty input gives n = 0 and an empty string.
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string s((size_t)n, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), (int)wide.size(), &s[0], n, nullptr, nullptr);
    return s;
}

std::wstring Widen(const std::string& ansi)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), (int)ansi.size(), nullptr, 0);
    std::wstring s((size_t)n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), (int)ansi.size(), &s[0], n);
    return s;
}

std::wstring UnixPath(const std::wstring& windowsPath)
{
    return Widen(WineUnixPath(windowsPath));
}

namespace {
// A block of memory in the program's process, for the messages whose records must live there.
class RemoteBuffer {
public:
    // If either call fails, m_at stays null, and Write and Read then return false.
    RemoteBuffer(DWORD pid, size_t size) : m_size(size)
    {
        m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_process) m_at = (BYTE*)VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteBuffer()
    {
        // The block has to go before the handle that reaches it is closed; MEM_RELEASE requires
        // the size 0.
        if (m_at) VirtualFreeEx(m_process, m_at, 0, MEM_RELEASE);
        if (m_process) CloseHandle(m_process);
    }
    // The address is valid only in the program's process: it goes into messages and records and is
    // not dereferenced here.
    BYTE* At(size_t offset = 0) const { return m_at + offset; }
    bool Write(const void* data, size_t n, size_t offset = 0)
    {
        return m_at && WriteProcessMemory(m_process, m_at + offset, data, n, nullptr);
    }
    bool Read(void* data, size_t n, size_t offset = 0) const
    {
        return m_at && ReadProcessMemory(m_process, m_at + offset, data, n, nullptr);
    }

private:
    HANDLE m_process = nullptr;
    BYTE* m_at = nullptr;
    size_t m_size;
};

}  // namespace

// Builds one list value as path|title|size|height|width, with the height before the width. A path
// without a backslash is its own title, since npos + 1 is 0.
std::string Entry(const std::string& path, int width, int height)
{
    const std::string title = path.substr(path.rfind('\\') + 1);
    // Both sides round up to whole groups of 8 dots: 300 x 200 gives 25 * (38 * 8) = 7600 bytes.
    const int size = (height + 7) / 8 * ((width + 7) / 8 * 8);
    return path + "|" + title + "|" + std::to_string(size) + "|" + std::to_string(height) + "|" +
           std::to_string(width);
}

// A stream that does not decode is a non-fatal failure and the test goes on, so callers check the
// number of commands before indexing.
std::vector<flarix_test::DecodedCommand> Decode(const std::vector<uint8_t>& bytes)
{
    std::vector<flarix_test::DecodedCommand> commands;
    std::string error;
    EXPECT_TRUE(flarix_test::DecodeNvStream(bytes, commands, error)) << error;
    return commands;
}

// ASSERT_TRUE leaves only this function, which must therefore return void; callers wrap the call
// in ASSERT_NO_FATAL_FAILURE to stop as well.
void UseControlDouble()
{
    ASSERT_TRUE(e2e::RegisterServerDll(L"flarix_double.dll"));
}

// The double, the printer and the list are set up before the program starts, and the statuses
// reach it through its environment. It ends on tab 1, where the upload and print buttons are.
void StartWithStatuses(Tessle& t, const std::wstring& statuses)
{
    ASSERT_NO_FATAL_FAILURE(UseControlDouble());
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16);
    t.WriteList({Entry(a, 40, 16)});
    ASSERT_TRUE(t.Start(L"FLARIX_DOUBLE_STATUS=" + statuses));
    t.ShowTab(1);
}

Tessle::Tessle()
{
    CreateDirectoryW(kFolder, nullptr);
    CopyFileW((e2e::BinDir() + L"\\TessleMaker.exe").c_str(), (std::wstring(kFolder) + L"\\TessleMaker.exe").c_str(),
              FALSE);
}

Tessle::~Tessle()
{
    m_process.Kill();
}

std::wstring Tessle::PortFile() const
{
    return std::wstring(kFolder) + L"\\port.prn";
}

bool Tessle::AddPrinter(const std::wstring& name)
{
    // The port is mapped first, and no printer is added if that fails.
    return e2e::MapPortToFile(L"LPT1:", UnixPath(PortFile())) && e2e::AddTestPrinter(name, name, L"LPT1:");
}

std::string Tessle::Bitmap(const std::string& name, int width, int height)
{
    using namespace flarix_test;
    const std::vector<uint8_t> bytes = MakeBmp24(Pattern(width, height, {kBlack, kWhite, kWhite}));
    const std::string path = Narrow(kFolder) + "\\" + name;
    e2e::WriteFileBytes(Widen(path), std::string(bytes.begin(), bytes.end()));
    return path;
}

std::string Tessle::ListFilePath() const
{
    return Narrow(kFolder) + "\\TessleFiles.ini";
}

// Keys count from 1, so values[0] becomes Logofile1. Keys beyond the given values are left as they
// are. The full path matters: a bare file name would go to the Windows folder.
void Tessle::WriteList(const std::vector<std::string>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        WritePrivateProfileStringA("LOGO", ("Logofile" + std::to_string(i + 1)).c_str(), values[i].c_str(),
                                   ListFilePath().c_str());
}

bool Tessle::Start(const std::wstring& environment)
{
    m_process = e2e::Process::Start(std::wstring(kFolder) + L"\\TessleMaker.exe", L"", environment);
    if (!m_process.Started()) return false;
    // The other methods look up controls under m_main, so they need a Start that returned true.
    m_main = e2e::WaitWindow(nullptr, kAppTitle, m_process.Id(), 20000);
    return m_main != nullptr;
}

namespace {
struct OtherArgs {
    DWORD pid;
    HWND main;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK FindOther(HWND wnd, LPARAM lp)
{
    auto* a = reinterpret_cast<OtherArgs*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    // EnumWindows passes the top-level windows of other processes too. TRUE moves on to the next
    // window; FALSE, after a match, ends the search.
    if (pid != a->pid || wnd == a->main || !IsWindowVisible(wnd)) return TRUE;
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    if (wcscmp(cls, L"#32770") == 0) return TRUE;  // a message box, not a window of the program
    // The caption as the system keeps it: no message to a program that is busy in a long call.
    wchar_t caption[256] = {};
    GetWindowTextW(wnd, caption, 256);
    if (wcscmp(caption, a->caption) != 0) return TRUE;
    a->found = wnd;
    return FALSE;
}
}  // namespace

HWND Tessle::OtherWindow(const wchar_t* caption) const
{
    OtherArgs a{m_process.Id(), m_main, caption, nullptr};
    // The result is ignored because a callback that stops on a match also makes EnumWindows return
    // FALSE; found stays null without a match.
    EnumWindows(FindOther, (LPARAM)&a);
    return a.found;
}

HWND Tessle::Ctl(int id, HWND top) const
{
    return e2e::Descendant(top ? top : m_main, id);
}

SIZE Tessle::Size(int id, HWND top) const
{
    RECT r{};
    // For a control that does not exist the call fails and the size stays 0 x 0.
    GetWindowRect(Ctl(id, top), &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The handle belongs to the program's process, so it is good for comparing pictures, not for
// drawing here.
LRESULT Tessle::Picture(int id) const
{
    DWORD_PTR bitmap = 0;
    SendMessageTimeoutW(Ctl(id), STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_NORMAL, 5000, &bitmap);
    return (LRESULT)bitmap;
}

bool Tessle::HasPicture(int id, HWND top) const
{
    DWORD_PTR bitmap = 0;
    SendMessageTimeoutW(Ctl(id, top), STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_NORMAL, 5000, &bitmap);
    return bitmap != 0;
}

void Tessle::ShowTab(int tab)
{
    HWND tabs = Ctl(IDC_SSTAB1);
    // Arrow keys act as a user's would, whereas TCM_SETCURSEL sends the parent no change
    // notification. Each key is followed by a wait for the selection to move, so that a slow
    // program is not sent one too many.
    for (int tries = 0; tries < 4 && (int)SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != tab; ++tries) {
        const int current = (int)SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
        PostMessageW(tabs, WM_KEYDOWN, current < tab ? VK_RIGHT : VK_LEFT, 0);
        e2e::WaitFor([&] { return (int)SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != current; }, 5000);
    }
    // The selection can change before the page does, so a button of the wanted page must become
    // visible too.
    const int probe = tab == 0 ? IDC_CMDSEARCH : IDC_CMDPRINT;
    e2e::WaitFor([&] { return IsWindowVisible(Ctl(probe)) != FALSE; }, 5000);
}

// Posted, because a sent click would not return while its handler holds a message box open, and
// Answer could never run. Callers wait for the effect they need.
void Tessle::Click(int id)
{
    PostMessageW(Ctl(id), BM_CLICK, 0, 0);
}

void Tessle::PressSlider()
{
    HWND slider = Ctl(IDC_SLIDER1);
    // The system does not carry pointers across processes for control messages above WM_USER, so
    // the slider must fill a record in its own memory.
    RemoteBuffer rect(Pid(), sizeof(RECT));
    SendMessageW(slider, TBM_GETCHANNELRECT, 0, (LPARAM)rect.At());
    RECT channel{};
    rect.Read(&channel, sizeof channel);
    // Presses 3 pixels inside the channel's right end, at mid-height: a channel from 8 to 12 high
    // is pressed at 10.
    const LPARAM at = MAKELPARAM(channel.right - 3, (channel.top + channel.bottom) / 2);
    PostMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(slider, WM_LBUTTONUP, 0, at);
}

int Tessle::Rows()
{
    return (int)SendMessageW(Ctl(IDC_LISTVIEW_1), LVM_GETITEMCOUNT, 0, 0);
}

// Rows count from 1, columns from 0. One remote block holds the LVITEMW and, right behind it, the
// text it points to. The record's layout depends on pointer size, so test and program must have
// the same bitness.
std::wstring Tessle::RowText(int row, int column)
{
    constexpr size_t kChars = 512;
    RemoteBuffer buffer(Pid(), sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = (LPWSTR)buffer.At(sizeof(LVITEMW));
    item.cchTextMax = kChars;
    buffer.Write(&item, sizeof item);
    const int n = (int)SendMessageW(Ctl(IDC_LISTVIEW_1), LVM_GETITEMTEXTW, (WPARAM)(row - 1), (LPARAM)buffer.At());
    // The returned count excludes the terminator, so exactly n characters are read back.
    std::wstring text((size_t)n, L'\0');
    if (n > 0) buffer.Read(&text[0], (size_t)n * sizeof(wchar_t), sizeof(LVITEMW));
    return text;
}

// Waits for the handler, so it suits rows whose selection opens no message box. The wait also
// keeps the remote record alive while the list reads it.
void Tessle::SelectRow(int row)
{
    RemoteBuffer buffer(Pid(), sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    buffer.Write(&item, sizeof item);
    DWORD_PTR r = 0;
    SendMessageTimeoutW(Ctl(IDC_LISTVIEW_1), LVM_SETITEMSTATE, (WPARAM)(row - 1), (LPARAM)buffer.At(), SMTO_NORMAL,
                        15000, &r);
}

Box Tessle::Answer(int button, DWORD timeoutMs)
{
    Box box;
    HWND wnd = e2e::WaitMessageBox(Pid(), timeoutMs);
    if (!wnd) return box;
    box.found = true;
    // Title and text are read before the button is pressed, since the box is destroyed afterwards.
    box.title = e2e::WindowText(wnd);
    box.text = e2e::MessageBoxText(wnd);
    PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(wnd, button));
    // Without this wait, the next Answer could find the same box again.
    e2e::WaitGone(wnd, 5000);
    return box;
}

std::vector<uint8_t> Tessle::TakePortBytes()
{
    const std::string raw = e2e::ReadFileBytes(PortFile());
    // Removing the file makes the next take hold only what is printed after this one.
    DeleteFileW(PortFile().c_str());
    return std::vector<uint8_t>(raw.begin(), raw.end());
}

bool Tessle::AddFileThroughDialog(const std::string& path)
{
    Click(IDC_CMDSEARCH);
    HWND dialog = e2e::WaitDialog(L"Open", Pid(), 15000);
    if (!dialog) return false;
    // The file name box (a combo box in the explorer-style dialog, an edit in the old one).
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name) name = GetDlgItem(dialog, 0x480);
    if (!name) return false;
    DWORD_PTR r = 0;
    // WM_SETTEXT is a system message whose string Windows copies across processes, so no
    // RemoteBuffer is needed.
    SendMessageTimeoutW(name, WM_SETTEXT, 0, (LPARAM)Widen(path).c_str(), SMTO_NORMAL, 5000, &r);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    // True means that the dialog closed, not that the row exists; callers wait for Rows
    // separately.
    return e2e::WaitGone(dialog, 15000);
}

}  // namespace tessle_test
