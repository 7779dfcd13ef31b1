// Helpers of the owner-drawn button's tests.
#include "xpb_fixture.h"
#include "xpb_test_ids.h"
#include "top_down_32.h"
#include <algorithm>

// ---- HostWindow ----

HostWindow::HostWindow()
{
    // The background is given as a system colour index plus one, the form a window class takes in
    // place of a brush handle. CS_DBLCLKS lets the host itself receive double-click messages.
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    CreateEx(0, cls, "Button host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 440, 300), nullptr, 0);
    ::SetForegroundWindow(m_hWnd);
    // Creation and activation leave messages in the queue. Running them here means a test starts
    // with a settled window.
    PumpPending();
}

HostWindow::~HostWindow()
{
    // Destroying the window here, while the object is still a HostWindow, lets the messages of
    // destruction reach these overrides with m_commands and m_menuLoops still alive.
    if (IsWindow()) DestroyWindow();
}

BOOL HostWindow::OnCommand(WPARAM wp, LPARAM)
{
    // The low word of wParam is the control id and the high word the notification code. Returning
    // FALSE afterwards reports the command as not handled, so recording it does not stop default
    // processing.
    m_commands.emplace_back(LOWORD(wp), HIWORD(wp));
    return FALSE;
}

LRESULT HostWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ENTERMENULOOP:
        ++m_menuLoops;
        break;
    default:
        break;
    }
    // The counted message still goes to the base class, and this same call is what routes
    // WM_COMMAND to OnCommand.
    return CWnd::WindowProc(msg, wp, lp);
}

void HostWindow::AddButton(CXPButton& button, LPCSTR caption, DWORD style, const RECT& rect, int id)
{
    // The control starts as a plain BUTTON and is subclassed afterwards, the same order
    // DDX_Control follows in a dialog. The rectangle's edges become a size: (10, 10, 130, 70)
    // gives 120 x 60. For a child window the menu argument carries the id.
    HWND wnd = ::CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.left,
                                 rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                                 (HMENU)(INT_PTR)id, ::GetModuleHandleA(nullptr), nullptr);
    // The button object must not hold a window yet, because this attaches the new handle to it.
    button.SubclassWindow(wnd);
}

int HostWindow::CountCommands(int id, int code) const
{
    int n = 0;
    for (const auto& c : m_commands) n += c.first == id && c.second == code;
    return n;
}

// ---- ButtonDialog ----

BOOL ButtonDialog::Open()
{
    // WM_INITDIALOG is sent during creation, so the buttons are bound and prepared by the time
    // this returns.
    return Create(IDD_XPB_PAIR);
}

ButtonDialog::~ButtonDialog()
{
    // The window goes before the members do, so m_ok and m_exit still exist while their controls
    // are destroyed.
    if (IsWindow()) DestroyWindow();
}

void ButtonDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDOK, m_ok);
    DDX_Control(dx, IDC_XPB_EXIT, m_exit);
}

BOOL ButtonDialog::OnInitDialog()
{
    // The base call must come first: it runs DoDataExchange, which attaches the two buttons.
    // Before that they have no window to send WM_SETFONT to.
    CDialog::OnInitDialog();
    for (CXPButton* b : {&m_ok, &m_exit}) {
        b->SendMessage(WM_SETFONT, (WPARAM)GetFont(), TRUE);
        // Each button gets an icon of its own, since a button destroys the icons it holds. Sharing
        // one handle would leave the other button with a dead icon.
        b->SetIcon(MakeSolidIcon(RGB(255, 0, 0)), 32, 32, nullptr, 32, 32, nullptr, 32, 32);
        b->SetFlat(FALSE, TRUE);
    }
    return TRUE;
}

// ---- Icons ----

HICON MakeSolidIcon(COLORREF color)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 32;
    bi.bmiHeader.biHeight = -32;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP colour = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<BYTE*>(bits);
    for (int i = 0; i < 32 * 32; ++i) {  // rows of 96 bytes, no padding
        // A 24-bit bitmap stores blue first, so RGB(255, 0, 0) becomes the bytes 0, 0, 255.
        p[3 * i] = GetBValue(color);
        p[3 * i + 1] = GetGValue(color);
        p[3 * i + 2] = GetRValue(color);
    }
    static const BYTE opaque[32 * 4] = {};  // AND mask all zero: every pixel takes the colour
    HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, opaque);
    ICONINFO ii{TRUE, 0, 0, mask, colour};
    // The system copies both bitmaps into the icon, so they can be deleted straight away and the
    // caller has just the icon to destroy.
    HICON icon = ::CreateIconIndirect(&ii);
    ::DeleteObject(mask);
    ::DeleteObject(colour);
    return icon;
}

bool IconAlive(HICON icon)
{
    ICONINFO ii{};
    // The query fails for a destroyed handle, which is the whole test. When it succeeds it hands
    // over copies of the icon's bitmaps, and these must be deleted or each call would leak two GDI
    // objects.
    if (!::GetIconInfo(icon, &ii)) return false;
    if (ii.hbmColor) ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask) ::DeleteObject(ii.hbmMask);
    return true;
}

// ---- Canvas ----

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO bi = TopDown32(width, height);
    void* bits = nullptr;
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const DWORD*>(bits);
    // The DC's original bitmap is kept because ours cannot be deleted while it is selected; the
    // destructor puts the old one back first.
    m_old = ::SelectObject(m_dc, m_bitmap);
    HBRUSH brush = ::CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    ::FillRect(m_dc, &all, brush);
    ::DeleteObject(brush);
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

COLORREF Canvas::Pixel(int x, int y) const
{
    ::GdiFlush();
    // Rows run from the top and 32-bit pixels need no row padding, so a plain index works. The
    // coordinates are not checked and must lie inside the canvas. Drawing is flushed first, as GDI
    // may still hold batched calls.
    DWORD v = m_bits[y * m_width + x];
    // The bitmap keeps red in bits 16 to 23 while COLORREF keeps it in the low byte, so 0x00FF0000
    // is returned as RGB(255, 0, 0).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

CRect Canvas::Extent(COLORREF color, const RECT& area) const
{
    CRect box;
    bool any = false;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (Pixel(x, y) != color) continue;
            // The first match seeds the box; otherwise left and top would stay at zero. Right and
            // bottom are exclusive, so a single pixel at (5, 7) gives (5, 7, 6, 8).
            if (!any) box.SetRect(x, y, x + 1, y + 1);
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
            any = true;
        }
    return box;
}

int Canvas::Count(COLORREF color, const RECT& area) const
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += Pixel(x, y) == color;
    return n;
}

HFONT MakeCrispFont(int height)
{
    LOGFONTA lf{};
    // A negative height asks for the character height rather than the cell height, which includes
    // internal leading.
    lf.lfHeight = -height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    return ::CreateFontIndirectA(&lf);
}

// ---- Painting and pumping ----

void PaintButton(CXPButton& button, Canvas& canvas, UINT itemState, HFONT font)
{
    // The previous font is restored at the end, so the caller can delete its own font even while
    // the canvas lives on.
    HGDIOBJ old = font ? ::SelectObject(canvas.dc(), font) : nullptr;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = (UINT)button.GetDlgCtrlID();
    dis.itemAction = ODA_DRAWENTIRE;
    // The state comes from the caller alone, so a test can show a pressed or focused look without
    // touching the window.
    dis.itemState = itemState;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = canvas.dc();
    ::GetClientRect(button.m_hWnd, &dis.rcItem);
    button.DrawItem(&dis);
    if (old) ::SelectObject(canvas.dc(), old);
}

void PrintButton(CXPButton& button, Canvas& canvas)
{
    button.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc(), PRF_CLIENT);
}

bool PumpUntil(const std::function<bool()>& done, DWORD boundMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpPending();
        if (done()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms. The condition gets one last look after the bound. Between rounds the wait ends
        // after 10 ms even without input, so conditions that no message announces are noticed too.
        if (::GetTickCount() - start > boundMs) return done();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

POINT WindowCentre(HWND wnd)
{
    RECT r;
    ::GetWindowRect(wnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool PlaceCursor(POINT at)
{
    // Wine reports the new position at once, but motion the X server still delivers can move the
    // cursor back: each attempt lets the pending input run for a while before it looks.
    for (int attempt = 0; attempt < 10; ++attempt) {
        ::SetCursorPos(at.x, at.y);
        // A condition that never holds turns PumpUntil into a 50 ms spell of dispatching. Ten
        // failed attempts therefore take about half a second before the function gives up.
        PumpUntil([] { return false; }, 50);
        POINT now;
        ::GetCursorPos(&now);
        if (now.x == at.x && now.y == at.y) {
            PumpUntil([] { return false; }, 50);  // the moves it caused are dispatched
            return true;
        }
    }
    return false;
}

bool PumpTimerTicks(HWND wnd, int ticks, DWORD boundMs)
{
    int seen = 0;
    const DWORD start = ::GetTickCount();
    while (seen < ticks && ::GetTickCount() - start <= boundMs) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Ticks are counted as they leave the queue, which is why PumpPending cannot be used
            // here. Messages for other windows are dispatched but not counted.
            if (msg.message == WM_TIMER && msg.hwnd == wnd) ++seen;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (seen < ticks) ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // The inner loop empties the queue even once enough ticks are seen, so the count can exceed
    // the request.
    return seen >= ticks;
}
