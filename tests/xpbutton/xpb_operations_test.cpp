// The owner-drawn button's operations: initial state, refused arguments, link text, resources that
// do not load, and ownership of the icons it is given.
#include "xpb_fixture.h"
#include "xpb_test_ids.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

TEST(XPButtonOperations, StartsFlatWithSystemColoursAndNothingHeld)
{
    ProbeButton b;
    EXPECT_TRUE(b.m_bFlat);
    EXPECT_FALSE(b.IsDefault());
    EXPECT_FALSE(b.IsChecked());
    EXPECT_EQ(xpb::kAlignLeft, b.m_nAlign);
    for (BYTE slot = 0; slot < 6; ++slot) {
        // The starting value has a nonzero high byte, which no system colour has, so a call that
        // returned 0 without writing would be caught.
        COLORREF c = 0x12345678;
        EXPECT_EQ(0u, b.GetColorSlot(slot, &c));
        // Even slots are backgrounds and odd slots are text. The slot is printed as an int because
        // a BYTE would come out as a character.
        EXPECT_EQ(::GetSysColor(slot % 2 ? COLOR_BTNTEXT : COLOR_BTNFACE), c) << int(slot);
    }
    EXPECT_EQ(nullptr, b.m_icons[0].hIcon);
    EXPECT_EQ(nullptr, b.m_hMenu.Get());
    EXPECT_EQ(nullptr, b.m_hCursor.Get());
    EXPECT_EQ('\0', b.m_szURL[0]);
}

TEST(XPButtonOperations, RefusedSlotAndAlignmentChangeNothing)
{
    ProbeButton b;
    // One slot is changed first, so the snapshot differs from the defaults and a refusal that
    // reset the colours would show.
    ASSERT_EQ(0u, b.SetColorSlot(2, RGB(1, 2, 3), FALSE));
    COLORREF before[6];
    std::memcpy(before, b.m_crColors, sizeof before);

    // Slots run from 0 to 5, so 6 is the first index out of range and 255 the largest a BYTE can
    // hold. Both are refused with 3.
    EXPECT_EQ(3u, b.SetColorSlot(6, RGB(9, 9, 9), FALSE));
    EXPECT_EQ(3u, b.SetColorSlot(255, RGB(9, 9, 9), FALSE));
    EXPECT_EQ(0, std::memcmp(before, b.m_crColors, sizeof before));

    COLORREF out = RGB(7, 7, 7);
    EXPECT_EQ(3u, b.GetColorSlot(6, &out));
    // A refused read leaves the caller's variable as it was.
    EXPECT_EQ(RGB(7, 7, 7), out);
    EXPECT_EQ(0u, b.GetColorSlot(2, &out));
    EXPECT_EQ(RGB(1, 2, 3), out);

    ASSERT_EQ(0u, b.SetAlign(2, FALSE));
    // Alignments end at 2. The value 3 is refused with its own code, 4, and the last accepted
    // alignment stays.
    EXPECT_EQ(4u, b.SetAlign(3, FALSE));
    EXPECT_EQ(2, b.m_nAlign);

    ASSERT_EQ(0u, b.ResetColors(FALSE));
    EXPECT_EQ(0u, b.GetColorSlot(2, &out));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), out);
}

TEST(XPButtonOperations, SetUrlKeepsTheFirst259Bytes)
{
    ProbeButton b;
    std::string text(300, '?');
    // The repeating digits make a shifted or damaged copy visible, and 300 bytes are well over the
    // 259 that are kept.
    for (size_t i = 0; i < text.size(); ++i) text[i] = char('0' + i % 10);
    EXPECT_EQ(0u, b.SetURL(text.c_str()));
    EXPECT_EQ(259u, std::strlen(b.m_szURL));
    EXPECT_EQ(0, std::memcmp(b.m_szURL, text.data(), 259));
    // A null text is accepted and clears the stored link.
    EXPECT_EQ(0u, b.SetURL(nullptr));
    EXPECT_EQ('\0', b.m_szURL[0]);
}

TEST(XPButtonOperations, CheckedStateExistsOnlyInCheckBoxMode)
{
    // The host is declared before the buttons, so they are destroyed first, while their parent
    // window still exists.
    HostWindow host;
    ProbeButton push, check;
    host.AddButton(push, "Push", BS_PUSHBUTTON, CRect(10, 10, 130, 70), 100);
    host.AddButton(check, "Check", BS_AUTOCHECKBOX, CRect(140, 10, 260, 70), 101);
    // The call reports success although a push button has no checked state to set; the request is
    // simply ignored.
    EXPECT_EQ(0u, push.SetChecked(1, TRUE));
    EXPECT_FALSE(push.IsChecked());
    // Any nonzero value counts as checked, not just 1.
    EXPECT_EQ(0u, check.SetChecked(5, TRUE));
    EXPECT_TRUE(check.IsChecked());
    EXPECT_EQ(0u, check.SetChecked(0, TRUE));
    EXPECT_FALSE(check.IsChecked());
}

TEST(XPButtonOperations, MissingCursorResourceReturns1AndLeavesNoCursor)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "Cursor", BS_PUSHBUTTON, CRect(10, 10, 130, 70));
    EXPECT_EQ(1u, b.SetBtnCursor(IDR_XPB_MISSING, TRUE));
    EXPECT_EQ(nullptr, b.m_hCursor.Get());
    // Id 0 means no cursor, so it succeeds where an id that fails to load returns 1.
    EXPECT_EQ(0u, b.SetBtnCursor(0, FALSE));
}

TEST(XPButtonOperations, MissingMenuResourceReturns1AndKeepsTheOwner)
{
    HostWindow host;
    ProbeButton b;
    host.AddButton(b, "Menu", BS_PUSHBUTTON, CRect(10, 10, 130, 70));
    EXPECT_EQ(1u, b.SetMenu(IDR_XPB_MISSING, host.m_hWnd, TRUE));
    EXPECT_EQ(nullptr, b.m_hMenu.Get());
    // The owner window is stored even when the menu does not load.
    EXPECT_EQ(host.m_hWnd, b.m_hMenuOwner);

    EXPECT_EQ(0u, b.SetMenu(IDR_XPB_POPUP, host.m_hWnd, FALSE));
    // The raw handle is saved before the next SetMenu, so that the test can ask the system whether
    // the menu was really destroyed.
    HMENU held = b.m_hMenu.Get();
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(0u, b.SetMenu(0, nullptr, FALSE));  // drops and destroys the menu held before
    EXPECT_EQ(nullptr, b.m_hMenu.Get());
    EXPECT_EQ(nullptr, b.m_hMenuOwner);
    EXPECT_FALSE(::IsMenu(held));
}

TEST(XPButtonOperations, IconsAreOwnedReplacedAndDestroyedWithTheButton)
{
    HICON a = MakeSolidIcon(RGB(255, 0, 0)), b = MakeSolidIcon(RGB(0, 255, 0)), c = MakeSolidIcon(RGB(0, 0, 255));
    HICON d = MakeSolidIcon(RGB(0, 0, 0));
    {
        // The inner scope ends the button's life before the last check, which shows that its
        // destructor frees the icon it still holds.
        ProbeButton button;
        // The sizes are stored as given, whatever the icon's real size. The second one uses 24 x
        // 20 so that swapped width and height would be noticed.
        EXPECT_EQ(0u, button.SetIcon(a, 32, 32, b, 24, 20, c, 16, 16));
        EXPECT_EQ(a, button.m_icons[0].hIcon);
        EXPECT_EQ(24u, button.m_icons[1].dwWidth);
        EXPECT_EQ(20u, button.m_icons[1].dwHeight);
        EXPECT_EQ(c, button.m_icons[2].hIcon);

        // A new set replaces all three slots. The second and third icons are destroyed even though
        // null takes their place.
        EXPECT_EQ(0u, button.SetIcon(d, 32, 32, nullptr, 32, 32, nullptr, 32, 32));
        EXPECT_FALSE(IconAlive(a));
        EXPECT_FALSE(IconAlive(b));
        EXPECT_FALSE(IconAlive(c));
        EXPECT_EQ(d, button.m_icons[0].hIcon);
        EXPECT_EQ(nullptr, button.m_icons[1].hIcon);
        EXPECT_TRUE(IconAlive(d));
    }
    EXPECT_FALSE(IconAlive(d));
}

TEST(XPButtonOperations, WithoutAFirstIconTheOthersAreFreedNotKept)
{
    HICON held = MakeSolidIcon(RGB(1, 1, 1));
    HICON second = MakeSolidIcon(RGB(0, 255, 0)), third = MakeSolidIcon(RGB(0, 0, 255));
    ProbeButton button;
    button.SetIcon(held, 32, 32);
    // Ownership passes with the call even if nothing is kept: the second and third icons are
    // destroyed along with the one held before, and the sizes go back to zero.
    EXPECT_EQ(0u, button.SetIcon(nullptr, 32, 32, second, 32, 32, third, 32, 32));
    for (const auto& e : button.m_icons) {
        EXPECT_EQ(nullptr, e.hIcon);
        EXPECT_EQ(0u, e.dwWidth);
    }
    EXPECT_FALSE(IconAlive(held));
    EXPECT_FALSE(IconAlive(second));
    EXPECT_FALSE(IconAlive(third));
}

// The programs' form: one icon by resource id, no second or third.
TEST(XPButtonOperations, IconIdLoadsTheActiveIconOnly)
{
    ProbeButton button;
    EXPECT_EQ(0u, button.SetIcon(IDI_XPB_ICON, 32, 32, 0, 32, 32, 0, 32, 32));
    ASSERT_NE(nullptr, button.m_icons[0].hIcon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(button.m_icons[0].hIcon, &info));
    BITMAP bm{};
    // A monochrome icon has no colour bitmap, so the mask is measured instead. Such a mask is
    // twice as high as the icon, which is why the width alone is compared.
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(32, bm.bmWidth);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(32u, button.m_icons[0].dwWidth);
    EXPECT_EQ(32u, button.m_icons[0].dwHeight);
    EXPECT_EQ(nullptr, button.m_icons[1].hIcon);
    EXPECT_EQ(nullptr, button.m_icons[2].hIcon);
}

TEST(XPButtonOperations, IconIdsThatDoNotLoadLeaveTheButtonWithoutIcons)
{
    ProbeButton button;
    // An icon is set first, so the null handle below shows that the failed load removed it.
    button.SetIcon(MakeSolidIcon(RGB(1, 1, 1)), 32, 32);
    // Unlike a missing cursor or menu, an icon id that does not load still returns 0.
    EXPECT_EQ(0u, button.SetIcon(IDR_XPB_MISSING, 32, 32, 0, 32, 32, 0, 32, 32));
    EXPECT_EQ(nullptr, button.m_icons[0].hIcon);
}

}  // namespace
