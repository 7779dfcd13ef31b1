// CXPGroupBox: caption geometry, run-time class, the style bit, the setters and their chaining, the
// caption font, and the painting of both styles (frame, caption gap, body, caption placement).
#include "xpgroupbox.h"
#include "canvas.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Checks a group box through its rectangle functions, its stored settings with and without a
// window, and the pixels it paints. The painting tests give the parts different colours, draw into
// a canvas, and sample pixels at places worked out from CaptionRect, which is itself checked
// against fixed numbers first. The caption is taken from the window text at the first drawing
// unless it was set before, so it must be measured after the box has drawn. R in the messages is
// the client rectangle less one pixel on each side.
struct CaptionCase {
    const char* name;
    int groupStyle;
    int alignment;
    CRect expected;
};

TEST(CXPGroupBoxGeometry, CaptionRectangleByStyleAndAlignment)
{
    // The box is 200 wide and the caption 40. Centred, it starts at 1 + (200 - 40) / 2 = 81 in
    // both styles. The rounded style keeps 10 pixels from the sides, so left is 11 and right is
    // 201 - 10 - 40 = 151. The bar keeps 2 pixels from the sides and the top, giving 3 and 159.
    const CRect r(1, 1, 201, 101);
    const CSize extent(40, 16);
    const CaptionCase cases[] = {
        {"rounded, left", 0, 0, CRect(11, 1, 51, 17)},
        {"rounded, centre", 0, 1, CRect(81, 1, 121, 17)},
        {"rounded, right", 0, 2, CRect(151, 1, 191, 17)},
        {"rounded, unknown alignment is left", 0, 5, CRect(11, 1, 51, 17)},
        {"bar, left", 1, 0, CRect(3, 3, 43, 19)},
        {"bar, centre", 1, 1, CRect(81, 3, 121, 19)},
        {"bar, right", 1, 2, CRect(159, 3, 199, 19)},
        {"any other style is the bar", -3, 0, CRect(3, 3, 43, 19)},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, CXPGroupBox::CaptionRect(r, extent, c.groupStyle, c.alignment));
    }
    // A caption wider than the box: the centring halves a negative spare width toward zero.
    EXPECT_EQ(CRect(-1, 1, 24, 17), CXPGroupBox::CaptionRect(CRect(1, 1, 21, 41), CSize(25, 16), 0, 1));
}

TEST(CXPGroupBoxGeometry, FrameAndBodyLeaveRoomForTheCaption)
{
    // The frame's top line runs through the middle of the caption: 15 / 2 = 7 rows down, at 8. The
    // bar is the caption's height plus 4, so for 16 it ends at 1 + 20 = 21, exactly where the body
    // begins. A caption of no size leaves the frame at the full rectangle.
    const CRect r(1, 1, 201, 101);
    EXPECT_EQ(CRect(1, 8, 201, 101), CXPGroupBox::FrameRect(r, CSize(40, 15)));
    EXPECT_EQ(CRect(1, 1, 201, 101), CXPGroupBox::FrameRect(r, CSize(0, 0)));
    EXPECT_EQ(CRect(1, 21, 201, 101), CXPGroupBox::BodyRect(r, CSize(40, 16)));
    EXPECT_EQ(CRect(1, 1, 201, 21), CXPGroupBox::BarRect(r, CSize(40, 16)));
}

TEST(CXPGroupBoxClass, RuntimeClassUnderItsOwnName)
{
    // RUNTIME_CLASS compares by the address of the class record, so the base must be CButton's own
    // record and not one of the same name.
    CXPGroupBox box;
    EXPECT_STREQ("CXPGroupBox", box.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CButton), box.GetRuntimeClass()->m_pBaseClass);
    EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CButton)));
}

TEST(CXPGroupBoxClass, WithoutAWindowSettersStoreButTheCaption)
{
    CXPGroupBox box;
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), box.GetBorderColor());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), box.GetCaptionBackground());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), box.GetBodyBackground());
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), box.GetCaptionTextColor());
    // SetCaption has nothing to store without a window but still returns the box, so the setters
    // after it in the chain take effect.
    box.SetCaption("Title").SetBorderColor(RGB(1, 2, 3)).SetFontBold(TRUE);
    EXPECT_EQ("", box.GetCaption());
    EXPECT_EQ(RGB(1, 2, 3), box.GetBorderColor());
    EXPECT_EQ(FW_BOLD, box.GetLogFont().lfWeight);
}

const UINT kBoxId = 200;
const COLORREF kUnpainted = RGB(255, 0, 255);
// Four colours that differ from each other and from the canvas fill, so one pixel tells which part
// was painted there.
const COLORREF kBorder = RGB(255, 0, 0);
const COLORREF kCaptionBack = RGB(0, 255, 0);
const COLORREF kBodyBack = RGB(255, 255, 0);
const COLORREF kCaptionText = RGB(0, 0, 255);

// Holds the host and one box without a window; a test gives it one with CreateBox, box.Create or
// SubclassWindow.
class CXPGroupBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.IsWindow()); }
    // The default is 202 by 102 pixels, so R comes out as (1, 1, 201, 101), the rectangle used in
    // the geometry tests.
    void CreateBox(LPCSTR text, const CRect& rect = CRect(10, 10, 212, 112))
    {
        ASSERT_TRUE(box.Create(text, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, rect, &host, kBoxId));
    }
    // Colours that tell every part apart, and a font without smoothing.
    void Colour()
    {
        LOGFONTA lf{};
        // Made only to have its description read back; the box builds a caption font of its own
        // from lf, so this one can be deleted at once.
        HFONT font = MakeTestFont(-13);
        ::GetObjectA(font, sizeof lf, &lf);
        ::DeleteObject(font);
        box.SetLogFont(lf)
            .SetBorderColor(kBorder)
            .SetBackgroundColors(kCaptionBack, kBodyBack)
            .SetCaptionTextColor(kCaptionText);
    }
    // Paints the box into a canvas of its client size; r receives R, extent the caption's size.
    void Paint(Canvas& canvas, CRect& r, CSize& extent)
    {
        // Drawing comes first because it may fill in the caption from the window text; measured
        // earlier, the caption could still be empty.
        box.Draw(canvas.dc());
        box.GetClientRect(&r);
        r.DeflateRect(1, 1);
        CSelectObject keep(canvas.dc(), box.GetCaptionFont());
        const CString& caption = box.GetCaption();
        // Without a caption the height is 0 as well as the width, which puts the frame's top line
        // at the top of R.
        extent = caption.IsEmpty() ? CSize(0, 0) : canvas.dc().GetTextExtent(caption, caption.GetLength());
    }
    CSize ClientSize()
    {
        CRect c;
        box.GetClientRect(&c);
        return c.Size();
    }
    // The caption's text is drawn, and only inside the caption rectangle.
    void ExpectCaptionInkWithin(const Canvas& canvas, const CRect& caption)
    {
        // The whole client area is searched, so that text outside the caption rectangle is found
        // and fails the checks below.
        CRect ink = canvas.Extent(kCaptionText, CRect(0, 0, ClientSize().cx, ClientSize().cy));
        ASSERT_FALSE(ink.IsRectEmpty()) << "caption text drawn";
        EXPECT_GE(ink.left, caption.left);
        // Both right edges are one past the last column, so equal values still mean the ink is
        // inside.
        EXPECT_LE(ink.right, caption.right);
        EXPECT_GE(ink.top, caption.top);
        EXPECT_LE(ink.bottom, caption.bottom);
    }

    // Declared before box, so the box object is destroyed while its parent object still exists.
    TestHost host;
    CXPGroupBox box;
};

// The bit must be there however the window came about: by either form of Create, or by attaching
// to a window that already exists.
TEST_F(CXPGroupBoxTest, StyleBitIsAddedOnEveryRoute)
{
    EXPECT_TRUE(box.Create("BUTTON", "A", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 50, 50), &host, 1, nullptr));
    EXPECT_TRUE(box.GetStyle() & CXPGroupBox::kStyleBit) << "virtual Create";

    CXPGroupBox second;
    ASSERT_TRUE(second.Create("B", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 50, 50), &host, 2));
    EXPECT_TRUE(second.GetStyle() & CXPGroupBox::kStyleBit) << "button Create";

    HWND plain = ::CreateWindowExA(0, "BUTTON", "C", WS_CHILD | BS_GROUPBOX, 0, 0, 50, 50, host.m_hWnd,
                                   (HMENU)3, nullptr, nullptr);
    // Makes sure the bit is absent beforehand, so finding it later shows that the subclassing
    // added it.
    ASSERT_FALSE(::GetWindowLongPtrA(plain, GWL_STYLE) & CXPGroupBox::kStyleBit);
    CXPGroupBox third;
    ASSERT_TRUE(third.SubclassWindow(plain));
    EXPECT_TRUE(third.GetStyle() & CXPGroupBox::kStyleBit) << "subclassing";
}

TEST_F(CXPGroupBoxTest, FontDescriptionComesFromTheWindowFont)
{
    HFONT font = MakeTestFont(-15);
    HWND withFont = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_GROUPBOX, 0, 0, 50, 50, host.m_hWnd,
                                      (HMENU)1, nullptr, nullptr);
    ::SendMessageA(withFont, WM_SETFONT, (WPARAM)font, FALSE);
    ASSERT_TRUE(box.SubclassWindow(withFont));
    EXPECT_EQ(-15, box.GetLogFont().lfHeight);
    EXPECT_STREQ("Tahoma", box.GetLogFont().lfFaceName);
    // Reading the description back from the font handle shows that the font really made matches
    // the stored one.
    LOGFONTA made{};
    ASSERT_TRUE(::GetObjectA(box.GetCaptionFont(), sizeof made, &made));
    EXPECT_EQ(-15, made.lfHeight);

    // This window was never sent WM_SETFONT, so it has no font to report and the box falls back to
    // the system font's description.
    CXPGroupBox fontless;
    ASSERT_TRUE(fontless.Create("", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 50, 50), &host, 2));
    LOGFONTA system{};
    ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof system, &system);
    // Compares the whole structure, including the bytes after the end of the face name, so the
    // description must be a plain copy.
    EXPECT_EQ(0, std::memcmp(&system, &fontless.GetLogFont(), sizeof system)) << "the system font";
    // The window goes first, because it still refers to the font that is deleted next.
    host.DestroyWindow();
    ::DeleteObject(font);
}

TEST_F(CXPGroupBoxTest, FontSettersEditTheDescription)
{
    CreateBox("Title");
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // The expected heights hold only at 96 dots per inch: 12 points are 12 * 96 / 72 = 16 pixels,
    // stored as -16 to mean character height.
    ASSERT_EQ(96, dpi);

    box.SetFontName("Tahoma", ANSI_CHARSET).SetFontSize(12);
    EXPECT_EQ(-16, box.GetLogFont().lfHeight);
    EXPECT_EQ(0, box.GetLogFont().lfWidth);
    EXPECT_STREQ("Tahoma", box.GetLogFont().lfFaceName);
    EXPECT_EQ(ANSI_CHARSET, box.GetLogFont().lfCharSet);
    LOGFONTA made{};
    ASSERT_TRUE(::GetObjectA(box.GetCaptionFont(), sizeof made, &made));
    EXPECT_EQ(-16, made.lfHeight) << "the caption font is made again";

    box.SetFontBold(TRUE);
    EXPECT_EQ(FW_BOLD, box.GetLogFont().lfWeight);
    box.SetFontBold(FALSE);
    EXPECT_EQ(FW_NORMAL, box.GetLogFont().lfWeight);
    // The description keeps these flags in one byte: 0x101 becomes 1, while 0x100 is nonzero as an
    // argument but becomes 0.
    box.SetFontUnderline(0x101).SetFontItalic(0x100);
    EXPECT_EQ(1, box.GetLogFont().lfUnderline) << "the low byte";
    EXPECT_EQ(0, box.GetLogFont().lfItalic) << "the low byte";

    box.SetFontName("A face name longer than thirty-one characters", DEFAULT_CHARSET);
    // A face name has room for 32 characters with its closing zero, so 31 are kept.
    EXPECT_STREQ("A face name longer than thirty-", box.GetLogFont().lfFaceName);
}

TEST_F(CXPGroupBoxTest, ChainedSettersActOnOneBox)
{
    CreateBox("Title");
    // Each setter returns the box by reference; if one returned a copy, the later settings would
    // land on the copy and the addresses below would differ.
    CXPGroupBox& chained = box.SetBorderColor(RGB(1, 1, 1))
                               .SetCaptionAlignment(2)
                               .SetGroupStyle(2)
                               .SetBackgroundColor(RGB(2, 2, 2))
                               .SetCaptionTextColor(RGB(3, 3, 3))
                               .SetCaption("New");
    EXPECT_EQ(&box, &chained);
    EXPECT_EQ(RGB(1, 1, 1), box.GetBorderColor());
    EXPECT_EQ(2, box.GetCaptionAlignment());
    // The group style is stored as given, unlike the alignment, which is reduced to 0, 1 or 2.
    EXPECT_EQ(2, box.GetGroupStyle());
    EXPECT_EQ(RGB(2, 2, 2), box.GetCaptionBackground());
    EXPECT_EQ(RGB(2, 2, 2), box.GetBodyBackground());
    EXPECT_EQ(RGB(3, 3, 3), box.GetCaptionTextColor());
    // The caption is kept with a blank on either side, which separates the text from the frame's
    // ends.
    EXPECT_EQ(" New ", box.GetCaption());

    // Pairs of the value asked for and the value kept: outside 0 to 2, on either side, the result
    // is 0 (left).
    const int alignments[][2] = {{0, 0}, {1, 1}, {2, 2}, {5, 0}, {-1, 0}};
    for (const auto& a : alignments) {
        box.SetCaptionAlignment(a[0]);
        EXPECT_EQ(a[1], box.GetCaptionAlignment()) << "asked " << a[0];
    }
}

TEST_F(CXPGroupBoxTest, CaptionComesFromTheWindowTextOnlyUntilSet)
{
    CreateBox("Title");
    Canvas canvas(ClientSize().cx, ClientSize().cy, kUnpainted);
    box.Draw(canvas.dc());
    EXPECT_EQ(" Title ", box.GetCaption());
    // Changes only the window's text; the caption taken at the first drawing stays.
    box.SetWindowText("Other");
    box.Draw(canvas.dc());
    EXPECT_EQ(" Title ", box.GetCaption()) << "kept once it holds text";

    box.SetCaption("");
    // An empty caption is stored as its two blanks. It therefore counts as text, and Draw does not
    // go back to the window text.
    EXPECT_EQ("  ", box.GetCaption());
    box.Draw(canvas.dc());
    EXPECT_EQ("  ", box.GetCaption()) << "the window text is no longer used";
}

struct AlignCase {
    const char* name;
    int alignment;
};
const AlignCase kAlignments[] = {{"left", 0}, {"centre", 1}, {"right", 2}};

// The rounded style draws only a border line and the caption. The top line must stop at the
// caption, whose background fills the gap, for each of the three alignments.
TEST_F(CXPGroupBoxTest, RoundedFrameIsCutByTheCaption)
{
    CreateBox("Caption");
    Colour();
    for (const AlignCase& a : kAlignments) {
        SCOPED_TRACE(a.name);
        box.SetCaptionAlignment(a.alignment);
        Canvas canvas(ClientSize().cx, ClientSize().cy, kUnpainted);
        CRect r;
        CSize extent;
        Paint(canvas, r, extent);
        ASSERT_GT(extent.cy, 0);
        const CRect caption = CXPGroupBox::CaptionRect(r, extent, 0, a.alignment);
        // The row of the frame's top line, the same halving as in FrameRect: a caption 15 high
        // puts it at 1 + 7 = 8.
        const int line = r.top + extent.cy / 2;
        // Sampled at two pixels from the gap on the left and, as right is already outside the
        // caption, at right + 1 on the other side; the pixel next to the gap is not checked.
        EXPECT_EQ(kBorder, canvas.Pixel(caption.left - 2, line)) << "frame up to the gap";
        EXPECT_EQ(kBorder, canvas.Pixel(caption.right + 1, line)) << "frame after the gap";
        EXPECT_EQ(kCaptionBack, canvas.Pixel(caption.left, line)) << "gap in the caption background";
        EXPECT_EQ(kCaptionBack, canvas.Pixel(caption.right - 1, line)) << "gap in the caption background";
        EXPECT_EQ(kUnpainted, canvas.Pixel(caption.left - 2, line - 1)) << "nothing above the frame";
        // At the top of R, above the frame's line, only the caption's background could have been
        // painted, so this catches a gap filled too wide.
        EXPECT_EQ(kUnpainted, canvas.Pixel(caption.right, r.top)) << "gap no wider than the caption";
        EXPECT_EQ(kBorder, canvas.Pixel(r.left, (r.top + r.bottom) / 2)) << "left side";
        EXPECT_EQ(kBorder, canvas.Pixel(r.right - 1, (r.top + r.bottom) / 2)) << "right side";
        EXPECT_EQ(kBorder, canvas.Pixel((r.left + r.right) / 2, r.bottom - 1)) << "bottom side";
        EXPECT_EQ(kUnpainted, canvas.Pixel(r.left + 1, r.bottom - 2)) << "rounded corner";
        EXPECT_EQ(kUnpainted, canvas.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2)) << "inside not filled";
        ExpectCaptionInkWithin(canvas, caption);
        if (HasFailure()) canvas.Save("groupbox_rounded.bmp");
    }
}

TEST_F(CXPGroupBoxTest, RoundedFrameWithoutCaptionHasNoGap)
{
    // With an empty window text and no SetCaption, the caption stays empty and is not the two
    // blanks.
    CreateBox("");
    Colour();
    Canvas canvas(ClientSize().cx, ClientSize().cy, kUnpainted);
    CRect r;
    CSize extent;
    Paint(canvas, r, extent);
    EXPECT_EQ(0, extent.cx);
    EXPECT_EQ(0, extent.cy);
    // A left caption would start at r.left + 10, so this pixel would be in the gap if one were
    // cut.
    EXPECT_EQ(kBorder, canvas.Pixel(r.left + 11, r.top)) << "frame from the top of R";
    EXPECT_EQ(kBorder, canvas.Pixel(r.left + 40, r.top));

    box.SetCaption("");  // two blanks: a small gap
    Canvas blanks(ClientSize().cx, ClientSize().cy, kUnpainted);
    Paint(blanks, r, extent);
    ASSERT_GT(extent.cx, 0);
    const int line = r.top + extent.cy / 2;
    // The gap runs from 10 pixels inside R for the width of the two blanks: its first and last
    // columns are checked, then the frame beyond it.
    EXPECT_EQ(kCaptionBack, blanks.Pixel(r.left + 10, line));
    EXPECT_EQ(kCaptionBack, blanks.Pixel(r.left + 10 + extent.cx - 1, line));
    EXPECT_EQ(kBorder, blanks.Pixel(r.left + 10 + extent.cx + 1, line));
}

TEST_F(CXPGroupBoxTest, CaptionBarAboveAFilledBody)
{
    CreateBox("Caption");
    Colour();
    // Nonzero styles draw the bar, so 2 works like the 1 of the geometry tests.
    box.SetGroupStyle(2);
    for (const AlignCase& a : kAlignments) {
        SCOPED_TRACE(a.name);
        box.SetCaptionAlignment(a.alignment);
        Canvas canvas(ClientSize().cx, ClientSize().cy, kUnpainted);
        CRect r;
        CSize extent;
        Paint(canvas, r, extent);
        const CRect caption = CXPGroupBox::CaptionRect(r, extent, 2, a.alignment);
        // Worked out here from the caption height plus 4, independently of BodyRect, so a change
        // to that spacing shows up as a failure.
        const int bodyTop = r.top + extent.cy + 4;
        EXPECT_EQ(kBorder, canvas.Pixel(r.left + 5, bodyTop)) << "body's top edge";
        EXPECT_EQ(kBorder, canvas.Pixel(r.left, r.bottom - 1)) << "square corner";
        EXPECT_EQ(kBorder, canvas.Pixel(r.right - 1, r.bottom - 1)) << "square corner";
        // One pixel in from the border, at opposite corners, so the fill must reach right up to
        // the border line.
        EXPECT_EQ(kBodyBack, canvas.Pixel(r.left + 1, bodyTop + 1)) << "body filled";
        EXPECT_EQ(kBodyBack, canvas.Pixel(r.right - 2, r.bottom - 2)) << "body filled";
        EXPECT_EQ(kCaptionBack, canvas.Pixel(r.left, r.top)) << "bar filled";
        // The bar's last row lies directly above the body's border, so no unpainted row may remain
        // between them.
        EXPECT_EQ(kCaptionBack, canvas.Pixel(r.right - 1, bodyTop - 1)) << "bar filled";
        EXPECT_EQ(kUnpainted, canvas.Pixel(r.left - 1, r.top - 1)) << "outside R";
        ExpectCaptionInkWithin(canvas, caption);
        if (HasFailure()) canvas.Save("groupbox_bar.bmp");
    }
}

// On screen: the box paints itself on WM_PAINT, over what its parent painted beneath it.
TEST_F(CXPGroupBoxTest, PaintsItselfOnScreen)
{
    CreateBox("Caption");
    Colour();
    // Shown without taking the focus from whatever window is active.
    host.ShowWindow(SW_SHOWNOACTIVATE);
    // No message loop runs in the test, so the waiting paint is forced now, before the screen is
    // copied.
    host.UpdateWindow();
    CSize size = ClientSize();
    Canvas canvas(size.cx, size.cy, kUnpainted);
    {
        // Copies what is actually on the screen; calling Paint instead would draw the box again
        // into the canvas and hide a missing WM_PAINT.
        CClientDC screen(box.m_hWnd);
        canvas.dc().BitBlt(0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    }
    CRect r;
    CSize extent;
    {
        CSelectObject keep(canvas.dc(), box.GetCaptionFont());
        extent = canvas.dc().GetTextExtent(box.GetCaption(), box.GetCaption().GetLength());
    }
    box.GetClientRect(&r);
    r.DeflateRect(1, 1);
    // Style and alignment were not set in this test, so 0 and 0 are the box's starting values:
    // rounded, left.
    const CRect caption = CXPGroupBox::CaptionRect(r, extent, 0, 0);
    const int line = r.top + extent.cy / 2;
    EXPECT_EQ(kBorder, canvas.Pixel(caption.left - 2, line)) << "frame";
    EXPECT_EQ(kCaptionBack, canvas.Pixel(caption.left, line)) << "caption gap";
    // The rounded style does not fill its inside, so the host's white background must show
    // through.
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2)) << "parent beneath";
    if (HasFailure()) canvas.Save("groupbox_screen.bmp");
}

}  // namespace
