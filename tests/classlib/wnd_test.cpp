// Binding, dispatch and reflection of CWnd objects in real windows.
#include "classlib.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A button that records the notifications reflected to it; BN_CLICKED is left to the parent.
class RecordingButton : public CButton {
public:
    std::vector<UINT> reflected;
    int drawn = 0;
    bool created = false;
    void PreSubclassWindow() override { created = true; }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        // The message is noted first and the base class's answer is returned unchanged, so
        // recording does not alter the routing.
        reflected.push_back(msg);
        return CButton::OnChildNotify(msg, wp, lp, result);
    }
};

class Parent : public CWnd {
public:
    std::vector<int> commands;
    // The creation messages that reached the object, each with whether it was bound then.
    std::vector<std::pair<UINT, bool>> creation;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Both messages arrive while CreateEx is still running. The flag is true only if the
        // handle is already set and the permanent map leads back to this very object, so binding
        // after CreateEx returned would be too late.
        if (msg == WM_NCCREATE || msg == WM_CREATE)
            creation.emplace_back(msg, m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this);
        return CWnd::WindowProc(msg, wp, lp);
    }
    BOOL OnCommand(WPARAM wp, LPARAM) override
    {
        commands.push_back(LOWORD(wp));
        return TRUE;
    }
};

TEST(CWnd, BindsAtCreationAndReflectsChildNotifications)
{
    Parent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                                nullptr, 0));
    EXPECT_EQ(&parent, CWnd::FromHandlePermanent(parent.m_hWnd));
    using Seen = std::vector<std::pair<UINT, bool>>;
    EXPECT_EQ((Seen{{WM_NCCREATE, true}, {WM_CREATE, true}}), parent.creation);

    RecordingButton button;
    // BS_OWNERDRAW makes the system ask the parent to draw the button through WM_DRAWITEM;
    // DrawItem runs only if that request is reflected back to the child.
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 50, 20), &parent, 77));
    EXPECT_TRUE(button.created);
    EXPECT_EQ(77, button.GetDlgCtrlID());

    // The click is sent, not posted, so both lists are filled when the call returns. The button
    // sees the WM_COMMAND and the parent still gets id 77, which shows that reflection did not
    // swallow it.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(std::vector<int>{77}, parent.commands);
    ASSERT_FALSE(button.reflected.empty());
    EXPECT_EQ((UINT)WM_COMMAND, button.reflected.back());

    parent.ShowWindow(SW_SHOW);
    // UpdateWindow delivers WM_PAINT directly, so painting happens here without a message loop;
    // the child can be painted only once its parent is visible.
    parent.UpdateWindow();
    button.Invalidate();
    button.UpdateWindow();
    EXPECT_GT(button.drawn, 0);

    // Saved because destruction clears m_hWnd, and the map must be asked about the old handle.
    // Destroying the parent destroys the child window too, so the button is unbound as well.
    HWND wnd = parent.m_hWnd;
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, parent.m_hWnd);
    EXPECT_EQ(nullptr, button.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(wnd));
}

TEST(CWnd, FromHandleGivesABorrowedWrapperForForeignWindows)
{
    HWND wnd = CreateWindowA("STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CWnd* a = CWnd::FromHandle(wnd);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(wnd, a->m_hWnd);
    // The wrapper from FromHandle is not entered in the permanent map, which is how a borrowed
    // window is told from a bound one.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(wnd));
    DestroyWindow(wnd);
}

TEST(CWnd, ModifyStyleReplacesBits)
{
    CButton b;
    ASSERT_TRUE(b.Create("b", WS_POPUP | BS_PUSHBUTTON, CRect(0, 0, 10, 10), nullptr, 0));
    // The first argument is cleared before the second is set: BS_PUSHBUTTON is 0 and BS_OWNERDRAW
    // is 0x0B, so the low five bits go from 0 to 0x0B. The second call below finds the bit pattern
    // already there and returns false because nothing changes.
    EXPECT_TRUE(b.ModifyStyle(0x1F, BS_OWNERDRAW, SWP_FRAMECHANGED));
    EXPECT_EQ((DWORD)BS_OWNERDRAW, b.GetStyle() & 0x1F);
    EXPECT_FALSE(b.ModifyStyle(0, BS_OWNERDRAW));
    b.DestroyWindow();
}

// F1 in a top-level window becomes the help command of the main window, which the application
// gets when no window handles it; a control's own command does not reach the application.
TEST(CWnd, HelpKeyBecomesTheApplicationsHelpCommand)
{
    struct App : CWinApp {
        std::vector<UINT> commands;
        BOOL OnCmdMsg(UINT id) override
        {
            commands.push_back(id);
            return id == ID_HELP;
        }
    } app;
    CWnd main, other;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 50), nullptr, 0));
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    app.m_pMainWnd = &main;

    HELPINFO info{};
    info.cbSize = sizeof info;
    // The key goes to the other window, yet the application gets exactly one ID_HELP, by way of
    // m_pMainWnd.
    EXPECT_EQ(TRUE, other.SendMessage(WM_HELP, 0, (LPARAM)&info));
    EXPECT_EQ(std::vector<UINT>{ID_HELP}, app.commands);

    CButton button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 10, 10), &main, 5));
    main.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), (LPARAM)button.m_hWnd);
    EXPECT_EQ(std::vector<UINT>{ID_HELP}, app.commands);

    // The windows are destroyed before app when the test ends, so the pointer is cleared while
    // main still exists.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    other.DestroyWindow();
}

}  // namespace
