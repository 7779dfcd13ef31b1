// The application object and the class library's global helpers (instance handle, application
// title, application message box).
#pragma once
#include <windows.h>

class CWnd;

// The help command: sent to the main window when F1 is pressed in a top-level window.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

class CWinApp {
public:
    // appName NULL: the title is the program file's name without extension.
    explicit CWinApp(LPCSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int Run();
    virtual int ExitInstance() { return 0; }
    // A command no window handled (a menu or accelerator command of a top-level window); TRUE
    // when the application handled it.
    virtual BOOL OnCmdMsg(UINT id) { (void)id; return FALSE; }
    // Opens the program's help file: the program file's path with the extension ".HLP".
    void OnHelp();
    // The help entry of an application's command map: ID_HELP goes to OnHelp (TRUE), any
    // other command is not handled (FALSE).
    BOOL RouteHelpCommand(UINT id);

    // Kept for the start-up sequence of the programs: the 3-D look is the system's own here.
    BOOL Enable3dControlsStatic() { return TRUE; }

    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

private:
    friend BOOL AfxWinInit(HINSTANCE, int);
    char m_title[MAX_PATH] = {};
    bool m_titleGiven = false;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCSTR AfxGetAppName();
CWnd* AfxGetMainWnd();

// The application title taken from a module path as GetModuleFileNameA wrote it into a buffer:
// the file's name without folder and extension, at most titleSize - 1 characters. Only the
// first written characters of path are read (up to a zero): a path that fills the whole
// buffer is not terminated by older Windows.
void AfxTitleFromModulePath(const char* path, DWORD written, char* title, int titleSize);

// Prepares the library for a program: instance handle, application title, common controls.
BOOL AfxWinInit(HINSTANCE instance, int cmdShow);
// The program's entry as the class library runs it: init, InitInstance, message loop or exit.
int AfxWinMain(HINSTANCE instance, int cmdShow);

// Application message box: the application title as caption; with a lone OK (or OK/Cancel) and
// no icon asked, the exclamation icon; with Yes/No, the question icon.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = (UINT)-1);

// Control containment has nothing to do here; kept for the start-up sequence.
inline void AfxEnableControlContainer() {}
