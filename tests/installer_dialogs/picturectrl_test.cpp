// CPictureCtrl: the layout of every sizing mode and alignment against client sizes, the settings'
// rules, bitmap ownership, ReplaceStatic and painting.
#include "picturectrl.h"
#include "top_down_32.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A bitmap of w x h pixels, each pixel colour(x, y) (0x00RRGGBB).
template <typename F>
HBITMAP MakeBitmap(int w, int h, F colour)
{
    // Pixels are addressed as y * w + x with row 0 at the top. That works because 32-bit rows need
    // no padding, so each row is exactly w DWORDs long.
    BITMAPINFO bi = TopDown32(w, h);
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap and goes with it, so a caller only has to delete the
    // returned handle.
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = colour(x, y);
    return bmp;
}

// With no initial bits the pixel contents are undefined. Use this overload where only the size or
// the handle matters, and the one taking a colour function where a test reads pixels.
HBITMAP MakeBitmap(int w, int h)
{
    return ::CreateBitmap(w, h, 1, 32, nullptr);
}

// GetObject returns 0 for a handle that has been deleted, which is how the ownership tests see
// whether the control deleted a bitmap.
bool IsGdiObject(HBITMAP bmp)
{
    BITMAP bm;
    return ::GetObjectA(bmp, sizeof bm, &bm) != 0;
}

// A parent window with a picture control of a given client size.
class PictureFixture : public ::testing::Test {
protected:
    // The control has no border style, so its client area is exactly w x h. The parent is 40
    // pixels larger each way, which leaves room around the control at (10, 10). A failing ASSERT
    // returns from this helper only; the calling test runs on.
    void MakeControl(int w, int h, bool visible = false)
    {
        // The layout tests work on hidden windows; only tests that read pixels back need visible
        // ones.
        DWORD parentStyle = WS_POPUP | (visible ? WS_VISIBLE : 0);
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)),
                                      "picture test", parentStyle, CRect(40, 40, 40 + w + 40, 40 + h + 40),
                                      nullptr, 0));
        ASSERT_TRUE(m_pic.Create(CRect(10, 10, 10 + w, 10 + h), &m_parent, 1016,
                                 WS_CHILD | (visible ? WS_VISIBLE : 0)));
    }
    // The windows go first, so that no window still shows a bitmap when it is deleted. The m_pic
    // object itself lives on until the fixture is destroyed, after this method.
    void TearDown() override
    {
        // Some tests never call MakeControl, and then there is no parent window to destroy.
        if (m_parent.m_hWnd) m_parent.DestroyWindow();
        for (HBITMAP b : m_owned) ::DeleteObject(b);
    }
    // A bitmap the test deletes at the end.
    HBITMAP Owned(HBITMAP b)
    {
        // Handing the handle back lets a test create, register and pass on a bitmap in one
        // expression. Don't register a bitmap that the control is expected to delete.
        m_owned.push_back(b);
        return b;
    }

    CWnd m_parent;
    CPictureCtrl m_pic;
    std::vector<HBITMAP> m_owned;
};

// One row of the layout table. The rectangles show the rounding: a centred 151-wide bitmap in a
// client of 100 starts at (100 - 151) / 2 = -25, halved toward zero, and ends at -25 + 151 = 126.
struct LayoutCase {
    const char* name;
    // Modes: 1 zoom, 2 natural size, 3 stretch, 4 fit width, 5 fit height, 6 fit inside, 7 cover,
    // 8 tile. Alignments: 1 custom offset, 2 left or top, 3 centre, 4 right or bottom.
    int mode, alignX, alignY;
    int W, H;    // client size
    int sw, sh;  // bitmap size
    // Scaled sizes are cut, not rounded: fit height gives 40 x 80 / 30 = 106.67, so 106. In
    // FitWidthTruncatesTheProduct the exact height is 45 x 21 / 15 = 63, but 1.4 lies just below
    // its true value in double arithmetic, so 62 is expected.
    RECT dest;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each row: the destination rectangle that RecalcLayout gives.
const LayoutCase kLayouts[] = {
    {"NaturalTopLeft", 2, 2, 2, 100, 80, 40, 30, {0, 0, 40, 30}},
    {"NaturalCentred", 2, 3, 3, 100, 80, 40, 30, {30, 25, 70, 55}},
    {"NaturalCentredOddRoomTruncates", 2, 3, 3, 101, 81, 40, 30, {30, 25, 70, 55}},
    {"NaturalCentredLargerHalvesTowardZero", 2, 3, 3, 100, 80, 151, 111, {-25, -15, 126, 96}},
    {"NaturalEnd", 2, 4, 4, 100, 80, 40, 30, {60, 50, 100, 80}},
    {"NaturalEndLarger", 2, 4, 4, 100, 80, 151, 111, {-51, -31, 100, 80}},
    {"Stretch", 3, 3, 4, 100, 80, 40, 30, {0, 0, 100, 80}},
    {"FitWidth", 4, 2, 2, 100, 80, 40, 30, {0, 0, 100, 75}},
    {"FitWidthTruncatesTheProduct", 4, 2, 2, 21, 100, 15, 45, {0, 0, 21, 62}},
    {"FitHeight", 5, 2, 2, 100, 80, 40, 30, {0, 0, 106, 80}},
    {"FitHeightCentredOverflow", 5, 3, 2, 100, 80, 40, 30, {-3, 0, 103, 80}},
    {"FitInsideByWidth", 6, 2, 2, 100, 80, 40, 20, {0, 0, 100, 50}},
    {"FitInsideByHeight", 6, 2, 2, 100, 80, 20, 40, {0, 0, 40, 80}},
    {"FitInsideCentred", 6, 3, 3, 100, 80, 40, 20, {0, 15, 100, 65}},
    {"FitInsideInterfacePicture", 6, 2, 2, 132, 179, 302, 299, {0, 0, 132, 130}},
    {"CoverByHeight", 7, 2, 2, 100, 80, 40, 20, {0, 0, 160, 80}},
    {"CoverByWidth", 7, 2, 2, 100, 80, 20, 40, {0, 0, 100, 200}},
    {"CoverEqualRatios", 7, 2, 2, 100, 80, 50, 40, {0, 0, 100, 80}},
    {"TileCoversTheClient", 8, 2, 2, 100, 80, 40, 30, {0, 0, 100, 80}},
    {"TileCentred", 8, 3, 3, 100, 80, 40, 30, {0, 0, 100, 80}},
};

// PictureFixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RecalcLayoutTable : public PictureFixture, public ::testing::WithParamInterface<LayoutCase> {
};

TEST_P(RecalcLayoutTable, GivesTheDestinationRectangle)
{
    const LayoutCase& c = GetParam();
    MakeControl(c.W, c.H);
    m_pic.SetBitmap(Owned(MakeBitmap(c.sw, c.sh)));
    m_pic.SetAlignment(c.alignX, c.alignY);
    // The mode is set last, so the layout it produces must use the bitmap and the alignment stored
    // before it.
    m_pic.SetSizingMode(c.mode);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(c.dest)) << m_pic.GetDestRect().left << "," << m_pic.GetDestRect().top
                                                  << "," << m_pic.GetDestRect().right << ","
                                                  << m_pic.GetDestRect().bottom;
}

// The row's name becomes part of the test's name, so names in the table must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, RecalcLayoutTable, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

using PictureLayout = PictureFixture;

TEST_F(PictureLayout, ZoomTruncatesTheScaledSize)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(50, 20)));
    // SetZoom also has to switch to mode 1 by itself, as no sizing mode is set here. The height is
    // 20 x 1.5 = 30.
    m_pic.SetZoom(0.58, 1.5);  // 50 x 0.58 is 28.999... in double arithmetic
    EXPECT_EQ(m_pic.GetSizingMode(), 1);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 28, 30));
}

TEST_F(PictureLayout, FitModesLeaveTheirScaleForZoomMode)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(40, 20)));
    // The scale is the smaller of 100 / 40 = 2.5 and 80 / 20 = 4. It is stored as the zoom of both
    // axes, so changing to mode 1 keeps the picture at 40 x 2.5 by 20 x 2.5.
    m_pic.SetSizingMode(6);
    EXPECT_DOUBLE_EQ(m_pic.GetZoomX(), 2.5);
    EXPECT_DOUBLE_EQ(m_pic.GetZoomY(), 2.5);
    m_pic.SetSizingMode(1);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 100, 50));
}

TEST_F(PictureLayout, EmptyClientOrSourceGivesAnEmptyDestination)
{
    MakeControl(100, 80);
    m_pic.SetSizingMode(3);
    EXPECT_TRUE(m_pic.GetDestRect().IsRectEmpty());  // no bitmap yet
    m_pic.SetBitmap(Owned(MakeBitmap(40, 30)));
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 100, 80));
    // The size message is handled before MoveWindow returns, so the new layout can be read at
    // once.
    m_pic.MoveWindow(10, 10, 0, 80);
    EXPECT_TRUE(m_pic.GetDestRect().IsRectEmpty());
}

TEST_F(PictureLayout, ResizingRecomputesTheLayout)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(40, 20)));
    m_pic.SetSizingMode(6);
    // The width now limits the scale: 60 / 40 = 1.5 against 80 / 20 = 4, giving 60 x 30.
    m_pic.MoveWindow(10, 10, 60, 80);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 60, 30));
}

TEST_F(PictureLayout, OutOfRangeSizingModesBecomeNaturalSize)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(40, 30)));
    // 0 and 9 lie just outside the valid modes 1 to 8. Each round first sets mode 3, so that the
    // natural size left by the round before can't make the check pass.
    for (int mode : {0, 9, -1}) {
        m_pic.SetSizingMode(3);
        m_pic.SetSizingMode(mode);
        EXPECT_EQ(m_pic.GetSizingMode(), 2) << mode;
        EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 40, 30)) << mode;
    }
}

TEST_F(PictureLayout, AlignmentChangesOnlyTheAxesGivenInRange)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(40, 30)));
    // Valid alignments are 2 to 4 here; 0 leaves the horizontal one alone while 3 still applies to
    // the vertical one: (80 - 30) / 2 = 25.
    m_pic.SetAlignment(0, 3);
    EXPECT_EQ(m_pic.GetHorizontalAlignment(), 2);
    EXPECT_EQ(m_pic.GetVerticalAlignment(), 3);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 25, 40, 55));
    m_pic.SetAlignment(5, -1);
    EXPECT_EQ(m_pic.GetHorizontalAlignment(), 2);
    EXPECT_EQ(m_pic.GetVerticalAlignment(), 3);
}

TEST_F(PictureLayout, OffsetsSwitchToCustomAlignmentUntilAnotherIsSet)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(40, 30)));
    m_pic.SetOffset(10, 20);
    EXPECT_EQ(m_pic.GetHorizontalAlignment(), 1);
    EXPECT_EQ(m_pic.GetVerticalAlignment(), 1);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(10, 20, 50, 50));
    // Leaving custom alignment also replaces the stored offsets with those of the new alignment,
    // here 0 and 0.
    m_pic.SetAlignment(2, 2);
    EXPECT_EQ(m_pic.GetOffsetX(), 0);
    EXPECT_EQ(m_pic.GetOffsetY(), 0);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 40, 30));
}

TEST_F(PictureLayout, TileOriginsOfCentreAndEndCoverTheClientFromItsEdge)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(40, 30)));
    // In tile mode the destination stays the whole client, so the alignment shows only in the
    // offsets, which give the first tile's origin. It is stepped back by whole tiles until it is
    // not above 0: across 30, -10; down 50, 20, -10.
    m_pic.SetSizingMode(8);
    m_pic.SetAlignment(3, 4);
    // centre: a tile at 30 means tiles from -10; end: a tile at 50 means tiles from -10
    EXPECT_EQ(m_pic.GetOffsetX(), -10);
    EXPECT_EQ(m_pic.GetOffsetY(), -10);
    m_pic.SetAlignment(4, 3);
    EXPECT_EQ(m_pic.GetOffsetX(), -20);  // a tile at 60
    EXPECT_EQ(m_pic.GetOffsetY(), -5);   // a tile at 25
}

TEST_F(PictureLayout, SourceClipIsCutToTheBitmap)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(40, 30)));
    // The right and bottom edges reach past the 40 x 30 bitmap and are cut back to it. The
    // remaining 30 x 25 part is then laid out as if it were the whole picture.
    RECT part = {10, 5, 100, 100};
    m_pic.SetSourceClip(&part);
    EXPECT_EQ(m_pic.GetSourceRect(), CRect(10, 5, 40, 30));
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 30, 25));

    // A clip that misses the bitmap is not refused: source and destination both become empty until
    // the clip is reset.
    RECT outside = {50, 50, 60, 60};
    m_pic.SetSourceClip(&outside);
    EXPECT_TRUE(m_pic.GetSourceRect().IsRectEmpty());
    EXPECT_TRUE(m_pic.GetDestRect().IsRectEmpty());

    m_pic.ResetSourceClip();
    EXPECT_EQ(m_pic.GetSourceRect(), CRect(0, 0, 40, 30));
}

TEST_F(PictureLayout, SettingTheShownBitmapAgainKeepsTheClip)
{
    MakeControl(100, 80);
    HBITMAP bmp = Owned(MakeBitmap(40, 30));
    m_pic.SetBitmap(bmp);
    RECT part = {10, 5, 20, 15};
    m_pic.SetSourceClip(&part);
    m_pic.SetBitmap(bmp);
    EXPECT_EQ(m_pic.GetSourceRect(), CRect(10, 5, 20, 15));
}

TEST_F(PictureLayout, BitmapSetBeforeTheWindowIsLaidOutWhenTheWindowComes)
{
    // With no window there is no client size, so the settings are only stored. Creating the window
    // must then run the layout without another call.
    m_pic.SetBitmap(Owned(MakeBitmap(40, 20)));
    m_pic.SetSizingMode(6);
    EXPECT_TRUE(m_pic.GetDestRect().IsRectEmpty());
    MakeControl(100, 80);
    EXPECT_EQ(m_pic.GetDestRect(), CRect(0, 0, 100, 50));
}

using PictureBitmaps = PictureFixture;

TEST_F(PictureBitmaps, BitmapsFromOutsideAreDeletedOnlyAfterDropping)
{
    MakeControl(100, 80);
    HBITMAP first = Owned(MakeBitmap(4, 4));
    // Not registered with Owned, because the control deletes this one when it is dropped.
    HBITMAP second = MakeBitmap(4, 4);
    m_pic.SetBitmap(first);
    m_pic.SetBitmap(second);
    EXPECT_TRUE(IsGdiObject(first));  // let go, not deleted
    EXPECT_EQ(m_pic.GetBitmap(), second);

    // Passing TRUE drops the bitmap: it is deleted even though it came from outside, and the
    // result is null. It also makes the control delete later bitmaps on replacement.
    EXPECT_EQ(m_pic.GetBitmap(TRUE), nullptr);
    EXPECT_FALSE(IsGdiObject(second));
    EXPECT_EQ(m_pic.GetBitmap(), nullptr);
    EXPECT_TRUE(m_pic.GetSourceRect().IsRectEmpty());

    // from now on a replaced bitmap is deleted
    HBITMAP third = MakeBitmap(4, 4);
    m_pic.SetBitmap(third);
    // The replacement is created before the call, while third still exists, so it can't be given
    // third's handle and hide the deletion.
    m_pic.SetBitmap(Owned(MakeBitmap(4, 4)));
    EXPECT_FALSE(IsGdiObject(third));
}

TEST_F(PictureBitmaps, DestructionKeepsABitmapFromOutside)
{
    HBITMAP bmp = Owned(MakeBitmap(4, 4));
    {
        CPictureCtrl pic;
        pic.SetBitmap(bmp);
    }
    EXPECT_TRUE(IsGdiObject(bmp));
}

TEST_F(PictureBitmaps, LoadedBitmapsBelongToTheControl)
{
    MakeControl(100, 80);
    char folder[MAX_PATH], path[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    ::GetTempFileNameA(folder, "pic", 0, path);
    // a 2 x 3 24-bit BMP file
    const unsigned char file[] = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 2, 3, 4, 5, 6, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0};
    // The temporary file already exists and is overwritten. It is opened without sharing, so it
    // must be closed before the control can read it.
    HANDLE h = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(h, file, sizeof file, &written, nullptr);
    ::CloseHandle(h);

    ASSERT_TRUE(m_pic.LoadBitmapFile(path));
    HBITMAP loaded = m_pic.GetBitmap();
    EXPECT_EQ(m_pic.GetSourceRect(), CRect(0, 0, 2, 3));
    m_pic.SetBitmap(Owned(MakeBitmap(4, 4)));
    EXPECT_FALSE(IsGdiObject(loaded));
    ::DeleteFileA(path);
}

TEST_F(PictureBitmaps, FailedLoadsLeaveNoBitmap)
{
    MakeControl(100, 80);
    m_pic.SetBitmap(Owned(MakeBitmap(4, 4)));
    // A failed load still lets go of the previous bitmap, so the control ends up empty instead of
    // showing the old picture.
    EXPECT_FALSE(m_pic.LoadBitmapResource(999));
    EXPECT_EQ(m_pic.GetBitmap(), nullptr);
    EXPECT_TRUE(m_pic.GetDestRect().IsRectEmpty());
    EXPECT_FALSE(m_pic.LoadBitmapFile("C:\\no such folder\\none.bmp"));
    EXPECT_EQ(m_pic.GetBitmap(), nullptr);
}

using PictureWindow = PictureFixture;

TEST_F(PictureWindow, ReplaceStaticTakesTheStaticsPlaceAndBitmap)
{
    MakeControl(10, 10);
    HBITMAP bmp = Owned(MakeBitmap(40, 20));
    // The static is resized again after it gets the image, so that it has a known 100 x 80 size
    // whatever the image message did to it.
    HWND st = ::CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "label", WS_CHILD | SS_BITMAP | SS_REALSIZECONTROL,
                                20, 30, 100, 80, m_parent.m_hWnd, (HMENU)1200, nullptr, nullptr);
    ::SendMessageA(st, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp);
    ::MoveWindow(st, 20, 30, 100, 80, FALSE);
    // Read now, because ReplaceStatic destroys the static.
    DWORD style = (DWORD)::GetWindowLongPtrA(st, GWL_STYLE);

    CPictureCtrl pic;
    ASSERT_TRUE(pic.ReplaceStatic(CWnd::FromHandle(st)));
    EXPECT_FALSE(::IsWindow(st));
    ASSERT_TRUE(pic.IsWindow());
    EXPECT_EQ(::GetDlgItem(m_parent.m_hWnd, 1200), pic.m_hWnd);
    EXPECT_EQ(pic.GetStyle(), style);
    EXPECT_TRUE(pic.GetExStyle() & WS_EX_CLIENTEDGE);
    CString text;
    pic.GetWindowText(text);
    EXPECT_STREQ(text, "label");
    CRect r;
    pic.GetWindowRect(r);
    m_parent.ScreenToClient(r);
    EXPECT_EQ(r, CRect(20, 30, 120, 110));

    EXPECT_EQ(pic.GetBitmap(), bmp);
    // ReplaceStatic chooses fit inside; a control that is given no mode uses the natural size.
    EXPECT_EQ(pic.GetSizingMode(), 6);
    CRect client;
    pic.GetClientRect(client);
    // The client edge takes 2 pixels on each side: 100 - 4 = 96 and 80 - 4 = 76.
    ASSERT_EQ(client, CRect(0, 0, 96, 76));                  // inside the client edge
    EXPECT_EQ(pic.GetDestRect(), CRect(0, 0, 96, 48));  // k = 96 / 40, the smaller ratio

    // again, on its own window: a new window in the same place, the bitmap still attached
    HWND first = pic.m_hWnd;
    // Here the control is both source and target, so its settings must outlive the window being
    // replaced.
    ASSERT_TRUE(pic.ReplaceStatic(&pic));
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(::GetDlgItem(m_parent.m_hWnd, 1200), pic.m_hWnd);
    pic.GetWindowRect(r);
    m_parent.ScreenToClient(r);
    EXPECT_EQ(r, CRect(20, 30, 120, 110));
    EXPECT_EQ(pic.GetBitmap(), bmp);
    pic.DestroyWindow();
}

TEST_F(PictureWindow, ReplaceStaticRefusesWhatIsNotAWindow)
{
    CPictureCtrl pic;
    EXPECT_FALSE(pic.ReplaceStatic(nullptr));
    EXPECT_FALSE(pic.ReplaceStatic(&pic));  // no window yet
    EXPECT_FALSE(pic.IsWindow());
}

// Colour of a client pixel of a shown window.
COLORREF PixelAt(HWND wnd, int x, int y)
{
    HDC dc = ::GetDC(wnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(wnd, dc);
    return c;
}

// A DIB pixel holds red in the high byte and a COLORREF in the low one, so these constants must
// not be compared with GetPixel results; the checks use RGB().
const DWORD kRedPixel = 0xFF0000, kGreenPixel = 0x00FF00;  // DIB order 0x00RRGGBB

TEST_F(PictureWindow, FitInsidePaintsThePictureAndTheBackgroundBeside)
{
    MakeControl(40, 40, true);
    CBrush blue(RGB(0, 0, 255));
    m_pic.SetBackgroundBrush(&blue);
    m_pic.SetBitmap(Owned(MakeBitmap(10, 20, [](int, int) { return kRedPixel; })));
    m_pic.SetSizingMode(6);  // k = 2: a 20 x 40 picture at the left
    // RedrawWindow paints before it returns, so the pixels can be read straight away.
    m_pic.RedrawWindow();
    EXPECT_EQ(PixelAt(m_pic, 5, 5), RGB(255, 0, 0));
    // The last picture pixel; column 20, checked next, is already background, as the right edge is
    // exclusive.
    EXPECT_EQ(PixelAt(m_pic, 19, 39), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(m_pic, 20, 5), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(m_pic, 39, 39), RGB(0, 0, 255));
}

TEST_F(PictureWindow, NoSourceFillsTheWholeClientWithTheBackground)
{
    MakeControl(30, 20, true);
    CBrush blue(RGB(0, 0, 255));
    m_pic.SetBackgroundBrush(&blue);
    m_pic.SetSizingMode(6);
    m_pic.RedrawWindow();
    EXPECT_EQ(PixelAt(m_pic, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(m_pic, 29, 19), RGB(0, 0, 255));
}

TEST_F(PictureWindow, TilesLieEdgeToEdge)
{
    MakeControl(35, 25, true);
    // a 10 x 10 tile, green in its top-left pixel, red elsewhere
    m_pic.SetBitmap(Owned(MakeBitmap(10, 10, [](int x, int y) { return x == 0 && y == 0 ? kGreenPixel : kRedPixel; })));
    m_pic.SetSizingMode(8);
    m_pic.RedrawWindow();
    // The client of 35 x 25 holds four columns and three rows, the last ones cut to 5 pixels. A
    // gap or overlap would move the green corners off the multiples of 10.
    for (int x : {0, 10, 20, 30})
        for (int y : {0, 10, 20}) EXPECT_EQ(PixelAt(m_pic, x, y), RGB(0, 255, 0)) << x << "," << y;
    EXPECT_EQ(PixelAt(m_pic, 9, 9), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(m_pic, 34, 24), RGB(255, 0, 0));
}

TEST_F(PictureWindow, SystemColourIndexZeroMeansNoFill)
{
    MakeControl(30, 20);
    // System colours are stored in the Windows form of index + 1 cast to a brush handle, so no
    // brush has to be created or deleted.
    m_pic.SetBackgroundSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(m_pic.GetBackgroundBrush(), (HBRUSH)(COLOR_HIGHLIGHT + 1));
    m_pic.SetBackgroundSysColor(0);
    EXPECT_EQ(m_pic.GetBackgroundBrush(), (HBRUSH)::GetStockObject(NULL_BRUSH));
}

}  // namespace
