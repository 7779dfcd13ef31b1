// CForm, DoEvents and the forms application's message loop.
#include "form.h"
#include "msgbox.h"
#include "vb_controls.h"
#include <algorithm>
#include <cmath>

namespace {
std::vector<CForm*>& Registry()
{
    static std::vector<CForm*> forms;
    return forms;
}
}

ScreenDpi GetScreenDpi()
{
    ScreenDpi dpi;
    CClientDC screen(nullptr);
    if (screen) {
        dpi.x = screen.GetDeviceCaps(LOGPIXELSX);
        dpi.y = screen.GetDeviceCaps(LOGPIXELSY);
    }
    return dpi;
}

CForm::CForm(const FormLayout& layout) : m_layout(layout)
{
}

CForm::~CForm()
{
    if (m_loaded) {
        auto& forms = Registry();
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
        m_loaded = false;
        DestroyWindow();
    }
    DeleteFonts();
}

void CForm::DeleteFonts()
{
    m_font = nullptr;
    m_fonts.clear();
}

HFONT CForm::MakeFont(const char* face, double points)
{
    LOGFONTA lf{};
    lf.lfHeight = -(LONG)std::lround(points * m_dpi.y / 72.0);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    HFONT font = ::CreateFontIndirectA(&lf);
    if (font) m_fonts.emplace_back(font);
    return font;
}

namespace {
BOOL CALLBACK CollectFrame(HWND wnd, LPARAM lp)
{
    if (dynamic_cast<CVbFrame*>(CWnd::FromHandlePermanent(wnd)))
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
    return TRUE;
}
}

void CForm::SinkFrames()
{
    // Frames hold their controls as siblings: every frame goes behind every other control, so the
    // controls placed in or over it are drawn on top of it. (No frame is a tab stop: the tab order,
    // which is the order of the others, stays as placed.)
    std::vector<HWND> frames;
    ::EnumChildWindows(m_hWnd, CollectFrame, (LPARAM)&frames);
    // The last placed first: a frame placed inside another stays above the outer one.
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
        ::SetWindowPos(*f, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool CForm::Load()
{
    if (m_loaded) return true;
    m_dpi = GetScreenDpi();
    DeleteFonts();
    m_font = MakeFont("Arial", 9);
    m_optionGroup.clear();

    DWORD style = WS_OVERLAPPED | WS_CAPTION;
    if (m_layout.controlBox) style |= WS_SYSMENU;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    // The layout's size is the client area's: the window grows by its caption and borders.
    RECT frame{0, 0, TwipsToPixels(m_layout.widthTwips, m_dpi.x), TwipsToPixels(m_layout.heightTwips, m_dpi.y)};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const RECT place{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + (frame.right - frame.left),
                     CW_USEDEFAULT + (frame.bottom - frame.top)};
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    if (!CreateEx(exStyle, cls, m_layout.caption, style, place, nullptr, 0)) return false;
    SetFont(m_font, FALSE);
    if (m_layout.iconId) {
        HINSTANCE inst = AfxGetInstanceHandle();
        m_bigIcon.Reset((HICON)::LoadImageA(inst, MAKEINTRESOURCEA(m_layout.iconId), IMAGE_ICON, 32, 32, 0));
        m_smallIcon.Reset((HICON)::LoadImageA(inst, MAKEINTRESOURCEA(m_layout.iconId), IMAGE_ICON, 16, 16, 0));
        SetIcon(m_bigIcon.Get(), TRUE);
        SetIcon(m_smallIcon.Get(), FALSE);
    }
    m_loaded = true;
    Registry().push_back(this);
    CreateControls();
    SinkFrames();
    OnLoad();
    return m_loaded;
}

void CForm::Show()
{
    if (!m_loaded && !Load()) return;
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    ::BringWindowToTop(m_hWnd);
}

void CForm::ShowModal()
{
    Show();
    std::vector<HWND> disabled;
    for (CForm* f : Registry())
        if (f != this && f->IsWindowEnabled()) {
            f->EnableWindow(FALSE);
            disabled.push_back(f->m_hWnd);
        }
    MSG msg;
    while (m_loaded) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (PreTranslate(msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    for (HWND w : disabled)
        if (::IsWindow(w)) ::EnableWindow(w, TRUE);
}

void CForm::Unload()
{
    // A close or the end of the session that comes while OnUnload waits (on a message box, say)
    // finds the form already unloading: OnUnload runs once.
    if (!m_loaded || m_unloading) return;
    m_unloading = true;
    OnUnload();
    m_unloading = false;
    auto& forms = Registry();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    m_loaded = false;
    DestroyWindow();
    if (forms.empty()) ::PostQuitMessage(0);
}

void CForm::CenterOnScreen()
{
    RECT r;
    GetWindowRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(nullptr, (sw - w) / 2, (sh - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CForm::SetCaption(const std::string& caption)
{
    SetWindowText(caption.c_str());
}

std::string CForm::Caption() const
{
    CString s;
    GetWindowText(s);
    return std::string((LPCSTR)s);
}

int CForm::MsgBox(const std::string& prompt, UINT buttonsAndIcon, const std::string& title)
{
    return ::MsgBox(m_hWnd, prompt, buttonsAndIcon, title);
}

const std::vector<CForm*>& CForm::LoadedForms()
{
    return Registry();
}

bool CForm::PreTranslate(MSG& msg)
{
    if (!msg.hwnd || msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    for (CForm* f : Registry())
        if (f->m_hWnd == root) return ::IsDialogMessageA(root, &msg) != FALSE;
    return false;
}

LRESULT CForm::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CLOSE:
        // Not passed on, as the default would destroy the window now. Unload destroys it after
        // OnUnload; when the form is unloading already (a close while OnUnload waits on a message
        // box), Unload returns at once and the window stays until the unload under way ends.
        Unload();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;  // the session may end
    case WM_ENDSESSION:
        // Windows ends the session: the form unloads as by its close box, so OnUnload still runs
        // (what the form keeps is saved) before the process is ended. A cancelled end changes nothing.
        if (wp) Unload();
        return 0;
    case WM_NCDESTROY:
        if (m_loaded) {  // destroyed from outside: it is unloaded all the same
            m_loaded = false;
            auto& forms = Registry();
            forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
            if (forms.empty()) ::PostQuitMessage(0);
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

void DoEvents()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            return;
        }
        if (CForm::PreTranslate(msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

int CFormsApp::Run()
{
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (CForm::PreTranslate(msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return ExitInstance();
}
