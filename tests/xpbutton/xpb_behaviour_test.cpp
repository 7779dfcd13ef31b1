// The owner-drawn button in a window and in a dialog: binding, styles and the default button, clicks,
// check-box mode, focus on disabling, hover tracking, the pop-up menu, the link and the cursor.
#include "xpb_fixture.h"
#include "xpb_test_ids.h"
#include <gtest/gtest.h>

namespace {

// Width and height are 120 and 60, because the right and bottom edges are exclusive; the frame
// checks therefore look at column 119 as the last one.
const CRect kButtonRect(10, 10, 130, 70);

// Packs the point the way mouse messages carry it, x in the low word and y in the high word,
// relative to the client area rather than the screen.
LPARAM ClientCentre(const CWnd& w)
{
    CRect r;
    w.GetClientRect(&r);
    return MAKELPARAM(r.Width() / 2, r.Height() / 2);
}

// The template type has to be picked up during binding, because BS_OWNERDRAW takes over the same
// low style bits that held it.
TEST(XPButtonBehaviour, BindingMakesTheButtonOwnerDrawnAndReadsItsTemplateType)
{
    HostWindow host;
    ProbeButton def, push, check;
    host.AddButton(def, "&OK", BS_DEFPUSHBUTTON, CRect(10, 10, 130, 70), 1);
    host.AddButton(push, "&Exit", BS_PUSHBUTTON, CRect(140, 10, 260, 70), 2);
    host.AddButton(check, "Check", BS_AUTOCHECKBOX, CRect(270, 10, 390, 70), 3);
    EXPECT_TRUE(def.IsDefault());
    EXPECT_FALSE(push.IsDefault());
    EXPECT_FALSE(check.IsDefault());
    EXPECT_FALSE(def.m_bCheckBoxMode);
    EXPECT_TRUE(check.m_bCheckBoxMode);
    for (CXPButton* b : {(CXPButton*)&def, (CXPButton*)&push, (CXPButton*)&check})
        EXPECT_EQ((DWORD)BS_OWNERDRAW, b->GetStyle() & 0x1F);
    // Binding may swap the type bits only; without the tab stop the keyboard could no longer reach
    // the button.
    EXPECT_TRUE(def.GetStyle() & WS_TABSTOP);
}

TEST(XPButtonBehaviour, SetStyleMovesTheDefaultFlagAndTheButtonStaysOwnerDrawn)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "&OK", BS_PUSHBUTTON, kButtonRect);
    b.SetFlat(FALSE, FALSE);
    ::SetFocus(host.m_hWnd);
    // The steps run in order on one button, so each expectation builds on the step before:
    // BS_AUTOCHECKBOX expects true only because BS_DEFPUSHBUTTON came first.
    struct { WPARAM style; bool isDefault; } steps[] = {
        {BS_DEFPUSHBUTTON, true},
        {BS_AUTOCHECKBOX, true},  // other types leave the flag
        {BS_PUSHBUTTON, false},
        {BS_DEFPUSHBUTTON | BS_MULTILINE, true},
    };
    for (const auto& s : steps) {
        b.SendMessage(BM_SETSTYLE, s.style, TRUE);
        EXPECT_EQ(s.isDefault, b.IsDefault() != FALSE) << std::hex << s.style;
        // The mask keeps just the type bits, so the BS_MULTILINE of the last step cannot upset the
        // comparison.
        EXPECT_EQ((DWORD)BS_OWNERDRAW, b.GetStyle() & 0x0F) << std::hex << s.style;
        // A fresh canvas in each round keeps the frame of an earlier step from being mistaken for
        // this one's.
        Canvas canvas(kButtonRect.Width(), kButtonRect.Height());
        PrintButton(b, canvas);
        // The black frame of the default button comes and goes with the flag.
        EXPECT_EQ(s.isDefault, canvas.Pixel(0, 0) == RGB(0, 0, 0)) << std::hex << s.style;
        EXPECT_EQ(s.isDefault, canvas.Pixel(kButtonRect.Width() - 1, 30) == RGB(0, 0, 0));
    }
}

TEST(XPButtonBehaviour, DialogDefaultButtonFollowsTheFocus)
{
    ButtonDialog dlg;
    ASSERT_TRUE(dlg.Open());
    EXPECT_TRUE(dlg.m_ok.IsDefault());
    EXPECT_FALSE(dlg.m_exit.IsDefault());
    // The dialog manager sends WM_GETDLGCODE to learn which button is the default and which could
    // become it. The reply may combine several flags, hence the mask for the single bit.
    EXPECT_EQ((UINT)DLGC_DEFPUSHBUTTON, (UINT)dlg.m_ok.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_EQ((UINT)DLGC_UNDEFPUSHBUTTON, (UINT)dlg.m_exit.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);

    // The dialog manager moves the default to the push button that takes the focus.
    dlg.SendMessage(WM_NEXTDLGCTL, (WPARAM)dlg.m_exit.m_hWnd, TRUE);
    // With TRUE as its last argument WM_NEXTDLGCTL takes a window handle, and it updates the
    // default button along with the focus, which a plain SetFocus does not do.
    EXPECT_TRUE(dlg.m_exit.IsDefault());
    EXPECT_FALSE(dlg.m_ok.IsDefault());
    EXPECT_EQ((DWORD)BS_OWNERDRAW, dlg.m_ok.GetStyle() & 0x0F);
    EXPECT_EQ((DWORD)BS_OWNERDRAW, dlg.m_exit.GetStyle() & 0x0F);
}

TEST(XPButtonBehaviour, ButtonPaintsNoBackgroundForChildren)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "&OK", BS_PUSHBUTTON, kButtonRect);
    Canvas canvas(4, 4);
    // Controls send these messages to their parent to get a background brush. All three must be
    // answered with the null brush; the small canvas merely supplies a valid device context.
    for (UINT msg : {WM_CTLCOLORBTN, WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT})
        EXPECT_EQ((LRESULT)::GetStockObject(NULL_BRUSH), b.SendMessage(msg, (WPARAM)canvas.dc(), 0)) << msg;
}

TEST(XPButtonBehaviour, DoubleClickGivesTwoClicks)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "&OK", BS_PUSHBUTTON, kButtonRect, 100);
    const LPARAM at = ClientCentre(b);
    b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_TRUE(b.GetState() & BST_PUSHED);
    b.SendMessage(WM_LBUTTONUP, 0, at);
    // Windows delivers the second press of a quick pair as WM_LBUTTONDBLCLK instead of
    // WM_LBUTTONDOWN, so it must count as a press for the following release to make a click.
    b.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    b.SendMessage(WM_LBUTTONUP, 0, at);
    PumpPending();
    EXPECT_EQ(2, host.CountCommands(100, BN_CLICKED));
    // Owner-drawn buttons normally report BN_DOUBLECLICKED by themselves, so the zero shows that
    // the second press was turned into an ordinary click.
    EXPECT_EQ(0, host.CountCommands(100, BN_DOUBLECLICKED));
}

// Three clicks run checked, cleared, checked, and each must still give the parent one BN_CLICKED,
// making three in all.
TEST(XPButtonBehaviour, CheckBoxModeTogglesOnEveryClickAndTheParentStillHearsIt)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "Check", BS_AUTOCHECKBOX, kButtonRect, 100);
    b.SetMenu(IDR_XPB_POPUP, host.m_hWnd, FALSE);  // check-box mode comes first: no menu opens
    ASSERT_TRUE(b.m_bCheckBoxMode);
    b.SendMessage(BM_CLICK);
    EXPECT_TRUE(b.IsChecked());
    b.SendMessage(BM_CLICK);
    EXPECT_FALSE(b.IsChecked());
    b.SendMessage(BM_CLICK);
    EXPECT_TRUE(b.IsChecked());
    PumpPending();
    EXPECT_EQ(3, host.CountCommands(100, BN_CLICKED));
    EXPECT_EQ(0, host.m_menuLoops);
}

TEST(XPButtonBehaviour, DisablingMovesTheFocusToTheNextTabItem)
{
    ButtonDialog dlg;
    ASSERT_TRUE(dlg.Open());
    ::SetForegroundWindow(dlg.m_hWnd);
    dlg.m_ok.SetFocus();
    ASSERT_EQ(dlg.m_ok.m_hWnd, ::GetFocus());
    // Windows leaves the focus on a window that gets disabled, where keystrokes would be lost, so
    // the button has to pass it on itself.
    dlg.m_ok.EnableWindow(FALSE);
    EXPECT_EQ(dlg.m_exit.m_hWnd, ::GetFocus());

    // The focus moves even when the disabled button did not have it.
    dlg.m_ok.EnableWindow(TRUE);
    dlg.m_ok.SetFocus();
    dlg.m_exit.EnableWindow(FALSE);
    // The focus was on the OK button and lands on the edit control, beyond the exit button that
    // has just been disabled.
    EXPECT_EQ(dlg.GetDlgItem(IDC_XPB_EDIT)->m_hWnd, ::GetFocus());
}

// With a single tab item there is no other control to take the focus, so the parent window is the
// fallback.
TEST(XPButtonBehaviour, DisablingTheOnlyTabItemGivesTheFocusToTheParent)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "&OK", BS_PUSHBUTTON, kButtonRect);
    ::SetForegroundWindow(host.m_hWnd);
    b.SetFocus();
    ASSERT_EQ(b.m_hWnd, ::GetFocus());
    b.EnableWindow(FALSE);
    EXPECT_EQ(host.m_hWnd, ::GetFocus());
}

// A host with one button under the cursor.
class XPButtonHover : public testing::Test {
protected:
    // Leaves every test with a flat button, the cursor over its centre and no hover, so that a
    // hover seen later comes from the test's own steps.
    void SetUp() override
    {
        host.AddButton(button, "Hover", BS_PUSHBUTTON, kButtonRect, 100);
        // The cursor goes over the button while it is not flat, so its own moves start no hover.
        button.SetFlat(FALSE, FALSE);
        ASSERT_TRUE(PlaceCursor(WindowCentre(button.m_hWnd)));
        button.SetFlat(TRUE, FALSE);
        ASSERT_FALSE(button.m_bHovering);
    }
    // SendMessage returns after the button has handled the move, so a test can check the hover
    // state at once. The keys argument stands for the mouse buttons held down.
    void Enter(WPARAM keys = 0) { button.SendMessage(WM_MOUSEMOVE, keys, ClientCentre(button)); }
    void MoveCursorAway()
    {
        CRect host_rect;
        host.GetWindowRect(&host_rect);
        ASSERT_TRUE(PlaceCursor(POINT{host_rect.right + 50, host_rect.bottom + 50}));
    }

    // Declared before the button, so it is destroyed after it.
    HostWindow host;
    ProbeButton button;
};

TEST_F(XPButtonHover, NonFlatButtonNeverStartsHover)
{
    button.SetFlat(FALSE, TRUE);
    Enter();
    PumpPending();
    EXPECT_FALSE(button.m_bHovering);
    EXPECT_EQ(0u, button.m_nHoverTimer);
}

TEST_F(XPButtonHover, HeldLeftButtonDoesNotStartHover)
{
    Enter(MK_LBUTTON);
    EXPECT_FALSE(button.m_bHovering);
    EXPECT_EQ(0u, button.m_nHoverTimer);
}

TEST_F(XPButtonHover, StartsOnlyWhereTheButtonIsTheWindowUnderThePoint)
{
    // A window over the button's left half.
    CRect cover;
    button.GetWindowRect(&cover);
    // For a button 120 wide the cover takes columns 0 to 59, so the point at x = 5 is hidden and
    // the one at 115 is free.
    cover.right = cover.left + cover.Width() / 2;
    HWND over = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "EDIT", "", WS_POPUP | WS_VISIBLE, cover.left,
                                  cover.top, cover.Width(), cover.Height(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, over);
    MoveCursorAway();  // no real mouse move reaches the button
    PumpPending();
    ASSERT_TRUE(PumpUntil([&] { return !button.m_bHovering; }));
    // The real cursor is outside the host for both messages, so only the point in the message can
    // explain why this one starts no hover and the next one does.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(button.m_bHovering);
    CRect client;
    button.GetClientRect(&client);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 5, 5));
    EXPECT_TRUE(button.m_bHovering);
    ::DestroyWindow(over);
}

TEST_F(XPButtonHover, WithoutHoverAlwaysItNeedsAnActiveWindow)
{
    // The same move is sent twice and only the activation changes in between. GetActiveWindow
    // reports on the calling thread, so clearing it does not depend on other programs.
    button.SetHoverAlways(FALSE);
    ::SetActiveWindow(nullptr);
    ASSERT_EQ(nullptr, ::GetActiveWindow());
    Enter();
    EXPECT_FALSE(button.m_bHovering);
    ::SetActiveWindow(host.m_hWnd);
    ASSERT_EQ(host.m_hWnd, ::GetActiveWindow());
    Enter();
    EXPECT_TRUE(button.m_bHovering);
}

TEST_F(XPButtonHover, FlatButtonHoversUntilTheCursorLeaves)
{
    Enter();
    EXPECT_TRUE(button.m_bHovering);
    EXPECT_EQ(1u, button.m_nHoverTimer);
    EXPECT_TRUE(PumpTimerTicks(button.m_hWnd, 3));  // several timer periods with the cursor inside
    EXPECT_TRUE(button.m_bHovering);

    MoveCursorAway();
    // Leaving is noticed only while messages are being handled, so the test pumps until the flag
    // drops instead of checking at once.
    EXPECT_TRUE(PumpUntil([&] { return !button.m_bHovering; }));
    EXPECT_EQ(0u, button.m_nHoverTimer);
}

TEST_F(XPButtonHover, HoverEndsOnFocusLossCancelDeactivationAndDisabling)
{
    // The cursor stays over the button and nothing is pumped between an ender and its checks, so
    // each one has to stop both hover and timer by itself, without help from a later tick.
    struct { const char* name; std::function<void()> end; } enders[] = {
        {"WM_KILLFOCUS", [&] { button.SendMessage(WM_KILLFOCUS); }},
        {"WM_CANCELMODE", [&] { button.SendMessage(WM_CANCELMODE); }},
        {"WM_ACTIVATE", [&] { button.SendMessage(WM_ACTIVATE, WA_INACTIVE); }},
        {"WM_MOUSELEAVE", [&] { button.SendMessage(WM_MOUSELEAVE); }},
        {"EnableWindow", [&] { button.EnableWindow(FALSE); }},
    };
    for (const auto& e : enders) {
        button.EnableWindow(TRUE);
        Enter();
        ASSERT_TRUE(button.m_bHovering) << e.name;
        e.end();
        EXPECT_FALSE(button.m_bHovering) << e.name;
        EXPECT_EQ(0u, button.m_nHoverTimer) << e.name;
    }
}

TEST_F(XPButtonHover, ActivationOtherThanInactiveKeepsHover)
{
    Enter();
    button.SendMessage(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_TRUE(button.m_bHovering);
}

TEST_F(XPButtonHover, DestroyingTheWindowStopsTheTimer)
{
    Enter();
    ASSERT_NE(0u, button.m_nHoverTimer);
    button.DestroyWindow();
    // The C++ object outlives its window, so the field can still be read here and must not keep
    // the id of a timer that is gone.
    EXPECT_EQ(0u, button.m_nHoverTimer);
}

TEST_F(XPButtonHover, OwnCursorReplacesTheCurrentOneUntilHoverEnds)
{
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    // System cursors are shared and must not be destroyed. The button frees the cursor it holds,
    // so it is given a private copy.
    HCURSOR own = (HCURSOR)::CopyIcon((HICON)::LoadCursor(nullptr, IDC_CROSS));
    button.m_hCursor.Reset(own);  // as SetBtnCursor leaves it after loading a resource

    ::SetCursor(arrow);
    const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_TRUE(button.SendMessage(WM_SETCURSOR, (WPARAM)button.m_hWnd, hit));
    EXPECT_EQ(own, ::GetCursor());
    EXPECT_EQ(arrow, button.m_hReplacedCursor);
    ::SetCursor(wait);
    button.SendMessage(WM_SETCURSOR, (WPARAM)button.m_hWnd, hit);
    // Remembering the wait cursor here would make the end of the hover restore the wrong one.
    EXPECT_EQ(arrow, button.m_hReplacedCursor);  // only the first replaced cursor is remembered

    Enter();
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(arrow, ::GetCursor());
    EXPECT_EQ(nullptr, button.m_hReplacedCursor);

    // The hover's end has already restored the arrow, so the button's cursor is put up once more
    // to give SetBtnCursor something to undo.
    button.SendMessage(WM_SETCURSOR, (WPARAM)button.m_hWnd, hit);
    EXPECT_EQ(0u, button.SetBtnCursor(0, FALSE));  // puts the replaced cursor back, frees its own
    EXPECT_EQ(arrow, ::GetCursor());
    EXPECT_EQ(nullptr, button.m_hCursor.Get());
    EXPECT_FALSE(IconAlive((HICON)own));
}

// What the menu test sees while the pop-up menu is open.
struct MenuSight {
    ProbeButton* button = nullptr;
    bool seen = false;
    RECT popup{};
    BOOL showing = FALSE;
    COLORREF corner = 0;
};
// Global because a timer callback receives no pointer of the caller's; the test resets it before
// use.
MenuSight g_sight;

// Runs inside the menu's own message loop, while the test is still blocked in BM_CLICK. It ticks
// every 50 ms until a visible window of the menu class "#32768" exists, records the state once,
// then picks an item so that the menu closes.
void CALLBACK LookAtOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND popup = ::FindWindowA("#32768", nullptr);
    if (!popup || !::IsWindowVisible(popup) || g_sight.seen) return;
    ::KillTimer(nullptr, id);
    g_sight.seen = true;
    ::GetWindowRect(popup, &g_sight.popup);
    g_sight.showing = g_sight.button->m_bMenuShowing;
    CRect r;
    g_sight.button->GetClientRect(&r);
    Canvas canvas(r.Width(), r.Height());
    PaintButton(*g_sight.button, canvas, 0);
    g_sight.corner = canvas.Pixel(0, 0);
    // Choose the first item with the keyboard.
    ::PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
}

// Backstop after 5 seconds: closing the menu lets BM_CLICK return, so a menu that was never
// observed fails the test at the check of the seen flag instead of hanging it.
void CALLBACK CloseMenuAtLast(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    ::EndMenu();
}

TEST(XPButtonBehaviour, MenuOpensBelowTheButtonAndSendsTheChoiceToItsOwner)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "Menu", BS_PUSHBUTTON, kButtonRect, 100);
    b.SetFlat(FALSE, FALSE);
    ASSERT_EQ(0u, b.SetMenu(IDR_XPB_POPUP, host.m_hWnd, FALSE));
    g_sight = MenuSight{};
    g_sight.button = &b;
    // Both timers must be set before the click, which does not return while the menu is open. They
    // belong to no window, so the returned ids are needed to stop them.
    UINT_PTR look = ::SetTimer(nullptr, 0, 50, LookAtOpenMenu);
    UINT_PTR last = ::SetTimer(nullptr, 0, 5000, CloseMenuAtLast);

    b.SendMessage(BM_CLICK);
    ::KillTimer(nullptr, look);
    ::KillTimer(nullptr, last);
    PumpPending();

    ASSERT_TRUE(g_sight.seen);
    CRect window;
    b.GetWindowRect(&window);
    EXPECT_EQ(window.left, g_sight.popup.left);
    EXPECT_EQ(window.bottom, g_sight.popup.top);
    EXPECT_TRUE(g_sight.showing);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), g_sight.corner);  // painted pressed while the menu is open
    EXPECT_FALSE(b.m_bMenuShowing);
    EXPECT_EQ(1, host.m_menuLoops);
    // A menu choice arrives as WM_COMMAND with notification code 0, which tells it apart from the
    // button's own BN_CLICKED counted next, where the control id is 100.
    EXPECT_EQ(1, host.CountCommands(ID_XPB_FIRST, 0));
    EXPECT_EQ(1, host.CountCommands(100, BN_CLICKED));
}

TEST(XPButtonBehaviour, LinkThatCannotOpenIsIgnoredQuietly)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "Link", BS_PUSHBUTTON, kButtonRect, 100);
    b.SetURL("C:\\no such folder\\no such file.velorlink");
    b.SendMessage(BM_CLICK);
    PumpPending();
    EXPECT_EQ(1, host.CountCommands(100, BN_CLICKED));
    // "#32770" is the window class of standard dialogs and message boxes. The search covers all
    // top-level windows, so an unrelated dialog open on the desktop would also fail this check.
    EXPECT_EQ(nullptr, ::FindWindowA("#32770", nullptr));  // no error box was shown
}

}  // namespace
