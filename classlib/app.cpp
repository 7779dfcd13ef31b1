// CWinApp and the global helpers.
#include "app.h"
#include "wnd.h"
#include "cstring.h"
#include <commctrl.h>
#include <algorithm>
#include <cstring>

namespace {
// Keeps the application object and the instance handle in file-level globals, which the Afx
// helpers read. The CWinApp constructor registers itself in g_app, so the program's object must
// exist before AfxWinMain runs, which otherwise returns -1. AfxWinMain calls AfxWinInit to store
// the handle and settle the title, then InitInstance. If that succeeds, Run's message loop
// follows; if not, ExitInstance is called at once and gives the exit code.
CWinApp* g_app = nullptr;
HINSTANCE g_instance = nullptr;
}

CWinApp::CWinApp(LPCSTR appName)
{
    g_app = this;
    if (appName) {
        // lstrcpynA cuts the name to fit and terminates it, so a title keeps at most MAX_PATH - 1
        // characters.
        lstrcpynA(m_title, appName, sizeof m_title);
        m_titleGiven = true;
    }
    // Points into the object itself, so a title that AfxWinInit writes into m_title later is seen
    // through it.
    m_pszAppName = m_title;
}

CWinApp::~CWinApp()
{
    // A CWinApp constructed later may have taken over g_app; its registration must stay.
    if (g_app == this) g_app = nullptr;
}

int CWinApp::Run()
{
    MSG msg;
    // GetMessageA gives 0 for WM_QUIT and -1 on an error; both end the loop.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return ExitInstance();
}

void CWinApp::OnHelp()
{
    // The four extra characters leave room for ".HLP" even when the name has no extension to cut.
    char path[MAX_PATH + 4] = {};
    DWORD n = ::GetModuleFileNameA(m_hInstance ? m_hInstance : ::GetModuleHandleA(nullptr), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    char* dot = std::strrchr(path, '.');
    char* slash = std::strrchr(path, '\\');
    // A dot before the last backslash belongs to a folder: C:\app.v2\tool keeps its full path,
    // while C:\app\tool.exe is cut to C:\app\tool.
    if (dot && (!slash || dot > slash)) *dot = '\0';
    lstrcatA(path, ".HLP");
    HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    ::WinHelpA(main, path, HELP_FINDER, 0);
}

BOOL CWinApp::RouteHelpCommand(UINT id)
{
    switch (id) {
    case ID_HELP:
        OnHelp();
        return TRUE;
    default:
        return FALSE;
    }
}

CWinApp* AfxGetApp() { return g_app; }

HINSTANCE AfxGetInstanceHandle()
{
    return g_instance ? g_instance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

LPCSTR AfxGetAppName()
{
    return g_app ? g_app->m_pszAppName : "";
}

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

void AfxTitleFromModulePath(const char* path, DWORD written, char* title, int titleSize)
{
    if (titleSize <= 0) return;
    size_t length = 0;
    while (length < written && path[length] != '\0') ++length;
    size_t start = length;
    while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/') --start;
    size_t end = length;
    // Searches backwards, so only the last extension goes: D:\x\a.b.exe has length 12 and start 5,
    // the dot is found at 8, and the title is a.b.
    for (size_t i = length; i > start; --i) {
        if (path[i - 1] == '.') {
            end = i - 1;
            break;
        }
    }
    const size_t count = std::min(end - start, (size_t)titleSize - 1);
    std::memcpy(title, path + start, count);
    title[count] = '\0';
}

BOOL AfxWinInit(HINSTANCE instance, int cmdShow)
{
    g_instance = instance;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (g_app) {
        g_app->m_hInstance = instance;
        g_app->m_nCmdShow = cmdShow;
        if (!g_app->m_titleGiven) {
            // The title is the program file's name without its folder and extension.
            char path[MAX_PATH] = {};
            const DWORD written = ::GetModuleFileNameA(instance, path, MAX_PATH);
            AfxTitleFromModulePath(path, written, g_app->m_title, sizeof g_app->m_title);
        }
    }
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, int cmdShow)
{
    if (!AfxWinInit(instance, cmdShow) || !g_app) return -1;
    if (!g_app->InitInstance()) return g_app->ExitInstance();
    return g_app->Run();
}

int AfxMessageBox(LPCSTR text, UINT type, UINT)
{
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            type |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            type |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    // Owner: the active window of this thread, else the main window.
    HWND owner = ::GetActiveWindow();
    if (!owner && g_app && g_app->m_pMainWnd) owner = g_app->m_pMainWnd->GetSafeHwnd();
    return ::MessageBoxA(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString s;
    s.LoadString(stringId);
    return AfxMessageBox(s, type, helpId == (UINT)-1 ? stringId : helpId);
}
