// CWnd: binding, subclassing, creation, dispatch and reflection.
#include "wnd.h"
#include "app.h"
#include <map>
#include <memory>
#include <cassert>
#include <exception>

namespace {
// Name of the window property that holds the CWnd pointer of a bound window. Bind sets it, and
// StdWndProc finds the object of each message through it. A window that already carries it is
// refused by SubclassWindow and Attach, so one window has at most one bound object.
const char kBindingProp[] = "classlib.CWnd";

// The message being dispatched, for Default(); nested dispatches save and restore it.
thread_local MSG t_current{};

// Creation in progress: the object to bind to the next window created on this thread.
thread_local CWnd* t_creating = nullptr;
// Set together with t_creating by CBindNextCreated; null once the hook has done its work.
thread_local HHOOK t_cbtHook = nullptr;

// Borrowed wrappers for windows that have no object of their own.
std::map<HWND, std::unique_ptr<CWnd>>& TemporaryWrappers()
{
    static std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    return wrappers;
}
}

const CRuntimeClass CWnd::classCWnd = {"CWnd", nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at the class itself, so a class counts as derived from itself; the null base
    // of CWnd ends it.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

CWnd::~CWnd()
{
    // A temporary wrapper also has a handle but is not the bound object, so its destruction must
    // leave the window alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The window outlives its object: give the window its own procedure back.
        if (m_pfnSuper) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        ::RemovePropA(m_hWnd, kBindingProp);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND wnd)
{
    return wnd ? static_cast<CWnd*>(::GetPropA(wnd, kBindingProp)) : nullptr;
}

// Prefers the bound object. Otherwise it returns a wrapper that only carries the handle: it is not
// stored in the window's property, so no messages are dispatched to it. Repeated calls for one
// handle return the same wrapper.
CWnd* CWnd::FromHandle(HWND wnd)
{
    if (!wnd) return nullptr;
    if (CWnd* w = FromHandlePermanent(wnd)) return w;
    auto& temps = TemporaryWrappers();
    auto& slot = temps[wnd];
    if (!slot) slot.reset(new CWnd);
    slot->m_hWnd = wnd;
    return slot.get();
}

void CWnd::Bind(HWND wnd)
{
    m_hWnd = wnd;
    ::SetPropA(wnd, kBindingProp, this);
}

// Clears the object's side and the property, but leaves the window procedure in place;
// UnsubclassWindow restores that first.
void CWnd::Unbind()
{
    if (m_hWnd) ::RemovePropA(m_hWnd, kBindingProp);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
}

BOOL CWnd::SubclassWindow(HWND wnd)
{
    assert(m_hWnd == nullptr);
    if (!wnd || FromHandlePermanent(wnd)) return FALSE;
    // The binding has to be there before the procedure is swapped: StdWndProc sends a message of
    // an unbound window to DefWindowProcA, past the control's own procedure.
    Bind(wnd);
    m_pfnSuper = (WNDPROC)::SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)StdWndProc);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND item = ::GetDlgItem(parent->m_hWnd, (int)id);
    assert(item && "SubclassDlgItem: the parent has no control with this id");
    BOOL ok = SubclassWindow(item);
    assert(ok && "SubclassDlgItem: the control is already bound");
    return ok;
}

HWND CWnd::UnsubclassWindow()
{
    HWND wnd = m_hWnd;
    // Must come before Unbind, which forgets m_pfnSuper.
    if (wnd && m_pfnSuper) ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    Unbind();
    return wnd;
}

// Unlike SubclassWindow, this leaves the window procedure as it is, so binding alone does not
// route messages to the object.
BOOL CWnd::Attach(HWND wnd)
{
    if (!wnd || FromHandlePermanent(wnd)) return FALSE;
    Bind(wnd);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND wnd = m_hWnd;
    Unbind();
    return wnd;
}

LRESULT CALLBACK ClasslibCbtHook(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_CREATEWND && t_creating) {
        // The first window created is the object's: bind it before its first message and stop
        // watching, so that windows created later (a dialog's controls, a modal loop) pass by.
        CWnd* wnd = t_creating;
        t_creating = nullptr;
        ::UnhookWindowsHookEx(t_cbtHook);
        // The null handle also tells the destructor of CBindNextCreated that the hook is already
        // removed.
        t_cbtHook = nullptr;
        BOOL bound = wnd->SubclassWindow((HWND)wp);
        assert(bound && "a window being created is already bound");
        (void)bound;
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

// Arms the hook for one creation on this thread. The outer object and hook are kept because a
// creation may start while another is still pending; the destructor puts them back.
CWnd::CBindNextCreated::CBindNextCreated(CWnd* wnd) : m_outer(t_creating), m_outerHook(t_cbtHook)
{
    t_creating = wnd;
    t_cbtHook = ::SetWindowsHookExA(WH_CBT, ClasslibCbtHook, nullptr, ::GetCurrentThreadId());
}

CWnd::CBindNextCreated::~CBindNextCreated()
{
    if (t_cbtHook) ::UnhookWindowsHookEx(t_cbtHook);  // no window was created
    t_cbtHook = m_outerHook;
    t_creating = m_outer;
}

// Override to change the creation parameters, which CreateEx passes on as they are left here;
// returning FALSE cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA&)
{
    return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    CREATESTRUCTA cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    // The corners become a size: {10, 20, 110, 60} gives a window of 100 by 40 at (10, 20).
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    // For a child window this parameter carries the control id; a top-level window gets no menu
    // here and its id is ignored.
    cs.hMenu = (style & WS_CHILD) ? (HMENU)(UINT_PTR)id : nullptr;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) return FALSE;

    HWND wnd;
    {
        CBindNextCreated binding(this);
        wnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    if (!wnd) {
        // The hook may have bound the object before the creation failed; a handle left behind
        // would trip the assertion in SubclassWindow on the next attempt.
        if (m_hWnd) Unbind();
        return FALSE;
    }
    return m_hWnd == wnd;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

namespace {
// Reports an exception that reached a window procedure through the debugger output.
void ReportEscapedException(UINT msg, const char* what)
{
    // wsprintfA takes no buffer size, so %.256s limits the text: with a four-digit message number
    // the longest line is 319 characters plus the terminator.
    char line[320];
    wsprintfA(line, "classlib: exception in the window procedure (message 0x%04X): %.256s\n", msg, what);
    ::OutputDebugStringA(line);
}
}

LRESULT CWnd::GuardedWindowProc(CWnd& wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // No exception may cross into the system's code: report it and give the default result.
    try {
        return wnd.WindowProc(msg, wp, lp);
    } catch (const std::exception& e) {
        ReportEscapedException(msg, e.what());
    } catch (...) {
        ReportEscapedException(msg, "unknown exception");
    }
    // The default procedure may be a subclassed one that throws as well, so it gets a guard of its
    // own.
    try {
        return wnd.DefWindowProc(msg, wp, lp);
    } catch (...) {
        ReportEscapedException(msg, "exception in the default procedure");
        return 0;
    }
}

LRESULT CALLBACK CWnd::StdWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CWnd* wnd = FromHandlePermanent(hwnd);
    // A window can keep this procedure after losing its object, for example through Detach.
    if (!wnd) return ::DefWindowProcA(hwnd, msg, wp, lp);
    MSG saved = t_current;
    t_current = MSG{hwnd, msg, wp, lp, 0, {0, 0}};
    LRESULT result = GuardedWindowProc(*wnd, msg, wp, lp);
    t_current = saved;
    if (msg == WM_NCDESTROY) {
        // WM_NCDESTROY is a window's last message. Unbinding waits until it is dispatched, because
        // the default procedure still needs m_hWnd and m_pfnSuper. PostNcDestroy comes last, since
        // an override may delete the object; wnd must not be used after it.
        wnd->Unbind();
        wnd->PostNcDestroy();
    }
    return result;
}

// Repeats the message being dispatched with its original parameters, so changes a handler made to
// its own copies have no effect here.
LRESULT CWnd::Default()
{
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, msg, wp, lp);
    return ::DefWindowProcA(m_hWnd, msg, wp, lp);
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

namespace {
// The child window a parent notification comes from, or NULL.
HWND NotifyingChild(HWND parent, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND:
        // Null for a menu or accelerator command, which therefore is not reflected.
        return (HWND)lp;
    case WM_NOTIFY:
        return ((NMHDR*)lp)->hwndFrom;
    case WM_DRAWITEM:
        // wp is the control id and is zero for a menu item, which has no child window.
        return wp ? ((DRAWITEMSTRUCT*)lp)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        // MEASUREITEMSTRUCT holds no window handle, so the control is looked up by its id.
        return wp ? ::GetDlgItem(parent, (int)((MEASUREITEMSTRUCT*)lp)->CtlID) : nullptr;
    case WM_COMPAREITEM:
        return ((COMPAREITEMSTRUCT*)lp)->hwndItem;
    case WM_DELETEITEM:
        return ((DELETEITEMSTRUCT*)lp)->hwndItem;
    case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORDLG:
    case WM_HSCROLL: case WM_VSCROLL:
        // Null for the window's own scroll bars, which are not child controls.
        return (HWND)lp;
    default:
        return nullptr;
    }
}
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (HWND child = NotifyingChild(m_hWnd, msg, wp, lp)) {
        // WM_CTLCOLORDLG carries the dialog's own handle; without this test the dialog would
        // reflect the message to itself.
        CWnd* obj = child != m_hWnd ? FromHandlePermanent(child) : nullptr;
        LRESULT result = 0;
        // The control is asked first; only what it declines reaches the parent's OnCommand,
        // OnNotify or the default procedure.
        if (obj && obj->OnChildNotify(msg, wp, lp, &result)) return result;
    }
    switch (msg) {
    case WM_COMMAND:
        if (OnCommand(wp, lp)) return 0;
        // A menu or accelerator command of a top-level window goes on to the application.
        if (lp == 0 && !(GetStyle() & WS_CHILD)) {
            CWinApp* app = AfxGetApp();
            if (app && app->OnCmdMsg(LOWORD(wp))) return 0;
        }
        break;
    case WM_HELP:
        // F1 in a top-level window, without Shift, Ctrl or Alt: the help command to the main window.
        if (!(GetStyle() & WS_CHILD) && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
            ::GetKeyState(VK_MENU) >= 0) {
            if (CWnd* main = AfxGetMainWnd()) {
                // Sent with a zero lp, so it takes the same path as a menu command.
                main->SendMessage(WM_COMMAND, ID_HELP);
                return TRUE;
            }
        }
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(wp, lp, &result)) return result;
        break;
    }
    default:
        break;
    }
    return DefWindowProc(msg, wp, lp);
}

void CWnd::GetWindowText(CString& s) const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    int got = ::GetWindowTextA(m_hWnd, &buf[0], n + 1);
    // The reported length may be larger than the text, so the string is cut to the characters
    // actually copied.
    buf.resize(static_cast<size_t>(got > 0 ? got : 0));
    s = CString(buf);
}

// Treats the rectangle as two consecutive points, left/top and right/bottom, and converts each.
void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)r);
    ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
}

void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}

void CWnd::CenterWindow(HWND alternateOwner)
{
    RECT mine, area;
    ::GetWindowRect(m_hWnd, &mine);
    HWND owner = alternateOwner ? alternateOwner : ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimised owner has no useful place on the screen, so the work area stands in
    // for it.
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &area);
    else ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    int w = mine.right - mine.left, h = mine.bottom - mine.top;
    // Half of the space left over goes on each side: an area from 100 to 1100 and a width of 400
    // give 100 + 600 / 2 = 400.
    int x = area.left + ((area.right - area.left) - w) / 2;
    int y = area.top + ((area.bottom - area.top) - h) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = GetStyle();
    // Removal comes first, so a bit named in both masks ends up set.
    DWORD updated = (style & ~remove) | add;
    if (style == updated) return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (LONG_PTR)updated);
    // Flags such as SWP_FRAMECHANGED make the window apply the new style to its frame; with 0 only
    // the style value changes.
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    return ::MessageBoxA(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::map<std::string, int> names;  // keeps every returned name alive
    char buf[96];
    // The name is built from all four arguments, so equal arguments share one class and different
    // ones never collide.
    wsprintfA(buf, "Classlib:%x:%p:%p:%p", classStyle, (void*)cursor, (void*)background, (void*)icon);
    // Map nodes do not move when others are added, so the returned pointer stays valid.
    const char* name = names.emplace(buf, 0).first->first.c_str();
    WNDCLASSA wc{};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), name, &wc)) {
        wc.style = classStyle;
        // When CWnd subclasses such a window, this becomes its m_pfnSuper and so handles what the
        // object leaves over.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    }
    return name;
}
