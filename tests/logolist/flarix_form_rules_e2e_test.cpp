// The form layer's rules as the logo list tool shows them: the list file is written when the
// Windows session ends with the tool open, a press of any mouse button on the slider converts
// again with the slider's value, and a question is owned by the tool's window even when another
// program is in front.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"
#include "core/bmp_reader.h"
#include <commctrl.h>
#include <algorithm>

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

using e2e::SendWithLimit;

// The control's converted bitmaps of the process, "flx<pid in hex>-<n>.bmp" in the temp folder:
// n of each one.
std::vector<unsigned long> ConvertedFiles(DWORD pid, std::wstring& folder)
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = temp;
    wchar_t prefix[32];
    swprintf(prefix, 32, L"flx%lx-", (unsigned long)pid);
    std::vector<unsigned long> numbers;
    for (const std::wstring& name : e2e::FolderNames(folder, std::wstring(prefix) + L"*.bmp"))
        numbers.push_back(wcstoul(name.c_str() + wcslen(prefix), nullptr, 10));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The greys of a converted bitmap (0 black, 255 white); empty when it cannot be read.
std::vector<uint8_t> Greys(const std::wstring& path)
{
    const std::string bytes = e2e::ReadFileBytes(path);
    flarix::GreyImage image;
    if (flarix::ReadBmpGrey((const uint8_t*)bytes.data(), bytes.size(), image) != flarix::BmpError::None) return {};
    return image.pixels;
}

// Runs the messages sent or posted to the test's own windows.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A top-level window of the test process: another program in front of the tool.
class OtherProgramWindow {
public:
    OtherProgramWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OtherProgram";
        RegisterClassW(&wc);
        m_wnd = CreateWindowExW(0, wc.lpszClassName, L"Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~OtherProgramWindow() { DestroyWindow(m_wnd); }
    HWND Get() const { return m_wnd; }

private:
    HWND m_wnd = nullptr;
};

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

// VB's MouseDown of the slider comes for the right and the middle button too: the press converts
// the selected entry again with the slider's value of that moment (the press does not move it).
// A mid grey turns black with threshold at brightness 10 ("Dark") and white at 0 ("Bright").
TEST_F(FlarixTool, RightOrMiddlePressOnTheSliderConvertsWithItsValue)
{
    const std::string grey = WriteBitmap("grey.bmp", flarix_test::GreyPicture(16, 8, std::vector<uint8_t>(128, 128)));
    WriteList({Value(grey, "grey.bmp", 16, 8, 16)});
    Start();
    Click(IDC_FLX_OPTIMAGEMODE + 2);  // "Threshold"
    Settle();
    HWND slider = Ctl(IDC_FLX_SLIDER1);
    ASSERT_TRUE(IsWindowEnabled(slider));

    struct Press {
        const char* button;
        UINT down, up;
        WPARAM keys;
        int position;
        uint8_t grey;  // every dot of the converted bitmap
    } presses[] = {
        {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 10, 0},
        {"middle", WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 0, 255},
    };
    for (const Press& p : presses) {
        PostMessageW(slider, TBM_SETPOS, TRUE, p.position);  // moved by code: no MouseDown
        Settle();
        std::wstring folder;
        const std::vector<unsigned long> earlier = ConvertedFiles(m_process.Id(), folder);
        ASSERT_FALSE(earlier.empty()) << "the load converted the entry";

        PostMessageW(slider, p.down, p.keys, MAKELPARAM(20, 10));
        PostMessageW(slider, p.up, 0, MAKELPARAM(20, 10));
        Settle();
        EXPECT_TRUE(NoMessageBox());
        EXPECT_EQ(SendWithLimit(slider, TBM_GETPOS, 0, 0), p.position) << p.button;
        const std::vector<unsigned long> now = ConvertedFiles(m_process.Id(), folder);
        ASSERT_EQ(now.size(), earlier.size() + 1) << p.button << ": one conversion";
        wchar_t name[64];
        swprintf(name, 64, L"flx%lx-%lu.bmp", (unsigned long)m_process.Id(), now.back());
        const std::vector<uint8_t> dots = Greys(folder + name);
        ASSERT_EQ(dots.size(), 16u * 8u) << p.button;
        EXPECT_EQ((size_t)std::count(dots.begin(), dots.end(), p.grey), dots.size()) << p.button;
    }
}

// With another program in front, the tool's question is owned by the tool's main window, which is
// disabled until it is answered.
TEST_F(FlarixTool, QuestionIsOwnedByTheMainWindowWithAnotherProgramInFront)
{
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    WriteList({Value(a, "a.bmp", 8, 8, 8)});
    Start();
    ASSERT_EQ(RowCount(), 1);

    OtherProgramWindow other;
    ASSERT_NE(other.Get(), nullptr);
    SetForegroundWindow(other.Get());
    ASSERT_TRUE(e2e::WaitFor([&] {
        Pump();
        return GetForegroundWindow() == other.Get();
    }));

    // The button's notification, as its click sends it: a posted BM_CLICK would give the button the
    // focus first, which makes the tool's window active again.
    HWND remove = Ctl(IDC_FLX_CMDREMOVE);
    PostMessageW(GetParent(remove), WM_COMMAND, MAKEWPARAM(IDC_FLX_CMDREMOVE, BN_CLICKED), (LPARAM)remove);
    HWND box = nullptr;
    ASSERT_TRUE(e2e::WaitFor([&] {
        Pump();
        box = FindWindowW(L"#32770", kAppTitle);
        return box != nullptr;
    }, 30000)) << "no question";
    EXPECT_EQ(e2e::MessageBoxText(box), L"Do you want to remove all of the selection?");
    EXPECT_EQ(GetWindow(box, GW_OWNER), m_main);
    EXPECT_FALSE(IsWindowEnabled(m_main)) << "the main window cannot be used under its question";

    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), (LPARAM)GetDlgItem(box, IDNO));
    ASSERT_TRUE(e2e::WaitFor([&] {
        Pump();
        return !IsWindow(box);
    }));
    Settle();
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(IsWindowEnabled(m_main));
}
