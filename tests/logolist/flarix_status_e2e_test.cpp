// The logo list tool end to end, on what the Flarix control refuses: the cause of each refusal told
// by upload, printout and erase (the statuses from the control's test double), a call the control
// cannot take told as a communication error, the add's range test with the upload it leads to, an
// upload's refusal naming the bitmap at fault (the real control): the one it could not read with the
// cause, the one too large with its one step (the setting that fits the whole list, or the fewest
// images to remove and the setting to choose), done through the window and the upload tried again;
// a job too large for the control and its step, and a conversion that fails keeping the original
// picture or telling why.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"
#include "nv_decoder.h"

using namespace flarix_e2e;

namespace {

const wchar_t kCommunicationError[] = L"Communication error. Can not be transmitted.";
const wchar_t kUploadQuestion[] = L"Logo file is written in the NV image area of the device. Continue it?";
const wchar_t kEraseQuestion[] = L"NV image all Delete. Continue it?";
const wchar_t kUploaded[] =
    L"Upload finished, and Writing of bit image completed.\r\nLogo becomes available after the reset of a device.";
// The start and the end of the line that tells the one step of a refusal.
const std::wstring kStepStart = L"To let the upload through, ";
const std::wstring kTwoUploadsEnd = L": each upload replaces the images of the one before, so they cannot be sent in two.";

// The first line of an upload's refusal of an image larger than an NV image.
std::wstring TooLarge(const wchar_t* title, int width, int height)
{
    return std::wstring(L"The image \"") + title + L"\" is " + std::to_wstring(width) + L" x " +
           std::to_wstring(height) +
           L" dots with the settings of this upload, larger than the printer's NV image area (at most 8184 x 2304 "
           L"dots).\r\n";
}

std::string Value(const std::string& path, const std::string& title, int width, int height)
{
    const int size = (height + 7) / 8 * ((width + 7) / 8 * 8);
    return path + "|" + title + "|" + std::to_string(size) + "|" + std::to_string(height) + "|" +
           std::to_string(width);
}

flarix_test::Picture Plain(int width, int height)
{
    return flarix_test::Pattern(width, height, {flarix_test::kBlack, flarix_test::kWhite});
}

// A white bitmap in RLE8, a few hundred kilobytes on disk whatever its size in dots.
std::string WhiteRleBitmap(const std::string& path, int width, int height)
{
    const std::vector<uint8_t> bytes = flarix_test::MakeWhiteRleBmp(width, height);
    EXPECT_TRUE(e2e::WriteFileBytes(std::wstring(path.begin(), path.end()), std::string(bytes.begin(), bytes.end())));
    return path;
}

// One operation's click, its question answered Yes when it asks one, and the box that follows.
struct Step {
    int button;
    const wchar_t* question;  // nullptr: the operation asks nothing
    const wchar_t* text;
    const wchar_t* title;
};

class FlarixRefusals : public FlarixTool {
protected:
    // With the control's test double answering the device calls with these statuses in turn
    // ("1,-5"): a printer and a list of one 8 x 8 bitmap, the program started.
    void StartWithStatuses(const std::wstring& statuses)
    {
        UseControlDouble();
        AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
        const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
        WriteList({Value(a, "a.bmp", 8, 8)});
        Start(L"FLARIX_DOUBLE_STATUS=" + statuses);
    }

    // The images of the one job the printer received (none when it received no such job).
    static std::vector<flarix_test::DecodedImage> SentImages()
    {
        std::vector<flarix_test::DecodedCommand> job;
        std::string error;
        EXPECT_TRUE(flarix_test::DecodeNvStream(PortBytes(), job, error)) << error;
        EXPECT_EQ(job.size(), 1u);
        return job.size() == 1 ? job[0].images : std::vector<flarix_test::DecodedImage>();
    }

    // A run-length case of the fixture as a file in the program's folder.
    struct RleFile {
        std::string path;
        const flarix_test::RleCase* form;
    };

    // The run-length cases of the fixture that read (or those that do not), colour 0 white and every
    // odd index black, written into the program's folder.
    static std::vector<RleFile> WriteRleCases(bool reading)
    {
        std::vector<flarix_test::Rgb> palette(256);
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = i % 2 ? flarix_test::kBlack : flarix_test::kWhite;
        std::vector<RleFile> files;
        for (const flarix_test::RleCase& c : flarix_test::RleBoundCases()) {
            if (c.indices.empty() == reading) continue;
            const std::vector<uint8_t> bytes = flarix_test::MakeRleCaseBmp(c, palette);
            const std::string name = std::string(c.name) + ".bmp";
            EXPECT_TRUE(e2e::WriteFileBytes(InFolder(std::wstring(name.begin(), name.end())),
                                            std::string(bytes.begin(), bytes.end())));
            files.push_back({InFolderA(name), &c});
        }
        return files;
    }

    // Upload: its question answered Yes, then the box that follows.
    Box Upload()
    {
        Click(IDC_FLX_CMDUPLOAD);
        EXPECT_EQ(Answer(IDYES).text, kUploadQuestion);
        return Answer();
    }

    void Run(const Step& step)
    {
        Click(step.button);
        if (step.question) {
            EXPECT_EQ(Answer(IDYES).text, step.question);
        }
        const Box box = Answer();
        EXPECT_EQ(box.text, step.text);
        EXPECT_EQ(box.title, step.title);
    }
};

} // namespace

TEST_F(FlarixRefusals, EachOperationTellsTheCauseOfARefusalTitledWithTheTitleAlone)
{
    StartWithStatuses(L"5,4,3,6,1,9,-5");
    Click(IDC_FLX_OPTRANGE + 1);
    SetText(IDC_FLX_TXTRANGE, L"300");
    const Step steps[] = {
        // 5 and 4 while the listed bitmap reads and fits: no image to name.
        {IDC_FLX_CMDUPLOAD, kUploadQuestion,
         L"An image is larger than the printer's NV image area (at most 8184 x 2304 dots).", kAppTitle},
        {IDC_FLX_CMDUPLOAD, kUploadQuestion,
         L"A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted.",
         kAppTitle},
        {IDC_FLX_CMDUPLOAD, kUploadQuestion,
         L"The logo files cannot be sent: the list is empty, or it holds more than 255 images.", kAppTitle},
        {IDC_FLX_CMDPRINT, nullptr, L"The NV image number must be 1 to 255 (0 stands for all images).", kAppTitle},
        {IDC_FLX_CMD_ERASE, kEraseQuestion,
         L"The printer control refused the request before sending anything: a setting is out of its range.",
         kAppTitle},
        {IDC_FLX_CMDPRINT, nullptr, L"The printer control refused the request before sending anything (status 9).",
         kAppTitle},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        Run(step);
    }
    // -5: nothing.
    Click(IDC_FLX_CMDUPLOAD);
    EXPECT_EQ(Answer(IDYES).text, kUploadQuestion);
    Settle();
    EXPECT_TRUE(NoMessageBox());
}

TEST_F(FlarixRefusals, ACallTheControlCannotTakeIsACommunicationError)
{
    StartWithStatuses(L"fail,fail,fail,fail");
    const Step steps[] = {
        {IDC_FLX_CMDUPLOAD, kUploadQuestion, kCommunicationError, kAppTitle},
        {IDC_FLX_CMDPRINT, nullptr, kCommunicationError, L"ORVEN Flarix Utility Version 2.30-1"},
        {IDC_FLX_CMD_ERASE, kEraseQuestion, kCommunicationError, kAppTitle},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        Run(step);
    }
    // One number under "Selection" (no progress window) alike.
    Click(IDC_FLX_OPTRANGE + 1);
    SetText(IDC_FLX_TXTRANGE, L"7");
    Run({IDC_FLX_CMDPRINT, nullptr, kCommunicationError, L"ORVEN Flarix Utility Version 2.30-1"});
}

TEST_F(FlarixRefusals, AddingAdmitsWhatTheRollPaperFitsAndRefusesWhatNoSettingFits)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::string photo = WhiteRleBitmap(InFolderA("photo.bmp"), 4000, 3000);
    const std::string tall = WhiteRleBitmap(InFolderA("tall.bmp"), 100, 3000);
    Start();
    ASSERT_TRUE(AddThroughDialog(photo));
    Settle();
    EXPECT_TRUE(NoMessageBox()) << "refused as out of range";
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Text(IDC_FLX_LBLSIZE_0), L"Logo size totoal : 1465 / 250 KBytes") << "the NV size as it stands";

    // 100 x 3000 dots: too tall, and 576 x 17280 on the roll.
    ASSERT_TRUE(AddThroughDialog(tall));
    const Box refused = Answer();
    EXPECT_EQ(refused.text, L"Out of range bitmap file.");
    EXPECT_EQ(refused.title, kAppTitle);
    Settle();
    EXPECT_EQ(RowCount(), 1);

    // Uploaded as it stands the photo is too large: told, nothing sent; on the roll it is 576 x 432.
    const Box tooLarge = Upload();
    EXPECT_EQ(tooLarge.text,
              TooLarge(L"photo.bmp", 4000, 3000) + L"To make it fit, tick \"Save as Roll paper width (80mm)\".");
    EXPECT_EQ(tooLarge.title, kAppTitle);
    EXPECT_TRUE(PortBytes().empty());
    Click(IDC_FLX_CHECK1);
    Settle();
    EXPECT_EQ(Upload().text, kUploaded);
    const std::vector<flarix_test::DecodedImage> images = SentImages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].widthBytes, 576 / 8);
    EXPECT_EQ(images[0].heightBytes, 432 / 8);
}

TEST_F(FlarixRefusals, AConversionThatFailsKeepsTheOriginalPictureAndClearsThePrintedOne)
{
    // The control writes its converted bitmaps into the temporary folder, which goes away.
    const std::wstring temp = InFolder(L"temp");
    ASSERT_TRUE(CreateDirectoryW(temp.c_str(), nullptr));
    const std::string a = WriteBitmap("a.bmp", Plain(24, 16));
    const std::string b = WriteBitmap("b.bmp", Plain(40, 30));
    WriteList({Value(a, "a.bmp", 24, 16), Value(b, "b.bmp", 40, 30)});
    {
        e2e::ScopedVariable tmp(L"TMP", temp), tmpAlso(L"TEMP", temp);
        Start();
    }
    ASSERT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
    ASSERT_TRUE(HasPicture(IDC_FLX_IMGLOGO1));
    const std::vector<std::wstring> converted = e2e::FolderNames(temp, L"*.bmp");
    ASSERT_FALSE(converted.empty()) << "the conversions at load went elsewhere";
    for (const std::wstring& name : converted) DeleteFileW((temp + L"\\" + name).c_str());
    ASSERT_TRUE(RemoveDirectoryW(temp.c_str()));

    // A setting change: the conversion fails, the message names the file, the original stays.
    Click(IDC_FLX_OPTIMAGEMODE + 1);
    AnswerCannotConvert(a);
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));

    // An item click: that entry's original is shown without a printed image.
    SelectRow(2);
    AnswerCannotConvert(b);
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_EQ(Text(IDC_FLX_LBLWIDTH), L"Width : 40");
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));
}

TEST_F(FlarixRefusals, AnImageTheRollPaperMakesTooTallIsNamedWithUntickAndUploadsUnticked)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::string small = WriteBitmap("small.bmp", Plain(16, 8));
    const std::string wide = WhiteRleBitmap(InFolderA("wide.bmp"), 500, 2304);
    // The list still holds the size of the bitmap that wide.bmp replaced (576 x 2304 on the roll):
    // the message gives the size the control reads now.
    WriteList({Value(small, "small.bmp", 16, 8), Value(wide, "wide.bmp", 500, 2000)});
    Start();
    Click(IDC_FLX_CHECK1);
    Settle();
    ASSERT_EQ(SendMessageW(Ctl(IDC_FLX_CHECK1), BM_GETCHECK, 0, 0), BST_CHECKED);

    // On the roll small.bmp is 576 x 288 and wide.bmp 576 x 2654.
    const Box refused = Upload();
    EXPECT_EQ(refused.text,
              TooLarge(L"wide.bmp", 576, 2654) + L"To make it fit, untick \"Save as Roll paper width (80mm)\".");
    EXPECT_EQ(refused.title, kAppTitle);
    EXPECT_TRUE(PortBytes().empty()) << "nothing reached the printer";

    Click(IDC_FLX_CHECK1);
    Settle();
    EXPECT_EQ(Upload().text, kUploaded);
    const std::vector<flarix_test::DecodedImage> images = SentImages();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1].widthBytes, (500 + 7) / 8);
    EXPECT_EQ(images[1].heightBytes, 2304 / 8);
}

TEST_F(FlarixRefusals, ABitmapGoneBeforeTheUploadIsNamedByItsPath)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    std::vector<std::string> paths, values;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        paths.push_back(WriteBitmap(name, Plain(8, 8)));
        values.push_back(Value(paths.back(), name, 8, 8));
    }
    WriteList(values);
    Start();
    // b.bmp and c.bmp go after the list was loaded: the message names the first of them by its path,
    // and the second, at which the upload would stop next, in the step that removes both.
    ASSERT_TRUE(DeleteFileA(paths[1].c_str()));
    ASSERT_TRUE(DeleteFileA(paths[2].c_str()));

    const Box refused = Upload();
    EXPECT_EQ(refused.text, L"This bitmap file cannot be read:\r\n" + std::wstring(paths[1].begin(), paths[1].end()) +
                                L"\r\nIt is missing: there is no file at this path.\r\n\"c.bmp\" cannot be read "
                                L"either, so the upload would stop at it next. It is missing: there is no file at this "
                                L"path.\r\n" +
                                kStepStart + L"remove \"b.bmp\" and \"c.bmp\" from the list" + kTwoUploadsEnd);
    EXPECT_EQ(refused.title, kAppTitle);
    EXPECT_TRUE(PortBytes().empty()) << "nothing reached the printer";
}

// The upload reads every image in full: a run-length bitmap whose data ends early reads as far as
// its header, yet it is the one the upload could not read, and it is named as damaged before a
// bitmap larger than the control reads and one deleted later in the list, which are named with
// their causes in the step that removes all three. Removing only the first leaves the other two
// told the same way; done as told, the upload goes through with the bitmap left.
TEST_F(FlarixRefusals, TheBitmapTheUploadCouldNotReadIsNamedWithItsRealCause)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    std::vector<uint8_t> cut = flarix_test::MakeWhiteRleBmp(300, 200);
    cut.resize(cut.size() - 40);
    const std::string r = InFolderA("r.bmp");
    ASSERT_TRUE(e2e::WriteFileBytes(InFolder(L"r.bmp"), std::string(cut.begin(), cut.end())));
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    const std::vector<uint8_t> huge = flarix_test::MakeWhite1BitBmp(9000, 9000);
    const std::string h = InFolderA("huge.bmp");
    ASSERT_TRUE(e2e::WriteFileBytes(InFolder(L"huge.bmp"), std::string(huge.begin(), huge.end())));
    const std::string g = WriteBitmap("g.bmp", Plain(8, 8));
    WriteList({Value(a, "a.bmp", 8, 8), Value(r, "r.bmp", 300, 200), Value(h, "huge.bmp", 9000, 9000),
               Value(g, "g.bmp", 8, 8)});
    Start();
    ASSERT_TRUE(DeleteFileA(g.c_str()));
    const std::wstring damaged = L"It is damaged: its compressed image data ends before the image does.";
    const std::wstring tooMany = L"It is 9000 x 9000 pixels, more than the printer control reads (at most 32768 "
                                 L"pixels a side and 67108864 pixels in all).";
    const std::wstring missing = L"It is missing: there is no file at this path.";

    Box refused = Upload();
    EXPECT_EQ(refused.text, L"This bitmap file cannot be read:\r\n" + std::wstring(r.begin(), r.end()) + L"\r\n" +
                                damaged +
                                L"\r\nThese listed files cannot be read either, so the upload would stop at them "
                                L"next:\r\n\"huge.bmp\": " +
                                tooMany + L"\r\n\"g.bmp\": " + missing + L"\r\n" + kStepStart +
                                L"remove \"r.bmp\", \"huge.bmp\" and \"g.bmp\" from the list" + kTwoUploadsEnd);
    EXPECT_EQ(refused.title, kAppTitle);

    // Selected, it cannot be previewed either, for the same cause.
    SelectRow(2);
    AnswerCannotConvert(r, damaged);
    Click(IDC_FLX_CMDREMOVE);
    ASSERT_TRUE(Answer(IDYES).found);
    Settle();
    ASSERT_EQ(RowCount(), 3);
    refused = Upload();
    EXPECT_EQ(refused.text, L"This bitmap file cannot be read:\r\n" + std::wstring(h.begin(), h.end()) + L"\r\n" +
                                tooMany + L"\r\n\"g.bmp\" cannot be read either, so the upload would stop at it next. " +
                                missing + L"\r\n" + kStepStart + L"remove \"huge.bmp\" and \"g.bmp\" from the list" +
                                kTwoUploadsEnd);
    EXPECT_TRUE(PortBytes().empty()) << "nothing reached the printer";

    // The rest of the step: both removed, the upload goes through with a.bmp alone.
    SelectRow(3);
    AnswerCannotConvert(g, missing);
    Click(IDC_FLX_CMDREMOVE);
    ASSERT_TRUE(Answer(IDYES).found);
    Settle();
    SelectRow(2);
    AnswerCannotConvert(h, tooMany);
    Click(IDC_FLX_CMDREMOVE);
    ASSERT_TRUE(Answer(IDYES).found);
    Settle();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Upload().text, kUploaded);
    const std::vector<flarix_test::DecodedImage> sent = SentImages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].widthBytes, 1);
    EXPECT_EQ(sent[0].heightBytes, 1);
}

// Run-length data past a row's end or the last row reads as Windows draws it: each such bitmap is
// previewed, original and printed picture, with no box, and the upload sends each image as drawn.
TEST_F(FlarixRefusals, RunLengthDataPastTheImageIsPreviewedAndUploadedAsWindowsDrawsIt)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::vector<RleFile> files = WriteRleCases(true);
    std::vector<std::string> values;
    for (const RleFile& f : files) values.push_back(Value(f.path, f.form->name, f.form->width, f.form->height));
    WriteList(values);
    Start();
    for (size_t row = 1; row <= files.size(); ++row) {
        SCOPED_TRACE(files[row - 1].form->name);
        SelectRow((int)row);
        EXPECT_TRUE(NoMessageBox());
        EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
        EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO1));
    }
    EXPECT_EQ(Upload().text, kUploaded);
    const std::vector<flarix_test::DecodedImage> sent = SentImages();
    ASSERT_EQ(sent.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const flarix_test::RleCase& c = *files[i].form;
        SCOPED_TRACE(c.name);
        flarix::MonoImage drawn(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) drawn.Set(x, y, c.indices[(size_t)(y * c.width + x)] % 2 == 1);
        std::string why;
        EXPECT_TRUE(flarix_test::NvImageMatches(sent[i], drawn, why)) << why;
    }
}

// Run-length data that ends before the image does is refused everywhere: the upload names the first
// such bitmap as damaged and sends nothing, and the preview of each tells the same cause, with no
// original picture beside the box.
TEST_F(FlarixRefusals, RunLengthDataThatEndsEarlyIsRefusedByTheUploadAndThePreview)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    const std::vector<RleFile> files = WriteRleCases(false);
    std::vector<std::string> values = {Value(a, "a.bmp", 8, 8)};
    for (const RleFile& f : files) values.push_back(Value(f.path, f.form->name, f.form->width, f.form->height));
    WriteList(values);
    Start();
    const std::wstring damaged = L"It is damaged: its compressed image data ends before the image does.";
    const std::string first = files[0].path;
    // The first is named with its cause; the others, at which the upload would stop next, are
    // removed in the one step that follows.
    const std::wstring told =
        L"This bitmap file cannot be read:\r\n" + std::wstring(first.begin(), first.end()) + L"\r\n" + damaged;
    const std::wstring text = Upload().text;
    EXPECT_EQ(text.substr(0, told.size()), told);
    EXPECT_NE(text.find(L"\r\nTo let the upload through, remove "), std::wstring::npos) << text;
    EXPECT_TRUE(PortBytes().empty()) << "nothing reached the printer";
    for (size_t row = 2; row <= files.size() + 1; ++row) {
        SCOPED_TRACE(files[row - 2].form->name);
        SelectRow((int)row);
        AnswerCannotConvert(files[row - 2].path, damaged);
        EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO)) << "no picture beside a box that says it is damaged";
        EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));
    }
}

// A bitmap that became a folder after the list was loaded, and a file of "BM" and ten zeros, are
// each told by their own cause: the upload names the first, the preview of each its own.
TEST_F(FlarixRefusals, AFolderAndAFileEndingInItsHeadersAreToldAsSuch)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    const std::string becomes = WriteBitmap("b.bmp", Plain(8, 8));
    const std::string shortFile = InFolderA("short.bmp");
    ASSERT_TRUE(e2e::WriteFileBytes(InFolder(L"short.bmp"), std::string("BM") + std::string(10, '\0')));
    WriteList({Value(a, "a.bmp", 8, 8), Value(becomes, "b.bmp", 8, 8), Value(shortFile, "short.bmp", 8, 8)});
    Start();
    ASSERT_EQ(RowCount(), 3);
    ASSERT_TRUE(DeleteFileA(becomes.c_str()));
    ASSERT_TRUE(CreateDirectoryA(becomes.c_str(), nullptr));
    const std::wstring isFolder = L"It is a folder, not a bitmap file.";
    EXPECT_EQ(Upload().text, L"This bitmap file cannot be read:\r\n" + std::wstring(becomes.begin(), becomes.end()) +
                                 L"\r\n" + isFolder +
                                 L"\r\n\"short.bmp\" cannot be read either, so the upload would stop at it next. It is "
                                 L"damaged: the file ends within its headers.\r\nTo let the upload through, remove "
                                 L"\"b.bmp\" and \"short.bmp\" from the list: each upload replaces the images of the "
                                 L"one before, so they cannot be sent in two.");
    EXPECT_TRUE(PortBytes().empty()) << "nothing reached the printer";
    SelectRow(2);
    AnswerCannotConvert(becomes, isFolder);
    SelectRow(3);
    AnswerCannotConvert(shortFile, L"It is damaged: the file ends within its headers.");
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO));
}

// One roll paper setting goes with every image of the list: where no setting fits them all, the
// fewest images to remove are named with the setting to choose; done once, the upload goes through
// and the port holds every image left. Each list of the case is written, the box set as given, the
// refusal read, its step done through the window and the upload tried again.
struct StepCase {
    const char* why;
    std::vector<std::pair<std::string, std::pair<int, int>>> images;  // title, width x height
    bool ticked;
    std::wstring text;           // the refusal's whole text; empty: not compared
    std::vector<int> remaining;  // the rows (1-based, as written) the port holds afterwards
    bool tickedAfter;
};

TEST_F(FlarixRefusals, TheStepOfARefusalDoneOnceLetsTheUploadThrough)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::wstring box = L"\"Save as Roll paper width (80mm)\"";
    const std::wstring twoUploads =
        L": each upload replaces the images of the one before, so they cannot be sent in two.";
    std::vector<std::pair<std::string, std::pair<int, int>>> nine;
    for (int i = 1; i <= 8; ++i) nine.push_back({"big" + std::to_string(i) + ".bmp", {8184, 2304}});
    nine.push_back({"one.bmp", {1, 100}});
    const StepCase cases[] = {
        {"unticked: tall goes and the box is ticked", {{"photo.bmp", {4000, 3000}}, {"tall.bmp", {500, 2304}},
          {"wide.bmp", {8200, 2400}}}, false,
         TooLarge(L"photo.bmp", 4000, 3000) + L"No one setting of this upload lets every listed image through; " + box +
             L" ticked leaves out the fewest: \"tall.bmp\".\r\nTo let the upload through, remove \"tall.bmp\" from "
             L"the list and tick " + box + twoUploads,
         {1, 3}, true},
        {"the strip fits no setting", {{"banner.bmp", {8200, 2400}}, {"strip.bmp", {100, 2400}}}, false,
         TooLarge(L"banner.bmp", 8200, 2400) +
             L"\"strip.bmp\" fits no setting of this upload: with every one it is larger than the printer's NV image "
             L"area (at most 8184 x 2304 dots).\r\nTo let the upload through, remove \"strip.bmp\" from the list and "
             L"tick " + box + twoUploads,
         {1}, true},
        {"ticked, eight of the largest and one dot wide: the box stays, one.bmp goes", nine, true,
         L"The image \"one.bmp\" is 576 x 57600 dots with the settings of this upload, larger than the printer control "
         L"converts (at most 32768 dots a side and 67108864 dots in all).\r\nNo one setting of this upload lets every "
         L"listed image through; the settings of this upload leave out the fewest: \"one.bmp\".\r\nTo let the upload "
         L"through, remove \"one.bmp\" from the list" + twoUploads,
         {1, 2, 3, 4, 5, 6, 7, 8}, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> values;
        std::vector<std::wstring> titles;
        for (const auto& image : c.images) {
            const int w = image.second.first, h = image.second.second;
            const std::string path = w == 8184 ? InFolderA(image.first) : WhiteRleBitmap(InFolderA(image.first), w, h);
            if (w == 8184) {
                const std::vector<uint8_t> largest = flarix_test::MakeWhite1BitBmp(w, h);
                ASSERT_TRUE(e2e::WriteFileBytes(std::wstring(path.begin(), path.end()),
                                                std::string(largest.begin(), largest.end())));
            }
            values.push_back(Value(path, image.first, w, h));
            titles.push_back(std::wstring(image.first.begin(), image.first.end()));
        }
        WriteList(values);
        ClearPort();
        Start();
        if (c.ticked) {
            Click(IDC_FLX_CHECK1);
            Settle();
        }
        const Box refused = Upload();
        if (!c.text.empty()) {
            EXPECT_EQ(refused.text, c.text);
        }
        EXPECT_TRUE(PortBytes().empty()) << "nothing reached the printer";

        // The step as the message gives it: the rows named, removed from the last up, then the box.
        const size_t at = refused.text.find(L"To let the upload through, remove ");
        ASSERT_NE(at, std::wstring::npos) << "no step";
        const size_t end = refused.text.find(L" from the list", at);
        ASSERT_NE(end, std::wstring::npos);
        const std::wstring named = refused.text.substr(at, end - at);
        const std::wstring change = refused.text.substr(end, refused.text.find_first_of(L":.", end) - end);
        std::vector<int> rows;
        for (size_t i = 0; i < titles.size(); ++i)
            if (named.find(L"\"" + titles[i] + L"\"") != std::wstring::npos) rows.push_back((int)i + 1);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            SelectRow(*row);
            Settle();
            if (!NoMessageBox()) Answer();  // its preview cannot be converted with the box as it is
            Settle();
            Click(IDC_FLX_CMDREMOVE);
            ASSERT_TRUE(Answer(IDYES).found);
            Settle();
        }
        ASSERT_EQ(RowCount(), (int)c.remaining.size());
        if (change == L" from the list and tick " + box || change == L" from the list and untick " + box) {
            Click(IDC_FLX_CHECK1);
            Settle();
        } else {
            EXPECT_EQ(change, L" from the list") << "a change this tool does not offer";
        }
        EXPECT_EQ(SendMessageW(Ctl(IDC_FLX_CHECK1), BM_GETCHECK, 0, 0), c.tickedAfter ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(Upload().text, kUploaded);
        const std::vector<flarix_test::DecodedImage> images = SentImages();
        ASSERT_EQ(images.size(), c.remaining.size());
        for (size_t i = 0; i < images.size(); ++i) {
            const std::pair<int, int> size = c.images[(size_t)c.remaining[i] - 1].second;
            const int w = c.tickedAfter ? 576 : size.first;
            const int h = c.tickedAfter ? (int)(((int64_t)size.second * 576 + size.first / 2) / size.first) : size.second;
            EXPECT_EQ(images[i].widthBytes, (w + 7) / 8) << "image " << i + 1;
            EXPECT_EQ(images[i].heightBytes, (h + 7) / 8) << "image " << i + 1;
        }
        Close();
    }
}

// A bitmap one dot wide fitted to the roll would be 576 x 57600 dots, more than the control
// converts: the preview's box says so, and which setting fits it.
TEST_F(FlarixRefusals, APreviewTooLargeToConvertOnTheRollIsToldWithItsSize)
{
    const std::string thin = WriteBitmap("thin.bmp", Plain(1, 100));
    WriteList({Value(thin, "thin.bmp", 1, 100)});
    Start();
    ASSERT_TRUE(HasPicture(IDC_FLX_IMGLOGO1));
    Click(IDC_FLX_CHECK1);
    AnswerCannotConvert(thin, L"The image \"thin.bmp\" is 576 x 57600 dots with these settings, larger than the "
                              L"printer control converts (at most 32768 dots a side and 67108864 dots in all).\r\nTo "
                              L"make it fit, untick \"Save as Roll paper width (80mm)\".");
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO)) << "it reads: the original stays";
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));
}

// Eight images of the largest NV size (8184 x 2304 dots, 2.3 MB each as NV images) make a job of
// more than 16 MiB: the real control refuses it before sending anything.
TEST_F(FlarixRefusals, AListTooLargeForOneJobIsRefusedByTheRealControl)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::vector<uint8_t> largest = flarix_test::MakeWhite1BitBmp(8184, 2304);
    std::vector<std::string> values;
    for (int i = 1; i <= 8; ++i) {
        const std::wstring name = L"big" + std::to_wstring(i) + L".bmp";
        ASSERT_TRUE(e2e::WriteFileBytes(InFolder(name), std::string(largest.begin(), largest.end())));
        const std::string title(name.begin(), name.end());
        values.push_back(Value(InFolderA(title), title, 8184, 2304));
    }
    WriteList(values);
    Start();
    const Box refused = Upload();
    EXPECT_EQ(refused.text, L"The images together are too large to be sent in one job (more than 16 MiB).\r\nTo make "
                            L"them fit in one job, tick \"Save as Roll paper width (80mm)\".");
    EXPECT_EQ(refused.title, kAppTitle);
    EXPECT_TRUE(PortBytes().empty()) << "nothing reached the printer";

    // Done: each image is 576 x 162 dots on the roll, and the eight go in one job.
    Click(IDC_FLX_CHECK1);
    Settle();
    EXPECT_EQ(Upload().text, kUploaded);
    const std::vector<flarix_test::DecodedImage> images = SentImages();
    ASSERT_EQ(images.size(), 8u);
    for (const flarix_test::DecodedImage& image : images) {
        EXPECT_EQ(image.widthBytes, 576 / 8);
        EXPECT_EQ(image.heightBytes, (162 + 7) / 8);
    }
}
