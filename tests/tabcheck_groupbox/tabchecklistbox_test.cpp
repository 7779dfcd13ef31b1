// CTabCheckListBox: tab stops from dialog units to pixels, the base unit's sources, and the drawing
// of an item (colours, vertical placement, tab positions from the item's left edge).
#include "tabchecklistbox.h"
#include "canvas.h"
#include <gtest/gtest.h>
#include <climits>
#include <memory>

namespace {

// Checks a check list box's tab stops and item drawing at three levels: the conversion as a plain
// function, the setters on a real window, and the pixels an item leaves on a canvas. The fixture's
// list has no window until MakeList has run, so that call comes first in its tests. Drawing goes
// the way Windows sends it: WM_DRAWITEM to the host, which reflects it to the list object.
// Expected stops follow from units times base unit divided by 4, with the fraction dropped.
const UINT kListId = 100;
const int kListWidth = 240;

// One call of ConvertTabStops; complete is false when a stop was refused, and pixels then holds
// the stops kept before it.
struct ConversionCase {
    const char* name;
    int baseUnit;
    std::vector<int> stops;
    std::vector<int> pixels;
    bool complete;
};

TEST(ConvertTabStops, KeepsTheStopsBeforeTheFirstThatDoesNotIncrease)
{
    // With a base unit of 7, 10 units give 70 / 4 = 17 pixels and 20 give 35. The increase is
    // judged in pixels: with a base unit of 3, stops 4 and 5 both give 3, so the second is
    // refused. With 8, INT_MAX / 2 doubles to INT_MAX - 1, while INT_MAX would double past the
    // range and is held at INT_MAX.
    const ConversionCase cases[] = {
        {"one stop of 16 units", 7, {16}, {28}, true},
        {"increasing stops", 8, {4, 8, 12}, {8, 16, 24}, true},
        {"a repeated last stop keeps the two before", 7, {10, 20, 20}, {17, 35}, false},
        {"a first stop of 0 keeps none", 7, {0, 10}, {}, false},
        {"a smaller stop ends the list even when a larger follows", 7, {20, 10, 30}, {35}, false},
        {"increasing in units but equal in pixels", 3, {4, 5}, {3}, false},
        {"a negative stop", 7, {-4}, {}, false},
        {"no stops", 7, {}, {}, true},
        {"huge stops are held within the int range", 8, {INT_MAX / 2, INT_MAX}, {INT_MAX - 1, INT_MAX}, true},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TabStopConversion got = ConvertTabStops(c.baseUnit, (int)c.stops.size(), c.stops.data());
        EXPECT_EQ(c.pixels, got.pixels);
        EXPECT_EQ(c.complete, got.complete);
    }
}

// Owns a GDI font for the length of a test.
struct OwnedFont {
    explicit OwnedFont(HFONT f) : handle(f) {}
    ~OwnedFont() { ::DeleteObject(handle); }
    HFONT handle;
};

// Holds a host window and a list object that starts without a window; the tests choose the font
// through MakeList.
class TabCheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.IsWindow()); }
    // Makes the list box as a dialog does: the window gets its font (fontWidth: the average
    // character width, 0 the font's own, -1 no font), then the object subclasses it.
    void MakeList(int fontWidth)
    {
        // LBS_HASSTRINGS makes an owner-drawn list keep its text, and LBS_NOINTEGRALHEIGHT stops
        // Windows from trimming the window to whole items.
        DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
        HWND wnd = ::CreateWindowExA(0, "LISTBOX", "", style, 0, 0, kListWidth, 120, host.m_hWnd,
                                     (HMENU)(UINT_PTR)kListId, nullptr, nullptr);
        ASSERT_NE(nullptr, wnd);
        // Sent before the subclassing, so the list object does not see this WM_SETFONT and must
        // get the font from the window.
        if (fontWidth >= 0) UseFont(wnd, fontWidth);
        ASSERT_TRUE(list.SubclassWindow(wnd));
    }
    // Gives the list box a font whose average character width is width (0: the font's own).
    void UseFont(HWND wnd, int width)
    {
        // Added to the earlier fonts instead of replacing them, because the window still uses the
        // old one until WM_SETFONT arrives.
        fonts.emplace_back(new OwnedFont(MakeTestFont(-13, width)));
        ::SendMessageA(wnd, WM_SETFONT, (WPARAM)fonts.back()->handle, FALSE);
    }
    // Draws item i as the list box asks its parent to, into a fresh canvas; the item rectangle
    // runs from y = kTop over the list's item height.
    void DrawItem(Canvas& canvas, int i, UINT state, UINT action = ODA_DRAWENTIRE)
    {
        // A fixed-height list has one height for its items, so item 0 stands in when there is no
        // item (-1).
        int height = list.GetItemHeight(i < 0 ? 0 : i);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = kListId;
        // An index of -1 becomes the largest UINT, the value Windows itself sends for an empty
        // list.
        dis.itemID = (UINT)i;
        dis.itemAction = action;
        dis.itemState = state;
        dis.hwndItem = list.m_hWnd;
        dis.hDC = canvas.dc();
        dis.rcItem = CRect(0, kTop, kListWidth, kTop + height);
        // The canvas starts with its own default font; the list's font must be selected for the
        // text's width and height to match.
        CSelectObject keep(canvas.dc(), list.GetFont());
        host.SendMessage(WM_DRAWITEM, kListId, (LPARAM)&dis);
    }
    int TextHeight()
    {
        CClientDC dc(list.m_hWnd);
        CSelectObject keep(dc, list.GetFont());
        TEXTMETRICA tm{};
        dc.GetTextMetrics(&tm);
        return tm.tmHeight;
    }
    // The part of the item right of the check box.
    static CRect TextArea(int height) { return CRect(kTextLeft, kTop, kListWidth, kTop + height); }

    static constexpr int kTop = 10;
    static constexpr int kTextLeft = CCheckListBox::kCheckAreaWidth;
    // A fill that the drawing is not expected to use, so a pixel still holding it was left alone.
    static constexpr COLORREF kUnpainted = RGB(255, 0, 255);
    // Declared ahead of host and list: members are destroyed in reverse order, so the fonts are
    // deleted last.
    std::vector<std::unique_ptr<OwnedFont>> fonts;  // outlive the windows
    TestHost host;
    CTabCheckListBox list;
};

TEST_F(TabCheckListBoxTest, StopsFollowABaseUnitOfSeven)
{
    MakeList(7);
    ASSERT_EQ(7, list.GetBaseUnit());

    EXPECT_TRUE(list.SetTabStops(16));
    EXPECT_EQ(std::vector<int>{28}, list.GetTabStops());

    // Without arguments the call returns the stop it set, in pixels, and not a success flag.
    EXPECT_EQ(3, list.SetTabStops());
    EXPECT_EQ(std::vector<int>{3}, list.GetTabStops());

    // A refused stop does not undo the call: 17 and 35 replace the earlier stop although the
    // result is FALSE.
    const int repeated[] = {10, 20, 20};
    EXPECT_FALSE(list.SetTabStops(3, repeated));
    EXPECT_EQ((std::vector<int>{17, 35}), list.GetTabStops());

    const int fromZero[] = {0, 10};
    EXPECT_FALSE(list.SetTabStops(2, fromZero));
    EXPECT_EQ(std::vector<int>{}, list.GetTabStops());

    // A stop is set first so that clearing the list with a count of 0 shows; the null array is
    // allowed then.
    EXPECT_TRUE(list.SetTabStops(16));
    EXPECT_TRUE(list.SetTabStops(0, nullptr));
    EXPECT_EQ(std::vector<int>{}, list.GetTabStops());
}

// ConvertTabStops turns a stop of -4 into an empty list, so SetTabStops must refuse it before
// storing anything, or the 28 set earlier would be lost.
TEST_F(TabCheckListBoxTest, NegativeArgumentsChangeNothing)
{
    MakeList(7);
    ASSERT_TRUE(list.SetTabStops(16));
    const int negative = -4;
    EXPECT_FALSE(list.SetTabStops(negative));
    EXPECT_EQ(std::vector<int>{28}, list.GetTabStops());

    // The stop itself is good here, so only the count of -1 can cause the refusal.
    const int stops[] = {4};
    EXPECT_FALSE(list.SetTabStops(-1, stops));
    EXPECT_EQ(std::vector<int>{28}, list.GetTabStops());
}

TEST_F(TabCheckListBoxTest, BaseUnitFallsBackToTheDialogBaseUnits)
{
    // The low word is the horizontal base unit, the high word the vertical one.
    const int dialogUnit = LOWORD(::GetDialogBaseUnits());
    MakeList(-1);
    ASSERT_EQ(nullptr, list.GetFont());
    EXPECT_EQ(dialogUnit, list.GetBaseUnit()) << "no font of its own";
    // 16 units are four quarters of the base unit four times over, hence dialogUnit * 4 without
    // rounding.
    EXPECT_TRUE(list.SetTabStops(16));
    EXPECT_EQ(std::vector<int>{dialogUnit * 4}, list.GetTabStops());

    // Width 0 leaves the width to the font itself; the list must then use the dialog base unit and
    // not a measured width.
    UseFont(list.m_hWnd, 0);
    EXPECT_EQ(dialogUnit, list.GetBaseUnit()) << "a font without a width";

    UseFont(list.m_hWnd, 9);
    EXPECT_EQ(9, list.GetBaseUnit()) << "a font with a width";
}

TEST_F(TabCheckListBoxTest, TabsCountFromTheLeftEdgeOfTheText)
{
    MakeList(7);
    // The text opens with a tab, so the first X lands on the first stop and the second X on the
    // next.
    list.AddString("\tX\tX");
    list.SetItemHeight(0, 20);
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    // Where the ink of an "X" starts when the letter is written at x = 0.
    Canvas reference(40, 40, kUnpainted);
    {
        CSelectObject keep(reference.dc(), list.GetFont());
        reference.dc().SetTextColor(ink);
        reference.dc().TextOut(0, 0, "X", 1);
    }
    // A glyph's ink can start a little to the right of its origin; this offset is added to the
    // expected positions below.
    const int bearing = reference.Extent(ink, CRect(0, 0, 40, 40)).left;

    struct Case {
        const char* name;
        std::vector<int> stops;  // empty: one stop every 16 dialog units
        int first, second;       // where the letters should start, from the text's left edge
    };
    // At a base unit of 7, one stop of 16 units repeats every 28 pixels, giving 28 and 56. Stops
    // of 10 and 30 units give 70 / 4 = 17 and 210 / 4 = 52.
    const Case cases[] = {
        {"a stop every 28 pixels", {}, 28, 56},
        {"stops at 17 and 52 pixels", {10, 30}, 17, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stops.empty()) ASSERT_TRUE(list.SetTabStops(16));
        else ASSERT_TRUE(list.SetTabStops((int)c.stops.size(), c.stops.data()));
        Canvas canvas(kListWidth, 60, kUnpainted);
        DrawItem(canvas, 0, 0);
        auto runs = canvas.InkRuns(ink, TextArea(20));
        // Stops the test here if the count is wrong, since runs[1] is read below.
        ASSERT_EQ(2u, runs.size()) << "two letters";
        EXPECT_EQ(kTextLeft + c.first + bearing, runs[0].first);
        EXPECT_EQ(kTextLeft + c.second + bearing, runs[1].first);
        if (HasFailure()) canvas.Save("tabcheck_tabs.bmp");
    }
}

// A drawing of one item: whether the item and the list are enabled, the ODS_ state sent, and the
// colours that should result.
struct ColourCase {
    const char* name;
    bool itemEnabled;
    bool windowEnabled;
    UINT state;
    COLORREF text;
    COLORREF back;
};

TEST_F(TabCheckListBoxTest, ColoursFollowSelectionAndDisabling)
{
    MakeList(0);
    list.AddString("XX");
    list.SetItemHeight(0, 20);
    const COLORREF grey = RGB(128, 128, 128);
    // Being disabled wins over being selected: the highlight colours are dropped, and the text is
    // a fixed grey, not a system colour.
    const ColourCase cases[] = {
        {"plain", true, true, 0, ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW)},
        {"selected", true, true, ODS_SELECTED, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT)},
        {"disabled item, selected", false, true, ODS_SELECTED, grey, ::GetSysColor(COLOR_WINDOW)},
        {"disabled list, selected", true, false, ODS_SELECTED, grey, ::GetSysColor(COLOR_WINDOW)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set for each case because the list is shared, and the disabling of one
        // case would carry over to the next.
        list.Enable(0, c.itemEnabled);
        list.EnableWindow(c.windowEnabled);
        Canvas canvas(kListWidth, 60, kUnpainted);
        DrawItem(canvas, 0, c.state);
        CRect area = TextArea(20);
        EXPECT_EQ(c.back, canvas.Pixel(area.left, area.top)) << "whole item filled";
        // Right and bottom lie outside the rectangle, so the last pixel of the item is one less in
        // both directions.
        EXPECT_EQ(c.back, canvas.Pixel(area.right - 1, area.bottom - 1)) << "whole item filled";
        EXPECT_EQ(kUnpainted, canvas.Pixel(area.left, area.top - 1)) << "nothing above the item";
        EXPECT_FALSE(canvas.Extent(c.text, area).IsRectEmpty()) << "text in its colour";
    }
}

// A whole draw or a selection change paints the item; a focus change only draws the focus
// rectangle; an empty list's focus (item -1) gets the rectangle and nothing else.
TEST_F(TabCheckListBoxTest, EachDrawActionPaintsItsOwnPart)
{
    MakeList(0);
    list.AddString("XX");
    list.SetItemHeight(0, 20);
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    const struct {
        const char* name;
        int item;
        UINT action;
        bool painted, focus;
    } cases[] = {
        {"whole item", 0, ODA_DRAWENTIRE, true, false},
        {"selection change", 0, ODA_SELECT, true, false},
        {"focus change", 0, ODA_FOCUS, false, true},
        {"no item, whole draw and focus", -1, ODA_DRAWENTIRE | ODA_FOCUS, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(kListWidth, 60, kUnpainted);
        DrawItem(canvas, c.item, 0, c.action);
        CRect area = TextArea(20);
        // Sampled two pixels in from the corner, clear of the focus rectangle that runs along the
        // item's edge.
        EXPECT_EQ(c.painted ? back : kUnpainted, canvas.Pixel(area.left + 2, area.top + 2)) << "filled";
        EXPECT_EQ(c.painted, !canvas.Extent(ink, area).IsRectEmpty()) << "text";
        bool edgeChanged = false;
        // A focus rectangle can be dotted, so a single pixel might fall in a gap. The whole top
        // row is searched for a colour that is neither the canvas fill nor the item's background.
        for (int x = area.left; x < area.right; ++x)
            if (canvas.Pixel(x, area.top) != kUnpainted && canvas.Pixel(x, area.top) != back) edgeChanged = true;
        EXPECT_EQ(c.focus, edgeChanged) << "focus rectangle";
        EXPECT_EQ(kUnpainted, canvas.Pixel(area.left, area.top - 1)) << "nothing above the item";
    }
}

TEST_F(TabCheckListBoxTest, TextIsCentredVerticallyButNeverAboveTheItem)
{
    MakeList(0);
    list.AddString("X");
    const int textHeight = TextHeight();
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    // Returns the first canvas row with ink. The search starts at row 0 and not at kTop, so text
    // drawn above the item would be found too.
    auto inkTop = [&](int itemHeight) {
        list.SetItemHeight(0, (UINT)itemHeight);
        Canvas canvas(kListWidth, 80, kUnpainted);
        DrawItem(canvas, 0, 0);
        return canvas.Extent(ink, CRect(kTextLeft, 0, kListWidth, 80)).top;
    };
    // With no spare height the text starts at the item's top; the blank rows above the letter are
    // part of this value and cancel out in the comparisons.
    const int flush = inkTop(textHeight);
    EXPECT_EQ(flush + 5, inkTop(textHeight + 10));
    EXPECT_EQ(flush + 5, inkTop(textHeight + 11)) << "half the spare height, truncated";
    // Centring would move the text up by 6 / 2 = 3 rows; the offset must stay at 0 instead.
    EXPECT_EQ(flush, inkTop(textHeight - 6)) << "drawn from the item's top edge";
}

}  // namespace
