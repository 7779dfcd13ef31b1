// The check list box: three states in the item data, toggling by click and space bar, the
// CLBN_CHKCHANGE notification, the greyed look of the indeterminate state.
#include "classlib.h"
#include <gtest/gtest.h>

namespace {

// Drives a check list box with real window messages and checks its states, its selection and the
// notifications its parent receives. SetUp gives each test a new parent and three items; clicks
// and keys go straight to the list, and the parent keeps the codes it gets back in arrival order.
// The drawing test bypasses the screen and has the list paint an item into a bitmap.
class Host : public CWnd {
public:
    std::vector<int> notifications;
    BOOL OnCommand(WPARAM wp, LPARAM) override
    {
        // The low word is the control's id and the high word the notification code; 5 is the id
        // SetUp gives the list.
        if (LOWORD(wp) == 5) notifications.push_back(HIWORD(wp));
        return FALSE;
    }
};

class CheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 300, 300), nullptr, 0));
        // Owner-drawn list created without an object, then bound as a dialog binds its controls.
        HWND lb = CreateWindowA("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                                0, 0, 200, 200, host.m_hWnd, (HMENU)5, nullptr, nullptr);
        ASSERT_TRUE(list.SubclassWindow(lb));
        for (const char* s : {"one", "two", "three"}) list.AddString(s);
    }
    void TearDown() override { host.DestroyWindow(); }

    // x counts from the item's left edge and y is its middle: the tests use 5 to hit the box and
    // 60 to hit the text. The button-up must follow, as a list box tracks the mouse from the
    // button-down until then.
    void ClickAt(int item, int x)
    {
        RECT r;
        list.GetItemRect(item, &r);
        LPARAM pos = MAKELPARAM(r.left + x, (r.top + r.bottom) / 2);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pos);
        list.SendMessage(WM_LBUTTONUP, 0, pos);
    }

    Host host;
    CCheckListBox list;
};

TEST_F(CheckListBoxTest, StatesLiveInTheItemData)
{
    list.SetCheck(0, 1);
    list.SetCheck(1, 2);
    list.Enable(2, FALSE);
    EXPECT_EQ(1, list.GetCheck(0));
    EXPECT_EQ(2, list.GetCheck(1));
    EXPECT_EQ(0, list.GetCheck(2));
    // The mask keeps the two lowest bits, enough for the states 0 to 2, so other bits in the item
    // data do not disturb the comparison.
    EXPECT_EQ(1u, list.GetItemData(0) & 3);
    EXPECT_EQ(2u, list.GetItemData(1) & 3);
    EXPECT_FALSE(list.IsEnabled(2));
    EXPECT_TRUE(list.IsEnabled(0));
    EXPECT_EQ(0, list.GetCheck(99));  // no such item
    EXPECT_GE(list.GetItemHeight(0), CCheckListBox::kCheckBoxSize + 2);
}

TEST_F(CheckListBoxTest, ClickOnTheBoxTogglesAndIndeterminateBecomesUnchecked)
{
    ClickAt(0, 5);
    EXPECT_EQ(1, list.GetCheck(0));
    ClickAt(0, 5);
    EXPECT_EQ(0, list.GetCheck(0));
    list.SetCheck(1, 2);
    ClickAt(1, 5);
    EXPECT_EQ(0, list.GetCheck(1));
    // One notification for each click: 0 to 1, 1 to 0, then 2 to 0. The SetCheck call in between
    // must add none, or the count would be 4.
    EXPECT_EQ(3u, (unsigned)std::count(host.notifications.begin(), host.notifications.end(), CLBN_CHKCHANGE));
    // Every click also selects, as in a plain list box.
    EXPECT_EQ(1, list.GetCurSel());
    EXPECT_NE(0, std::count(host.notifications.begin(), host.notifications.end(), LBN_SELCHANGE));
}

TEST_F(CheckListBoxTest, ClickOnTheTextOnlySelects)
{
    ClickAt(2, 60);
    EXPECT_EQ(0, list.GetCheck(2));
    EXPECT_EQ(2, list.GetCurSel());
}

TEST_F(CheckListBoxTest, DisabledItemsDoNotToggle)
{
    list.Enable(0, FALSE);
    ClickAt(0, 5);
    EXPECT_EQ(0, list.GetCheck(0));
}

TEST_F(CheckListBoxTest, SpaceTogglesTheSelection)
{
    list.SetCurSel(2);
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1, list.GetCheck(2));
}

TEST_F(CheckListBoxTest, ThreeStateStyleCycles)
{
    list.SetCheckStyle(BS_AUTO3STATE);
    // From 0 the clicks lead to 1, then 2, then back to 0.
    ClickAt(0, 5);
    ClickAt(0, 5);
    EXPECT_EQ(2, list.GetCheck(0));
    ClickAt(0, 5);
    EXPECT_EQ(0, list.GetCheck(0));
}

// Colour at the centre of an item's check box after painting into a memory bitmap.
COLORREF BoxCentre(CCheckListBox& list, int item)
{
    RECT r;
    list.GetItemRect(item, &r);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 300, 300);
    HGDIOBJ old = SelectObject(mem, bmp);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = (UINT)item;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = list.m_hWnd;
    dis.hDC = mem;
    dis.rcItem = r;
    LRESULT res = 0;
    // Hands the list the draw request its parent would reflect to it. itemState stays 0, so the
    // two items compared are both drawn unselected.
    list.OnChildNotify(WM_DRAWITEM, 5, (LPARAM)&dis, &res);
    int y = (r.top + r.bottom) / 2;
    COLORREF c = GetPixel(mem, r.left + 2 + CCheckListBox::kCheckBoxSize / 2 - 3, y);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return c;
}

TEST_F(CheckListBoxTest, IndeterminateLooksGreyed)
{
    list.SetCheck(0, 0);
    list.SetCheck(1, 2);
    EXPECT_NE(BoxCentre(list, 0), BoxCentre(list, 1));
}

}  // namespace
