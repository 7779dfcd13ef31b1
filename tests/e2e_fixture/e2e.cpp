// End-to-end test support: processes, windows, message boxes, spooler, registry, files, screenshots.
#include "e2e.h"
#include "../support/folder_names.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <winspool.h>
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>

namespace e2e {

namespace {
// Cuts at the last separator of either kind, so L"Z:\\a\\b.exe" gives L"Z:\\a" without a closing
// backslash. A bare name gives L".", the current folder.
std::wstring FolderOf(const std::wstring& path)
{
    size_t p = path.find_last_of(L"\\/");
    return p == std::wstring::npos ? L"." : path.substr(0, p);
}

// Wine maps drive Z: to the root of the Unix file system, so "/home/a" becomes "Z:\home\a". The
// path must be absolute: without its leading slash the result would depend on the current folder
// of Z:.
std::wstring UnixToWindows(const std::wstring& unixPath)
{
    std::wstring w = L"Z:" + unixPath;
    for (auto& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

// An unset variable, an empty one and a value that does not fit the buffer all come back as an
// empty string, which the callers take as not set.
std::wstring Env(const wchar_t* name)
{
    wchar_t buf[2048];
    DWORD n = GetEnvironmentVariableW(name, buf, 2048);
    // When the buffer is too small the call returns the size it needs, which is 2048 or more here,
    // so the upper bound rejects a value that was not copied.
    return (n > 0 && n < 2048) ? std::wstring(buf, n) : std::wstring();
}

// The filters and the result of one search, passed through the single LPARAM of EnumWindows. A
// null cls or caption, or a pid of 0, switches that filter off.
struct FindArgs {
    const wchar_t* cls;
    const wchar_t* caption;
    DWORD pid;
    HWND found;
};

// Returning TRUE goes on to the next window and FALSE ends the search, so the first match wins.
// The caption comes last because WindowText sends messages to the window and may wait for its
// thread, while the checks before it need no answer from the program.
BOOL CALLBACK FindTopLevel(HWND wnd, LPARAM lp)
{
    auto* a = reinterpret_cast<FindArgs*>(lp);
    if (!IsWindowVisible(wnd)) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (a->pid && pid != a->pid) return TRUE;
    wchar_t cls[256] = {};
    GetClassNameW(wnd, cls, 256);
    if (a->cls && wcscmp(cls, a->cls) != 0) return TRUE;
    if (a->caption && WindowText(wnd) != a->caption) return TRUE;
    a->found = wnd;
    return FALSE;
}

// A message box: a dialog whose text is the static 0xFFFF and whose other children are only its
// buttons (ids 1 to 11) and its icon (id 20, or 1088 in Wine). Program dialogs have more.
BOOL CALLBACK OnlyMessageBoxChildren(HWND child, LPARAM lp)
{
    int id = GetDlgCtrlID(child);
    if (!((id >= 1 && id <= 11) || id == 20 || id == 1088 || id == 0xFFFF)) *reinterpret_cast<bool*>(lp) = false;
    return TRUE;
}

// The class alone proves nothing, since ordinary dialogs are #32770 too. The flag starts true and
// the callback can only clear it, so one child with another id, say an edit field 1001, is enough
// to rule the window out.
bool IsMessageBox(HWND wnd)
{
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    if (wcscmp(cls, L"#32770") != 0 || GetDlgItem(wnd, 0xFFFF) == nullptr) return false;
    bool only = true;
    EnumChildWindows(wnd, OnlyMessageBoxChildren, reinterpret_cast<LPARAM>(&only));
    return only;
}

// Sends a message and waits for the answer (see WindowText why without giving up on a hung
// thread); a window that does not answer within kPatienceMs fails the test. False when no answer
// came (also when the window is gone).
bool SendAndWait(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR* result)
{
    // Gives the call a place for the answer when the caller passes no result pointer.
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutW(wnd, msg, wp, lp, SMTO_NORMAL, kPatienceMs, result ? result : &ignored)) return true;
    // Only a time-out is a test failure here. Other errors, such as a window that closed
    // meanwhile, just return false, so a poll can look at windows that are going away.
    if (GetLastError() == ERROR_TIMEOUT)
        ADD_FAILURE() << "window " << wnd << " did not answer message " << msg << " within " << kPatienceMs / 1000
                      << " s";
    return false;
}

// The vector belongs to the caller and is only filled here; a pid of 0 accepts boxes of any
// process.
struct BoxArgs {
    DWORD pid;
    std::vector<HWND>* out;
};

// Returns TRUE in all cases, because every box is wanted and not just the first. The child windows
// are examined only for visible windows of the right process.
BOOL CALLBACK CollectBoxes(HWND wnd, LPARAM lp)
{
    auto* a = reinterpret_cast<BoxArgs*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if ((!a->pid || pid == a->pid) && IsWindowVisible(wnd) && IsMessageBox(wnd)) a->out->push_back(wnd);
    return TRUE;
}
}  // namespace

std::wstring BinDir()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

std::wstring ArtifactDir()
{
    std::wstring dir = Env(L"VELOR_ARTIFACT_DIR");
    dir = dir.empty() ? BinDir() + L"\\e2e-artifacts" : UnixToWindows(dir);
    // The result is ignored because the folder usually exists already. Only the last level is
    // created, so the parent folder must be there.
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

std::wstring SourceDir()
{
    std::wstring dir = Env(L"VELOR_SOURCE_DIR");
    // An empty value is passed on unconverted: UnixToWindows would turn it into L"Z:", and callers
    // could no longer tell that the variable is not set.
    return dir.empty() ? dir : UnixToWindows(dir);
}

// The condition is checked at least once, even with a time limit of 0. The limit does not
// interrupt the condition itself, so a slow one can make the whole wait longer.
bool WaitFor(const std::function<bool()>& cond, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (cond()) return true;
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. The last check catches an event that came during the final sleep.
        if (GetTickCount() - start >= timeoutMs) return cond();
        Sleep(20);
    }
}

Process::~Process()
{
    Kill();
}

Process::Process(Process&& other) noexcept : m_info(other.m_info)
{
    // Emptying the source leaves one owner; otherwise its destructor would end the program and
    // close the handles that this object now holds.
    other.m_info = PROCESS_INFORMATION{};
}

Process& Process::operator=(Process&& other) noexcept
{
    // Without this check, assigning an object to itself would kill its own program. The program
    // held before is ended first, as its handles would otherwise be lost.
    if (this != &other) {
        Kill();
        m_info = other.m_info;
        other.m_info = PROCESS_INFORMATION{};
    }
    return *this;
}

// A failed start is not reported here: the returned object then holds no handle, so callers must
// check Started().
Process Process::Start(const std::wstring& exe, const std::wstring& args, const std::wstring& environment)
{
    Process p;
    std::wstring path = exe;
    // A name with neither backslash nor colon is looked up beside the test program; anything else
    // is used as the path it is.
    if (path.find(L'\\') == std::wstring::npos && path.find(L':') == std::wstring::npos) path = BinDir() + L"\\" + exe;
    // The quotes keep a path with spaces together as the program's first argument.
    std::wstring cmd = L"\"" + path + L"\"";
    if (!args.empty()) cmd += L" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // CreateProcessW may write into its command line, so it gets a modifiable buffer with its own
    // terminating null instead of the string's constant data.
    std::vector<wchar_t> line(cmd.begin(), cmd.end());
    line.push_back(L'\0');
    std::vector<wchar_t> env;
    if (!environment.empty()) {
        // environment: extra variables "A=1\nB=2" added to the current ones.
        LPWCH block = GetEnvironmentStringsW();
        // The block is a row of null-terminated strings closed by an empty one. The loop stops at
        // that empty string without copying it, so that more variables can follow.
        for (LPWCH p2 = block; *p2; p2 += wcslen(p2) + 1) env.insert(env.end(), p2, p2 + wcslen(p2) + 1);
        FreeEnvironmentStringsW(block);
        size_t start = 0;
        // For "A=1\nB=2" the first round copies positions 0 to 2 and goes on at 4, the second
        // copies 4 to 6 and sets start to 8, past the size of 7. A newline at the very end adds
        // nothing, but a blank line in between would add an empty string, which ends the block
        // early.
        while (start < environment.size()) {
            size_t end = environment.find(L'\n', start);
            if (end == std::wstring::npos) end = environment.size();
            env.insert(env.end(), environment.begin() + (long)start, environment.begin() + (long)end);
            env.push_back(L'\0');
            start = end + 1;
        }
        // The empty string that closes the whole block.
        env.push_back(L'\0');
    }
    // Without extra variables the null block lets the program inherit the test's environment,
    // including what a ScopedVariable has set. The flag is needed because the block holds wide
    // characters. The program starts in its own folder.
    CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE,
                   env.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT, env.empty() ? nullptr : env.data(),
                   FolderOf(path).c_str(), &si, &p.m_info);
    // Lets a windowed program finish its start-up before messages go to it. The result is ignored,
    // so a test must still wait for the window it needs.
    if (p.m_info.hProcess) WaitForInputIdle(p.m_info.hProcess, kPatienceMs);
    return p;
}

bool Process::IsRunning() const
{
    // A process handle becomes signalled when the process ends, so a wait of 0 ms that times out
    // means it still runs. An object without a process counts as not running.
    return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

// The handles stay open after success, so the call can be repeated, also later for the exit code.
// On false, code is left untouched.
bool Process::WaitExit(DWORD timeoutMs, DWORD* code)
{
    if (!m_info.hProcess) return false;
    if (WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (code) GetExitCodeProcess(m_info.hProcess, code);
    return true;
}

void Process::Kill()
{
    if (!m_info.hProcess) return;
    if (IsRunning()) {
        TerminateProcess(m_info.hProcess, 99);
        // Termination completes only after the call has returned. The wait, limited to 5 s, keeps
        // the next step from meeting a program that is still going away.
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hProcess);
    CloseHandle(m_info.hThread);
    // Makes a second call, such as the destructor's after an explicit Kill, return at once instead
    // of closing the handles twice. Id() is 0 from here on, which the window searches take as any
    // process.
    m_info = PROCESS_INFORMATION{};
}

HWND WaitWindow(const wchar_t* cls, const wchar_t* caption, DWORD pid, DWORD timeoutMs)
{
    FindArgs a{cls, caption, pid, nullptr};
    // Each poll searches afresh and clears the earlier result first, so the handle returned is
    // that of the last search, or null.
    WaitFor([&] {
        a.found = nullptr;
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&a));
        return a.found != nullptr;
    }, timeoutMs);
    return a.found;
}

HWND WaitDialog(const wchar_t* caption, DWORD pid, DWORD timeoutMs)
{
    return WaitWindow(L"#32770", caption, pid, timeoutMs);
}

std::vector<HWND> MessageBoxes(DWORD pid)
{
    std::vector<HWND> out;
    BoxArgs a{pid, &out};
    EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&a));
    return out;
}

HWND WaitMessageBox(DWORD pid, DWORD timeoutMs)
{
    HWND box = nullptr;
    // With several boxes open, the first one in the enumeration is taken.
    WaitFor([&] {
        auto boxes = MessageBoxes(pid);
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
    }, timeoutMs);
    return box;
}

std::wstring MessageBoxText(HWND box)
{
    return ItemText(box, 0xFFFF);
}

namespace {
struct VisibleArgs {
    DWORD pid;
    int count;
};
// Unlike the searches above, this compares the pid exactly: 0 does not mean any process.
BOOL CALLBACK CountVisible(HWND wnd, LPARAM param)
{
    auto* a = reinterpret_cast<VisibleArgs*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == a->pid && IsWindowVisible(wnd)) ++a->count;
    return TRUE;
}
}  // namespace

// Describes the windows first and waits afterwards, so the report shows the state at the time the
// test gave up, not what is left after extraMs.
std::string NotEndedReport(Process& process, DWORD extraMs)
{
    std::string report;
    for (HWND box : MessageBoxes(process.Id())) {
        const std::wstring text = MessageBoxText(box);
        report += "it shows the message \"" + std::string(text.begin(), text.end()) + "\"; ";
    }
    if (report.empty()) {
        VisibleArgs a{process.Id(), 0};
        EnumWindows(CountVisible, reinterpret_cast<LPARAM>(&a));
        report = "it shows no message box and " + std::to_string(a.count) + " visible window(s); ";
    }
    // Seconds are rounded down: a program that ends after 3400 ms is reported as ended 3 s later.
    const DWORD start = GetTickCount();
    if (process.WaitExit(extraMs))
        return report + "it ended " + std::to_string((GetTickCount() - start) / 1000) + " s later";
    return report + "it still runs " + std::to_string(extraMs / 1000) + " s later";
}

std::wstring AnswerMessageBox(DWORD pid, int buttonId, DWORD timeoutMs)
{
    HWND box = WaitMessageBox(pid, timeoutMs);
    // A marker instead of an empty string, so a comparison with the expected text shows that no
    // box came.
    if (!box) return L"<no message box>";
    // The text must be read before the button is pressed, because the box is destroyed by the
    // answer.
    std::wstring text = MessageBoxText(box);
    // Posted, so the test does not hang in the call while the program goes on with whatever the
    // answer starts.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), (LPARAM)GetDlgItem(box, buttonId));
    WaitGone(box);
    return text;
}

bool WaitGone(HWND wnd, DWORD timeoutMs)
{
    // A hidden window counts as gone too, since a program may hide a dialog and keep it.
    return WaitFor([&] { return !IsWindow(wnd) || !IsWindowVisible(wnd); }, timeoutMs);
}

// Messages to a program's windows are sent with a time limit only: a thread that has not asked for
// a message for a few seconds (a long removal before its message box) counts as hung to Windows,
// and a send that gives up on hung threads would read nothing from a box that is just opening.
std::wstring WindowText(HWND wnd)
{
    if (!wnd) return L"";
    DWORD_PTR len = 0;
    if (!SendAndWait(wnd, WM_GETTEXTLENGTH, 0, 0, &len)) return L"";
    // One character more than the length, as WM_GETTEXT counts the terminating null in the room it
    // is given but not in its answer.
    std::wstring s(len + 1, L'\0');
    DWORD_PTR got = 0;
    SendAndWait(wnd, WM_GETTEXT, len + 1, (LPARAM)&s[0], &got);
    // Cuts the string to what was really copied, dropping the null and any unused room. Without an
    // answer got stays 0 and the result is empty.
    s.resize(got);
    return s;
}

HWND Item(HWND dlg, int id)
{
    return GetDlgItem(dlg, id);
}

namespace {
struct DescendantSearch {
    int id;
    HWND found;
};

BOOL CALLBACK FindDescendant(HWND wnd, LPARAM lp)
{
    auto* s = reinterpret_cast<DescendantSearch*>(lp);
    if (GetDlgCtrlID(wnd) != s->id) return TRUE;
    s->found = wnd;
    return FALSE;
}
}  // namespace

// GetDlgItem finds direct children only, whereas EnumChildWindows also goes through the children
// of children. If an id occurs more than once, the first one visited is returned.
HWND Descendant(HWND top, int id)
{
    DescendantSearch search{id, nullptr};
    EnumChildWindows(top, FindDescendant, (LPARAM)&search);
    return search.found;
}

std::wstring ItemText(HWND dlg, int id)
{
    return WindowText(GetDlgItem(dlg, id));
}

// An id that the dialog does not have reads as disabled, the same as a greyed control.
bool IsEnabled(HWND dlg, int id)
{
    return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE;
}

void SetItemText(HWND dlg, int id, const wchar_t* text)
{
    // Sent and not posted: the text is in the control when this returns, and the caller's buffer
    // is needed no longer.
    SendAndWait(GetDlgItem(dlg, id), WM_SETTEXT, 0, (LPARAM)text, nullptr);
}

void Click(HWND dlg, int id)
{
    // Posted because the click may open a modal dialog or message box; a sent message would not
    // return until that is closed. The caller therefore has to wait for the effect itself.
    PostMessageW(GetDlgItem(dlg, id), BM_CLICK, 0, 0);
}

void Command(HWND dlg, int id, int code)
{
    // Built like a real control's notification: id in the low word, code in the high word, and the
    // control's handle in lParam.
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(dlg, id));
}

LRESULT SendWithLimit(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    DWORD_PTR result = 0;
    // Also fails the test when the window is gone, a case SendAndWait does not report. The test
    // goes on, with 0 as the answer.
    EXPECT_TRUE(SendAndWait(wnd, msg, wp, lp, &result)) << "message " << msg;
    return (LRESULT)result;
}

void SysCommand(HWND wnd, WPARAM cmd)
{
    PostMessageW(wnd, WM_SYSCOMMAND, cmd, 0);
}

int CheckState(HWND dlg, int id)
{
    return (int)SendMessageW(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0);
}

int ListCount(HWND list)
{
    return (int)SendMessageW(list, LB_GETCOUNT, 0, 0);
}

namespace {
// Item i of a list or combo box. The box copies the item's text at the length it has when it
// answers, which the program may have changed since the length was asked (refilling the box while
// a test reads it): the buffer has room for far more than any item a test shows, never only the
// length asked.
std::wstring BoxItemText(HWND box, UINT lengthMessage, UINT textMessage, int i)
{
    constexpr int kRoom = 32768;
    const int asked = (int)SendMessageW(box, lengthMessage, i, 0);
    // The length only serves as a check: it is negative for an index the box does not have, and a
    // text too long for the buffer is not asked for at all.
    if (asked < 0 || asked >= kRoom) return L"";
    std::vector<wchar_t> text(kRoom + 1, L'\0');
    // If an item has 5 characters when asked and 40 when copied, n is 40 and the whole text is
    // there; a buffer of 6 would have been overrun by the 41 characters written.
    const int n = (int)SendMessageW(box, textMessage, i, (LPARAM)text.data());
    return n > 0 ? std::wstring(text.data(), std::min(n, kRoom)) : L"";
}
} // namespace

std::wstring ListText(HWND list, int i)
{
    return BoxItemText(list, LB_GETTEXTLEN, LB_GETTEXT, i);
}

std::vector<std::wstring> ListTexts(HWND list)
{
    std::vector<std::wstring> v;
    // The count is taken once. An item removed during the loop reads as an empty string, and a
    // negative count gives an empty list.
    for (int i = 0, n = ListCount(list); i < n; ++i) v.push_back(ListText(list, i));
    return v;
}

LRESULT ListItemData(HWND list, int i)
{
    return SendMessageW(list, LB_GETITEMDATA, i, 0);
}

// LB_ERR, which is -1, means that no item is selected.
int ListCurSel(HWND list)
{
    return (int)SendMessageW(list, LB_GETCURSEL, 0, 0);
}

void ClickListItem(HWND list, int i, int x)
{
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, i, (LPARAM)&r);
    // The rectangle is in the list's client coordinates, as mouse messages need. For an item from
    // y 16 to 32 with left 0 and x 8, the click lands at (8, 24).
    LPARAM pos = MAKELPARAM(r.left + x, (r.top + r.bottom) / 2);
    // Sent, not posted: a message sent from another thread is handled before the posted ones, so
    // only sending both halves makes the click complete when this returns.
    SendAndWait(list, WM_LBUTTONDOWN, MK_LBUTTON, pos, nullptr);
    SendAndWait(list, WM_LBUTTONUP, 0, pos, nullptr);
}

int ComboCount(HWND combo)
{
    return (int)SendMessageW(combo, CB_GETCOUNT, 0, 0);
}

std::wstring ComboText(HWND combo, int i)
{
    return BoxItemText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i);
}

std::vector<std::wstring> ComboTexts(HWND combo)
{
    std::vector<std::wstring> v;
    for (int i = 0, n = ComboCount(combo); i < n; ++i) v.push_back(ComboText(combo, i));
    return v;
}

// CB_ERR, which is -1, means that no item is selected.
int ComboCurSel(HWND combo)
{
    return (int)SendMessageW(combo, CB_GETCURSEL, 0, 0);
}

void ChooseComboItem(HWND dlg, int id, int i)
{
    HWND combo = GetDlgItem(dlg, id);
    // CB_SETCURSEL does not notify the owner, so the notification is posted separately. The
    // selection is sent first and is in place when the owner's handler reads it.
    SendAndWait(combo, CB_SETCURSEL, i, 0, nullptr);
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

std::vector<PrinterInfo> Printers()
{
    std::vector<PrinterInfo> out;
    DWORD needed = 0, count = 0;
    // Asks only for the size: with no buffer the call fails but stores the number of bytes in
    // needed. If that stays 0 there is nothing to list.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    if (!needed) return out;
    std::vector<BYTE> buf(needed);
    // A printer added between the two calls can make the buffer too small; the call then fails and
    // the list comes back empty.
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buf.data(), needed, &needed, &count)) return out;
    // The buffer holds the records and also the strings they point to, so the names are copied out
    // before it is freed. Null pointers become empty strings.
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
    for (DWORD i = 0; i < count; ++i)
        out.push_back({info[i].pPrinterName ? info[i].pPrinterName : L"",
                       info[i].pDriverName ? info[i].pDriverName : L"",
                       info[i].pPortName ? info[i].pPortName : L""});
    return out;
}

std::wstring DefaultPrinter()
{
    wchar_t name[512] = {};
    DWORD n = 512;
    return GetDefaultPrinterW(name, &n) ? std::wstring(name) : std::wstring();
}

// The steps build on each other: the driver needs its files in the driver directory, and the
// printer needs the installed driver. A later failure does not undo the earlier steps.
bool AddTestPrinter(const std::wstring& name, const std::wstring& driver, const std::wstring& port)
{
    wchar_t dir[MAX_PATH] = {};
    DWORD n = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, (LPBYTE)dir, sizeof dir, &n)) return false;
    const wchar_t* files[] = {L"TESTDRV.DLL", L"TESTDRV.GPD", L"TESTDRVUI.DLL"};
    for (const wchar_t* f : files) WriteFileBytes(std::wstring(dir) + L"\\" + f, "placeholder");
    DRIVER_INFO_3W di{};
    di.cVersion = 3;
    di.pName = const_cast<wchar_t*>(driver.c_str());
    di.pDriverPath = const_cast<wchar_t*>(files[0]);
    di.pDataFile = const_cast<wchar_t*>(files[1]);
    di.pConfigFile = const_cast<wchar_t*>(files[2]);
    // The list of dependent files ends with an empty string. This literal holds one written null
    // plus its own terminator, which makes an empty list.
    wchar_t deps[] = L"\0";
    di.pDependentFiles = deps;
    // An already installed driver is accepted, so several test printers can share one.
    if (!AddPrinterDriverW(nullptr, 3, (LPBYTE)&di) && GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
        return false;
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = const_cast<wchar_t*>(name.c_str());
    pi.pPortName = const_cast<wchar_t*>(port.c_str());
    pi.pDriverName = const_cast<wchar_t*>(driver.c_str());
    wchar_t proc[] = L"WinPrint";
    wchar_t type[] = L"RAW";
    pi.pPrintProcessor = proc;
    pi.pDatatype = type;
    pi.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE h = AddPrinterW(nullptr, 2, (LPBYTE)&pi);
    if (!h) return false;
    // Closes only the handle; the printer stays installed.
    ClosePrinter(h);
    return true;
}

bool MapPortToFile(const std::wstring& port, const std::wstring& windowsPath)
{
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Printing\\Spooler", 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The value is named after the port, so mapping a port again replaces its file. The size is in
    // bytes and includes the null: 4 characters take (4 + 1) * 2 = 10 bytes.
    LONG r = RegSetValueExW(key, port.c_str(), 0, REG_SZ, (const BYTE*)windowsPath.c_str(),
                            (DWORD)((windowsPath.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

bool RegKeyExists(HKEY root, const std::wstring& path)
{
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A value of 0 bytes returns true with empty data, a missing key or value returns false. On false,
// type and data may already have been changed.
bool RegReadRaw(HKEY root, const std::wstring& path, const std::wstring& name, DWORD& type, std::vector<BYTE>& data)
{
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // Without a data buffer the query yields just the type and size, which the second query needs.
    // Should the value grow in between, that second query fails.
    LONG r = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
    if (r == ERROR_SUCCESS) {
        data.resize(size);
        r = RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size);
        data.resize(size);
    }
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

// The type is not checked, so a caller that cares about it must use RegReadRaw.
bool RegReadString(HKEY root, const std::wstring& path, const std::wstring& name, std::wstring& out)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!RegReadRaw(root, path, name, type, data)) return false;
    // Registry sizes are bytes, so 8 bytes make 4 characters. Stored strings usually include their
    // null, which is removed afterwards: "abc" comes back with 3 characters.
    out.assign(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    while (!out.empty() && out.back() == L'\0') out.pop_back();
    return true;
}

bool RegReadDword(HKEY root, const std::wstring& path, const std::wstring& name, DWORD& out)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    // Both type and size must fit, so a number stored as text is refused and out keeps its value.
    if (!RegReadRaw(root, path, name, type, data) || type != REG_DWORD || data.size() != 4) return false;
    memcpy(&out, data.data(), 4);
    return true;
}

bool FileExists(const std::wstring& path)
{
    // True for folders as well, since they have attributes too.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileBytes(const std::wstring& path)
{
    // Sharing for writing lets a test read a file that a program still has open, such as a log. A
    // file that cannot be opened gives the same empty string as an empty one.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::string();
    std::string out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got) out.append(buf, got);
    CloseHandle(f);
    return out;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    // An existing file has been emptied by CREATE_ALWAYS by now, so a failed or partial write does
    // not leave the old content behind.
    BOOL ok = WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, nullptr);
    CloseHandle(f);
    return ok && put == bytes.size();
}

std::vector<std::wstring> FolderNames(const std::wstring& folder, const std::wstring& pattern)
{
    return folder_test::FolderNames(folder, pattern);
}

bool PostListSelection(DWORD pid, HWND listView, int i)
{
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    // LVM_SETITEMSTATE carries a pointer that Windows does not translate between processes, so the
    // record must lie in the memory of the list view's process. The test and that program must
    // agree on the layout of LVITEMW.
    void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMW), MEM_COMMIT, PAGE_READWRITE);
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    const bool written = remote && WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    // Closing the handle does not free the remote record, which has to outlive this call because
    // the message is only posted.
    CloseHandle(process);
    return written && PostMessageW(listView, LVM_SETITEMSTATE, (WPARAM)i, (LPARAM)remote);
}

bool RegisterServerDll(const std::wstring& fileName)
{
    HMODULE dll = LoadLibraryW((BinDir() + L"\\" + fileName).c_str());
    if (!dll) return false;
    using Register = HRESULT(STDAPICALLTYPE*)();
    const auto reg = reinterpret_cast<Register>(reinterpret_cast<void*>(GetProcAddress(dll, "DllRegisterServer")));
    // Needs exactly S_OK; a DLL without the entry point gives false.
    return reg && reg() == S_OK;
}

// Only the pointer to the name is kept, so the name must outlive the object, as a string literal
// does. The old value has to be read before the new one is set.
ScopedVariable::ScopedVariable(const wchar_t* name, const std::wstring& value) : m_name(name)
{
    wchar_t old[1024] = {};
    m_had = GetEnvironmentVariableW(name, old, 1024) > 0;
    m_old = old;
    SetEnvironmentVariableW(name, value.c_str());
}

ScopedVariable::~ScopedVariable()
{
    // A null value removes the variable, which restores the state of one that was not there
    // before. Nested objects for the same name unwind correctly, as the inner one is destroyed
    // first.
    SetEnvironmentVariableW(m_name, m_had ? m_old.c_str() : nullptr);
}

bool Screenshot(const std::wstring& path)
{
    HDC screen = GetDC(nullptr);
    int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Falls back to the size of the primary screen when the virtual screen has no usable size.
    if (w <= 0 || h <= 0) { w = GetDeviceCaps(screen, HORZRES); h = GetDeviceCaps(screen, VERTRES); }
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A positive height means rows from bottom to top, the order BMP files use, so the pixels can
    // be written out unchanged.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before it is deleted.
    SelectObject(mem, old);
    // GDI may batch drawing calls; flushing makes sure the copy is finished before the program
    // reads the pixels directly.
    GdiFlush();
    // Rows are padded to a multiple of 4 bytes: a width of 1366 needs 4098 bytes of pixels and
    // gets a stride of 4100.
    DWORD stride = ((DWORD)w * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    // The pixels follow both headers directly: 14 + 40 = 54 bytes from the start of the file.
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + stride * (DWORD)h;
    std::string out(reinterpret_cast<const char*>(&fh), sizeof fh);
    out.append(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    // The pixel memory belongs to the bitmap, so it is copied before DeleteObject frees it.
    out.append(static_cast<const char*>(bits), stride * (DWORD)h);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return WriteFileBytes(path, out);
}

}  // namespace e2e
