// CXPButton: operations, message handling and painting of the owner-drawn push button.
#include "xpbutton.h"
#include <shellapi.h>
#include <cstring>

// Runs an owner-drawn button from binding to painting. PreSubclassWindow records what the template
// style asked for before overwriting it, WindowProc routes messages to the handlers, and these
// change state flags and call Repaint, which just invalidates; DrawItem later turns flags, colours
// and icons into pixels. Hovering starts in OnMouseMove, is watched by a timer that posts
// WM_MOUSELEAVE, and ends in EndHover, which several handlers share. A click reaches OnClicked
// through OnChildNotify and performs one action: toggle, menu or link.
IMPLEMENT_DYNAMIC(CXPButton, CButton)

namespace {
const UINT_PTR kHoverTimerId = 1;
const UINT kHoverPeriodMs = 50;
const int kMaxCaption = 255;
}

CXPButton::CXPButton()
    : m_bFlat(TRUE), m_bHovering(FALSE), m_bPressed(FALSE), m_bFocused(FALSE), m_bDisabled(FALSE),
      m_bDefault(FALSE), m_bCheckBoxMode(FALSE), m_nAlign(xpb::kAlignLeft), m_bDrawBorder(TRUE),
      m_bFocusInFlat(FALSE), m_crColors{}, m_hMenuOwner(nullptr), m_bMenuShowing(FALSE),
      m_icons{}, m_hReplacedCursor(nullptr), m_bHoverAlways(TRUE), m_bChecked(FALSE),
      m_nHoverTimer(0), m_szURL{}
{
    // Nothing is owned yet, and FALSE keeps these calls from repainting, as no window is bound.
    ReleaseIcons(FALSE);
    ResetColors(FALSE);
    SetURL(nullptr);
}

CXPButton::~CXPButton()
{
    ReleaseIcons(TRUE);
    if (m_hReplacedCursor) ::SetCursor(m_hReplacedCursor);
}

void CXPButton::Repaint()
{
    // The window test lets the setters be called before the button is bound; the values are then
    // used by the first paint.
    if (m_hWnd) Invalidate(TRUE);
}

// ---- Operations ----

DWORD CXPButton::SetIcon(int firstId, DWORD firstWidth, DWORD firstHeight, int secondId, DWORD secondWidth,
                         DWORD secondHeight, int thirdId, DWORD thirdWidth, DWORD thirdHeight)
{
    auto load = [](int id) {
        // Size 0, 0 without LR_DEFAULTSIZE loads the icon at its resource's own size. The widths
        // and heights passed by the caller are just stored for placement.
        return (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0,
                                   LR_DEFAULTCOLOR);
    };
    HICON first = load(firstId);
    HICON second = secondId ? load(secondId) : nullptr;
    HICON third = thirdId ? load(thirdId) : nullptr;
    // A failed load yields a null handle. If that is the first icon, the overload below frees the
    // other two and leaves the button without icons.
    return SetIcon(first, firstWidth, firstHeight, second, secondWidth, secondHeight, third, thirdWidth,
                   thirdHeight);
}

DWORD CXPButton::SetIcon(HICON first, DWORD firstWidth, DWORD firstHeight, HICON second, DWORD secondWidth,
                         DWORD secondHeight, HICON third, DWORD thirdWidth, DWORD thirdHeight)
{
    ReleaseIcons(TRUE);
    if (first) {
        m_icons[xpb::kActiveIcon] = {first, firstWidth, firstHeight};
        if (second) m_icons[xpb::kNormalIcon] = {second, secondWidth, secondHeight};
        if (third) m_icons[xpb::kDisabledIcon] = {third, thirdWidth, thirdHeight};
        // The button owns what it was given; the same handle given twice is owned once.
        m_ownedIcons[xpb::kActiveIcon].Reset(first);
        // Owning a handle twice would destroy it twice, so a repeat is owned in the earliest slot
        // alone. With handles A, A, B the active slot owns A, the normal slot owns nothing and the
        // disabled slot owns B, while m_icons still lists all three for drawing.
        m_ownedIcons[xpb::kNormalIcon].Reset(second != first ? second : nullptr);
        m_ownedIcons[xpb::kDisabledIcon].Reset(third != first && third != second ? third : nullptr);
    } else {
        // Without a first icon the others are not kept; the button was given them, so it frees them.
        CIconHandle givenSecond(second);
        CIconHandle givenThird(third != second ? third : nullptr);
    }
    Repaint();
    return kStatusOk;
}

DWORD CXPButton::SetFlat(BOOL flat, BOOL repaint)
{
    m_bFlat = flat;
    if (repaint) Repaint();
    return kStatusOk;
}

DWORD CXPButton::SetAlign(BYTE align, BOOL repaint)
{
    if (align > xpb::kAlignRight) return kStatusBadAlign;
    m_nAlign = align;
    if (repaint) Repaint();
    return kStatusOk;
}

DWORD CXPButton::SetChecked(int check, BOOL repaint)
{
    // Outside check-box mode the call is ignored yet reports success. The mode is detected in
    // PreSubclassWindow, so a checked state set before binding is lost.
    if (!m_bCheckBoxMode) return kStatusOk;
    m_bChecked = check != 0;
    if (repaint) Repaint();
    return kStatusOk;
}

DWORD CXPButton::ResetColors(BOOL repaint)
{
    // The system colours are copied here, so a later change of the colour scheme reaches the slots
    // only through another call. DrawBorder, by contrast, reads system colours at each paint.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), text = ::GetSysColor(COLOR_BTNTEXT);
    for (int slot = 0; slot < xpb::kColorSlots; ++slot) m_crColors[slot] = slot % 2 ? text : face;
    if (repaint) Repaint();
    return kStatusOk;
}

DWORD CXPButton::SetColorSlot(BYTE slot, COLORREF color, BOOL repaint)
{
    if (slot >= xpb::kColorSlots) return kStatusBadSlot;
    m_crColors[slot] = color;
    if (repaint) Repaint();
    return kStatusOk;
}

DWORD CXPButton::GetColorSlot(BYTE slot, COLORREF* color) const
{
    if (slot >= xpb::kColorSlots) return kStatusBadSlot;
    *color = m_crColors[slot];
    return kStatusOk;
}

DWORD CXPButton::SetHoverAlways(BOOL always)
{
    m_bHoverAlways = always;
    return kStatusOk;
}

DWORD CXPButton::SetBtnCursor(int cursorId, BOOL repaint)
{
    // The earlier cursor goes back on screen before the button's own is released, since a cursor
    // must not be destroyed while it is in use. Clearing m_hReplacedCursor then lets OnSetCursor
    // record a fresh one.
    if (m_hReplacedCursor) ::SetCursor(m_hReplacedCursor);
    m_hCursor.Reset();
    m_hReplacedCursor = nullptr;
    if (!cursorId) return kStatusOk;
    m_hCursor.Reset((HCURSOR)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(cursorId), IMAGE_CURSOR, 0, 0,
                                          LR_DEFAULTCOLOR));
    if (repaint) Repaint();
    return m_hCursor ? kStatusOk : kStatusNoResource;
}

DWORD CXPButton::SetBorderDrawn(BOOL drawn, BOOL repaint)
{
    m_bDrawBorder = drawn;
    if (repaint) Repaint();
    return kStatusOk;
}

DWORD CXPButton::SetFocusInFlat(BOOL drawFocus, BOOL repaint)
{
    m_bFocusInFlat = drawFocus;
    if (repaint) Repaint();
    return kStatusOk;
}

DWORD CXPButton::SetURL(LPCSTR url)
{
    xpb::CopyUrl(m_szURL, sizeof m_szURL, url);
    return kStatusOk;
}

DWORD CXPButton::SetMenu(UINT menuId, HWND owner, BOOL repaint)
{
    m_hMenu.Reset();
    m_hMenuOwner = nullptr;
    m_bMenuShowing = FALSE;
    if (menuId) {
        m_hMenu.Reset(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(menuId)));
        m_hMenuOwner = owner;
        // On a failed load m_hMenu stays empty, so OnClicked passes over the menu branch and may
        // go on to the link.
        if (!m_hMenu) return kStatusNoResource;
    }
    if (repaint) Repaint();
    return kStatusOk;
}

void CXPButton::ReleaseIcons(BOOL destroy)
{
    for (CIconHandle& owned : m_ownedIcons) {
        // Reset destroys the icon, while Release gives up the handle and leaves the icon alive.
        // Either way m_icons is cleared below, so no paint can use a stale handle.
        if (destroy) owned.Reset();
        else owned.Release();
    }
    for (IconEntry& e : m_icons) e = {nullptr, 0, 0};
}

// ---- Binding and dispatch ----

void CXPButton::PreSubclassWindow()
{
    // The style must be read before ModifyStyle: BS_OWNERDRAW replaces the five type bits, and
    // afterwards the template's check-box or default type survives only in the two flags.
    DWORD style = GetStyle();
    if (xpb::IsCheckBoxStyle(style)) m_bCheckBoxMode = TRUE;
    if (xpb::IsDefPushStyle(style)) m_bDefault = TRUE;
    ModifyStyle(0x1F, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

LRESULT CXPButton::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Handlers that still need the standard behaviour call Default() themselves, which passes on
    // the message being handled. That is why these cases return directly instead of falling
    // through to the base class, which would process the message twice.
    switch (msg) {
    case WM_MOUSEMOVE:
        OnMouseMove((UINT)wp, CPoint(lp));
        return 0;
    case WM_ENABLE:
        OnEnable((BOOL)wp);
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        return (LRESULT)OnCtlColor();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wp));
        return 0;
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown();
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor();
    case BM_SETSTYLE:
        return OnSetStyle(wp, lp);
    case WM_MOUSELEAVE:
        return OnMouseLeave();
    default:
        break;
    }
    return CButton::WindowProc(msg, wp, lp);
}

// An owner-drawn button answers a double click with a double-click notification instead of a
// second BN_CLICKED. Swapping the message here makes fast clicking toggle a check box twice.
LRESULT CXPButton::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // A double click acts as a second click.
    if (msg == WM_LBUTTONDBLCLK) msg = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(msg, wp, lp);
}

BOOL CXPButton::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    // The click actions run first; FALSE lets the parent see BN_CLICKED as well.
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) return OnClicked();
    return CButton::OnChildNotify(msg, wp, lp, result);
}

// ---- Message handlers ----

void CXPButton::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    // Hover belongs to the flat look, and a drag with the left button held must not start it.
    if ((flags & MK_LBUTTON) || !m_bFlat) return;
    if (!m_bHoverAlways && !::GetActiveWindow()) return;
    ClientToScreen(&point);
    // Mouse messages can arrive while the cursor is over another window, for instance during
    // capture, so the window really under the point is checked. An existing hover is left alone,
    // which keeps a second timer from being started.
    if (::WindowFromPoint(point) != m_hWnd || m_bHovering) return;
    m_bHovering = TRUE;
    Repaint();
    m_nHoverTimer = (UINT)SetTimer(kHoverTimerId, kHoverPeriodMs, HoverTimerProc);
}

void CALLBACK CXPButton::HoverTimerProc(HWND wnd, UINT, UINT_PTR, DWORD)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(wnd, &cursor);
    RECT client;
    ::GetClientRect(wnd, &client);
    // The callback has a window handle but no button object, so it posts the message and lets
    // WindowProc find the object. PtInRect leaves out the right and bottom edges: in a client area
    // 80 wide, x = 79 is inside and x = 80 is outside.
    if (!::PtInRect(&client, cursor)) ::PostMessageA(wnd, WM_MOUSELEAVE, 0, 0);
}

LRESULT CXPButton::OnMouseLeave()
{
    EndHover();
    return 0;
}

// Safe to call repeatedly: the timer id, the saved cursor and the hover flag are each tested and
// then cleared, so a second call finds nothing to do and causes no repaint.
void CXPButton::EndHover()
{
    if (!m_bFlat) return;
    if (m_nHoverTimer) {
        KillTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
    }
    if (!m_bHovering) return;
    if (m_hReplacedCursor) {
        ::SetCursor(m_hReplacedCursor);
        m_hReplacedCursor = nullptr;
    }
    m_bHovering = FALSE;
    Repaint();
}

BOOL CXPButton::OnClicked()
{
    // The order sets the priority: check-box mode hides a menu, and a loaded menu hides a link.
    if (m_bCheckBoxMode) {
        m_bChecked = !m_bChecked;
        Repaint();
    } else if (m_hMenu) {
        // A menu resource is loaded as a menu bar, which cannot be tracked as a pop-up; its first
        // sub-menu can.
        HMENU popup = ::GetSubMenu(m_hMenu.Get(), 0);
        CRect window;
        GetWindowRect(&window);
        // TrackPopupMenuEx returns after the menu has closed. The flag set around it makes
        // DrawItem show the button pressed for that time, and the repaint afterwards lifts it
        // again.
        m_bMenuShowing = TRUE;
        Repaint();
        ::TrackPopupMenuEx(popup, 0, window.left, window.bottom, m_hMenuOwner, nullptr);
        m_bMenuShowing = FALSE;
        Repaint();
    } else if (m_szURL[0]) {
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        // With this flag the shell shows no error box of its own when the link cannot be opened.
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.hwnd = nullptr;
        info.lpVerb = "open";
        info.lpFile = m_szURL;
        info.nShow = SW_SHOWMAXIMIZED;
        ::ShellExecuteExA(&info);
    }
    return FALSE;
}

void CXPButton::OnEnable(BOOL enable)
{
    Default();
    if (enable) return;
    HWND parent = ::GetParent(m_hWnd);
    if (parent) {
        // Focus left on a disabled control would swallow keyboard input. The search wraps round,
        // so it can come back to this button; then, or when it finds nothing, the parent gets the
        // focus.
        HWND next = ::GetNextDlgTabItem(parent, m_hWnd, FALSE);
        ::SetFocus(next && next != m_hWnd ? next : parent);
    }
    EndHover();
}

UINT CXPButton::OnGetDlgCode()
{
    UINT code = (UINT)Default();
    // The dialog manager uses these codes to find the default button. BS_OWNERDRAW has displaced
    // BS_DEFPUSHBUTTON in the style, so the answer has to come from m_bDefault.
    return code | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

HBRUSH CXPButton::OnCtlColor()
{
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

void CXPButton::OnDestroy()
{
    // The timer is stopped while the window still exists, and the id is zeroed so that a later
    // EndHover does not kill it again.
    if (m_nHoverTimer) KillTimer(m_nHoverTimer);
    m_nHoverTimer = 0;
    Default();
}

void CXPButton::OnKillFocus()
{
    Default();
    EndHover();
}

void CXPButton::OnActivate(UINT state)
{
    Default();
    if (state == WA_INACTIVE) EndHover();
}

void CXPButton::OnCancelMode()
{
    Default();
    EndHover();
}

void CXPButton::OnLButtonDown()
{
    SendMessage(BM_SETSTATE, TRUE);
    Default();
}

BOOL CXPButton::OnSetCursor()
{
    if (!m_hCursor) return (BOOL)Default();
    HCURSOR previous = ::SetCursor(m_hCursor.Get());
    // WM_SETCURSOR comes again with further mouse moves, when the previous cursor is already the
    // button's own. Keeping just the first one preserves the cursor EndHover has to restore.
    if (!m_hReplacedCursor) m_hReplacedCursor = previous;
    return TRUE;
}

LRESULT CXPButton::OnSetStyle(WPARAM style, LPARAM redraw)
{
    switch (xpb::DefaultChangeForStyle(style)) {
    case xpb::DefaultChange::kSet:
        m_bDefault = TRUE;
        break;
    case xpb::DefaultChange::kClear:
        m_bDefault = FALSE;
        break;
    case xpb::DefaultChange::kKeep:
        break;
    }
    // The requested type is noted in m_bDefault but not applied, because a plain push-button type
    // would end owner drawing. Calling DefWindowProc directly bypasses WindowProc, so this handler
    // is not entered again.
    return DefWindowProc(BM_SETSTYLE, xpb::OwnerDrawnStyle(style), redraw);
}

// ---- Painting ----

void CXPButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC dc(dis->hDC);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    // A checked box looks pressed even when the mouse is up; a push button does so while its menu
    // is open.
    if (m_bCheckBoxMode) m_bPressed = selected || m_bChecked;
    else m_bPressed = selected || (m_hMenu && m_bMenuShowing);
    m_bFocused = (dis->itemState & ODS_FOCUS) != 0;
    m_bDisabled = (dis->itemState & ODS_DISABLED) != 0;

    CRect work(dis->rcItem);
    dc.SetBkMode(TRANSPARENT);
    // The black frame takes one pixel on each side, and background, border and focus rectangle
    // then use what is left: an item of 0, 0, 80, 24 leaves 1, 1, 79, 23.
    if (!m_bFlat && (m_bFocused || m_bDefault)) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&work, black);
        work.DeflateRect(1, 1);
    }
    DrawBackground(&dc, &work);
    if (!m_bFlat || m_bDrawBorder) DrawBorder(&dc, &work);

    char caption[kMaxCaption + 1] = {};
    GetWindowText(caption, sizeof caption);
    // Starting from the full item rectangle, not the deflated one, keeps the caption in place when
    // the black frame comes or goes.
    CRect captionRect(dis->rcItem);
    const BOOL hasCaption = caption[0] != '\0';
    if (m_icons[xpb::kActiveIcon].hIcon)
        DrawStateIcon(&dc, hasCaption, &dis->rcItem, &captionRect, m_bPressed, m_bDisabled);

    if (hasCaption) {
        // This follows the icon's own shift, so both move together. It must come after
        // DrawStateIcon, which rewrites captionRect.
        if (m_bPressed && !m_bCheckBoxMode) captionRect.OffsetRect(1, 1);
        CRect text(captionRect);
        // DT_CALCRECT measures without drawing. The later calls use the same break and centre
        // flags, so the lines break as measured.
        dc.DrawText(caption, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        text = xpb::CentreTextBlock(captionRect, text);
        dc.SetBkMode(TRANSPARENT);
        if (m_bDisabled) {
            // Embossed: highlight one pixel right and down, shadow on top.
            text.OffsetRect(1, 1);
            dc.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
            dc.DrawText(caption, -1, &text, DT_WORDBREAK | DT_CENTER);
            text.OffsetRect(-1, -1);
            dc.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
            dc.DrawText(caption, -1, &text, DT_WORDBREAK | DT_CENTER);
        } else {
            xpb::CaptionColors slots = xpb::CaptionSlots(m_bHovering || m_bPressed);
            dc.SetTextColor(m_crColors[slots.text]);
            dc.SetBkColor(m_crColors[slots.back]);
            dc.DrawText(caption, -1, &text, DT_WORDBREAK | DT_CENTER);
        }
    }

    // DrawFocusRect inverts pixels, which works here because the background has just been filled.
    // From a work area of 1, 1, 79, 23 the rectangle becomes 4, 4, 76, 20.
    if (m_bFocused && (!m_bFlat || m_bFocusInFlat)) {
        CRect focus(work);
        focus.DeflateRect(3, 3);
        dc.DrawFocusRect(&focus);
    }
}

DWORD CXPButton::DrawBackground(CDC* dc, LPCRECT rect)
{
    CBrush brush(m_crColors[xpb::BackgroundSlot(m_bHovering || m_bPressed, m_bFocused)]);
    dc->FillRect(rect, brush);
    return 0;
}

DWORD CXPButton::DrawBorder(CDC* dc, LPCRECT rect)
{
    // The first colour goes to the top and left edges: shadow there looks sunken, highlight looks
    // raised. A flat button that is neither pressed nor hovered gets no edge.
    if (m_bPressed) {
        dc->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else if (!m_bFlat || m_bHovering) {
        dc->Draw3dRect(rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    return 0;
}

void CXPButton::DrawStateIcon(CDC* dc, BOOL hasCaption, LPCRECT item, LPRECT caption, BOOL pressed,
                              BOOL disabled)
{
    xpb::IconSlot slot = xpb::ChooseIcon(disabled, m_bCheckBoxMode, pressed, m_bHovering,
                                         m_icons[xpb::kNormalIcon].hIcon != nullptr,
                                         m_icons[xpb::kDisabledIcon].hIcon != nullptr);
    const IconEntry& icon = m_icons[slot];
    // Placement also narrows the caller's caption rectangle, so the icon has to be handled before
    // the caption is measured. The stored size serves placement alone and is not passed to
    // DrawIcon.
    CPoint at = PlaceIcon(hasCaption, item, caption, pressed, icon.dwWidth, icon.dwHeight);
    dc->DrawIcon(at.x, at.y, icon.hIcon);
}

CPoint CXPButton::PlaceIcon(BOOL hasCaption, LPCRECT item, LPRECT caption, BOOL pressed, DWORD width,
                            DWORD height)
{
    CRect client;
    GetClientRect(&client);
    xpb::IconPlacement in{m_nAlign, hasCaption != FALSE, *item, client.right,
                          pressed && !m_bCheckBoxMode, width, height};
    return CPoint(xpb::PlaceIcon(in, *caption));
}
