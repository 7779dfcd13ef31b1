// TessleMaker.exe end to end, in a fresh Wine prefix whose template registered the build's
// Flarix.ocx: loading its list and printers, adding through the real open dialog, removing,
// resetting, the conversion preview for every setting, the preview window, the four uploads, the
// printer options and the sample print with the bytes on the printer's port decoded by the
// protocol document's decoder, the status messages, and the list file written at close.
#include "bmp_fixture.h"
#include "nv_decoder.h"
#include "tessle_support.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using namespace tessle_test;
using flarix_test::DecodedCommand;

namespace {

// The dots a fixture bitmap converts to at brightness 5 with any halftone method: its black pixels
// (where (x + 2y) mod 3 is 0), turned clockwise by quarterTurns.
flarix::MonoImage Dots(int width, int height, int quarterTurns = 0)
{
    // A quarter or three-quarter turn exchanges the sides, so a 40 x 16 source gives a 16 x 40
    // image. The loops below walk the turned image and look up the source for each dot, which
    // fills every dot exactly once.
    const bool swap = quarterTurns % 2 == 1;
    flarix::MonoImage m(swap ? height : width, swap ? width : height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            int sx = x, sy = y;  // the source pixel of dot (x, y)
            switch (quarterTurns % 4) {
            // Clockwise, the source's left column becomes the top row, read from the bottom up.
            // For 40 x 16, dot (0, 0) comes from source (0, 15) and dot (15, 0) from source (0,
            // 0).
            case 1: sx = y; sy = height - 1 - x; break;
            case 2: sx = width - 1 - x; sy = height - 1 - y; break;
            case 3: sx = width - 1 - y; sy = x; break;
            default: break;
            }
            // The pattern is not symmetric under any of the turns for the sizes used here, so a
            // wrong rotation shows up as wrong dots and not only as wrong dimensions.
            m.Set(x, y, (sx + 2 * sy) % 3 == 0);
        }
    return m;
}

// Compared whole, so the line break must be CR LF and both sentences must match to the character.
const wchar_t kUploaded[] =
    L"Upload finished, and Writing of bit image completed.\r\nLogo becomes available after the reset of a device.";

// GoogleTest builds a new fixture object for each TEST_F, so every test begins with its own
// Tessle. Printers, bitmaps and the list file are set up before Start wherever the program has to
// find them at load.
class TessleMaker : public ::testing::Test {
protected:
    Tessle t;
};

}  // namespace

TEST_F(TessleMaker, LoadsItsListDroppingVanishedFilesShowsTheFirstEntryAndRewritesTheListAtClose)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 200, 100), c = t.Bitmap("c.bmp", 48, 30);
    // The vanished file stands first on purpose: the entries after it must move up, so that a.bmp
    // becomes row 1 and is the one shown, and the rewritten list must number them from 1 without a
    // gap.
    t.WriteList({Entry(Narrow(kFolder) + "\\gone.bmp", 10, 10), Entry(a, 200, 100), Entry(c, 48, 30)});
    ASSERT_TRUE(t.Start());

    // Centred on the screen, the family's printer chosen, the list without the vanished file.
    RECT r, client;
    GetWindowRect(t.Main(), &r);
    GetClientRect(t.Main(), &client);
    // Integer division, as in the expected position: an odd number of spare pixels loses its half,
    // so the left edge must equal the rounded-down value.
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2, r.left);
    // At 96 dots per inch a pixel is 15 twips: 14670 / 15 = 978 and 8955 / 15 = 597. Another
    // screen resolution would break both numbers.
    EXPECT_EQ(978, client.right) << "14670 twips of client area";
    EXPECT_EQ(597, client.bottom) << "8955 twips of client area";
    EXPECT_EQ(std::vector<std::wstring>{kPrinter}, e2e::ComboTexts(t.Ctl(IDC_CBOPRINTER)));
    EXPECT_EQ(0, e2e::ComboCurSel(t.Ctl(IDC_CBOPRINTER)));
    ASSERT_EQ(2, t.Rows());
    EXPECT_EQ(L"1", t.RowText(1, 0));
    EXPECT_EQ(L"a.bmp", t.RowText(1, 1));
    // Column 2 is the size in bytes with both sides rounded up to a multiple of 8 dots: 200 x 100
    // counts as 200 x 104, which is 25 x 104 = 2600.
    EXPECT_EQ(L"2600", t.RowText(1, 2));
    EXPECT_EQ(L"c.bmp", t.RowText(2, 1));

    // The first entry beside its printed image, at 10 twips a dot.
    EXPECT_TRUE(t.HasPicture(IDC_IMGLOGO));
    EXPECT_TRUE(t.HasPicture(IDC_IMGLOGO1));
    // 200 dots x 10 twips / 15 twips a pixel is 133.3, and 100 dots give 66.7. The sizes are
    // rounded to the nearest pixel, not cut off, hence 133 and 67.
    EXPECT_EQ(133, t.Size(IDC_IMGLOGO1).cx);
    EXPECT_EQ(67, t.Size(IDC_IMGLOGO1).cy);
    EXPECT_EQ(L"Height : 100", e2e::WindowText(t.Ctl(IDC_LBLHEIGHT)));
    EXPECT_EQ(L"Width : 200", e2e::WindowText(t.Ctl(IDC_LBLWIDTH)));
    // The option buttons, uploads and check boxes are reached as a base id plus an index, so the
    // ids within a group have to stay consecutive and in order.
    for (int id : {IDC_CMDREMOVE_0, IDC_CMDRESET_0, IDC_CMDPREVIEW, IDC_CHECK1, IDC_SLIDER1, IDC_OPTCOLORMODE + 3})
        EXPECT_TRUE(t.Enabled(id)) << id;
    for (int id : {IDC_CMDRESIZE, IDC_CMDMODIFYCOLOR, IDC_CMDSAVEOPTION}) EXPECT_FALSE(t.Enabled(id)) << id;
    EXPECT_EQ(BST_CHECKED, t.Check(IDC_OPTIMAGEMODE + 0));
    EXPECT_EQ(BST_CHECKED, t.Check(IDC_OPTCOLORMODE + 0));
    EXPECT_EQ(5, (int)SendMessageW(t.Ctl(IDC_SLIDER1), TBM_GETPOS, 0, 0));

    t.Click(IDC_CMDCLOSE);
    // The list is written while the program closes, so the file may be read only after the process
    // has ended.
    ASSERT_TRUE(t.WaitExit());
    char value[512] = {};
    GetPrivateProfileStringA("LOGO", "Logofile1", "", value, sizeof value, t.ListFilePath().c_str());
    EXPECT_EQ(Entry(a, 200, 100), value);
    GetPrivateProfileStringA("LOGO", "Logofile2", "", value, sizeof value, t.ListFilePath().c_str());
    EXPECT_EQ(Entry(c, 48, 30), value);
    // A missing key yields the default, here the empty string, which proves that the old third
    // entry did not survive the rewrite.
    GetPrivateProfileStringA("LOGO", "Logofile3", "", value, sizeof value, t.ListFilePath().c_str());
    EXPECT_STREQ("", value);
}

// One set of installed printers with the combo box contents it must lead to. selected is the
// zero-based combo index, and -1 means nothing is selected, as with an empty combo box.
struct PrinterCase {
    const char* name;
    std::vector<std::wstring> installed;
    std::vector<std::wstring> offered;
    int selected;
};

// GoogleTest finds this by its name and parameter types and uses it to show the case's name in
// failure messages. It has to stay in the namespace of PrinterCase to be found.
void PrintTo(const PrinterCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrinterList : public ::testing::TestWithParam<PrinterCase> {};

// Printers are installed in a deliberately mixed order, so the expected order cannot come from the
// installation. The numbered ones sort by value: #3 precedes #12, although as text "#12" would
// come first.
TEST_P(PrinterList, OffersTheFamilysPrintersInTableOrderElseEveryPrinterWithTheLastSelected)
{
    Tessle t;
    for (const std::wstring& name : GetParam().installed) ASSERT_TRUE(t.AddPrinter(name));
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(GetParam().offered, e2e::ComboTexts(t.Ctl(IDC_CBOPRINTER)));
    EXPECT_EQ(GetParam().selected, e2e::ComboCurSel(t.Ctl(IDC_CBOPRINTER)));
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits. With two unrelated printers the last one, index 1, is selected, whereas a family list
// selects index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterList,
    ::testing::Values(
        PrinterCase{"ClonesByNumberAfterModels",
                    {L"ORVEN Velor #12", L"ORVEN KRM640", L"ORVEN Velor #3", L"orven krm520"},
                    {L"ORVEN KRM640", L"ORVEN Velor #3", L"ORVEN Velor #12"},
                    0},
        PrinterCase{"NoFamilyPrinter", {L"Alpha Printer", L"Beta Printer"}, {L"Alpha Printer", L"Beta Printer"}, 1},
        PrinterCase{"NoPrinterAtAll", {}, {}, -1}),
    [](const ::testing::TestParamInfo<PrinterCase>& info) { return std::string(info.param.name); });

TEST_F(TessleMaker, AddsThroughTheOpenDialogWithTheNvSizeAndRefusesWhatANvImageCannotHold)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string wide = t.Bitmap("wide.bmp", 640, 120), odd = t.Bitmap("odd.bmp", 641, 120);
    // No list file was written, so the program starts with an empty list and the first add below
    // is what has to switch the controls on.
    ASSERT_TRUE(t.Start());
    // An empty list: the settings and list buttons are off.
    EXPECT_EQ(0, t.Rows());
    for (int id : {IDC_CMDREMOVE_0, IDC_CMDPREVIEW, IDC_SLIDER1, IDC_OPTIMAGEMODE, IDC_OPTCOLORMODE})
        EXPECT_FALSE(t.Enabled(id)) << id;
    EXPECT_FALSE(t.Enabled(IDC_CMDUPLOAD + 0));

    ASSERT_TRUE(t.AddFileThroughDialog(wide));
    // The program works in its own process, and the new row may appear some time after the dialog
    // is gone. Waiting for the row count keeps the checks below from reading a half-updated list.
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; }));
    EXPECT_EQ(L"wide.bmp", t.RowText(1, 1));
    // Both sides of 640 x 120 are multiples of 8 already, so this is plainly 80 bytes x 120 =
    // 9600.
    EXPECT_EQ(L"9600", t.RowText(1, 2));
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO)) << "adding shows nothing";
    for (int id : {IDC_CMDREMOVE_0, IDC_CMDRESET_0, IDC_CMDPREVIEW, IDC_CHECK1, IDC_CMDUPLOAD + 3, IDC_OPTPOSITION + 2})
        EXPECT_TRUE(t.Enabled(id)) << id;

    ASSERT_TRUE(t.AddFileThroughDialog(odd));
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 2; }));
    // One dot more in width costs a whole byte per row: 641 rounds up to 648, and 81 x 120 = 9720.
    EXPECT_EQ(L"9720", t.RowText(2, 2));

    // A file that is no bitmap has no size the printer can take (with its rotations and the roll
    // paper, every bitmap the control reads has one).
    const std::string bad = Narrow(kFolder) + "\\bad.bmp";
    ASSERT_TRUE(e2e::WriteFileBytes(Widen(bad), "not a bitmap"));
    ASSERT_TRUE(t.AddFileThroughDialog(bad));
    const Box box = t.Answer();
    EXPECT_EQ(L"Out of range bitmap file.", box.text);
    EXPECT_EQ(kAppTitle, box.title);
    // The refused file must leave the list untouched: still the two entries added before it.
    EXPECT_EQ(2, t.Rows());
}

TEST_F(TessleMaker, RemovingAsksThenRemovesTheSelectedEntryAndUnticksTopLogo)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8);
    t.WriteList({Entry(a, 40, 16), Entry(b, 24, 8)});
    ASSERT_TRUE(t.Start());
    t.ShowTab(1);
    // The tick is set beforehand so that the removal has something to undo. Its sample picture
    // must be visible first, or the later check that it is hidden would pass without proving
    // anything.
    t.Click(IDC_CHKPRINTERSET + 0);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Shown(IDC_IMGTOPLOGO); }));
    t.ShowTab(0);

    t.SelectRow(1);
    t.Click(IDC_CMDREMOVE_0);
    // Answering No must change nothing. The same click is then repeated with Yes, without
    // selecting the row again, so the refusal must also have kept the selection.
    Box box = t.Answer(IDNO);
    EXPECT_EQ(L"Do you want to remove all of the selection?", box.text);
    EXPECT_EQ(kAppTitle, box.title);
    EXPECT_EQ(2, t.Rows());

    t.Click(IDC_CMDREMOVE_0);
    t.Answer(IDYES);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; }));
    EXPECT_EQ(L"b.bmp", t.RowText(1, 1));
    EXPECT_EQ(BST_UNCHECKED, t.Check(IDC_CHKPRINTERSET + 0));
    t.ShowTab(1);
    EXPECT_FALSE(t.Shown(IDC_IMGTOPLOGO));

    // Removing the last entry: list buttons, uploads and preview off, pictures cleared, the
    // conversion settings left on.
    t.ShowTab(0);
    // No row is selected by the test here: after the first removal the program itself must have a
    // current entry for the button to act on.
    t.Click(IDC_CMDREMOVE_0);
    t.Answer(IDYES);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 0; }));
    for (int id : {IDC_CMDREMOVE_0, IDC_CMDRESET_0, IDC_CMDPREVIEW, IDC_CHECK1, IDC_CMDUPLOAD, IDC_OPTPOSITION})
        EXPECT_FALSE(t.Enabled(id)) << id;
    for (int id : {IDC_SLIDER1, IDC_OPTIMAGEMODE + 1, IDC_OPTCOLORMODE + 2}) EXPECT_TRUE(t.Enabled(id)) << id;
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO));
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO1));
}

TEST_F(TessleMaker, ResetEmptiesTheListWithoutAQuestionAndTheEmptyListLeavesNoListFile)
{
    const std::string a = t.Bitmap("a.bmp", 40, 16);
    t.WriteList({Entry(a, 40, 16)});
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(1, t.Rows());
    t.Click(IDC_CMDRESET_0);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 0; }));
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO1));
    EXPECT_TRUE(e2e::MessageBoxes(t.Pid()).empty());
    PostMessageW(t.Main(), WM_CLOSE, 0, 0);  // the close box
    ASSERT_TRUE(t.WaitExit());
    // The file existed before the start, so its absence now means the program deleted it and did
    // not merely skip writing it.
    EXPECT_FALSE(e2e::FileExists(Widen(t.ListFilePath())));
}

TEST_F(TessleMaker, EverySettingReconvertsAndTheRotationTurnsThePrintedImagesPlace)
{
    const std::string a = t.Bitmap("a.bmp", 200, 100), b = t.Bitmap("b.bmp", 30, 60);
    t.WriteList({Entry(a, 200, 100), Entry(b, 30, 60)});
    ASSERT_TRUE(t.Start());
    struct Rotation {
        int option;
        SIZE printed;
    } rotations[] = {{1, {67, 133}}, {2, {133, 67}}, {3, {67, 133}}, {0, {133, 67}}};
    for (const Rotation& r : rotations) {
        // The handle has to be read before the click. A different picture handle afterwards is the
        // sign that the image was converted anew, even when its size stays the same.
        const LRESULT before = t.Picture(IDC_IMGLOGO1);
        t.Click(IDC_OPTCOLORMODE + r.option);
        ASSERT_TRUE(e2e::WaitFor([&] { return t.Picture(IDC_IMGLOGO1) != before; })) << r.option;
        EXPECT_EQ(r.printed.cx, t.Size(IDC_IMGLOGO1).cx) << r.option;
        EXPECT_EQ(r.printed.cy, t.Size(IDC_IMGLOGO1).cy) << r.option;
        EXPECT_EQ(133, t.Size(IDC_IMGLOGO).cx) << "the source is never turned";
        EXPECT_EQ(BST_CHECKED, t.Check(IDC_OPTCOLORMODE + r.option));
    }
    // Halftone, brightness and roll paper each convert again.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"halftone", [&] { t.Click(IDC_OPTIMAGEMODE + 2); }},
        {"brightness", [&] { t.PressSlider(); }},
        {"roll paper", [&] { t.Click(IDC_CHECK1); }},
    };
    for (const auto& [what, change] : changes) {
        const LRESULT before = t.Picture(IDC_IMGLOGO1);
        change();
        EXPECT_TRUE(e2e::WaitFor([&] { return t.Picture(IDC_IMGLOGO1) != before; })) << what;
    }
    // An item click shows that entry beside its printed image.
    t.SelectRow(2);
    // The first entry is 133 pixels wide, so a width of 20 can only be the second one: 30 dots x
    // 10 / 15 = 20, and 60 dots give 40. The roll paper box is ticked by now, yet the printed
    // image keeps this place.
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Size(IDC_IMGLOGO).cx == 20; }));
    EXPECT_EQ(40, t.Size(IDC_IMGLOGO).cy);
    EXPECT_EQ(L"Height : 60", e2e::WindowText(t.Ctl(IDC_LBLHEIGHT)));
    EXPECT_EQ(20, t.Size(IDC_IMGLOGO1).cx);
    EXPECT_EQ(40, t.Size(IDC_IMGLOGO1).cy);
}

TEST_F(TessleMaker, PrintingPreviewShowsTheStoredConversionAtItsOwnSizeAndOutlivesTheMainWindow)
{
    const std::string a = t.Bitmap("a.bmp", 120, 50);
    t.WriteList({Entry(a, 120, 50)});
    ASSERT_TRUE(t.Start());
    t.Click(IDC_CMDPREVIEW);
    HWND preview = e2e::WaitWindow(nullptr, L"Preview", t.Pid());
    ASSERT_NE(nullptr, preview);
    EXPECT_TRUE(t.HasPicture(IDC_PREVIEW_IMGLOGO2, preview));
    // One pixel a dot here, unlike the main window, where 120 x 50 dots at 10 twips would take
    // only 80 x 33 pixels.
    EXPECT_EQ(120, t.Size(IDC_PREVIEW_IMGLOGO2, preview).cx);
    EXPECT_EQ(50, t.Size(IDC_PREVIEW_IMGLOGO2, preview).cy);

    t.Click(IDC_CMDCLOSE);
    ASSERT_TRUE(e2e::WaitGone(t.Main()));
    // A false result is the wanted one: the process must still be running when the wait gives up.
    // Only closing the preview, the last window, lets it end.
    EXPECT_FALSE(t.WaitExit(3000)) << "the program ended with the preview window still open";
    EXPECT_TRUE(IsWindowVisible(preview));
    // Posted, not sent, so the test does not depend on the button's handler returning while the
    // program shuts down.
    PostMessageW(t.Ctl(IDC_PREVIEW_EXIT, preview), BM_CLICK, 0, 0);
    EXPECT_TRUE(t.WaitExit());
}

TEST_F(TessleMaker, EachUploadSendsItsKindWithTheSelectedFileOrEveryFileForTheMarginMessage)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8), c = t.Bitmap("c.bmp", 16, 24);
    t.WriteList({Entry(a, 40, 16), Entry(b, 24, 8), Entry(c, 16, 24)});
    ASSERT_TRUE(t.Start());
    // Row 2 is b.bmp, neither the first nor the last entry, so an upload that ignored the
    // selection would send an image of another size.
    t.SelectRow(2);
    t.Click(IDC_CHECK1);  // roll paper: kinds 0-2 pass it, the margin message passes 0
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_CHECK1) == BST_CHECKED; }));
    t.ShowTab(1);
    t.Click(IDC_OPTPOSITION + 2);  // "R-First"
    const wchar_t* questions[4] = {
        L"Top Logo file is written in the NV image area of the device. Continue it?",
        L"Bottom Logo file is written in the NV image area of the device. Continue it?",
        L"WaterMark file is written in the NV image area of the device. Continue it?",
        L"Margin Message file is written in the NV image area of the device. Continue it?",
    };
    for (int kind = 0; kind < 4; ++kind) {
        // Each round goes through the question, the progress window and the result box in that
        // order. The boxes have to be answered in turn, because the next click needs the program
        // free of them.
        t.Click(IDC_CMDUPLOAD + kind);
        const Box question = t.Answer(IDYES);
        EXPECT_EQ(questions[kind], question.text);
        EXPECT_EQ(kAppTitle, question.title);
        // Three entries: the progress window, titled like the main window, during the call.
        HWND progress = nullptr;
        EXPECT_TRUE(e2e::WaitFor([&] { return (progress = t.OtherWindow(kAppTitle)) != nullptr; })) << kind;
        const Box done = t.Answer();
        EXPECT_EQ(kUploaded, done.text) << kind;
        // Once the window is destroyed its handle is invalid, so IsWindow is asked first. A window
        // that is merely hidden also counts as gone.
        EXPECT_FALSE(IsWindow(progress) && IsWindowVisible(progress)) << "unloaded before the result";

        const std::vector<DecodedCommand> job = Decode(t.TakePortBytes());
        // Two commands for each upload: function 1 carries the kind and the images, function 2 the
        // start order. The exact count also shows that no bytes of the previous round are left
        // over.
        ASSERT_EQ(2u, job.size()) << kind;
        EXPECT_EQ(1, job[0].fn);
        ASSERT_EQ(2u, job[0].params.size());
        EXPECT_EQ(kind, job[0].params[0]);
        EXPECT_EQ(2, job[1].fn);
        // The start order is sent one-based: option index 2 becomes 3, and the first option
        // becomes 1.
        EXPECT_EQ(std::vector<uint8_t>{3}, job[1].params) << "R-First";
        std::string why;
        if (kind < 3) {
            ASSERT_EQ(1u, job[0].images.size());
            // The roll paper flag scales the selected 24 x 8 image to 576 dots across.
            EXPECT_EQ(576 / 8, job[0].images[0].widthBytes) << kind;
        } else {
            // The margin message takes all three entries in list order and at their own sizes,
            // although roll paper is still ticked and row 2 is still selected.
            ASSERT_EQ(3u, job[0].images.size());
            EXPECT_TRUE(flarix_test::NvImageMatches(job[0].images[0], Dots(40, 16), why)) << why;
            EXPECT_TRUE(flarix_test::NvImageMatches(job[0].images[1], Dots(24, 8), why)) << why;
            EXPECT_TRUE(flarix_test::NvImageMatches(job[0].images[2], Dots(16, 24), why)) << why;
        }
    }
}

TEST_F(TessleMaker, OneEntryUploadIsTurnedByTheRotationAndKeepsTheStartOrder)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16);
    t.WriteList({Entry(a, 40, 16)});
    ASSERT_TRUE(t.Start());
    t.Click(IDC_OPTCOLORMODE + 1);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_OPTCOLORMODE + 1) == BST_CHECKED; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 1);
    t.Answer(IDYES);
    const Box done = t.Answer();
    EXPECT_EQ(kUploaded, done.text);
    const std::vector<DecodedCommand> job = Decode(t.TakePortBytes());
    ASSERT_EQ(2u, job.size());
    EXPECT_EQ(1, job[0].params[0]) << "bottom logo";
    // No start order was chosen in this test, so the program's initial one, the first option, must
    // be sent as 1.
    EXPECT_EQ(std::vector<uint8_t>{1}, job[1].params) << "Bi-Side";
    ASSERT_EQ(1u, job[0].images.size());
    std::string why;
    // One clockwise quarter turn makes the 40 x 16 bitmap 16 x 40. The dots are compared too, so a
    // turn in the wrong direction fails.
    EXPECT_TRUE(flarix_test::NvImageMatches(job[0].images[0], Dots(40, 16, 1), why)) << why;
}

TEST_F(TessleMaker, OptionSwitchesShowTheirSamplesAndReachThePrinterOnlyWhenSaved)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    ASSERT_TRUE(t.Start());
    t.ShowTab(1);
    // A check box index and the sample pictures it shows. The margin message has two, one for each
    // side, and both must follow the single box.
    struct Option {
        int index;
        std::vector<int> samples;
    } options[] = {{0, {IDC_IMGTOPLOGO}},
                   {1, {IDC_IMGBOTTOMLOGO}},
                   {2, {IDC_IMGWATERMARK}},
                   {3, {IDC_IMGLEFTMSG, IDC_IMGRIGHTMSG}}};
    for (const Option& o : options) {
        for (int s : o.samples) EXPECT_FALSE(t.Shown(s)) << s;
        t.Click(IDC_CHKPRINTERSET + o.index);
        for (int s : o.samples) EXPECT_TRUE(e2e::WaitFor([&] { return t.Shown(s); })) << s;
        EXPECT_TRUE(t.HasPicture(o.samples[0]));
    }
    // Switching one option off again gives the flags a zero in second place, so swapped or
    // constant flags would not match the bytes below.
    t.Click(IDC_CHKPRINTERSET + 1);  // bottom logo off again
    ASSERT_TRUE(e2e::WaitFor([&] { return !t.Shown(IDC_IMGBOTTOMLOGO); }));
    EXPECT_TRUE(t.TakePortBytes().empty()) << "nothing sent before the save";

    t.Click(IDC_CMDPRINTSAVE);
    Box box = t.Answer();
    EXPECT_EQ(L"Printer's Options Save Success.", box.text);
    EXPECT_EQ(kAppTitle, box.title);
    // The two bytes 05 00 are the length, low byte first: five bytes follow, function 3 and the
    // four flags in check box order. The sample print below has length 1, function 4 alone.
    EXPECT_EQ((std::vector<uint8_t>{0x1C, 0x28, 0x56, 0x05, 0x00, 0x03, 1, 0, 1, 1}), t.TakePortBytes());

    t.Click(IDC_CMDPRINT);
    box = t.Answer();
    EXPECT_EQ(L"Sample Printing Success.", box.text);
    EXPECT_EQ((std::vector<uint8_t>{0x1C, 0x28, 0x56, 0x01, 0x00, 0x04}), t.TakePortBytes());
}

TEST_F(TessleMaker, AnUnknownPrinterGivesTheCommunicationErrorTitledAsTheCallSays)
{
    // No printer installed: the list is empty and the control cannot open the printer (-1).
    const std::string a = t.Bitmap("a.bmp", 40, 16);
    t.WriteList({Entry(a, 40, 16)});
    ASSERT_TRUE(t.Start());
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 0);
    t.Answer(IDYES);
    Box box = t.Answer();
    EXPECT_EQ(L"Communication error. Can not be transmitted.", box.text);
    EXPECT_EQ(kAppTitle, box.title) << "an upload's error box has the title alone";
    t.Click(IDC_CMDPRINTSAVE);
    box = t.Answer();
    EXPECT_EQ(L"Communication error. Can not be transmitted.", box.text);
    EXPECT_EQ(std::wstring(kAppTitle) + L"-1", box.title);
}

TEST_F(TessleMaker, ARefusalIsToldAndStatusesBelowTheCommunicationErrorsShowNothing)
{
    // The control double answers the device calls with 1, -5, -2, 0 in turn.
    ASSERT_NO_FATAL_FAILURE(StartWithStatuses(t, L"1,-5,-2,0"));

    // 1: its cause. -5: no message; the next box is the next call's.
    t.Click(IDC_CMDUPLOAD + 0);
    t.Answer(IDYES);
    Box box = t.Answer();
    EXPECT_EQ(L"The printer control refused the request before sending anything: a setting is out of its range.",
              box.text);
    EXPECT_EQ(kAppTitle, box.title);
    t.Click(IDC_CMDUPLOAD + 2);
    // Yes starts the call that gets -5. The text checked next is that of the question, which
    // proves the box answered was not a late one from the first upload.
    box = t.Answer(IDYES);
    EXPECT_EQ(L"WaterMark file is written in the NV image area of the device. Continue it?", box.text);
    t.Click(IDC_CMDPRINT);  // -2: the error titled with the status
    // Had -5 raised a box, it would be the one answered here, and its title would not end in -2.
    box = t.Answer();
    EXPECT_EQ(L"Communication error. Can not be transmitted.", box.text);
    EXPECT_EQ(std::wstring(kAppTitle) + L"-2", box.title);
    t.Click(IDC_CMDPRINT);  // 0
    box = t.Answer();
    EXPECT_EQ(L"Sample Printing Success.", box.text);
}

TEST_F(TessleMaker, WithoutTheControlItSaysSoEndsAndLeavesTheListFileAsItWas)
{
    // Without this ProgID key the program cannot look up the control's class, which stands for a
    // machine where the control was not registered.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeW(HKEY_CLASSES_ROOT, L"FLARIXLib.Flarix"));
    const std::string a = t.Bitmap("a.bmp", 40, 16);
    t.WriteList({Entry(a, 40, 16)});
    const std::string before = e2e::ReadFileBytes(Widen(t.ListFilePath()));
    e2e::Process p = e2e::Process::Start(std::wstring(kFolder) + L"\\TessleMaker.exe");
    HWND box = e2e::WaitMessageBox(p.Id(), 20000);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::wstring::npos, e2e::MessageBoxText(box).find(L"Flarix control"));
    // This is the notification a clicked OK button gives its parent, posted so the test does not
    // wait for the box to close.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
    EXPECT_TRUE(p.WaitExit(15000));
    // A byte comparison, stricter than reading the entries back: even a rewrite with the same
    // entries but another layout would fail.
    EXPECT_EQ(before, e2e::ReadFileBytes(Widen(t.ListFilePath())));
}

TEST_F(TessleMaker, AVanishedBitmapClearsBothPicturesAndSaysWhichFile)
{
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8);
    t.WriteList({Entry(a, 40, 16), Entry(b, 24, 8)});
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.HasPicture(IDC_IMGLOGO1));
    // Deleted only after the start, since an entry whose file is gone at load would be dropped
    // from the list and could not be selected.
    ASSERT_TRUE(DeleteFileW(Widen(b).c_str()));
    t.SelectRow(2);
    Box box = t.Answer();
    EXPECT_NE(std::wstring::npos, box.text.find(Widen(b))) << Narrow(box.text);
    EXPECT_EQ(kAppTitle, box.title);
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO));
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO1));
    // The preview then opens empty rather than with the other file's picture.
    t.Click(IDC_CMDPREVIEW);
    HWND preview = e2e::WaitWindow(nullptr, L"Preview", t.Pid());
    ASSERT_NE(nullptr, preview);
    EXPECT_FALSE(t.HasPicture(IDC_PREVIEW_IMGLOGO2, preview));
    // A setting change on the vanished file says so again; the program goes on.
    t.Click(IDC_OPTIMAGEMODE + 1);
    box = t.Answer();
    EXPECT_NE(std::wstring::npos, box.text.find(Widen(b)));
    EXPECT_TRUE(t.Running());
}

TEST_F(TessleMaker, With255EntriesAddingRefusesBeforeTheDialog)
{
    const std::string a = t.Bitmap("a.bmp", 8, 8);
    // The same file 255 times: duplicates are kept as separate entries, so one small bitmap is
    // enough to fill the list.
    t.WriteList(std::vector<std::string>(255, Entry(a, 8, 8)));
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(255, t.Rows());
    t.Click(IDC_CMDSEARCH);
    const Box box = t.Answer();
    EXPECT_EQ(L"Don't read files any more.", box.text);
    EXPECT_EQ(kAppTitle, box.title);
    EXPECT_EQ(nullptr, e2e::WaitDialog(L"Open", t.Pid(), 0));
}

TEST_F(TessleMaker, AnEntryLongerThan254CharactersIsListedAndComesBackWhole)
{
    // A path of fewer than MAX_PATH characters whose list value (path, file title, numbers) passes
    // 254 characters: it is added, written whole at close and listed again at the next start.
    const std::wstring folder = std::wstring(kFolder) + L"\\" + std::wstring(150, L'a');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::string fixture = t.Bitmap("x.bmp", 40, 16);
    // The file name has 84 characters and the folder adds 150, so with two backslashes the path is
    // 236 plus the base folder. The entry holds the name a second time and so passes 320.
    const std::string deep = Narrow(folder) + "\\" + std::string(80, 'n') + ".bmp";
    ASSERT_TRUE(CopyFileW(Widen(fixture).c_str(), Widen(deep).c_str(), FALSE));
    // These two checks guard the set-up: with a base folder of 24 characters or more the path
    // would reach MAX_PATH, and the test would no longer be about the entry's length.
    ASSERT_LT(deep.size(), (size_t)MAX_PATH);
    ASSERT_GT(Entry(deep, 40, 16).size(), 254u);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.AddFileThroughDialog(deep));
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; }));
    EXPECT_TRUE(e2e::MessageBoxes(t.Pid()).empty());
    t.Click(IDC_CMDCLOSE);
    ASSERT_TRUE(t.WaitExit());
    // GetPrivateProfileString cuts a value to the buffer it is given, so the buffer must be well
    // above the entry's length for the comparison to mean anything.
    char value[1024] = {};
    GetPrivateProfileStringA("LOGO", "Logofile1", "", value, sizeof value, t.ListFilePath().c_str());
    EXPECT_EQ(Entry(deep, 40, 16), value);

    // The second start reads the file the first run wrote, so it covers reading a long value as
    // well as writing one.
    ASSERT_TRUE(t.Start());
    ASSERT_EQ(1, t.Rows());
    EXPECT_EQ(Widen(std::string(80, 'n') + ".bmp"), t.RowText(1, 1));
    EXPECT_EQ(L"Height : 16", e2e::WindowText(t.Ctl(IDC_LBLHEIGHT)));
    EXPECT_EQ(L"Width : 40", e2e::WindowText(t.Ctl(IDC_LBLWIDTH)));
}

TEST_F(TessleMaker, CallsTheControlWithTheArgumentTypesOfItsInterface)
{
    // The double has to be in place before the program starts and creates its control.
    ASSERT_NO_FATAL_FAILURE(UseControlDouble());
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8);
    t.WriteList({Entry(a, 40, 16)});
    const std::wstring log = std::wstring(kFolder) + L"\\calls.log";
    ASSERT_TRUE(t.Start(L"FLARIX_DOUBLE_LOG=" + log));
    ASSERT_TRUE(t.AddFileThroughDialog(b));
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 2; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 2);
    t.Answer(IDYES);
    EXPECT_EQ(kUploaded, t.Answer().text);
    t.Click(IDC_CMDPRINTSAVE);
    t.Answer();
    t.Click(IDC_CMDPRINT);
    t.Answer();

    // Each operation's line: VT_I2 2, VT_I4 3, VT_BSTR 8, by reference + 4000.
    const std::string calls = e2e::ReadFileBytes(log);
    // The first number of a line names the operation and the rest are its argument types in order.
    // In "8 4003 4008" operation 8 takes a long and a string, both by reference.
    for (const char* line : {"5 4008 2 2 2 2\n", "1 8 4003 4003 4003\n", "6 4003 4008 4008 2 2 2 2 2 2\n",
                             "7 4003 4008 2 2 2 2\n", "8 4003 4008\n"})
        EXPECT_NE(std::string::npos, calls.find(line)) << line << "in\n" << calls;
    size_t lines = 0;
    for (char ch : calls) lines += ch == '\n';
    // The search above only proves that each line occurs. The count of 7 also rules out extra
    // calls, such as a conversion when the second bitmap is added.
    EXPECT_EQ(3u + 1u + 1u + 1u + 1u, lines) << "three conversions at load, then one call each\n" << calls;
}

TEST_F(TessleMaker, ARotationChosenWhileTheListIsEmptyIsNotStored)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8);
    t.WriteList({Entry(a, 40, 16)});
    ASSERT_TRUE(t.Start());
    t.Click(IDC_CMDREMOVE_0);
    t.Answer(IDYES);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 0; }));
    t.Click(IDC_OPTCOLORMODE + 1);  // still enabled; its handler does nothing on an empty list
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_OPTCOLORMODE + 1) == BST_CHECKED; }));
    ASSERT_TRUE(t.AddFileThroughDialog(b));
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 0);
    t.Answer(IDYES);
    EXPECT_EQ(kUploaded, t.Answer().text);
    const std::vector<DecodedCommand> job = Decode(t.TakePortBytes());
    ASSERT_EQ(2u, job.size());
    ASSERT_EQ(1u, job[0].images.size());
    std::string why;
    // The option button still shows rotation 1, but a 24 x 8 image must arrive, not the 8 x 24 one
    // a quarter turn would give.
    EXPECT_TRUE(flarix_test::NvImageMatches(job[0].images[0], Dots(24, 8), why)) << "sent unturned: " << why;
}
