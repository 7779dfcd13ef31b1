// TessleMaker.exe end to end, on what the Flarix control refuses: an image too large for the
// chosen rotation is named with the settings of its upload that fit the whole list, or with the
// fewest images to remove and the rotation to choose (done through the window, the upload goes
// through), and nothing is sent; the bitmap an upload could not read is
// named with its cause; the add admits a bitmap that a setting fits, every device operation tells
// the cause of a refusal (the statuses from the control's test double), and a conversion that fails
// keeps the original picture.
#include "bmp_fixture.h"
#include "nv_decoder.h"
#include "tessle_support.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tessle_test;
using flarix_test::DecodedCommand;

namespace {

const wchar_t kUploaded[] =
    L"Upload finished, and Writing of bit image completed.\r\nLogo becomes available after the reset of a device.";
const wchar_t kTopLogoQuestion[] = L"Top Logo file is written in the NV image area of the device. Continue it?";
const wchar_t kMarginQuestion[] =
    L"Margin Message file is written in the NV image area of the device. Continue it?";
// The refusal of banner.bmp, 3000 x 100 dots, at Rotation 90 (100 x 3000 dots) without the roll.
const wchar_t kBannerTooTall[] =
    L"The image \"banner.bmp\" is 100 x 3000 dots with the settings of this upload, larger than the printer's NV "
    L"image area (at most 8184 x 2304 dots).\r\n";

// A white bitmap in RLE8, a few hundred kilobytes on disk whatever its size in dots.
std::string WhiteRleBitmap(const std::string& name, int width, int height)
{
    const std::vector<uint8_t> bytes = flarix_test::MakeWhiteRleBmp(width, height);
    const std::string path = Narrow(kFolder) + "\\" + name;
    EXPECT_TRUE(e2e::WriteFileBytes(Widen(path), std::string(bytes.begin(), bytes.end())));
    return path;
}

// Selects a row (1-based) as a user's click does, without waiting for the handler: its message box
// would hold a sent message.
void PostSelectRow(Tessle& t, int row)
{
    ASSERT_TRUE(e2e::PostListSelection(t.Pid(), t.Ctl(IDC_LISTVIEW_1), row - 1));
}

class TessleRefusals : public ::testing::Test {
protected:
    Tessle t;
};

// The run-length cases of the fixture that read (or those that do not), colour 0 white and every
// odd index black, written into the program's folder, with their paths.
std::vector<std::pair<std::string, const flarix_test::RleCase*>> WriteRleCases(bool reading)
{
    std::vector<flarix_test::Rgb> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = i % 2 ? flarix_test::kBlack : flarix_test::kWhite;
    std::vector<std::pair<std::string, const flarix_test::RleCase*>> files;
    for (const flarix_test::RleCase& c : flarix_test::RleBoundCases()) {
        if (c.indices.empty() == reading) continue;
        const std::vector<uint8_t> bytes = flarix_test::MakeRleCaseBmp(c, palette);
        const std::string path = Narrow(kFolder) + "\\" + c.name + ".bmp";
        EXPECT_TRUE(e2e::WriteFileBytes(Widen(path), std::string(bytes.begin(), bytes.end())));
        files.push_back({path, &c});
    }
    return files;
}

}  // namespace

TEST_F(TessleRefusals, AnImageTooTallForTheRotationIsToldAndNothingIsSentWhileUnturnedItUploads)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string logo = t.Bitmap("banner.bmp", 3000, 100);
    t.WriteList({Entry(logo, 3000, 100)});
    ASSERT_TRUE(t.Start());
    t.Click(IDC_OPTCOLORMODE + 1);  // Rotation 90: 100 x 3000 dots, taller than an NV image
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_OPTCOLORMODE + 1) == BST_CHECKED; }));
    EXPECT_TRUE(t.HasPicture(IDC_IMGLOGO1)) << "the preview still shows it";
    t.ShowTab(1);

    t.Click(IDC_CMDUPLOAD + 0);
    EXPECT_EQ(kTopLogoQuestion, t.Answer(IDYES).text);
    const Box refused = t.Answer();
    EXPECT_EQ(std::wstring(kBannerTooTall) + L"To make it fit, go to the Preview tab and choose \"Rotation 0\" or \"Rotation 180\".",
              refused.text);
    EXPECT_EQ(kAppTitle, refused.title);
    EXPECT_EQ("", e2e::ReadFileBytes(t.PortFile())) << "nothing reached the printer";

    // At Rotation 0 the same logo fits: the port then holds that one upload and nothing before it.
    t.ShowTab(0);
    t.Click(IDC_OPTCOLORMODE + 0);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_OPTCOLORMODE + 0) == BST_CHECKED; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 0);
    EXPECT_EQ(kTopLogoQuestion, t.Answer(IDYES).text);
    EXPECT_EQ(kUploaded, t.Answer().text);
    const std::vector<DecodedCommand> job = Decode(t.TakePortBytes());
    ASSERT_EQ(2u, job.size());
    EXPECT_EQ(1, job[0].fn);
    ASSERT_EQ(1u, job[0].images.size());
    EXPECT_EQ(3000 / 8, job[0].images[0].widthBytes);
    EXPECT_EQ((100 + 7) / 8, job[0].images[0].heightBytes);
}

TEST_F(TessleRefusals, AMarginMessageTooTallForTheRotationIsNamedWithTheRotationsThatFitItAlone)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string small = t.Bitmap("small.bmp", 40, 16), banner = t.Bitmap("banner.bmp", 3000, 100);
    t.WriteList({Entry(small, 40, 16), Entry(banner, 3000, 100)});
    ASSERT_TRUE(t.Start());
    t.Click(IDC_OPTCOLORMODE + 1);  // Rotation 90: small.bmp is 16 x 40 dots, banner.bmp 100 x 3000
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_OPTCOLORMODE + 1) == BST_CHECKED; }));
    t.ShowTab(1);
    const std::wstring rotations = L"To make it fit, go to the Preview tab and choose \"Rotation 0\" or \"Rotation 180\".";

    // The margin message takes every listed file and never the roll paper width: only rotations.
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    Box refused = t.Answer();
    EXPECT_EQ(kBannerTooTall + rotations, refused.text);
    EXPECT_EQ(kAppTitle, refused.title);

    // With the roll paper box ticked (which fits banner.bmp to 576 x 19 for a logo) the same, and why.
    t.ShowTab(0);
    t.Click(IDC_CHECK1);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_CHECK1) == BST_CHECKED; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    refused = t.Answer();
    EXPECT_EQ(kBannerTooTall + std::wstring(L"The margin message is sent without the roll paper width.\r\n") +
                  rotations,
              refused.text);
    EXPECT_EQ("", e2e::ReadFileBytes(t.PortFile())) << "nothing reached the printer";
}

// The margin message sends every listed image with one rotation: of a wide and an upright image
// that no one rotation fits together, the one the rotation shown leaves out is to be removed, at
// Rotation 0 and at Rotation 90, and no rotation is offered.
TEST_F(TessleRefusals, AMarginMessageNoOneRotationFitsNamesTheImageToRemoveAndOffersNoRotation)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string wide = WhiteRleBitmap("wide.bmp", 3000, 100), upright = WhiteRleBitmap("upright.bmp", 100, 3000);
    t.WriteList({Entry(wide, 3000, 100), Entry(upright, 100, 3000)});
    ASSERT_TRUE(t.Start());
    // One removal either way: the rotation as it is stays, and the image it leaves out goes.
    const std::wstring leaveOut =
        L"No one setting of this upload lets every listed image through; the settings of this upload leave out the "
        L"fewest: ";
    const auto removeStep = [](const wchar_t* title) {
        return std::wstring(L"To let the upload through, go to the Preview tab and remove \"") + title +
               L"\" from the list: each upload replaces the images of the one before, so they cannot be sent in two.";
    };
    const auto tooLarge = [](const wchar_t* title) {
        return std::wstring(L"The image \"") + title +
               L"\" is 100 x 3000 dots with the settings of this upload, larger than the printer's NV image area (at "
               L"most 8184 x 2304 dots).\r\n";
    };

    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    Box refused = t.Answer();
    EXPECT_EQ(tooLarge(L"upright.bmp") + leaveOut + L"\"upright.bmp\".\r\n" + removeStep(L"upright.bmp"), refused.text);
    EXPECT_EQ(kAppTitle, refused.title);

    t.ShowTab(0);
    t.Click(IDC_OPTCOLORMODE + 1);  // Rotation 90
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_OPTCOLORMODE + 1) == BST_CHECKED; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    refused = t.Answer();
    EXPECT_EQ(tooLarge(L"wide.bmp") + leaveOut + L"\"wide.bmp\".\r\n" + removeStep(L"wide.bmp"), refused.text);
    EXPECT_EQ("", e2e::ReadFileBytes(t.PortFile())) << "nothing reached the printer";
}

// At Rotation 0 neither image of the margin message fits; x9000.bmp fits no rotation at all, the
// strip fits a quarter turn. The one step: remove x9000.bmp and choose Rotation 90. Done once
// through the window, the margin message goes through with the strip turned.
TEST_F(TessleRefusals, AMarginMessageStepDoneOnceRemovesWhatFitsNoRotationAndTurnsTheRest)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string strip = WhiteRleBitmap("strip.bmp", 200, 8000), x9000 = WhiteRleBitmap("x9000.bmp", 9000, 2000);
    t.WriteList({Entry(strip, 200, 8000), Entry(x9000, 9000, 2000)});
    ASSERT_TRUE(t.Start());
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    const Box refused = t.Answer();
    EXPECT_EQ(L"The image \"strip.bmp\" is 200 x 8000 dots with the settings of this upload, larger than the printer's "
              L"NV image area (at most 8184 x 2304 dots).\r\n\"x9000.bmp\" fits no setting of this upload: with every "
              L"one it is larger than the printer's NV image area (at most 8184 x 2304 dots).\r\nTo let the upload "
              L"through, go to the Preview tab, remove \"x9000.bmp\" from the list and choose \"Rotation 90\": each "
              L"upload replaces the images of the one before, so they cannot be sent in two.",
              refused.text);
    EXPECT_EQ("", e2e::ReadFileBytes(t.PortFile())) << "nothing reached the printer";

    t.ShowTab(0);
    t.SelectRow(2);
    t.Click(IDC_CMDREMOVE_0);
    t.Answer(IDYES);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; }));
    t.Click(IDC_OPTCOLORMODE + 1);
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_OPTCOLORMODE + 1) == BST_CHECKED; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    EXPECT_EQ(kUploaded, t.Answer().text);
    const std::vector<DecodedCommand> job = Decode(t.TakePortBytes());
    ASSERT_EQ(2u, job.size());
    ASSERT_EQ(1u, job[0].images.size());
    EXPECT_EQ(8000 / 8, job[0].images[0].widthBytes);
    EXPECT_EQ(200 / 8, job[0].images[0].heightBytes);
}

// The upload reads every image in full: a run-length bitmap whose data ends early is named as
// damaged, before a bitmap deleted later in the list.
TEST_F(TessleRefusals, AMarginMessageNamesTheBitmapItCouldNotReadWithItsRealCause)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16), g = t.Bitmap("g.bmp", 24, 8);
    std::vector<uint8_t> cut = flarix_test::MakeWhiteRleBmp(300, 200);
    cut.resize(cut.size() - 40);
    const std::string r = Narrow(kFolder) + "\\r.bmp";
    ASSERT_TRUE(e2e::WriteFileBytes(Widen(r), std::string(cut.begin(), cut.end())));
    t.WriteList({Entry(a, 40, 16), Entry(r, 300, 200), Entry(g, 24, 8)});
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(DeleteFileW(Widen(g).c_str()));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    const Box refused = t.Answer();
    // The deleted bitmap after it would stop the upload next: the step removes both.
    EXPECT_EQ(L"This bitmap file cannot be read:\r\n" + Widen(r) +
                  L"\r\nIt is damaged: its compressed image data ends before the image does.\r\n"
                  L"\"g.bmp\" cannot be read either, so the upload would stop at it next. It is missing: there is no "
                  L"file at this path.\r\nTo let the upload through, go to the Preview tab and remove \"r.bmp\" and "
                  L"\"g.bmp\" from the list: each upload replaces the images of the one before, so they cannot be "
                  L"sent in two.",
              refused.text);
    EXPECT_EQ(kAppTitle, refused.title);
    EXPECT_EQ("", e2e::ReadFileBytes(t.PortFile())) << "nothing reached the printer";
}

// Run-length data past a row's end or the last row reads as Windows draws it: each such bitmap is
// previewed, original and printed picture, with no box, and the margin message sends each image as
// drawn.
TEST_F(TessleRefusals, RunLengthDataPastTheImageIsPreviewedAndUploadedAsWindowsDrawsIt)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const auto files = WriteRleCases(true);
    std::vector<std::string> entries;
    for (const auto& f : files) entries.push_back(Entry(f.first, f.second->width, f.second->height));
    t.WriteList(entries);
    ASSERT_TRUE(t.Start());
    for (size_t row = 1; row <= files.size(); ++row) {
        SCOPED_TRACE(files[row - 1].second->name);
        t.SelectRow((int)row);
        EXPECT_TRUE(e2e::MessageBoxes(t.Pid()).empty());
        EXPECT_TRUE(t.HasPicture(IDC_IMGLOGO));
        EXPECT_TRUE(t.HasPicture(IDC_IMGLOGO1));
    }
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    EXPECT_EQ(kUploaded, t.Answer(IDOK, 60000).text);
    const std::vector<DecodedCommand> job = Decode(t.TakePortBytes());
    ASSERT_EQ(2u, job.size());
    ASSERT_EQ(files.size(), job[0].images.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const flarix_test::RleCase& c = *files[i].second;
        SCOPED_TRACE(c.name);
        flarix::MonoImage drawn(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) drawn.Set(x, y, c.indices[(size_t)(y * c.width + x)] % 2 == 1);
        std::string why;
        EXPECT_TRUE(flarix_test::NvImageMatches(job[0].images[i], drawn, why)) << why;
    }
}

// Run-length data that ends before the image does is refused everywhere: the margin message names
// the first such bitmap as damaged and sends nothing, and the preview of each tells the same cause,
// with no original picture beside the box.
TEST_F(TessleRefusals, RunLengthDataThatEndsEarlyIsRefusedByTheUploadAndThePreview)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string a = t.Bitmap("a.bmp", 40, 16);
    const auto files = WriteRleCases(false);
    std::vector<std::string> entries = {Entry(a, 40, 16)};
    for (const auto& f : files) entries.push_back(Entry(f.first, f.second->width, f.second->height));
    t.WriteList(entries);
    ASSERT_TRUE(t.Start());
    const std::wstring damaged = L"It is damaged: its compressed image data ends before the image does.";
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 3);
    EXPECT_EQ(kMarginQuestion, t.Answer(IDYES).text);
    // The first is named with its cause; the others, at which the upload would stop next, are
    // removed in the one step that follows.
    const std::wstring told = L"This bitmap file cannot be read:\r\n" + Widen(files[0].first) + L"\r\n" + damaged;
    const std::wstring text = t.Answer().text;
    EXPECT_EQ(told, text.substr(0, told.size()));
    EXPECT_NE(std::wstring::npos, text.find(L"\r\nTo let the upload through, go to the Preview tab and remove ")) << text;
    EXPECT_EQ("", e2e::ReadFileBytes(t.PortFile())) << "nothing reached the printer";
    t.ShowTab(0);
    for (size_t row = 2; row <= files.size() + 1; ++row) {
        SCOPED_TRACE(files[row - 2].second->name);
        PostSelectRow(t, (int)row);
        const Box box = t.Answer();
        EXPECT_EQ(L"The bitmap file cannot be read or converted:\r\n" + Widen(files[row - 2].first) + L"\r\n" + damaged,
                  box.text);
        EXPECT_TRUE(e2e::WaitFor([&] { return !t.HasPicture(IDC_IMGLOGO); }))
            << "no picture beside a box that says it is damaged";
        EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO1));
    }
}

TEST_F(TessleRefusals, ABitmapLargerThanAnNvImageIsAddedAndUploadsFittedToTheRoll)
{
    ASSERT_TRUE(t.AddPrinter(kPrinter));
    const std::string photo = WhiteRleBitmap("photo.bmp", 4000, 3000);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.AddFileThroughDialog(photo));
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; })) << "refused as out of range";
    EXPECT_TRUE(e2e::MessageBoxes(t.Pid()).empty());
    EXPECT_EQ(L"photo.bmp", t.RowText(1, 1));
    EXPECT_EQ(L"1500000", t.RowText(1, 2)) << "the NV size of the bitmap as it stands";

    t.SelectRow(1);
    t.Click(IDC_CHECK1);  // roll paper: 576 x 432 dots
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Check(IDC_CHECK1) == BST_CHECKED; }));
    t.ShowTab(1);
    t.Click(IDC_CMDUPLOAD + 0);
    t.Answer(IDYES);
    EXPECT_EQ(kUploaded, t.Answer(IDOK, 60000).text);
    const std::vector<DecodedCommand> job = Decode(t.TakePortBytes());
    ASSERT_EQ(2u, job.size());
    ASSERT_EQ(1u, job[0].images.size());
    EXPECT_EQ(576 / 8, job[0].images[0].widthBytes);
    EXPECT_EQ(432 / 8, job[0].images[0].heightBytes);
}

TEST_F(TessleRefusals, EveryDeviceOperationTellsTheCauseOfARefusalTitledWithTheTitleAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartWithStatuses(t, L"3,4,7,8,1,2,5,4,5,9,-5"));
    struct Row {
        int button;
        bool asks;  // an upload asks first
        const wchar_t* text;
    } rows[] = {
        {IDC_CMDUPLOAD + 0, true,
         L"The logo files cannot be sent: the list is empty, or it holds more images than this upload takes (one for "
         L"a logo or the watermark, 255 for the margin message)."},
        // 4 and 5 while the listed bitmap reads and fits: no image to name.
        {IDC_CMDUPLOAD + 1, true,
         L"A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted."},
        {IDC_CMDUPLOAD + 2, true, L"The images together are too large to be sent in one job (more than 16 MiB)."},
        {IDC_CMDUPLOAD + 3, true, L"There is not enough memory to convert the images."},
        {IDC_CMDPRINTSAVE, false,
         L"The printer control refused the request before sending anything: a setting is out of its range."},
        {IDC_CMDPRINT, false,
         L"The printer control refused the request before sending anything: the printer can be reached only through "
         L"its Windows printer (port 0)."},
        {IDC_CMDUPLOAD + 0, true, L"An image is larger than the printer's NV image area (at most 8184 x 2304 dots)."},
        {IDC_CMDUPLOAD + 3, true,
         L"A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted."},
        {IDC_CMDUPLOAD + 3, true, L"An image is larger than the printer's NV image area (at most 8184 x 2304 dots)."},
        {IDC_CMDPRINT, false, L"The printer control refused the request before sending anything (status 9)."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        t.Click(row.button);
        if (row.asks) t.Answer(IDYES);
        const Box box = t.Answer();
        EXPECT_EQ(row.text, box.text);
        EXPECT_EQ(kAppTitle, box.title);
    }
    // -5 shows nothing: the next box is the next call's (0).
    t.Click(IDC_CMDPRINT);
    t.Click(IDC_CMDPRINT);
    EXPECT_EQ(L"Sample Printing Success.", t.Answer().text);
}

TEST_F(TessleRefusals, AConversionThatFailsKeepsTheOriginalPictureAndClearsThePrintedOne)
{
    // The control writes its converted bitmaps into the temporary folder, which goes away.
    const std::wstring temp = std::wstring(kFolder) + L"\\temp";
    ASSERT_TRUE(CreateDirectoryW(temp.c_str(), nullptr));
    const std::string a = t.Bitmap("a.bmp", 40, 16), b = t.Bitmap("b.bmp", 24, 8);
    t.WriteList({Entry(a, 40, 16), Entry(b, 24, 8)});
    {
        e2e::ScopedVariable tmp(L"TMP", temp), tmpAlso(L"TEMP", temp);
        ASSERT_TRUE(t.Start());
    }
    ASSERT_TRUE(t.HasPicture(IDC_IMGLOGO));
    ASSERT_TRUE(t.HasPicture(IDC_IMGLOGO1));
    const std::vector<std::wstring> converted = e2e::FolderNames(temp, L"*.bmp");
    ASSERT_FALSE(converted.empty()) << "the conversions at load went elsewhere";
    for (const std::wstring& name : converted) DeleteFileW((temp + L"\\" + name).c_str());
    ASSERT_TRUE(RemoveDirectoryW(temp.c_str()));

    // A setting change: the conversion fails, the message names the file, the original stays.
    t.Click(IDC_OPTIMAGEMODE + 1);
    Box box = t.Answer();
    EXPECT_EQ(L"The bitmap file cannot be read or converted:\r\n" + Widen(a), box.text);
    EXPECT_EQ(kAppTitle, box.title);
    EXPECT_TRUE(t.HasPicture(IDC_IMGLOGO));
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO1));

    // An item click: that entry's original is shown, no printed image, and the preview has none.
    PostSelectRow(t, 2);
    box = t.Answer();
    EXPECT_EQ(L"The bitmap file cannot be read or converted:\r\n" + Widen(b), box.text);
    EXPECT_TRUE(t.HasPicture(IDC_IMGLOGO));
    EXPECT_EQ(L"Width : 24", e2e::WindowText(t.Ctl(IDC_LBLWIDTH)));
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO1));
    t.Click(IDC_CMDPREVIEW);
    HWND preview = e2e::WaitWindow(nullptr, L"Preview", t.Pid());
    ASSERT_NE(nullptr, preview);
    EXPECT_FALSE(t.HasPicture(IDC_PREVIEW_IMGLOGO2, preview));
    PostMessageW(preview, WM_CLOSE, 0, 0);
    ASSERT_TRUE(e2e::WaitGone(preview));

    // The shown bitmap itself goes away: the next setting change clears the original too.
    ASSERT_TRUE(DeleteFileW(Widen(b).c_str()));
    t.Click(IDC_OPTIMAGEMODE + 2);
    box = t.Answer();
    EXPECT_EQ(L"The bitmap file cannot be read or converted:\r\n" + Widen(b) +
                  L"\r\nIt is missing: there is no file at this path.",
              box.text);
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO));
    EXPECT_FALSE(t.HasPicture(IDC_IMGLOGO1));
}
