// The texts the logo tools show for the statuses by which the Flarix control refuses an operation:
// the fixed texts of each tool, the bitmap an upload's refusal names with the cause the upload
// could not read it for, the one step after a 5 or a 7 (read back, done once and the upload tried
// again by the control's own rule, over every setting of each upload), and the box of a preview
// that could not be converted.
#include "device_status_messages.h"
#include "preview_box_text.h"
#include "core/conversion.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using flarix::BitmapFault;
using flarix::BmpError;

// The check box caption with its quotes, as the messages cite it. ReadChange looks for this exact
// text when it reads advice back, so a changed caption must be changed here too.
const std::string kBox = "\"Save as Roll paper width (80mm)\"";
// ReadAdvice compares a whole line with this sentence and takes it as the advice to remove the
// image named in the message.
const std::string kNoSetting = "No setting of this upload makes it fit: remove it from the list.";

// A listed bitmap that the upload reads, of width x height dots.
ListedBitmap Sized(const std::string& path, int64_t width, int64_t height)
{
    // No file is touched: the messages work from these claims. The fault stays at its default,
    // which ControlStatus and FewestToRemove take as readable.
    ListedBitmap b{path, {}};
    b.read.claims.formRead = b.read.claims.signature = true;
    b.read.claims.width = width;
    b.read.claims.height = height;
    b.read.claims.bitCount = 24;
    return b;
}

// A listed bitmap that the upload cannot read.
ListedBitmap Faulty(const std::string& path, BitmapFault fault, BmpError error = BmpError::None)
{
    // The error stays None for faults met before any content was parsed, such as a missing file; a
    // damaged file passes the parser's error as well.
    ListedBitmap b{path, {}};
    b.read.fault = fault;
    b.read.error = error;
    return b;
}

// rollPaper is the box as a flag, 0 or 1, and rotation counts quarter turns, 0 to 3. Both are what
// the tool shows, which may differ from what the upload uses: a margin message is sent without the
// roll width even when the box is ticked.
RefusalContext Context(LogoTool tool, bool marginMessage, int32_t rollPaper, int32_t rotation,
                       std::vector<ListedBitmap> bitmaps = {})
{
    RefusalContext c;
    c.tool = tool;
    c.marginMessage = marginMessage;
    // The first two values are fixed because the expected texts vary with the roll flag and the
    // rotation alone. NvSize passes 0 and 5 in those places and must still arrive at the same
    // sizes.
    c.settings = {flarix::kHalftoneErrorDiffusion, 7, rollPaper, rotation};
    c.bitmaps = std::move(bitmaps);
    return c;
}

// Begins the advice of the image maker when a setting alone helps; the list tool's advice starts
// with "To make it fit, " and names no tab.
const std::string kOnPreviewTab = "To make it fit, go to the Preview tab and ";

// A refusal's context and the message it gives.
struct MessageCase {
    // Printed when the row fails, as the rows run in one loop and the texts alone would not tell
    // them apart.
    const char* why;
    RefusalContext context;
    std::string text;
};

// Width and height are those after conversion, not the bitmap's own: 500 x 2304 on the roll is
// told as 576 x 2654, since 2304 * 576 / 500 = 2654.2. The text ends in a line break so that the
// advice can be appended directly.
std::string TooLarge(const std::string& title, int width, int height)
{
    return "The image \"" + title + "\" is " + std::to_string(width) + " x " + std::to_string(height) +
           " dots with the settings of this upload, larger than the printer's NV image area (at most 8184 x 2304 "
           "dots).\r\n";
}

// The statuses whose text does not depend on the listed bitmaps. A number without a sentence of
// its own, such as 9 or 2147483647, is told by its value.
TEST(RefusalMessage, TheFixedTextsOfEachToolAndUnknownStatusesByNumber)
{
    // A marker, not a text: rows that carry it expect the list tool to show the image maker's
    // sentence. Status 3 is the row where the tools differ, because the list tool has no logo or
    // margin message to speak of.
    const std::string both = "(same)";
    struct Case {
        int32_t status;
        std::string imageMaker, listTool;
    } cases[] = {
        {1, "The printer control refused the request before sending anything: a setting is out of its range.", both},
        {2,
         "The printer control refused the request before sending anything: the printer can be reached only through "
         "its Windows printer (port 0).",
         both},
        {3,
         "The logo files cannot be sent: the list is empty, or it holds more images than this upload takes (one for a "
         "logo or the watermark, 255 for the margin message).",
         "The logo files cannot be sent: the list is empty, or it holds more than 255 images."},
        {6, "The NV image number must be 1 to 255 (0 stands for all images).", both},
        {7, "The images together are too large to be sent in one job (more than 16 MiB).", both},
        {8, "There is not enough memory to convert the images.", both},
        {9, "The printer control refused the request before sending anything (status 9).", both},
        {2147483647, "The printer control refused the request before sending anything (status 2147483647).", both},
    };
    // A listed bitmap that cannot be read or does not fit changes none of these.
    const std::vector<ListedBitmap> listed = {Faulty("C:\\logo\\gone.bmp", BitmapFault::Missing),
                                              Sized("C:\\logo\\wide.bmp", 9000, 100)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(RefusalMessage(c.status, Context(LogoTool::ImageMaker, false, 0, 0, listed)), c.imageMaker);
        // The second context has no bitmaps and other settings, so a text that depended on either
        // would differ from the line before.
        EXPECT_EQ(RefusalMessage(c.status, Context(LogoTool::ImageMaker, true, 1, 2)), c.imageMaker);
        EXPECT_EQ(RefusalMessage(c.status, Context(LogoTool::ListTool, false, 1, 0, listed)),
                  c.listTool == both ? c.imageMaker : c.listTool);
    }
}

// An empty text means that these statuses are not refusals this function explains. The last value
// is the lowest int32_t, written as a subtraction because the literal 2147483648 does not fit an
// int.
TEST(RefusalMessage, SuccessAndNegativeStatusesHaveNoneOfTheseTexts)
{
    const std::vector<ListedBitmap> listed = {Faulty("C:\\logo\\gone.bmp", BitmapFault::Missing)};
    for (int32_t status : {0, -1, -2, -3, -4, -5, -2147483647 - 1}) {
        EXPECT_EQ(RefusalMessage(status, Context(LogoTool::ImageMaker, false, 0, 0, listed)), "") << status;
        EXPECT_EQ(RefusalMessage(status, Context(LogoTool::ListTool, false, 0, 0, listed)), "") << status;
    }
}

// The cause of each fault, as both tools tell it after a status 4 and in a preview's box.
struct CauseCase {
    const char* why;
    flarix::BitmapDiagnosis read;
    std::string cause;
};

// One table for two tests: the cause has to read the same after a status 4 and in the preview's
// box, so a new fault needs just one row here to be checked in both.
std::vector<CauseCase> CauseCases()
{
    // Builds a diagnosis from the fault and the parser's error; rows that need a number in their
    // text set it afterwards.
    const auto d = [](BitmapFault fault, BmpError error = BmpError::None) {
        flarix::BitmapDiagnosis r;
        r.fault = fault;
        r.error = error;
        return r;
    };
    // formRead is set because these sentences quote the depth, compression and row order from the
    // header. What is named is the part that does not go together: 2 bits uncompressed names the
    // depth, RLE8 on 24 bits names both, and RLE4 stored top down names the row order.
    const auto form = [&](BitmapFault fault, int32_t bits, uint32_t compression, bool topDown = false) {
        flarix::BitmapDiagnosis r = d(fault, BmpError::Unsupported);
        r.claims.formRead = true;
        r.claims.bitCount = bits;
        r.claims.compression = compression;
        r.claims.topDown = topDown;
        return r;
    };
    flarix::BitmapDiagnosis held = d(BitmapFault::NotOpened);
    // An open error without its own sentence is told by its Windows number, so the value here must
    // reappear in the text.
    held.systemError = 1117;
    flarix::BitmapDiagnosis big = d(BitmapFault::FileTooLarge);
    big.fileBytes = 300000000;
    flarix::BitmapDiagnosis huge = d(BitmapFault::TooManyPixels, BmpError::BadDimensions);
    // Each side is below 32768, so it is the pixel count that exceeds the limit: 9000 * 9000 =
    // 81000000, against 67108864.
    huge.claims.width = huge.claims.height = 9000;
    flarix::BitmapDiagnosis cutRows = d(BitmapFault::Damaged, BmpError::Truncated);
    // formRead is the sole difference from the row cut in its headers: with the headers read, the
    // same Truncated error means that the image data is short.
    cutRows.claims.formRead = true;
    return {
        {"missing", d(BitmapFault::Missing), "It is missing: there is no file at this path."},
        {"held", d(BitmapFault::InUse), "It cannot be opened: another program holds it open."},
        {"denied", d(BitmapFault::NoAccess), "It cannot be opened: access to it is denied."},
        {"other open error", held, "It cannot be opened (Windows error 1117)."},
        {"file too large", big,
         "The file holds 300000000 bytes, more than the printer control reads (at most 268500992 bytes)."},
        {"too many pixels", huge,
         "It is 9000 x 9000 pixels, more than the printer control reads (at most 32768 pixels a side and 67108864 "
         "pixels in all)."},
        {"cut in its headers", d(BitmapFault::Damaged, BmpError::Truncated),
         "It is damaged: the file ends within its headers."},
        {"cut in its rows", cutRows, "It is damaged: the file ends before its image data does."},
        {"run-length data cut", d(BitmapFault::Damaged, BmpError::BadPixelData),
         "It is damaged: its compressed image data ends before the image does."},
        {"bad header", d(BitmapFault::Damaged, BmpError::BadHeader),
         "It is damaged: its headers are not those of a whole bitmap."},
        {"not a bitmap", d(BitmapFault::NotBitmap, BmpError::NotBmp),
         "It is not a bitmap (BMP) file, the only form the printer control converts."},
        {"JPEG", form(BitmapFault::Unsupported, 0, 4),
         "It is of a form the printer control does not convert: JPEG compression."},
        {"PNG", form(BitmapFault::Unsupported, 0, 5),
         "It is of a form the printer control does not convert: PNG compression."},
        {"2 bits", form(BitmapFault::Unsupported, 2, 0),
         "It is of a form the printer control does not convert: 2 bits per pixel."},
        {"RLE8 on 24 bits", form(BitmapFault::Unsupported, 24, 1),
         "It is of a form the printer control does not convert: RLE8 compression at 24 bits per pixel."},
        {"RLE4 top down", form(BitmapFault::Unsupported, 4, 2, true),
         "It is of a form the printer control does not convert: RLE4 compression with its rows top down."},
        {"bit fields on 8 bits", form(BitmapFault::Unsupported, 8, 3),
         "It is of a form the printer control does not convert: bit-field pixels at 8 bits per pixel."},
        {"unknown compression", form(BitmapFault::Unsupported, 24, 99),
         "It is of a form the printer control does not convert: compression 99."},
    };
}

// Closes each step that removes an image from the list.
const std::string kTwoUploadsEnd = ": each upload replaces the images of the one before, so they cannot be sent in two.";

// Runs every cause through both tools. With a single unreadable file in the way the text stops
// after the cause; once something else would stop the upload as well, a step follows that deals
// with all of it at once.
TEST(RefusalMessage, TheFirstBitmapTheUploadCannotReadIsNamedByItsFullPathWithTheCause)
{
    for (const CauseCase& c : CauseCases()) {
        SCOPED_TRACE(c.why);
        // The unreadable file stands between two small readable ones, so the message must search
        // the list instead of taking its first or last entry.
        std::vector<ListedBitmap> list = {Sized("C:\\logo\\a.bmp", 8, 8), {"C:\\logo\\bad.bmp", c.read},
                                          Sized("C:\\logo\\b.bmp", 8, 8)};
        const std::string text = "This bitmap file cannot be read:\r\nC:\\logo\\bad.bmp\r\n" + c.cause;
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ImageMaker, true, 0, 0, list)), text);
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ListTool, false, 1, 0, list)), text);
        // Another file the upload would stop at next is told too, with the one step.
        list[2] = Faulty("C:\\logo\\also gone.bmp", BitmapFault::Missing);
        // Everything up to the step is the same for both tools; the step itself differs in that
        // the image maker first sends the user to the Preview tab.
        const std::string more = text +
                                 "\r\n\"also gone.bmp\" cannot be read either, so the upload would stop at it next. It "
                                 "is missing: there is no file at this path.\r\nTo let the upload through, ";
        const std::string remove = "remove \"bad.bmp\" and \"also gone.bmp\" from the list" + kTwoUploadsEnd;
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ImageMaker, true, 0, 0, list)),
                  more + "go to the Preview tab and " + remove);
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ListTool, false, 1, 0, list)), more + remove);
    }
    // One unreadable file, but the rest do not go through as they are: the step after it.
    const std::vector<ListedBitmap> withWide = {Faulty("C:\\gone.bmp", BitmapFault::Missing),
                                                Sized("C:\\p\\photo.bmp", 4000, 3000)};
    // Removing gone.bmp alone would lead to a status 5, because photo.bmp is 3000 dots high
    // against 2304. On the roll it becomes 576 x 432, so the step joins the removal with ticking
    // the box.
    EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ListTool, false, 0, 0, withWide)),
              "This bitmap file cannot be read:\r\nC:\\gone.bmp\r\nIt is missing: there is no file at this path.\r\n"
              "To let the upload through, remove \"gone.bmp\" from the list and tick " +
                  std::string(kBox) + kTwoUploadsEnd);
    // A size that does not fit is no cause of a 4: the general text when every bitmap reads.
    const std::string general =
        "A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted.";
    // The 9000 x 3000 bitmap is too large but readable, and the second list is empty: neither
    // holds a file to name for a 4, so the general sentence stands without any advice.
    for (const std::vector<ListedBitmap>& list : std::vector<std::vector<ListedBitmap>>{
             {Sized("C:\\logo\\a.bmp", 8, 8), Sized("C:\\logo\\b.bmp", 9000, 3000)}, {}}) {
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ImageMaker, false, 0, 0, list)), general);
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ListTool, false, 0, 0, list)), general);
    }
}

// One image is in the way and a setting may cure it. The advice covers the settings of that upload
// alone: the box for the list tool, rotations for the margin message, and both for a logo.
TEST(RefusalMessage, ATooLargeImageAloneIsNamedWithItsSizeAndTheSettingsOfThisUploadThatFitIt)
{
    const LogoTool maker = LogoTool::ImageMaker, list = LogoTool::ListTool;
    // The margin upload ignores a ticked box, so m.bmp at rotation 90 is told as 100 x 3000 and
    // not as 576 x 17280. This line explains the difference from what the tool shows.
    const std::string marginLine = "The margin message is sent without the roll paper width.\r\n";
    // Turning comes before scaling: banner.bmp, 3000 x 100, turned is 100 x 3000 and on the roll
    // 576 x 17280. A change of one setting is preferred to two; w.bmp, 2400 x 10000, needs both,
    // as it is 576 x 2400 on the roll, 10000 wide when turned, and fits only turned and scaled.
    const MessageCase cases[] = {
        {"list tool, ticked: only unticking fits", Context(list, false, 1, 0, {Sized("C:\\logo\\wide.bmp", 500, 2304)}),
         TooLarge("wide.bmp", 576, 2654) + "To make it fit, untick " + kBox + "."},
        {"list tool, unticked: the roll fits it", Context(list, false, 0, 0, {Sized("C:\\p\\photo.bmp", 4000, 3000)}),
         TooLarge("photo.bmp", 4000, 3000) + "To make it fit, tick " + kBox + "."},
        {"list tool, unticked: nothing fits", Context(list, false, 0, 0, {Sized("C:\\logo\\tall.bmp", 100, 3000)}),
         TooLarge("tall.bmp", 100, 3000) + kNoSetting},
        {"list tool: the first that does not fit; an unreadable one after it removed in the same step",
         Context(list, false, 0, 0,
                 {Sized("C:\\a.bmp", 576, 2304), Faulty("C:\\gone.bmp", BitmapFault::Missing),
                  Sized("C:\\x\\b.bmp", 8185, 8), Sized("C:\\c.bmp", 9000, 9)}),
         TooLarge("b.bmp", 8185, 8) +
             "\"gone.bmp\" cannot be read, so the upload would stop at it next. It is missing: there is no file at "
             "this path.\r\nTo let the upload through, remove \"gone.bmp\" from the list and tick " +
             kBox + kTwoUploadsEnd},
        {"list tool, ticked: fitting to the roll exceeds what the control converts",
         Context(list, false, 1, 0, {Sized("C:\\logo\\thin.bmp", 10, 2304)}),
         "The image \"thin.bmp\" is 576 x 132710 dots with the settings of this upload, larger than the printer "
         "control converts (at most 32768 dots a side and 67108864 dots in all).\r\nTo make it fit, untick " +
             kBox + "."},
        {"logo at rotation 90: other rotations, whatever the box",
         Context(maker, false, 0, 1, {Sized("C:\\logo\\banner.bmp", 3000, 100)}),
         TooLarge("banner.bmp", 100, 3000) + kOnPreviewTab + "choose \"Rotation 0\" or \"Rotation 180\"."},
        {"logo at rotation 90 on the roll: the size on the roll, the rotations whatever the box",
         Context(maker, false, 1, 1, {Sized("C:\\logo\\banner.bmp", 3000, 100)}),
         TooLarge("banner.bmp", 576, 17280) + kOnPreviewTab + "choose \"Rotation 0\" or \"Rotation 180\"."},
        {"logo: the box alone does it, so no rotation needs it too",
         Context(maker, false, 0, 0, {Sized("C:\\p\\photo.bmp", 4000, 3000)}),
         TooLarge("photo.bmp", 4000, 3000) + kOnPreviewTab + "tick " + kBox + "."},
        {"logo: the box first, then the rotations as the box is, joined by \", or \"",
         Context(maker, false, 0, 0, {Sized("C:\\p\\upright.bmp", 1000, 3000)}),
         TooLarge("upright.bmp", 1000, 3000) + kOnPreviewTab + "tick " + kBox + ", or choose \"Rotation 90\" or \"Rotation 270\"."},
        {"logo on the roll: a quarter turn fits as the box is", Context(maker, false, 1, 0, {Sized("C:\\p\\wide.bmp", 100, 2600)}),
         TooLarge("wide.bmp", 576, 14976) + kOnPreviewTab + "choose \"Rotation 90\" or \"Rotation 270\"."},
        {"watermark: only a quarter turn on the roll", Context(maker, false, 0, 0, {Sized("C:\\w.bmp", 2400, 10000)}),
         TooLarge("w.bmp", 2400, 10000) + kOnPreviewTab + "choose \"Rotation 90\" or \"Rotation 270\" and tick " + kBox + "."},
        {"margin message at rotation 90: rotations only", Context(maker, true, 0, 1, {Sized("C:\\m.bmp", 3000, 100)}),
         TooLarge("m.bmp", 100, 3000) + kOnPreviewTab + "choose \"Rotation 0\" or \"Rotation 180\"."},
        {"margin message ticked: sent without the roll, said so",
         Context(maker, true, 1, 1, {Sized("C:\\ok.bmp", 100, 60), Sized("C:\\m.bmp", 3000, 100)}),
         TooLarge("m.bmp", 100, 3000) + marginLine + kOnPreviewTab + "choose \"Rotation 0\" or \"Rotation 180\"."},
        {"margin message: the roll that fits a logo is no remedy",
         Context(maker, true, 0, 0, {Sized("C:\\p\\photo.bmp", 4000, 3000)}), TooLarge("photo.bmp", 4000, 3000) + kNoSetting},
    };
    for (const MessageCase& c : cases) EXPECT_EQ(RefusalMessage(5, c.context), c.text) << c.why;
}

// The step after a 5 or a 7: the fewest images to remove and the setting to choose, told whole.
TEST(RefusalMessage, OneStepNamesEveryImageToRemoveAndTheSettingToChoose)
{
    const LogoTool maker = LogoTool::ImageMaker, list = LogoTool::ListTool;
    // The shapes pull in different directions. photo fits the list tool only when ticked (576 x
    // 432) and tall only when unticked (ticked it is 2654 high), so no one setting takes both.
    // strip fits neither way, and x9000 fits no rotation without the roll.
    const ListedBitmap photo = Sized("C:\\p\\photo.bmp", 4000, 3000), tall = Sized("C:\\l\\tall.bmp", 500, 2304),
                       wide = Sized("C:\\m\\wide.bmp", 8200, 2400), banner = Sized("C:\\l\\banner.bmp", 8200, 2400),
                       strip = Sized("C:\\l\\strip.bmp", 100, 2400), upright = Sized("C:\\m\\upright.bmp", 100, 3000),
                       across = Sized("C:\\m\\across.bmp", 3000, 100), wider = Sized("C:\\m\\wider.bmp", 4000, 100),
                       small = Sized("C:\\l\\small.bmp", 100, 60), x9000 = Sized("C:\\m\\x9000.bmp", 9000, 2000);
    const std::string twoUploads = ": each upload replaces the images of the one before, so they cannot be sent in two.";
    // Follows the quoted title of an image that no setting can save; such images are told apart
    // from those left out because of the setting chosen for the others.
    const std::string fitsNoSetting = " fits no setting of this upload: with every one it is larger than the printer's "
                                      "NV image area (at most 8184 x 2304 dots).\r\n";
    // A block of 8184 x 2304 dots takes 4 + 8184 * 288 = 2356996 bytes. Seven make 16498972,
    // within the 16777216 of one job, and eight make 18855968, over it.
    std::vector<ListedBitmap> eightBig;
    for (int i = 1; i <= 8; ++i) eightBig.push_back(Sized("C:\\n\\big" + std::to_string(i) + ".bmp", 8184, 2304));
    std::vector<ListedBitmap> eightAndOne = eightBig;
    // Ticked, one.bmp becomes 576 x 57600 and cannot be converted; unticked it fits, but the eight
    // large images exceed the job. Either way one image has to go, and the tie is decided for the
    // settings in use.
    eightAndOne.push_back(Sized("C:\\n\\one.bmp", 1, 100));
    const MessageCase cases[] = {
        {"unticked: removing tall and ticking is one removal, unticked takes two",
         Context(list, false, 0, 0, {photo, tall, wide}),
         TooLarge("photo.bmp", 4000, 3000) +
             "No one setting of this upload lets every listed image through; " + kBox +
             " ticked leaves out the fewest: \"tall.bmp\".\r\nTo let the upload through, remove \"tall.bmp\" from the "
             "list and tick " + kBox + twoUploads},
        {"ticked: tall is the one to go, the box stays", Context(list, false, 1, 0, {tall, photo}),
         TooLarge("tall.bmp", 576, 2654) +
             "No one setting of this upload lets every listed image through; the settings of this upload leave out "
             "the fewest: \"tall.bmp\".\r\nTo let the upload through, remove \"tall.bmp\" from the list" + twoUploads},
        {"the strip fits no setting: said so, and the banner fits ticked", Context(list, false, 0, 0, {banner, strip}),
         TooLarge("banner.bmp", 8200, 2400) + "\"strip.bmp\"" + fitsNoSetting +
             "To let the upload through, remove \"strip.bmp\" from the list and tick " + kBox + twoUploads},
        {"margin message at rotation 0: x9000 fits no rotation, the strip fits turned",
         Context(maker, true, 0, 0, {Sized("C:\\m\\strip.bmp", 200, 8000), x9000}),
         TooLarge("strip.bmp", 200, 8000) + "\"x9000.bmp\"" + fitsNoSetting +
             "To let the upload through, go to the Preview tab, remove \"x9000.bmp\" from the list and choose "
             "\"Rotation 90\"" + twoUploads},
        {"margin message, five images: the one that fits nothing and the fewest the rotation leaves out",
         Context(maker, true, 0, 0, {upright, across, x9000, small, wider}),
         TooLarge("upright.bmp", 100, 3000) + "\"x9000.bmp\"" + fitsNoSetting +
             "No one setting of this upload lets every other listed image through; the settings of this upload leave "
             "out the fewest: \"upright.bmp\".\r\nTo let the upload through, go to the Preview tab and remove "
             "\"upright.bmp\" and \"x9000.bmp\" from the list" + twoUploads},
        {"ticked, eight NV-sized images and one dot wide: unticked the job needs one removal too, so the box stays",
         Context(list, false, 1, 0, eightAndOne),
         "The image \"one.bmp\" is 576 x 57600 dots with the settings of this upload, larger than the printer "
         "control converts (at most 32768 dots a side and 67108864 dots in all).\r\n"
         "No one setting of this upload lets every listed image through; the settings of this upload leave out the "
         "fewest: \"one.bmp\".\r\nTo let the upload through, remove \"one.bmp\" from the list" + twoUploads},
        {"unticked, one too tall and nine NV-sized: the job needs the largest removed besides",
         Context(list, false, 0, 0, [&] {
             // Works on a copy, as eightBig serves as the base of other rows. Nine large images
             // need two removals when unticked; on the roll they take 12100 bytes each, so ticking
             // leaves tall.bmp as the one to remove.
             std::vector<ListedBitmap> l = eightBig;
             l.push_back(Sized("C:\\n\\big9.bmp", 8184, 2304));
             l.push_back(Sized("C:\\n\\tall.bmp", 10, 2400));
             return l;
         }()),
         TooLarge("tall.bmp", 10, 2400) + "\"tall.bmp\" fits no setting of this upload: with every one it is larger "
         "than the printer's NV image area (at most 8184 x 2304 dots) or than the printer control converts (at most "
         "32768 dots a side and 67108864 dots in all).\r\nTo let the upload through, remove \"tall.bmp\" from the list "
         "and tick " + kBox + twoUploads},
    };
    for (const MessageCase& c : cases) EXPECT_EQ(RefusalMessage(5, c.context), c.text) << c.why;
}

// The images fit one by one and fail together, so the advice aims at the sum. A setting that
// shrinks them is offered first; where none does, the text names the image whose removal is
// enough.
TEST(RefusalMessage, AJobTooLargeIsToldWhatBringsItWithinTheLimit)
{
    const std::string fixed = "The images together are too large to be sent in one job (more than 16 MiB).";
    std::vector<ListedBitmap> eight;
    for (int i = 1; i <= 8; ++i) eight.push_back(Sized("C:\\n\\big" + std::to_string(i) + ".bmp", 8184, 2304));
    // On the roll a block is 4 + 576 * 21 = 12100 bytes, so all eight take 96800 and nothing has
    // to be removed.
    EXPECT_EQ(RefusalMessage(7, Context(LogoTool::ListTool, false, 0, 0, eight)),
              fixed + "\r\nTo make them fit in one job, tick " + kBox + ".")
        << "each becomes 576 x 162 on the roll";
    // The margin message cannot use the roll, and a quarter turn would make the images 8184 dots
    // high, so a removal is the way left. Among equal sizes the last one, big8.bmp, is named.
    EXPECT_EQ(RefusalMessage(7, Context(LogoTool::ImageMaker, true, 1, 0, eight)),
              fixed + "\r\nThe margin message is sent without the roll paper width.\r\nWith the settings of this "
                      "upload, the images left would make a job of more than 16 MiB, the most the printer control "
                      "sends at once; removing \"big8.bmp\" brings it within.\r\nTo let the upload through, go to the "
                      "Preview tab and remove \"big8.bmp\" from the list: each upload replaces the images of the one "
                      "before, so they cannot be sent in two.");
    // A status 7 for a list that fits by the message's own count gets the fixed sentence without
    // advice.
    std::vector<ListedBitmap> seven(eight.begin(), eight.end() - 1);
    EXPECT_EQ(RefusalMessage(7, Context(LogoTool::ListTool, false, 0, 0, seven)), fixed) << "within the limit";
}

// Runs of entries are told as ranges, while the two neighbours 42 and 43 are listed singly. The
// numbers are valid for the list as it stands, hence the closing advice to remove from the last
// up.
TEST(RefusalMessage, ManyImagesToRemoveAreToldByTheirNumbersInTheList)
{
    std::vector<ListedBitmap> list;
    for (int i = 1; i <= 255; ++i) {
        // The misfits are 100 x 3000: too high as they are, and 576 x 17280 on the roll. The other
        // entries, 60 x 60, fit both ways, so exactly the marked entries must be named.
        const bool misfit = (i >= 3 && i <= 40) || i == 42 || i == 43 || i >= 250;
        list.push_back(Sized("C:\\many\\image" + std::to_string(i) + ".bmp", misfit ? 100 : 60, misfit ? 3000 : 60));
    }
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ListTool, false, 0, 0, list)),
              TooLarge("image3.bmp", 100, 3000) +
                  "Entries 3 to 40, 42, 43 and 250 to 255 fit no setting of this upload: with every one they are "
                  "larger than the printer's NV image area (at most 8184 x 2304 dots).\r\nTo let the upload through, "
                  "remove entries 3 to 40, 42, 43 and 250 to 255 from the list: each upload replaces the images of "
                  "the one before, so they cannot be sent in two.\r\nThe entries are numbered as the list's \"No\" "
                  "column numbers them now; remove them from the last up, as the entries after a removed one move up.");
    // Two listed images of one title: numbers, even for one.
    const std::vector<ListedBitmap> twins = {Sized("C:\\a\\logo.bmp", 500, 2304), Sized("C:\\b\\logo.bmp", 4000, 3000)};
    // The title logo.bmp would not tell which of the two is meant, so the number is used. The
    // first fits unticked and the second ticked; one removal is needed either way, and staying
    // unticked makes it entry 2.
    const std::string text = RefusalMessage(5, Context(LogoTool::ListTool, false, 0, 0, twins));
    EXPECT_NE(text.find("remove entry 2 from the list"), std::string::npos) << text;
}

// For a 5 without a listed bitmap that fails by its own size, no image may be blamed. 8184 x 2304
// is the largest that still fits, and an unreadable file has no size to complain about.
TEST(RefusalMessage, TooLargeWithoutAListedImageThatIsTheGeneralText)
{
    const std::string general = "An image is larger than the printer's NV image area (at most 8184 x 2304 dots).";
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ListTool, false, 0, 0)), general);
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ListTool, false, 0, 0, {Sized("C:\\a.bmp", 8184, 2304)})), general);
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ImageMaker, false, 1, 0, {Sized("C:\\a.bmp", 3000, 100)})), general)
        << "on the roll it is 576 x 19";
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ImageMaker, true, 1, 0, {Faulty("C:\\gone.bmp", BitmapFault::Missing)})),
              general);
}

// ---- Every step told, done once, lets the upload through ----------------------------------------

// The two settings that decide an image's size.
using Setting = std::pair<int32_t, int32_t>;  // roll paper flag, rotation

struct UploadKind {
    // Appears in the trace of a failing check.
    const char* name;
    LogoTool tool;
    bool marginMessage;
    // Together with rotations this spans the settings among which the advice may choose; a setting
    // outside of them counts as an error.
    std::vector<int32_t> rollPapers;  // the flags the upload can be sent with
    std::vector<int32_t> rotations;
    // Counts toward the job limit before the first image does.
    int64_t headerBytes;              // FS q n, or the feature header FS ( V 3 0 1 kind c
};

// The list upload knows no rotation and the margin message no roll width, so they have 2 and 4
// settings; a logo has both, which makes 8.
const UploadKind kKinds[] = {
    {"list upload", LogoTool::ListTool, false, {0, 1}, {0}, 3},
    {"margin message", LogoTool::ImageMaker, true, {0}, {0, 1, 2, 3}, 8},
    {"logo", LogoTool::ImageMaker, false, {0, 1}, {0, 1, 2, 3}, 8},
};

// 16777216 bytes; a job of exactly this size still goes through, as the checks compare with
// "greater than".
constexpr int64_t kJobLimit = 16 * 1024 * 1024;

// The control's rule, with nothing of the message's code: the NV image of the bitmap with the
// setting, false when there is none.
bool NvSize(const ListedBitmap& b, Setting s, int32_t& w, int32_t& h)
{
    // The casts from the 64-bit claims lose nothing here: the lists passed in have sides of at
    // most 32768.
    const flarix::ConversionSettings settings{0, 5, s.first, s.second};
    return flarix::ConvertedNvImageSize((int32_t)b.read.claims.width, (int32_t)b.read.claims.height, settings, w, h);
}

bool Fits(const ListedBitmap& b, Setting s)
{
    // Just the verdict matters here; the size is dropped.
    int32_t w = 0, h = 0;
    return NvSize(b, s, w, h);
}

// The bytes of an image's block in a job: four size bytes and its columns of whole bytes.
int64_t BlockBytes(int32_t w, int32_t h)
{
    // Both sides are rounded up to a multiple of 8 before the bytes are counted: 576 x 162 gives
    // 576 columns of 21 bytes, 12100 with the size bytes. The cast comes before the product, so
    // that is computed in 64 bits.
    return 4 + (int64_t)((w + 7) / 8 * 8) * ((h + 7) / 8);
}

// The status the control gives the upload of the list with the setting, walking it in order.
int32_t ControlStatus(const UploadKind& kind, const std::vector<ListedBitmap>& list, Setting s)
{
    // The first obstacle in list order decides. A too large image ahead of an unreadable one gives
    // 5 and not 4, and a job that overflows gives 7 before later images are looked at. The message
    // has to name the image at which this walk stops.
    int64_t job = kind.headerBytes;
    for (const ListedBitmap& b : list) {
        int32_t w = 0, h = 0;
        if (b.read.fault != BitmapFault::None) return 4;
        if (!NvSize(b, s, w, h)) return 5;
        job += BlockBytes(w, h);
        if (job > kJobLimit) return 7;
    }
    return 0;
}

// The fewest images to remove so that the readable ones go through with the setting: those that do
// not fit it, then the largest of the rest until the job is within the limit.
size_t FewestToRemove(const UploadKind& kind, const std::vector<ListedBitmap>& list, Setting s)
{
    // Counts readable images only; the caller adds the unreadable ones, which must go whatever the
    // setting is.
    size_t removed = 0;
    int64_t job = kind.headerBytes;
    std::vector<int64_t> blocks;
    for (const ListedBitmap& b : list) {
        int32_t w = 0, h = 0;
        if (b.read.fault != BitmapFault::None) continue;
        if (!NvSize(b, s, w, h)) {
            ++removed;
            continue;
        }
        blocks.push_back(BlockBytes(w, h));
        job += blocks.back();
    }
    // Sorting through reverse iterators puts the largest block first. Taking the largest away
    // first reaches the limit with the fewest removals: for eight images of 2356996 bytes one is
    // enough.
    std::sort(blocks.rbegin(), blocks.rend());
    for (size_t i = 0; i < blocks.size() && job > kJobLimit; ++i, ++removed) job -= blocks[i];
    return removed;
}

// The result has at least one part, so callers may use the first and last without a check; a text
// without the separator comes back whole. The separator must not be empty, or the loop would not
// advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    size_t start = 0, at;
    while ((at = text.find(separator, start)) != std::string::npos) {
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    // A text shorter than the start compares as unequal, so no length check is needed.
    return text.compare(0, start.size(), start) == 0;
}

// The keys include the quotes of the message, since ReadChange looks up the pieces as it cuts them
// out. The values are quarter turns, as in Setting.
const std::map<std::string, int32_t> kRotationNames = {
    {"\"Rotation 0\"", 0}, {"\"Rotation 90\"", 1}, {"\"Rotation 180\"", 2}, {"\"Rotation 270\"", 3}};

// A change of the settings as the user reads it ("tick ...", "choose "Rotation 90"", "choose
// "Rotation 90" or "Rotation 270" and untick ..."), applied to the settings used: each setting it
// offers; false when the text is none of these.
bool ReadChange(const std::string& way, Setting used, std::vector<Setting>& offered)
{
    // Starts from the setting in use, so an advice that names rotations alone leaves the box as it
    // is.
    int32_t rollPaper = used.first;
    std::string rotations = way;
    // Takes the box part off the end and keeps the rotations. From "choose "Rotation 90" or
    // "Rotation 270" and tick ..." the rotations remain and the flag becomes 1, which offers (1,1)
    // and (1,3). At most one of the two words can match, as both are tested against the whole
    // text.
    for (const auto& box : {std::make_pair(std::string("tick "), 1), std::make_pair(std::string("untick "), 0)}) {
        const std::string alone = box.first + kBox, after = " and " + box.first + kBox;
        if (way == alone)
            rotations.clear();
        else if (way.size() > after.size() && way.compare(way.size() - after.size(), after.size(), after) == 0)
            rotations = way.substr(0, way.size() - after.size());
        else
            continue;
        rollPaper = box.second;
    }
    // An empty rest means the box was the whole change, so the rotation in use is kept.
    if (rotations.empty()) {
        offered.push_back({rollPaper, used.second});
        return true;
    }
    if (!StartsWith(rotations, "choose ")) return false;
    // The 7 skips "choose ". A rotation name not in the table makes the reading fail, so a
    // misspelt advice does not pass unnoticed.
    for (const std::string& r : Split(rotations.substr(7), " or ")) {
        const auto it = kRotationNames.find(r);
        if (it == kRotationNames.end()) return false;
        offered.push_back({rollPaper, it->second});
    }
    return true;
}

// "entries 3 to 40, 42 and 250" or ""a.bmp", "b.bmp" and "c.bmp"", read back into places in the
// list; false when a name is not the title of exactly one listed image.
bool ReadImages(const std::string& text, const std::vector<ListedBitmap>& list, std::vector<size_t>& places)
{
    // Cuts at commas and at "and": "entries 3 to 40, 42 and 250" becomes "entries 3 to 40", "42"
    // and "250". This relies on titles without ", " or " and " in them, which holds for the lists
    // checked here.
    std::vector<std::string> parts;
    for (const std::string& part : Split(text, ", "))
        for (const std::string& p : Split(part, " and ")) parts.push_back(p);
    const bool byNumber = StartsWith(text, "entries ") || StartsWith(text, "entry ");
    // The leading word sticks to the first part alone and is cut off there, so that all parts are
    // plain numbers or ranges.
    if (byNumber) parts[0] = parts[0].substr(parts[0].find(' ') + 1);
    for (const std::string& part : parts) {
        if (byNumber) {
            const std::vector<std::string> range = Split(part, " to ");
            // A single number has the same first and last part, so "42" reads as 42 to 42. The
            // list counts from 1 and places from 0.
            const size_t first = std::stoul(range[0]), last = std::stoul(range.back());
            for (size_t n = first; n <= last; ++n) places.push_back(n - 1);
            continue;
        }
        size_t found = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if ("\"" + list[i].path.substr(list[i].path.rfind('\\') + 1) + "\"" == part) {
                places.push_back(i);
                ++found;
            }
        // No match or two of them means the user could not tell which image to remove, so a title
        // shared by two entries must have been told by number.
        if (found != 1) return false;
    }
    return true;
}

// The advice of a refusal read back: the images to remove and the settings offered, any one of
// which is to be chosen.
struct Advice {
    // Zero-based places in the list as it was uploaded.
    std::vector<size_t> remove;
    // Alternatives, not steps: each one by itself has to let the rest through.
    std::vector<Setting> settings;
};

// Takes the first line that holds a step and ignores explanations before it. Three forms are
// known: a change of settings alone, the sentence that no setting helps, and a removal with an
// optional change. named is the image the message is about, used by the second form.
bool ReadAdvice(const std::vector<std::string>& lines, const std::vector<ListedBitmap>& list, size_t named,
                Setting used, Advice& advice)
{
    for (const std::string& line : lines) {
        for (const std::string prefix : {"To make it fit, ", "To make them fit in one job, "}) {
            if (!StartsWith(line, prefix) || line.back() != '.') continue;
            std::string ways = line.substr(prefix.size(), line.size() - prefix.size() - 1);
            // 26 is the length of the phrase tested before it. Splitting at ", or " afterwards
            // separates whole alternatives, while " or " without the comma stays within one and is
            // split by ReadChange.
            if (StartsWith(ways, "go to the Preview tab and ")) ways = ways.substr(26);
            for (const std::string& way : Split(ways, ", or "))
                if (!ReadChange(way, used, advice.settings)) return false;
            return true;
        }
        if (line == kNoSetting) {
            advice.remove = {named};
            advice.settings = {used};
            return true;
        }
        const std::string prefix = "To let the upload through, ";
        if (!StartsWith(line, prefix)) continue;
        // The tab phrase ends in a comma when a removal and a choice follow, and in "and" when
        // just the removal does; both are cut off before "remove " is expected.
        std::string step = line.substr(prefix.size());
        for (const std::string tab : {"go to the Preview tab, ", "go to the Preview tab and "})
            if (StartsWith(step, tab)) step = step.substr(tab.size());
        if (!StartsWith(step, "remove ")) return false;
        const size_t fromList = step.find(" from the list");
        if (fromList == std::string::npos || !ReadImages(step.substr(7, fromList - 7), list, advice.remove))
            return false;
        // 14 is the length of " from the list". What follows is cut at the first colon or full
        // stop, which drops the closing explanation; the box caption holds neither character. An
        // empty rest means the settings stay.
        std::string change = step.substr(fromList + 14);
        change = change.substr(0, change.find_first_of(":."));
        if (change.empty()) {
            advice.settings = {used};
            return true;
        }
        // A removal step must name exactly one setting, because the images to remove were counted
        // for that one.
        return StartsWith(change, " and ") && ReadChange(change.substr(5), used, advice.settings) &&
               advice.settings.size() == 1;
    }
    return false;
}

std::string Title(const ListedBitmap& b)
{
    // A path without a backslash comes back whole, because npos + 1 is 0.
    return b.path.substr(b.path.rfind('\\') + 1);
}

// Uploads the list as the control does with the settings shown; on a 4, 5 or 7 reads the advice of
// the message back, does it once (removes the images, chooses the setting) and uploads again: it
// must go through, and no setting may need fewer removals. A 4 that names its file alone asks for
// that file to be taken away.
void CheckAdviceDoneOnce(const UploadKind& kind, Setting shown, const std::vector<ListedBitmap>& list)
{
    // What the upload really uses: no roll for the margin message, no rotation for the list tool.
    // The message gets the shown values and has to make the same reduction, or its size and advice
    // would be about another setting.
    const Setting used = {kind.marginMessage ? 0 : shown.first, kind.tool == LogoTool::ListTool ? 0 : shown.second};
    const int32_t status = ControlStatus(kind, list, used);
    if (status != 4 && status != 5 && status != 7) return;
    const std::string text = RefusalMessage(status, Context(kind.tool, kind.marginMessage, shown.first, shown.second, list));
    const std::vector<std::string> lines = Split(text, "\r\n");
    // The list's size stands for "not found" until one of the searches below sets a place.
    size_t named = list.size();
    size_t unreadable = 0;
    for (const ListedBitmap& b : list) unreadable += b.read.fault != BitmapFault::None;
    if (status == 4) {
        for (size_t i = 0; i < list.size() && named == list.size(); ++i)
            if (list[i].read.fault != BitmapFault::None) named = i;
        ASSERT_NE(named, list.size());
        // The path has the second line to itself, after the heading.
        EXPECT_EQ(lines[1], list[named].path) << text;
    }
    if (status == 5) {
        // Unreadable files are passed over, as the walk in ControlStatus would have stopped at one
        // of them with a 4 had it come first.
        for (size_t i = 0; i < list.size() && named == list.size(); ++i)
            if (list[i].read.fault == BitmapFault::None && !Fits(list[i], used)) named = i;
        ASSERT_NE(named, list.size());
        EXPECT_TRUE(StartsWith(lines[0], "The image \"" + Title(list[named]) + "\" is ")) << text;
    }
    Advice advice;
    // Heading, path and cause without a fourth line: the message says that this file is the sole
    // obstacle. That claim is tested below like any other advice, by removing the file and keeping
    // the settings.
    if (status == 4 && lines.size() == 3) {
        advice = {{named}, {used}};  // the file named is the only one in the way
    } else {
        ASSERT_TRUE(ReadAdvice(lines, list, named, used, advice)) << "no step to read\n" << text;
    }
    std::vector<Setting> all;
    for (int32_t r : kind.rollPapers)
        for (int32_t t : kind.rotations) all.push_back({r, t});
    // Starts at the whole list, the most that can be removed, and is lowered by the best setting
    // the upload has.
    size_t fewest = list.size();
    for (const Setting& s : all) fewest = std::min(fewest, unreadable + FewestToRemove(kind, list, s));
    EXPECT_EQ(advice.remove.size(), fewest) << "not the fewest removals\n" << text;
    // When the settings in use need no more removals than the best ones, the user must not be told
    // to change them.
    if (unreadable + FewestToRemove(kind, list, used) == fewest) {
        EXPECT_EQ(advice.settings, std::vector<Setting>{used}) << "a tie keeps the settings as they are\n" << text;
    }
    std::vector<ListedBitmap> rest;
    for (size_t i = 0; i < list.size(); ++i)
        if (std::find(advice.remove.begin(), advice.remove.end(), i) == advice.remove.end()) rest.push_back(list[i]);
    // A place listed twice leaves rest one entry longer than the count of removals allows, so the
    // sum no longer matches.
    EXPECT_EQ(rest.size() + advice.remove.size(), list.size()) << "an image named twice\n" << text;
    // The advice may offer several settings joined by "or"; each is tried separately with the same
    // removals, as the user may pick any of them.
    for (const Setting& s : advice.settings) {
        EXPECT_NE(std::find(all.begin(), all.end(), s), all.end()) << "not a setting of this upload\n" << text;
        EXPECT_EQ(ControlStatus(kind, rest, s), 0)
            << "done once with (" << s.first << "," << s.second << "), the upload is refused again\n" << text;
    }
}

// Most values sit at or next to a limit: 576 for the roll, 2304 and 8184 for the NV image area,
// each with its successor, and 32768 for the longest side converted.
const std::vector<int64_t> kSides = {1,    10,   60,   100,  500,  576,  577,  1000,
                                     2304, 2305, 3000, 4000, 8184, 8185, 9000, 32768};

// count bitmaps of sizes around the limits that matter, or of any size, now and then one that
// cannot be read; big: mostly near an NV image's largest, so that the job limit counts.
std::vector<ListedBitmap> RandomList(std::mt19937& random, size_t count, bool big)
{
    std::uniform_int_distribution<size_t> pick(0, kSides.size() - 1);
    std::uniform_int_distribution<int64_t> any(1, 12000), nearWide(7000, 8184), nearTall(1800, 2304);
    // One draw of 0 to 19 sets the kind of bitmap: 0 is unreadable, and with big set 1 to 15 are
    // near the largest size. Otherwise 1 to 9 take both sides from kSides, 10 to 13 the height
    // alone, and the rest neither.
    std::uniform_int_distribution<int> coin(0, 19);
    std::vector<ListedBitmap> list(count);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = "C:\\l\\img" + std::to_string(i + 1) + ".bmp";
        const int kind = coin(random);
        if (kind == 0) {
            list[i] = Faulty(path, BitmapFault::Damaged, BmpError::BadPixelData);
            continue;
        }
        // Blocks of these sizes run from 1575004 to 2356996 bytes, so a job overflows with eight
        // to eleven of them; lists of up to 12 therefore fall on both sides of the limit.
        if (big && kind < 16) {
            list[i] = Sized(path, nearWide(random), nearTall(random));
            continue;
        }
        const int64_t w = kind < 10 ? kSides[pick(random)] : any(random);
        const int64_t h = kind < 14 ? kSides[pick(random)] : any(random);
        list[i] = Sized(path, w, h);
    }
    return list;
}

void CheckEveryKindAndShownSetting(const std::vector<ListedBitmap>& list, const std::string& name)
{
    for (const UploadKind& kind : kKinds) {
        // A logo upload takes one image, and ControlStatus does not model the refusal of a longer
        // list.
        if (!kind.marginMessage && kind.tool == LogoTool::ImageMaker && list.size() > 1) continue;  // one logo
        // All eight shown combinations run for each kind, including settings the kind ignores, to
        // prove that an ignored box or rotation does not leak into the advice.
        for (int32_t roll : {0, 1})
            for (int32_t rotation : {0, 1, 2, 3}) {
                SCOPED_TRACE(std::string(kind.name) + " " + name + " shown roll " + std::to_string(roll) +
                             " rotation " + std::to_string(rotation));
                CheckAdviceDoneOnce(kind, {roll, rotation}, list);
            }
    }
}

TEST(RefusalMessage, EveryStepDoneOnceLetsTheUploadThroughWithTheFewestRemovals)
{
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other lists with a different one.
    std::mt19937 random(20261218);
    const struct {
        const char* name;
        size_t most;
        bool big;
        int lists;
    } runs[] = {{"short list", 5, false, 800}, {"long list", 255, false, 40}, {"near the job limit", 12, true, 300}};
    // Ends at the first list that fails, as one broken rule would otherwise report itself for
    // hundreds of lists. The trace names the run and the list number.
    for (const auto& run : runs)
        for (int n = 0; n < run.lists && !HasFailure(); ++n) {
            const size_t count = std::uniform_int_distribution<size_t>(1, run.most)(random);
            CheckEveryKindAndShownSetting(RandomList(random, count, run.big), run.name + std::string(" ") + std::to_string(n));
        }
}

// Takes images like those of the text tables through the round trip of advice read and done. The
// lists hold two or more images, so they exercise the list upload and the margin message, and the
// logo kind is skipped.
TEST(RefusalMessage, TheTabledListsPassTheSameCheck)
{
    const ListedBitmap tall = Sized("C:\\l\\tall.bmp", 500, 2304), photo = Sized("C:\\p\\photo.bmp", 4000, 3000),
                       small = Sized("C:\\l\\small.bmp", 100, 60), banner = Sized("C:\\l\\banner.bmp", 8200, 2400),
                       wide = Sized("C:\\m\\wide.bmp", 3000, 100), upright = Sized("C:\\m\\upright.bmp", 100, 3000),
                       strip = Sized("C:\\l\\strip.bmp", 100, 2400), x9000 = Sized("C:\\m\\x9000.bmp", 9000, 2000),
                       one = Sized("C:\\n\\one.bmp", 1, 100);
    std::vector<ListedBitmap> eight, nine;
    for (int i = 1; i <= 8; ++i) eight.push_back(Sized("C:\\n\\big" + std::to_string(i) + ".bmp", 8184, 2304));
    // Eight large images plus one that cannot be converted on the roll: the case where two
    // settings tie at one removal.
    nine = eight;
    nine.push_back(one);
    const std::vector<std::vector<ListedBitmap>> lists = {
        {tall, photo}, {photo, tall, banner}, {banner, strip}, {upright, wide, x9000, small}, {strip, x9000},
        {tall, small}, eight, nine, {one, tall, photo}};
    for (size_t i = 0; i < lists.size(); ++i) CheckEveryKindAndShownSetting(lists[i], "table " + std::to_string(i));
}

// ---- The preview's box ----------------------------------------------------------------------

TEST(CannotConvertMessage, TheCauseOfAnUnreadableFileOrTheSizeWithTheseSettings)
{
    // Stands alone when the tool finds no reason by itself; a cause or a size follows on a new
    // line.
    const std::string head = "The bitmap file cannot be read or converted:\r\nC:\\l\\thin.bmp";
    const std::string thinSize =
        "\r\nThe image \"thin.bmp\" is 576 x 57600 dots with these settings, larger than the printer control "
        "converts (at most 32768 dots a side and 67108864 dots in all).\r\n";
    // Scaling 1 x 100 to the roll multiplies the height by 576. Turned first it is 100 x 1 and
    // stays small, which is why the image maker is offered the quarter turns and the list tool
    // just the box.
    const ListedBitmap thin = Sized("C:\\l\\thin.bmp", 1, 100);
    // 576 x 57600 dots on the roll: more than the control converts.
    EXPECT_EQ(CannotConvertMessage(thin, LogoTool::ListTool, {0, 5, 1, 0}),
              head + thinSize + "To make it fit, untick " + kBox + ".");
    EXPECT_EQ(CannotConvertMessage(thin, LogoTool::ImageMaker, {0, 5, 1, 0}),
              head + thinSize + "To make it fit, untick " + kBox + ", or choose \"Rotation 90\" or \"Rotation 270\".");
    EXPECT_EQ(CannotConvertMessage(thin, LogoTool::ListTool, {0, 5, 0, 0}), head)
        << "it converts: the tool cannot tell why it failed";
    // A preview is not stored in the printer, so the NV image area does not count here; the limits
    // of the conversion are the ones that matter.
    EXPECT_EQ(CannotConvertMessage(Sized("C:\\l\\thin.bmp", 9000, 100), LogoTool::ListTool, {0, 5, 0, 0}), head)
        << "too large to store, but it converts";
    for (const CauseCase& c : CauseCases())
        EXPECT_EQ(CannotConvertMessage({"C:\\l\\thin.bmp", c.read}, LogoTool::ImageMaker, {0, 5, 1, 1}),
                  head + "\r\n" + c.cause)
            << c.why;
}

// The list is one string with "|" after each path, and the last separator does not produce an
// empty fourth entry. Each path is checked once, in order, so that the places match those the
// upload walks through.
TEST(ReadListedBitmaps, EachPathOfTheListInOrderAsItReadsNow)
{
    std::vector<std::string> asked;
    // Stands in for the disk and records what it is asked, which shows both the order and that no
    // path is read twice.
    const BitmapChecker check = [&](const std::string& path) {
        asked.push_back(path);
        return path == "C:\\b.bmp" ? Faulty(path, BitmapFault::Missing).read : Sized(path, 24, 16).read;
    };
    const std::vector<ListedBitmap> bitmaps = ReadListedBitmaps("C:\\a.bmp|C:\\b.bmp|C:\\c.bmp|", check);
    const std::vector<std::string> order = {"C:\\a.bmp", "C:\\b.bmp", "C:\\c.bmp"};
    EXPECT_EQ(asked, order);
    // Must stop the test on a mismatch, as the lines after it index into bitmaps.
    ASSERT_EQ(bitmaps.size(), order.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) EXPECT_EQ(bitmaps[i].path, order[i]);
    EXPECT_EQ(bitmaps[0].read.claims.width, 24);
    EXPECT_EQ(bitmaps[1].read.fault, BitmapFault::Missing);
    EXPECT_TRUE(ReadListedBitmaps("", check).empty());
}

// Tells for which statuses the message depends on the listed bitmaps. 7 belongs to them although
// its first sentence is fixed, because the advice after it can name images to remove.
TEST(RefusalNamesBitmap, TheUnreadableTheTooLargeImageAndTheTooLargeJob)
{
    for (int32_t status : {-5, -1, 0, 1, 2, 3, 6, 8, 9}) EXPECT_FALSE(RefusalNamesBitmap(status)) << status;
    EXPECT_TRUE(RefusalNamesBitmap(4));
    EXPECT_TRUE(RefusalNamesBitmap(5));
    EXPECT_TRUE(RefusalNamesBitmap(7));
}

}  // namespace
