// End-to-end test support: start the real programs in the test's Wine prefix, find their windows,
// drive them by window messages (wide-character calls: they cross processes), answer message
// boxes, inspect the spooler and the registry, and take a screenshot when a test fails.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// Folder of the running test program (the build's bin folder, where the programs are too).
std::wstring BinDir();
// Folder for screenshots and other artefacts of failed tests (created on demand).
std::wstring ArtifactDir();
// The repository's source folder as a Windows path (from VELOR_SOURCE_DIR), or empty.
std::wstring SourceDir();

// How long a program may take to show what a test waits for, or to answer a message, before the
// test counts it as hung. Every wait ends as soon as its event comes; this only bounds a wait for
// one that never does. It is long because on a loaded machine every call of a Wine program into
// the Wine server waits for a processor: at a load of 20 on 8 cores the installer's dialog took
// 15 s to answer the clone count "300" (it fills its list of 200 entries three times).
constexpr DWORD kPatienceMs = 60000;

// Polls cond every 20 ms until it is true or timeoutMs passes; returns its last value.
bool WaitFor(const std::function<bool()>& cond, DWORD timeoutMs = kPatienceMs);

// A started program; killed in the destructor when it still runs.
class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;

    // Starts exe (a full path, or a name in BinDir()) with the given argument text.
    static Process Start(const std::wstring& exe, const std::wstring& args = L"",
                         const std::wstring& environment = L"");
    bool Started() const { return m_info.hProcess != nullptr; }
    DWORD Id() const { return m_info.dwProcessId; }
    bool IsRunning() const;
    // Waits for the end; returns false on time-out. code receives the exit code.
    bool WaitExit(DWORD timeoutMs = kPatienceMs, DWORD* code = nullptr);
    void Kill();

private:
    PROCESS_INFORMATION m_info{};
};

// The first visible top-level window of process pid (0: any) with this class and caption
// (nullptr: any caption), waiting up to timeoutMs; NULL on time-out.
HWND WaitWindow(const wchar_t* cls, const wchar_t* caption, DWORD pid = 0, DWORD timeoutMs = kPatienceMs);
// A dialog (#32770) by caption.
HWND WaitDialog(const wchar_t* caption, DWORD pid = 0, DWORD timeoutMs = kPatienceMs);
// A message box of process pid: a dialog with a static of id 0xFFFF. NULL on time-out.
HWND WaitMessageBox(DWORD pid = 0, DWORD timeoutMs = kPatienceMs);
// Every message box currently shown by pid.
std::vector<HWND> MessageBoxes(DWORD pid = 0);
// Text of a message box (the 0xFFFF static).
std::wstring MessageBoxText(HWND box);
// For a program that has not ended in time: the message boxes it shows, with their texts, or how
// many visible windows it has, and whether it ends within extraMs more, which tells an end that is
// slow from one that is stuck.
std::string NotEndedReport(Process& process, DWORD extraMs);
// Waits for a message box, checks nothing, answers it with the button id and returns its text.
std::wstring AnswerMessageBox(DWORD pid, int buttonId = IDOK, DWORD timeoutMs = kPatienceMs);
// True when the window is gone within timeoutMs.
bool WaitGone(HWND wnd, DWORD timeoutMs = kPatienceMs);

std::wstring WindowText(HWND wnd);
std::wstring ItemText(HWND dlg, int id);
HWND Item(HWND dlg, int id);
// A control of a window by id at any depth (inside frames and tab pages); NULL when there is none.
HWND Descendant(HWND top, int id);
bool IsEnabled(HWND dlg, int id);
void SetItemText(HWND dlg, int id, const wchar_t* text);
// Clicks a control by posting BM_CLICK (a button or check box toggles as a user's click does).
void Click(HWND dlg, int id);
// Posts WM_COMMAND (id, code) from the control to the dialog.
void Command(HWND dlg, int id, int code = BN_CLICKED);
// Sends a message to a window of another process and waits for the answer; a window that does not
// answer within kPatienceMs, or is gone, fails the test. The answer; 0 when none came.
LRESULT SendWithLimit(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// Sends WM_SYSCOMMAND to a window (posted).
void SysCommand(HWND wnd, WPARAM cmd);
int CheckState(HWND dlg, int id);

// List box and combo box contents.
int ListCount(HWND list);
std::wstring ListText(HWND list, int i);
std::vector<std::wstring> ListTexts(HWND list);
LRESULT ListItemData(HWND list, int i);
int ListCurSel(HWND list);
// Selects and focuses item i (0-based) of another process's list view as a user's click does, by a
// posted message: the caller does not wait for what the selection starts. The item record is left
// in that process for the list view to read whenever it gets to it.
bool PostListSelection(DWORD pid, HWND listView, int i);
// Clicks item i of a list box at x pixels from its left edge (button down and up, posted), then
// waits until the list has processed it.
void ClickListItem(HWND list, int i, int x = 8);
int ComboCount(HWND combo);
std::wstring ComboText(HWND combo, int i);
std::vector<std::wstring> ComboTexts(HWND combo);
int ComboCurSel(HWND combo);
// Selects item i of a combo box and tells the owner (CBN_SELCHANGE), as a user's choice does.
void ChooseComboItem(HWND dlg, int id, int i);

// Spooler: the local printers (name, driver, port).
struct PrinterInfo {
    std::wstring name, driver, port;
};
std::vector<PrinterInfo> Printers();
std::wstring DefaultPrinter();
// Adds a printer driver named driver (placeholder files in the driver directory) and a printer on port.
bool AddTestPrinter(const std::wstring& name, const std::wstring& driver, const std::wstring& port = L"LPT1:");
// Maps a spooler port (such as "LPT1:") to a file of the Linux side, as Wine's spooler allows.
bool MapPortToFile(const std::wstring& port, const std::wstring& windowsPath);

// Registry helpers (values of 0 bytes and missing keys are told apart).
bool RegKeyExists(HKEY root, const std::wstring& path);
bool RegReadString(HKEY root, const std::wstring& path, const std::wstring& name, std::wstring& out);
bool RegReadDword(HKEY root, const std::wstring& path, const std::wstring& name, DWORD& out);
bool RegReadRaw(HKEY root, const std::wstring& path, const std::wstring& name, DWORD& type, std::vector<BYTE>& data);

// Files.
bool FileExists(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// The names in a folder (with or without its closing backslash) that match the pattern (such as L"*" or L"flx*.bmp"), sorted; "." and ".."
// left out.
std::vector<std::wstring> FolderNames(const std::wstring& folder, const std::wstring& pattern = L"*");

// Registers a COM server of the build's bin folder (its DllRegisterServer) in the test's prefix,
// for the programs started next.
bool RegisterServerDll(const std::wstring& fileName);

// Sets an environment variable of the test process, which the programs started next inherit, for
// the scope's lifetime.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* m_name;
    std::wstring m_old;
    bool m_had = false;
};

// Saves a picture of the whole screen as a BMP file.
bool Screenshot(const std::wstring& path);

}  // namespace e2e
