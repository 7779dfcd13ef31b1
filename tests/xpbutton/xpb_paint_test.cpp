// The owner-drawn button's painting, read back from memory bitmaps: icon position and choice, the
// black frame, borders, backgrounds, caption colours and offsets, the embossed disabled caption and
// the focus rectangle.
#include "xpb_fixture.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// The pixel checks match colours exactly. The button windows and the canvases share the 120 x 60
// size, so window and canvas coordinates agree.
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
const int kW = 120, kH = 60;

// Each test gets a fresh fixture, so settings made on the buttons do not carry over to the next
// test, but they do persist between the cases of one table.
class XPButtonPaint : public testing::Test {
protected:
    void SetUp() override
    {
        host.AddButton(push, "", BS_PUSHBUTTON, CRect(10, 10, 10 + kW, 10 + kH), 100);
        host.AddButton(check, "", BS_AUTOCHECKBOX, CRect(140, 10, 140 + kW, 10 + kH), 101);
        // A new button is flat, so the non-flat look is set here as the starting point for the
        // tests.
        push.SetFlat(FALSE, FALSE);
        check.SetFlat(FALSE, FALSE);
        font = MakeCrispFont(14);
    }
    void TearDown() override { ::DeleteObject(font); }

    // Paints with this item state into a fresh canvas.
    void Paint(CXPButton& b, Canvas& canvas, UINT state) { PaintButton(b, canvas, state, font); }

    // Members are destroyed in reverse order, so the buttons go before the host that is their
    // parent.
    HostWindow host;
    ProbeButton push, check;
    HFONT font = nullptr;
};

struct IconCase {
    BYTE align;
    const char* caption;
    UINT state;
    POINT at;
};

TEST_F(XPButtonPaint, IconPositionByAlignmentCaptionAndPress)
{
    // The button owns this icon and keeps it through the whole table; just the alignment and
    // caption change.
    push.SetIcon(MakeSolidIcon(kRed), 32, 32);
    // Centring gives (120 - 32) / 2 = 44 across and (60 - 32) / 2 = 14 down. With a caption the
    // icon sits 3 from the left or top edge, or at 120 - 32 - 3 = 85 on the right. A press adds
    // one pixel both ways. Right alignment without a caption is centred across but starts at the
    // top, row 0.
    const IconCase cases[] = {
        {0, "Go", 0, {3, 14}},  {0, "Go", ODS_SELECTED, {4, 15}},  {0, "", 0, {44, 14}},
        {0, "", ODS_SELECTED, {45, 15}},
        {1, "Go", 0, {44, 3}},  {1, "Go", ODS_SELECTED, {45, 4}},  {1, "", 0, {44, 14}},
        {1, "", ODS_SELECTED, {45, 15}},
        {2, "Go", 0, {85, 14}}, {2, "Go", ODS_SELECTED, {86, 15}}, {2, "", 0, {44, 0}},
        {2, "", ODS_SELECTED, {45, 1}},
    };
    for (const IconCase& c : cases) {
        push.SetAlign(c.align, FALSE);
        push.SetWindowText(c.caption);
        Canvas canvas(kW, kH);
        Paint(push, canvas, c.state);
        SCOPED_TRACE(testing::Message() << "align " << int(c.align) << " caption '" << c.caption << "' state "
                                        << c.state);
        // The box has to be exactly 32 x 32, so a clipped or stretched icon fails as well as a
        // misplaced one.
        EXPECT_EQ(CRect(c.at.x, c.at.y, c.at.x + 32, c.at.y + 32), canvas.Extent(kRed));
    }
}

TEST_F(XPButtonPaint, IconInCheckBoxModeDoesNotMoveWhenPressed)
{
    check.SetIcon(MakeSolidIcon(kRed), 32, 32);
    check.SetChecked(TRUE, FALSE);
    Canvas canvas(kW, kH);
    // Checked and pressed together still leave the icon at its centred place (44, 14), where a
    // push button would draw it at (45, 15).
    Paint(check, canvas, ODS_SELECTED);
    EXPECT_EQ(CRect(44, 14, 76, 46), canvas.Extent(kRed));
}

struct ChoiceCase {
    const char* name;
    bool checkBox;
    bool withSecond, withThird;
    bool hovering, checked;
    UINT state;
    // The three icons differ in colour alone: red for the first, green for the second, blue for
    // the third. The colour found on the canvas therefore names the icon that was chosen.
    COLORREF shown;
};

TEST_F(XPButtonPaint, IconChosenByState)
{
    const ChoiceCase cases[] = {
        {"normal", false, true, true, false, false, 0, kGreen},
        {"pressed", false, true, true, false, false, ODS_SELECTED, kRed},
        {"hovered", false, true, true, true, false, 0, kRed},
        {"disabled", false, true, true, false, false, ODS_DISABLED, kBlue},
        {"disabled, no third icon", false, true, false, false, false, ODS_DISABLED, kRed},
        {"normal, no second icon", false, false, true, false, false, 0, kRed},
        {"check box hovered", true, true, true, true, false, 0, kGreen},
        {"check box checked", true, true, true, false, true, 0, kRed},
        {"check box disabled", true, true, true, false, true, ODS_DISABLED, kBlue},
    };
    for (const ChoiceCase& c : cases) {
        ProbeButton& b = c.checkBox ? check : push;
        // Every case makes new icons, because this call destroys the ones the previous case handed
        // over.
        b.SetIcon(MakeSolidIcon(kRed), 32, 32, c.withSecond ? MakeSolidIcon(kGreen) : nullptr, 32, 32,
                  c.withThird ? MakeSolidIcon(kBlue) : nullptr, 32, 32);
        b.m_bHovering = c.hovering;  // hover entry itself is tested with the mouse elsewhere
        // This has no effect on the push button, which has no checked state.
        b.SetChecked(c.checked, FALSE);
        Canvas canvas(kW, kH);
        Paint(b, canvas, c.state);
        // The flag is cleared because the same button object serves the following cases.
        b.m_bHovering = FALSE;
        // Counting 32 * 32 = 1024 pixels requires the whole icon to be visible, not merely some of
        // its colour.
        EXPECT_EQ(32 * 32, canvas.Count(c.shown, CRect(0, 0, kW, kH))) << c.name;
    }
}

struct FrameCase {
    const char* name;
    bool flat;
    bool isDefault;
    UINT state;
    bool black;
};

TEST_F(XPButtonPaint, BlackFrameOnlyForAFocusedOrDefaultNonFlatButton)
{
    const FrameCase cases[] = {
        {"plain", false, false, 0, false},
        {"focused", false, false, ODS_FOCUS, true},
        {"default", false, true, 0, true},
        {"default pressed", false, true, ODS_SELECTED, true},
        {"flat focused default", true, true, ODS_FOCUS, false},
    };
    for (const FrameCase& c : cases) {
        push.SetFlat(c.flat, FALSE);
        // The default flag is moved by the style message, as a dialog does it. The button stays
        // owner-drawn, and FALSE asks for no redraw.
        push.SendMessage(BM_SETSTYLE, c.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, FALSE);
        Canvas canvas(kW, kH);
        Paint(push, canvas, c.state);
        const COLORREF black = RGB(0, 0, 0);
        // Each comparison works both ways: the pixel must be black when a frame is expected and
        // must not be when none is.
        EXPECT_EQ(c.black, canvas.Pixel(0, 0) == black) << c.name;
        EXPECT_EQ(c.black, canvas.Pixel(kW - 1, kH - 1) == black) << c.name;
        EXPECT_EQ(c.black, canvas.Pixel(kW / 2, 0) == black) << c.name;
        if (c.black) {
            // Border and background lie inside the frame.
            COLORREF topLeft = (c.state & ODS_SELECTED) ? ::GetSysColor(COLOR_BTNSHADOW) : ::GetSysColor(COLOR_BTNHIGHLIGHT);
            // The frame takes the outermost pixel, which pushes the border in from (0, 0) to (1,
            // 1). The top-left edge is the highlight colour when raised and the shadow colour when
            // pressed.
            EXPECT_EQ(topLeft, canvas.Pixel(1, 1)) << c.name;
            EXPECT_EQ(topLeft, canvas.Pixel(kW / 2, 1)) << c.name;
        }
    }
}

struct BorderCase {
    const char* name;
    bool flat, borderDrawn, hovering;
    UINT state;
    COLORREF topLeft, bottomRight;  // pixels (0, 0) and (w-1, h-1); background when none
};

TEST_F(XPButtonPaint, BorderRaisedSunkenOrAbsent)
{
    const COLORREF hi = ::GetSysColor(COLOR_BTNHIGHLIGHT), sh = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF normalBack = RGB(10, 20, 30), hotBack = RGB(70, 80, 90);
    // Two different backgrounds are set so that a case without a border also tells which of them
    // reached the edge.
    push.SetColorSlot(xpb::kNormalBack, normalBack, FALSE);
    push.SetColorSlot(xpb::kHotBack, hotBack, FALSE);
    // A non-flat button has its border whatever the border-drawn setting. A flat one shows it when
    // hovered or pressed, and with the setting off a pressed flat button shows bare hot background
    // up to its edge.
    const BorderCase cases[] = {
        {"raised", false, true, false, 0, hi, sh},
        {"sunken", false, true, false, ODS_SELECTED, sh, hi},
        {"non-flat ignores border-drawn", false, false, false, 0, hi, sh},
        {"flat at rest", true, true, false, 0, normalBack, normalBack},
        {"flat hovered", true, true, true, 0, hi, sh},
        {"flat pressed", true, true, false, ODS_SELECTED, sh, hi},
        {"flat pressed, no border", true, false, false, ODS_SELECTED, hotBack, hotBack},
    };
    for (const BorderCase& c : cases) {
        push.SetFlat(c.flat, FALSE);
        push.SetBorderDrawn(c.borderDrawn, FALSE);
        push.m_bHovering = c.hovering;
        Canvas canvas(kW, kH);
        Paint(push, canvas, c.state);
        push.m_bHovering = FALSE;
        EXPECT_EQ(c.topLeft, canvas.Pixel(0, 0)) << c.name;
        // The second point of each pair lies halfway along the left or bottom edge, so a border
        // drawn just at the corners would fail.
        EXPECT_EQ(c.topLeft, canvas.Pixel(0, kH / 2)) << c.name;
        EXPECT_EQ(c.bottomRight, canvas.Pixel(kW - 1, kH - 1)) << c.name;
        EXPECT_EQ(c.bottomRight, canvas.Pixel(kW / 2, kH - 1)) << c.name;
    }
}

TEST_F(XPButtonPaint, CheckedButtonPaintsPressed)
{
    Canvas unchecked(kW, kH), checked(kW, kH);
    Paint(check, unchecked, 0);
    check.SetChecked(TRUE, FALSE);
    // Both paints use item state 0, so the sunken border can come from nothing but the button's
    // own checked state.
    Paint(check, checked, 0);
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), unchecked.Pixel(0, 0));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), checked.Pixel(0, 0));
}

TEST_F(XPButtonPaint, BackgroundColourByState)
{
    const COLORREF hot = RGB(70, 80, 90), normal = RGB(10, 20, 30), focus = RGB(40, 50, 60);
    push.SetColorSlot(xpb::kHotBack, hot, FALSE);
    push.SetColorSlot(xpb::kNormalBack, normal, FALSE);
    push.SetColorSlot(xpb::kFocusBack, focus, FALSE);
    // Pressed or hovered wins over focused, and focused wins over normal. The cases that combine
    // states settle that order.
    struct { const char* name; bool flat, hovering; UINT state; COLORREF back; } cases[] = {
        {"normal", false, false, 0, normal},
        {"focused", false, false, ODS_FOCUS, focus},
        {"pressed", false, false, ODS_SELECTED, hot},
        {"focused and pressed", false, false, ODS_FOCUS | ODS_SELECTED, hot},
        {"hovered", true, true, ODS_FOCUS, hot},
    };
    for (const auto& c : cases) {
        push.SetFlat(c.flat, FALSE);
        push.m_bHovering = c.hovering;
        Canvas canvas(kW, kH);
        Paint(push, canvas, c.state);
        push.m_bHovering = FALSE;
        // With no caption and no icon, both the point near the bottom edge and the centre show
        // plain background.
        EXPECT_EQ(c.back, canvas.Pixel(kW / 2, kH - 4)) << c.name;
        EXPECT_EQ(c.back, canvas.Pixel(kW / 2, kH / 2)) << c.name;
    }
}

TEST_F(XPButtonPaint, CaptionColourAndOffsetFollowPressAndHover)
{
    const COLORREF normalText = RGB(0, 128, 0), hotText = RGB(0, 0, 255);
    for (ProbeButton* b : {&push, &check}) {
        b->SetWindowText("Install");
        b->SetColorSlot(xpb::kNormalText, normalText, FALSE);
        b->SetColorSlot(xpb::kHotText, hotText, FALSE);
        b->SetColorSlot(xpb::kFocusText, RGB(255, 0, 0), FALSE);  // never painted
    }
    // Four canvases keep the states side by side, so the same caption can be compared by position
    // as well as by colour.
    Canvas rest(kW, kH), pressed(kW, kH), hovered(kW, kH), focused(kW, kH);
    Paint(push, rest, 0);
    Paint(push, pressed, ODS_SELECTED);
    Paint(push, focused, ODS_FOCUS);
    push.m_bHovering = TRUE;
    Paint(push, hovered, 0);
    push.m_bHovering = FALSE;

    // The box of the exact text colour stands for the caption's ink. This relies on the font
    // without smoothing, since blended edge pixels would not match.
    CRect text = rest.Extent(normalText);
    ASSERT_FALSE(text.IsRectEmpty());
    EXPECT_EQ(CRect(), rest.Extent(hotText));
    // Centred as a block in the button (the ink lies a few pixels inside the text cell).
    EXPECT_LE(std::abs((text.left + text.right) - kW), 4);
    // The sum of two opposite edges is twice the centre, so a bound of 4 allows the ink to be 2
    // pixels off. Ink from row 23 to 35, for example, sums to 58 against 60.
    EXPECT_LE(std::abs((text.top + text.bottom) - kH), 4);
    CRect shifted(text);
    shifted.OffsetRect(1, 1);
    EXPECT_EQ(shifted, pressed.Extent(hotText));  // pressed: one pixel right and down
    EXPECT_EQ(text, hovered.Extent(hotText));     // hovered: same place, hot colour
    EXPECT_EQ(text, focused.Extent(normalText));
    EXPECT_EQ(0, focused.Count(RGB(255, 0, 0), CRect(0, 0, kW, kH)));

    // In check-box mode a checked button takes the hot colour but does not move.
    Canvas checkRest(kW, kH), checkChecked(kW, kH);
    Paint(check, checkRest, 0);
    check.SetChecked(TRUE, FALSE);
    // The button is both checked and pressed here, and the caption must still match the box it had
    // at rest.
    Paint(check, checkChecked, ODS_SELECTED);
    EXPECT_EQ(checkRest.Extent(normalText), checkChecked.Extent(hotText));
}

TEST_F(XPButtonPaint, CaptionSitsBesideTheIcon)
{
    push.SetIcon(MakeSolidIcon(kRed), 32, 32);
    push.SetWindowText("Go");
    push.SetColorSlot(xpb::kNormalText, kGreen, FALSE);
    Canvas canvas(kW, kH);
    Paint(push, canvas, 0);
    CRect text = canvas.Extent(kGreen);
    ASSERT_FALSE(text.IsRectEmpty());
    // Centred in what the icon leaves: 35 .. 120.
    EXPECT_GE(text.left, 35);
    // The icon ends at 3 + 32 = 35, so the remaining space is centred on (35 + 120) / 2 = 77.5.
    // Comparing doubled values, 155 here, avoids the half pixel.
    EXPECT_LE(std::abs((text.left + text.right) - (35 + kW)), 4);
}

TEST_F(XPButtonPaint, DisabledCaptionIsEmbossed)
{
    // PrintButton selects no font into the canvas, so the window itself has to be given the crisp
    // one.
    push.SendMessage(WM_SETFONT, (WPARAM)font, FALSE);
    push.SetWindowText("Exit(&E)");
    push.EnableWindow(FALSE);
    Canvas canvas(kW, kH);
    PrintButton(push, canvas);  // the window's own state: disabled
    // The border uses the same highlight and shadow colours as the embossed text, so the outer 4
    // pixels are left out of the search.
    const CRect inside(4, 4, kW - 4, kH - 4);
    CRect light = canvas.Extent(::GetSysColor(COLOR_BTNHIGHLIGHT), inside);
    CRect dark = canvas.Extent(::GetSysColor(COLOR_BTNSHADOW), inside);
    ASSERT_FALSE(light.IsRectEmpty());
    ASSERT_FALSE(dark.IsRectEmpty());
    // The highlight copy lies one pixel right of and below the shadow copy, so its box ends one
    // further on both axes. The ordinary text colour must not appear at all.
    EXPECT_EQ(dark.right + 1, light.right);
    EXPECT_EQ(dark.bottom + 1, light.bottom);
    EXPECT_EQ(0, canvas.Count(::GetSysColor(COLOR_BTNTEXT), inside));
}

struct FocusCase {
    const char* name;
    bool flat, focusInFlat;
    UINT state;
    int inset;  // row of the focus rectangle's top, -1 when none
};

TEST_F(XPButtonPaint, FocusRectangle)
{
    const FocusCase cases[] = {
        {"focused", false, false, ODS_FOCUS, 4},
        {"not focused", false, false, 0, -1},
        {"flat focused", true, false, ODS_FOCUS, -1},
        {"flat focused, focus in flat", true, true, ODS_FOCUS, 3},
    };
    const COLORREF back = ::GetSysColor(COLOR_BTNFACE);
    for (const FocusCase& c : cases) {
        push.SetFlat(c.flat, FALSE);
        push.SetFocusInFlat(c.focusInFlat, FALSE);
        Canvas canvas(kW, kH);
        Paint(push, canvas, c.state);
        for (int row : {3, 4}) {
            // The strip runs from column 10 to 110, which is 100 pixels, and marks are those that
            // are not background. A dotted focus line alters about half of them, far above the
            // limit of 10, while an untouched row gives none.
            int marks = kW - 20 - canvas.Count(back, CRect(10, row, kW - 10, row + 1));
            // Both rows are checked in every case, so a rectangle at the wrong inset fails twice.
            // The value -1 matches neither row and requires both to be unmarked.
            EXPECT_EQ(row == c.inset, marks > 10) << c.name << " row " << row;
        }
    }
}

TEST_F(XPButtonPaint, WindowStateReachesThePaint)
{
    push.SetIcon(MakeSolidIcon(kRed), 32, 32);
    // Focus goes to the host before the first paint, because a focused button would have a black
    // frame there.
    Canvas up(kW, kH), down(kW, kH), focused(kW, kH);
    ::SetFocus(host.m_hWnd);
    PrintButton(push, up);
    // This sets the pressed state without the mouse. It is undone before the button takes focus,
    // so that the last picture shows focus alone.
    push.SendMessage(BM_SETSTATE, TRUE);
    PrintButton(push, down);
    push.SendMessage(BM_SETSTATE, FALSE);
    push.SetFocus();
    PrintButton(push, focused);

    CRect icon = up.Extent(kRed);
    EXPECT_EQ(CRect(44, 14, 76, 46), icon);
    icon.OffsetRect(1, 1);
    EXPECT_EQ(icon, down.Extent(kRed));
    // At rest the corner shows the raised border; with focus the black frame covers it.
    EXPECT_NE(RGB(0, 0, 0), up.Pixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), focused.Pixel(0, 0));
}

}  // namespace
