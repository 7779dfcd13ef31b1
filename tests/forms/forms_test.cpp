// The form layer's rules: twips placement at 96 dpi, Click on set, option groups, the slider's
// MouseDown, list view item clicks, tab pages, image boxes, the end of the Windows session, and the
// program's end with its last form.
#include "form.h"
#include "open_file_dialog.h"
#include "vb_controls.h"
#include "bitmap_file.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Screen position of a control relative to the form's client area, in pixels.
RECT RectInForm(HWND form, HWND control)
{
    // The RECT is passed as two POINTs, so both corners move by the same distance. The result is
    // the control's whole window rectangle, its border included.
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, form, (POINT*)&r, 2);
    return r;
}

// A form of each container kind; each test adds what it needs in Build.
class TestForm : public CForm {
public:
    TestForm() : CForm(FormLayout{"Test form", 9000, 6000, true, 0}) {}
    // CreateControls calls this during Load, so it must be set before Load. When it is empty the
    // form loads without controls.
    std::function<void(TestForm&)> Build;
    // The hooks that ran, in order. Tests compare the whole list, so a hook that runs twice or too
    // early shows up as well as one that never ran.
    std::vector<std::string> events;

protected:
    void CreateControls() override
    {
        events.push_back("controls");
        if (Build) Build(*this);
    }
    void OnLoad() override { events.push_back("load"); }
    void OnUnload() override { events.push_back("unload"); }
};

// PM_REMOVE takes the WM_QUIT off the queue, so one quit is reported once. A second call answers
// false until another is posted.
bool QuitPosted()
{
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}


}  // namespace

TEST(Twips, ConvertsEachLengthAtTheScreensResolution)
{
    // Pixels are twips * dpi / 1440, rounded to the nearest: 7 twips at 96 dpi are 0.47 and give
    // 0, while 8 are 0.53 and give 1. The half in 2475 * 144 / 1440 = 247.5 goes up to 248.
    struct Case {
        int twips, dpi, pixels;
    } cases[] = {
        {0, 96, 0},      {15, 96, 1},     {14670, 96, 978}, {8955, 96, 597}, {7, 96, 0},
        {8, 96, 1},      {-120, 96, -8},  {1440, 120, 120}, {15, 120, 1},    {2475, 144, 248},
    };
    for (const Case& c : cases) EXPECT_EQ(c.pixels, TwipsToPixels(c.twips, c.dpi)) << c.twips << " at " << c.dpi;
    // The last two numbers are a width and a height, not a right and a bottom edge: 6060 / 15 =
    // 404 is the left edge, and 2475 / 15 = 165 is added to it for the right one.
    const RECT r = TwipsToPixelRect({6060, 8460, 2475, 375}, ScreenDpi{96, 96});
    EXPECT_EQ(404, r.left);
    EXPECT_EQ(564, r.top);
    EXPECT_EQ(404 + 165, r.right);
    EXPECT_EQ(564 + 25, r.bottom);
}

TEST(Form, PlacesControlsInTwipsInsideEachKindOfContainerAt96Dpi)
{
    CVbButton onForm, inFrame, onPage, inInner;
    CVbFrame frame, inner;
    CVbPictureBox picture;
    CVbImage image;
    CVbTabStrip tabs;
    // Declared after the controls and so destroyed before them: the references that Build captures
    // stay good for as long as the form exists.
    TestForm form;
    form.Build = [&](TestForm& f) {
        onForm.Create(f, 100, "On form", {6060, 1460, 2475, 375});
        frame.Create(f, 101, "Frame", {3240, 720, 1815, 855});
        inFrame.Create(frame, 102, "In frame", {120, 240, 1575, 495});
        inner.Create(frame, 107, "Inner", {60, 60, 1700, 780});
        inInner.Create(inner, 108, "In inner", {30, 30, 600, 300});
        picture.Create(f, 103, {300, 3000, 1500, 1500});
        image.Create(picture, 104, {0, 0, 600, 300});
        tabs.Create(f, 105, {120, 120, 2000, 2000}, {"One", "Two"});
        onPage.Create(tabs.Tab(0), 106, "On page", {720, 720, 600, 300});
    };
    ASSERT_TRUE(form.Load());
    // The pixel numbers below hold only at 15 twips to the pixel, so the test stops here on a
    // screen of another resolution.
    ASSERT_EQ(96, form.Dpi().x);
    ASSERT_EQ(96, form.Dpi().y);

    // 9000 x 6000 twips is the client area; the caption and borders come on top.
    RECT outer, client;
    form.GetWindowRect(&outer);
    form.GetClientRect(&client);
    EXPECT_EQ(600, client.right);
    EXPECT_EQ(400, client.bottom);
    EXPECT_GT(outer.bottom - outer.top, 400 + ::GetSystemMetrics(SM_CYCAPTION) - 1);

    // Positions add up through the containers. The frame's left edge is 3240 / 15 = 216 and its
    // button lies 120 / 15 = 8 further in; the tops are 48 and 16. On the tab page 720 / 15 = 48
    // counts from the corner of the tab control, itself at 8, with nothing added for the row of
    // tabs. On the form 1460 / 15 = 97.3 gives 97.
    struct Case {
        const char* what;
        HWND control;
        RECT expected;  // in the form's client area
    } cases[] = {
        {"on the form", onForm, {404, 97, 404 + 165, 97 + 25}},
        {"in a frame", inFrame, {216 + 8, 48 + 16, 216 + 8 + 105, 48 + 16 + 33}},
        {"in a picture box", image, {0, 0, 40, 20}},
        {"on a tab page", onPage, {8 + 48, 8 + 48, 8 + 48 + 40, 8 + 48 + 20}},
    };
    RECT pictureClient;
    ::GetClientRect(picture, &pictureClient);
    for (const Case& c : cases) {
        RECT r = RectInForm(c.what == std::string("in a picture box") ? picture.m_hWnd : form.m_hWnd, c.control);
        // The image is measured from the client origin of its picture box, so a border round the
        // box would not shift the result. The rectangle is read afresh in screen coordinates and
        // replaces the one from RectInForm.
        if (c.what == std::string("in a picture box")) {
            POINT origin{0, 0};
            ::ClientToScreen(picture, &origin);
            ::GetWindowRect(c.control, &r);
            ::OffsetRect(&r, -origin.x, -origin.y);
        }
        EXPECT_EQ(c.expected.left, r.left) << c.what;
        EXPECT_EQ(c.expected.top, r.top) << c.what;
        EXPECT_EQ(c.expected.right, r.right) << c.what;
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.what;
    }
    EXPECT_EQ(picture.m_hWnd, ::GetParent(image)) << "a picture box holds and clips its controls";
    // A frame's controls are its siblings drawn above it; a frame inside a frame lies above the outer.
    auto below = [](HWND upper, HWND lower) {
        // GW_HWNDNEXT steps to the next sibling down in the Z order, so the walk from the upper
        // window meets the lower one only if both have the same parent and the lower one really
        // lies beneath.
        for (HWND w = ::GetWindow(upper, GW_HWNDNEXT); w; w = ::GetWindow(w, GW_HWNDNEXT))
            if (w == lower) return true;
        return false;
    };
    EXPECT_TRUE(below(inFrame, frame));
    EXPECT_TRUE(below(inInner, inner));
    EXPECT_TRUE(below(inner, frame));
    EXPECT_TRUE(below(onForm, frame)) << "every frame lies behind every other control";
    EXPECT_EQ(form.Font(), (HFONT)onForm.SendMessage(WM_GETFONT));
    LOGFONTA lf{};
    ::GetObjectA(form.Font(), sizeof lf, &lf);
    EXPECT_STREQ("Arial", lf.lfFaceName);
    // 9 points * 96 / 72 = 12 pixels. The minus sign tells Windows that this is the height of the
    // characters, not of the cell with its internal leading.
    EXPECT_EQ(-12, lf.lfHeight) << "9 points at 96 dpi";
}

TEST(Form, EachControlIsTheStandardWindowsControl)
{
    CVbButton button;
    CVbLabel label;
    CVbCheckBox check;
    CVbOptionButton option;
    CVbTextBox text;
    CVbComboList combo;
    CVbListView list;
    CVbSlider slider;
    CVbTabStrip tabs;
    CVbProgressBar bar;
    CVbImage image;
    TestForm form;
    form.Build = [&](TestForm& f) {
        button.Create(f, 100, "b", {0, 0, 600, 300});
        label.Create(f, 101, "l", {0, 300, 600, 300});
        check.Create(f, 102, "c", {0, 600, 600, 300});
        option.Create(f, 103, "o", {0, 900, 600, 300});
        text.Create(f, 104, "t", {0, 1200, 600, 300});
        combo.Create(f, 105, {0, 1500, 600, 300});
        list.Create(f, 106, {0, 1800, 600, 300});
        slider.Create(f, 107, {0, 2100, 600, 300}, 0, 10);
        tabs.Create(f, 108, {0, 2400, 600, 600}, {"a"});
        bar.Create(f, 109, {0, 3000, 600, 300});
        image.Create(f, 110, {0, 3300, 600, 300});
    };
    ASSERT_TRUE(form.Load());
    // The option button is the plain BS_RADIOBUTTON, not the automatic kind: Windows then leaves
    // the check marks of a group to the program. The check box is the automatic kind and toggles
    // by itself on a click.
    struct Case {
        HWND wnd;
        const char* cls;
        LONG buttonType;  // BS_ type for buttons, -1 otherwise
    } cases[] = {
        {button, "Button", BS_PUSHBUTTON}, {label, "Static", -1},         {check, "Button", BS_AUTOCHECKBOX},
        {option, "Button", BS_RADIOBUTTON}, {text, "Edit", -1},           {combo, "ComboBox", -1},
        {list, "SysListView32", -1},        {slider, "msctls_trackbar32", -1}, {tabs, "SysTabControl32", -1},
        {bar, "msctls_progress32", -1},     {image, "Static", -1},
    };
    for (const Case& c : cases) {
        char cls[64] = {};
        ::GetClassNameA(c.wnd, cls, sizeof cls);
        // Windows treats window class names without regard to case, so the comparison does too.
        EXPECT_STRCASEEQ(c.cls, cls);
        if (c.buttonType >= 0) {
            // The button types are numbers held in the low style bits, not separate flags, so the
            // field is masked out and compared as a whole.
            EXPECT_EQ(c.buttonType, ::GetWindowLongA(c.wnd, GWL_STYLE) & BS_TYPEMASK) << c.cls;
        }
    }
    // The low two bits hold the kind of combo box: simple is 1, drop-down is 2 and drop-down list
    // is 3. Testing for a single bit would confuse them.
    EXPECT_EQ(CBS_DROPDOWNLIST, ::GetWindowLongA(combo, GWL_STYLE) & 3);
    EXPECT_EQ(LVS_REPORT, ::GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK);
}

TEST(VbRules, CheckBoxValueSetInCodeRunsClickOnlyWhenItChanges)
{
    CVbCheckBox check;
    TestForm form;
    form.Build = [&](TestForm& f) { check.Create(f, 100, "Check", {120, 120, 2000, 300}); };
    ASSERT_TRUE(form.Load());
    // Click is attached after Load, so the list starts empty and holds only what the steps below
    // cause.
    std::vector<int> seen;  // the value each Click saw
    check.Click = [&] { seen.push_back(check.Value()); };

    // Setting the value it already has adds no Click: the first 0 and the second 1 leave the list
    // as it was. Any number other than 0 counts as checked, so 5 is seen as 1 by the last Click.
    struct Step {
        int set;
        std::vector<int> clicksAfter;
    } steps[] = {{0, {}}, {1, {1}}, {1, {1}}, {0, {1, 0}}, {5, {1, 0, 1}}};
    for (const Step& s : steps) {
        check.SetValue(s.set);
        EXPECT_EQ(s.clicksAfter, seen) << "after setting " << s.set;
    }
    // A user's click toggles the box and runs Click once, seeing the new value.
    check.SendMessage(BM_CLICK);
    EXPECT_EQ((std::vector<int>{1, 0, 1, 0}), seen);
}

TEST(VbRules, OptionGroupsKeepOneSelectedPerContainerAndRunClickOnChange)
{
    CControlArray<CVbOptionButton> optFrame{0, 1, 2}, optForm{0, 1};
    CVbFrame frame;
    TestForm form;
    form.Build = [&](TestForm& f) {
        frame.Create(f, 100, "Frame", {120, 120, 4000, 1000});
        // The controls of a frame are siblings of the frame, so both groups have the same parent
        // window. What separates them is the container passed to Create, and grouping by parent
        // window would merge the two.
        for (int i = 0; i < 3; ++i) optFrame(i).Create(frame, 110 + i, "f" + std::to_string(i), {120 + 1200 * i, 300, 1100, 300});
        for (int i = 0; i < 2; ++i) optForm(i).Create(f, 120 + i, "o" + std::to_string(i), {120 + 1200 * i, 2000, 1100, 300});
    };
    ASSERT_TRUE(form.Load());
    std::vector<std::string> clicks;
    optFrame.OnClick([&](int i) { clicks.push_back("frame" + std::to_string(i)); });
    optForm.OnClick([&](int i) { clicks.push_back("form" + std::to_string(i)); });

    optForm(1).SetValue(true);
    optFrame(0).SetValue(true);
    optFrame(2).SetValue(true);
    optFrame(2).SetValue(true);  // no change: no Click
    // Selecting frame2 clears frame0, but the option that loses its mark runs no Click of its own:
    // only the one that was set appears here.
    EXPECT_EQ((std::vector<std::string>{"form1", "frame0", "frame2"}), clicks);
    EXPECT_FALSE(optFrame(0).Value());
    EXPECT_FALSE(optFrame(1).Value());
    EXPECT_TRUE(optFrame(2).Value());
    EXPECT_TRUE(optForm(1).Value()) << "another container's group is left alone";

    // A user's click on another member selects it, clears the rest and runs its Click.
    clicks.clear();
    optFrame(1).SendMessage(BM_CLICK);
    EXPECT_EQ((std::vector<std::string>{"frame1"}), clicks);
    EXPECT_TRUE(optFrame(1).Value());
    EXPECT_FALSE(optFrame(2).Value());
    // Asks the Windows control itself, so that the mark on the screen is checked as well as what
    // Value reports.
    EXPECT_EQ((int)BST_CHECKED, (int)optForm(1).SendMessage(BM_GETCHECK));

    // Turning a selected option off from code also runs its Click.
    clicks.clear();
    optFrame(1).SetValue(false);
    EXPECT_EQ((std::vector<std::string>{"frame1"}), clicks);
}

TEST(VbRules, ComboListIndexSetInCodeRunsClick)
{
    CVbComboList combo;
    TestForm form;
    form.Build = [&](TestForm& f) { combo.Create(f, 100, {120, 120, 3000, 345}); };
    ASSERT_TRUE(form.Load());
    std::vector<std::string> seen;
    combo.Click = [&] { seen.push_back(combo.Text()); };
    combo.AddItem("ORVEN KRM640");
    combo.AddItem("ORVEN Velor #3");
    // Adding entries selects none: the index stays -1 and the text empty until an index is set.
    EXPECT_EQ(-1, combo.ListIndex());
    EXPECT_EQ("", combo.Text());
    // Click runs after the new entry is in place, so Text inside the handler already gives the
    // entry just chosen. Index 1 is the second entry, as the count starts at 0.
    combo.SetListIndex(1);
    combo.SetListIndex(0);
    EXPECT_EQ((std::vector<std::string>{"ORVEN Velor #3", "ORVEN KRM640"}), seen);
    EXPECT_EQ(2, combo.ListCount());
    EXPECT_EQ("ORVEN Velor #3", combo.List(1));
}

// A slider on a shown form whose MouseDown notes the slider's value, and a point on its channel
// near the right end, where a left press pages the thumb to the right.
class VbSlider : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Build = [&](TestForm& f) { slider.Create(f, 100, {720, 720, 3255, 615}, 0, 10); };
        ASSERT_TRUE(form.Load());
        form.Show();
        slider.MouseDown = [&] { seen.push_back(slider.Value()); };
        RECT channel;
        slider.SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)&channel);
        // A mouse message carries its client position in one LPARAM, x in the low word and y in
        // the high word. Three pixels inside the right end is still on the channel and to the
        // right of the thumb at the values the tests set, 7 at most.
        at = MAKELPARAM(channel.right - 3, (channel.top + channel.bottom) / 2);
    }

    CVbSlider slider;
    TestForm form;
    std::vector<int> seen;
    LPARAM at = 0;
};

TEST_F(VbSlider, MouseDownSeesTheValueBeforeThePressMovesTheThumb)
{
    // The middle of the range 0 to 10 leaves room to page to the right; from 10 the press could
    // not move the thumb and the check below would prove nothing.
    slider.SetValue(5);
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The trackbar follows the mouse from the press until the button goes up, so each press has to
    // be ended before the next message.
    slider.SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_EQ((std::vector<int>{5}), seen);
    EXPECT_GT(slider.Value(), 5) << "the press itself moved the thumb afterwards";
    // A keyboard move runs no MouseDown.
    slider.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(1u, seen.size());
}

// VB's MouseDown comes for a press of any of the three buttons; the left one also pages the thumb
// afterwards, the others leave it.
TEST_F(VbSlider, MouseDownRunsOnceForAPressOfAnyButtonWithTheValueOfThatMoment)
{
    struct Press {
        const char* button;
        UINT down, up;
        WPARAM keys;
        int value;  // the slider's value when the button goes down
    } presses[] = {
        {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 2},
        {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 7},
        {"middle", WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 4},
    };
    for (const Press& p : presses) {
        slider.SetValue(p.value);
        // Cleared after SetValue, so that only what the press itself causes is compared. The three
        // values differ, so a value left over from the press before would be noticed.
        seen.clear();
        slider.SendMessage(p.down, p.keys, at);
        slider.SendMessage(p.up, 0, at);
        EXPECT_EQ((std::vector<int>{p.value}), seen) << p.button;
    }
}

TEST(VbRules, ListViewItemClickComesFromTheUsersSelectionNotFromCode)
{
    CVbListView list;
    TestForm form;
    form.Build = [&](TestForm& f) { list.Create(f, 100, {120, 120, 4000, 3000}); };
    ASSERT_TRUE(form.Load());
    list.AddColumn("No", 450);
    list.AddColumn("Name", 2600);
    list.AddColumn("Size", 1100, true);
    for (int i = 0; i < 3; ++i) {
        // The text must stay alive while the message is sent; the list view makes its own copy
        // before SendMessage returns, so a string per turn of the loop is enough.
        std::string text = std::to_string(i + 1);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = &text[0];
        list.SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    std::vector<int> clicks;
    list.ItemClick = [&](int i) { clicks.push_back(i); };

    // SelectedIndex and SelectItem count rows from 1, and 0 means that no row is selected.
    // SelectItem(3) is therefore the last of the three rows, and selecting it from code must leave
    // clicks empty.
    EXPECT_EQ(0, list.SelectedIndex());
    list.SelectItem(3);
    EXPECT_EQ(3, list.SelectedIndex());
    EXPECT_TRUE(clicks.empty());

    // A user's selection changes the item state in the control, which notifies.
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // The message counts rows from 0, so row 1 is reported to ItemClick as 2. Selection and focus
    // change together, yet one ItemClick is expected.
    list.SendMessage(LVM_SETITEMSTATE, 1, (LPARAM)&state);
    EXPECT_EQ((std::vector<int>{2}), clicks);
    EXPECT_EQ(2, list.SelectedIndex());

    HWND header = (HWND)list.SendMessage(LVM_GETHEADER);
    ASSERT_EQ(3, Header_GetItemCount(header));
    HDITEMA col{};
    col.mask = HDI_WIDTH | HDI_FORMAT;
    Header_GetItem(header, 2, &col);
    // 1100 twips are 73.3 pixels and the integer division gives 73. The header counts columns from
    // 0, so column 2 is "Size", the one added with true for right alignment.
    EXPECT_EQ(1100 / 15, col.cxy);
    EXPECT_EQ(HDF_RIGHT, col.fmt & HDF_JUSTIFYMASK);
}

TEST(VbRules, TabPagesShowOnlyTheCurrentPagesControlsAndKeepTheirOwnVisibility)
{
    CVbTabStrip tabs;
    CVbButton first, second, secondHidden;
    TestForm form;
    form.Build = [&](TestForm& f) {
        tabs.Create(f, 100, {120, 120, 6000, 4000}, {"Preview", "Image Upload to printer"});
        first.Create(tabs.Tab(0), 101, "first", {600, 600, 1200, 400});
        // It has the same place as the button on the first page, so the two would cover each other
        // if switching pages did not hide one.
        second.Create(tabs.Tab(1), 102, "second", {600, 600, 1200, 400});
        secondHidden.Create(tabs.Tab(1), 103, "hidden", {600, 1200, 1200, 400});
        secondHidden.SetVisible(false);
    };
    ASSERT_TRUE(form.Load());
    // IsWindowVisible is true only when the parents are visible too, so without showing the form
    // every check of it below would be false.
    form.Show();
    int clicks = 0;
    tabs.Click = [&] { ++clicks; };
    EXPECT_EQ(0, tabs.CurrentTab());
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
    EXPECT_TRUE(second.Visible()) << "its own Visible stays on";

    tabs.SetCurrentTab(1);
    EXPECT_EQ(1, clicks);
    EXPECT_EQ("Image Upload to printer", tabs.TabCaption(tabs.CurrentTab()));
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_TRUE(second.IsWindowVisible());
    // Turning to a page must not show what was hidden on it by SetVisible(false) while the form
    // was being built.
    EXPECT_FALSE(secondHidden.IsWindowVisible());
    tabs.SetCurrentTab(1);
    EXPECT_EQ(1, clicks) << "no change, no Click";
}

TEST(ImageBox, StretchOffTakesThePicturesSizeStretchOnKeepsTheBoxAndAFailedLoadClears)
{
    CVbPictureBox picture;
    CVbImage image;
    TestForm form;
    form.Build = [&](TestForm& f) {
        picture.Create(f, 100, {0, 0, 6000, 5000});
        image.Create(picture, 101, {0, 0, 1500, 1500});
    };
    ASSERT_TRUE(form.Load());
    const std::string bmp = WriteBitmap("forms_test_image.bmp", 64, 30);

    // The box starts at 1500 twips, 100 pixels a side. With stretch off, loading the picture
    // shrinks it to 64 by 30.
    image.SetStretch(false);
    ASSERT_TRUE(image.LoadPicture(bmp));
    RECT r;
    image.GetClientRect(&r);
    EXPECT_EQ(64, r.right);
    EXPECT_EQ(30, r.bottom);
    EXPECT_NE(0, image.SendMessage(STM_GETIMAGE, IMAGE_BITMAP));

    image.SetStretch(true);
    // The earlier load left the box at 64 by 30, so it gets a new size first: 3000 by 1500 twips
    // are 200 by 100 pixels, which the next load must keep.
    image.Move({0, 0, 3000, 1500});
    ASSERT_TRUE(image.LoadPicture(bmp));
    image.GetClientRect(&r);
    EXPECT_EQ(200, r.right);
    EXPECT_EQ(100, r.bottom);

    // A picture is loaded at this point, so the failure has something to clear. Both the object's
    // answer and the bitmap held by the Windows control are checked.
    EXPECT_FALSE(image.LoadPicture(bmp + ".missing"));
    EXPECT_FALSE(image.HasPicture()) << "no stale picture stays after a failed load";
    EXPECT_EQ(0, image.SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
    ::DeleteFileA(bmp.c_str());
}

TEST(FormLife, LoadPlacesControlsThenRunsLoadAndTheLastUnloadEndsTheProgram)
{
    TestForm a, b;
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(b.Load());
    EXPECT_EQ((std::vector<std::string>{"controls", "load"}), a.events);
    // The list is shared by all forms of the process, so 2 is right only when earlier tests have
    // left no form loaded.
    EXPECT_EQ(2u, CForm::LoadedForms().size());

    // Sent, not posted: the whole unload is over when SendMessage returns, and the checks can
    // follow without a message loop.
    a.SendMessage(WM_CLOSE);  // the close box
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_FALSE(::IsWindow(a.m_hWnd));
    EXPECT_EQ((std::vector<std::string>{"controls", "load", "unload"}), a.events);
    EXPECT_FALSE(QuitPosted()) << "another form is still loaded";

    b.Unload();
    EXPECT_TRUE(QuitPosted());
    // Unloading a form that is no longer loaded does nothing; a second "unload" in the list would
    // show that OnUnload ran again.
    b.Unload();
    EXPECT_EQ(1, std::count(b.events.begin(), b.events.end(), std::string("unload")));
}

// Windows asks every top-level window whether the session may end, then tells each that it ends:
// each loaded form agrees, and unloads as by its close box when the end comes (not when it was
// cancelled); the last one ends the program.
TEST(FormLife, TheEndOfTheSessionUnloadsEachFormAsItsCloseBoxDoes)
{
    TestForm main, preview;
    ASSERT_TRUE(main.Load());
    ASSERT_TRUE(preview.Load());
    const std::vector<std::string> loaded{"controls", "load"};
    const std::vector<std::string> unloaded{"controls", "load", "unload"};
    struct Form {
        TestForm& form;
        LPARAM why;
        bool lastOne;
    } forms[] = {{main, (LPARAM)ENDSESSION_LOGOFF, false}, {preview, 0, true}};  // logoff; shutdown
    for (const Form& f : forms) {
        // Kept apart from the form, so that IsWindow can still be asked about this very window
        // after the unload.
        HWND wnd = f.form.m_hWnd;
        // The question alone must change nothing: the form stays loaded, because another program
        // may still refuse and the session go on.
        EXPECT_EQ(TRUE, ::SendMessageA(wnd, WM_QUERYENDSESSION, 0, f.why)) << "the session may end";
        EXPECT_TRUE(f.form.IsLoaded());
        EXPECT_EQ(loaded, f.form.events);

        ::SendMessageA(wnd, WM_ENDSESSION, FALSE, f.why);  // the end was cancelled
        EXPECT_TRUE(f.form.IsLoaded());
        EXPECT_TRUE(::IsWindow(wnd));
        EXPECT_EQ(loaded, f.form.events);

        EXPECT_EQ(0, ::SendMessageA(wnd, WM_ENDSESSION, TRUE, f.why));
        EXPECT_FALSE(f.form.IsLoaded());
        EXPECT_FALSE(::IsWindow(wnd));
        EXPECT_EQ(unloaded, f.form.events) << "unloaded once";
        // The first form to go leaves the other loaded and posts no quit; the second one does. The
        // call also removes that quit from the queue.
        EXPECT_EQ(f.lastOne, QuitPosted());
    }
    EXPECT_TRUE(CForm::LoadedForms().empty());
}

// The unload waits on something that pumps messages (a message box, say) while a close and the end
// of the session arrive: the form is unloaded once.
TEST(FormLife, ACloseThatArrivesDuringTheUnloadDoesNotUnloadAgain)
{
    struct Waiting : TestForm {
        void OnUnload() override
        {
            // Noted before the two messages are sent. If either of them started another unload,
            // this method would run again inside itself and the list would hold more than one
            // "unload".
            events.push_back("unload");
            ::SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
            ::SendMessageA(m_hWnd, WM_ENDSESSION, TRUE, 0);
        }
    };
    Waiting form;
    ASSERT_TRUE(form.Load());
    HWND wnd = form.m_hWnd;
    ::SendMessageA(wnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(::IsWindow(wnd));
    EXPECT_EQ((std::vector<std::string>{"controls", "load", "unload"}), form.events);
    EXPECT_TRUE(QuitPosted());
    EXPECT_TRUE(CForm::LoadedForms().empty());
}

TEST(FormLife, FormsHaveAFixedSingleBorderAndCentreOnTheScreen)
{
    TestForm form;
    ASSERT_TRUE(form.Load());
    const DWORD style = form.GetStyle();
    EXPECT_EQ(0u, style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_EQ("Test form", form.Caption());
    form.CenterOnScreen();
    RECT r;
    form.GetWindowRect(&r);
    // The outer rectangle is centred, caption and borders included: a window 606 pixels wide on a
    // screen of 1024 would start at (1024 - 606) / 2 = 209.
    EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2, r.left);
    EXPECT_EQ((::GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, r.top);
}

TEST(OpenFileDialog, TurnsAVbFilterIntoTheDialogsForm)
{
    const std::string f = DialogFilter("Logo File (*.bmp)|*.bmp");
    // Each bar becomes a NUL and two NULs end the list: 17 characters, a NUL, 5 characters and two
    // NULs make 25. The length is given because a plain C string would stop at the first NUL.
    EXPECT_EQ(std::string("Logo File (*.bmp)\0*.bmp\0\0", 25), f);
}

TEST(FormLife, AModalFormDisablesTheOthersUntilItUnloads)
{
    TestForm main;
    ASSERT_TRUE(main.Load());
    // Starts as true, so that a false at the end can only come from the handler having run.
    bool mainEnabledDuring = true;
    struct Watch : TestForm {
        std::function<void()> onUnload;
        // Calling an empty std::function throws, so onUnload must be set before the form is
        // unloaded. This override also replaces the one that notes "unload" in events.
        void OnUnload() override { onUnload(); }
    };
    Watch watched;
    // Posted, not sent: Build runs while the form is still loading, and the message waits in the
    // queue until ShowModal pumps it.
    watched.Build = [&](TestForm& f) { f.PostMessage(WM_CLOSE); };  // the user closes it at once
    watched.onUnload = [&] { mainEnabledDuring = main.IsWindowEnabled() != FALSE; };
    watched.ShowModal();
    EXPECT_FALSE(watched.IsLoaded());
    EXPECT_FALSE(mainEnabledDuring) << "the other form is disabled while the modal one runs";
    EXPECT_TRUE(main.IsWindowEnabled()) << "and enabled again afterwards";
    EXPECT_FALSE(QuitPosted()) << "the main form is still loaded";
}

TEST(VbRules, TextBoxChangeRunsWhenItsTextChanges)
{
    CVbTextBox text;
    TestForm form;
    form.Build = [&](TestForm& f) { text.Create(f, 100, "1", {120, 120, 2000, 345}); };
    ASSERT_TRUE(form.Load());
    std::vector<std::string> seen;
    // Attached after the box was created with "1", so the starting text is not in the list. The
    // handler reads the new text, not the old one.
    text.Change = [&] { seen.push_back(text.Text()); };
    text.SetText("255");
    EXPECT_EQ(std::vector<std::string>{"255"}, seen);
}
