// The texts the logo tools show for the statuses by which the Flarix control refuses an operation:
// the fixed texts of each tool, the bitmap an upload's refusal names with the cause the upload
// could not read it for, the settings of that tool and upload offered to make the whole list fit
// (checked against every setting of the upload by the control's own rule), the images that no one
// setting fits together, and the box of a preview that could not be converted.
#include "device_status_messages.h"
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

const std::string kBox = "\"Save as Roll paper width (80mm)\"";
const std::string kNoSetting = "No setting of this upload makes it fit: remove it from the list.";
const std::string kRemoveOne =
    "Remove one of them from the list: each upload replaces the images of the one before, so they cannot be sent in "
    "two.";

// A listed bitmap that the upload reads, of width x height dots.
ListedBitmap Sized(const std::string& path, int64_t width, int64_t height)
{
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
    ListedBitmap b{path, {}};
    b.read.fault = fault;
    b.read.error = error;
    return b;
}

RefusalContext Context(LogoTool tool, bool marginMessage, int32_t rollPaper, int32_t rotation,
                       std::vector<ListedBitmap> bitmaps = {})
{
    RefusalContext c;
    c.tool = tool;
    c.marginMessage = marginMessage;
    c.settings = {flarix::kHalftoneErrorDiffusion, 7, rollPaper, rotation};
    c.bitmaps = std::move(bitmaps);
    return c;
}

const std::string kOnPreviewTab = "To make it fit, go to the Preview tab and ";

// A refusal's context and the message it gives.
struct MessageCase {
    const char* why;
    RefusalContext context;
    std::string text;
};

std::string TooLarge(const std::string& title, int width, int height)
{
    return "The image \"" + title + "\" is " + std::to_string(width) + " x " + std::to_string(height) +
           " dots with the settings of this upload, larger than the printer's NV image area (at most 8184 x 2304 "
           "dots).\r\n";
}

TEST(RefusalMessage, TheFixedTextsOfEachToolAndUnknownStatusesByNumber)
{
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
        EXPECT_EQ(RefusalMessage(c.status, Context(LogoTool::ImageMaker, true, 1, 2)), c.imageMaker);
        EXPECT_EQ(RefusalMessage(c.status, Context(LogoTool::ListTool, false, 1, 0, listed)),
                  c.listTool == both ? c.imageMaker : c.listTool);
    }
}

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

std::vector<CauseCase> CauseCases()
{
    const auto d = [](BitmapFault fault, BmpError error = BmpError::None) {
        flarix::BitmapDiagnosis r;
        r.fault = fault;
        r.error = error;
        return r;
    };
    const auto form = [&](BitmapFault fault, int32_t bits, uint32_t compression, bool topDown = false) {
        flarix::BitmapDiagnosis r = d(fault, BmpError::Unsupported);
        r.claims.formRead = true;
        r.claims.bitCount = bits;
        r.claims.compression = compression;
        r.claims.topDown = topDown;
        return r;
    };
    flarix::BitmapDiagnosis held = d(BitmapFault::NotOpened);
    held.systemError = 1117;
    flarix::BitmapDiagnosis big = d(BitmapFault::FileTooLarge);
    big.fileBytes = 300000000;
    flarix::BitmapDiagnosis huge = d(BitmapFault::TooManyPixels, BmpError::BadDimensions);
    huge.claims.width = huge.claims.height = 9000;
    flarix::BitmapDiagnosis cutRows = d(BitmapFault::Damaged, BmpError::Truncated);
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

TEST(RefusalMessage, TheFirstBitmapTheUploadCannotReadIsNamedByItsFullPathWithTheCause)
{
    for (const CauseCase& c : CauseCases()) {
        SCOPED_TRACE(c.why);
        const std::vector<ListedBitmap> list = {Sized("C:\\logo\\a.bmp", 8, 8), {"C:\\logo\\bad.bmp", c.read},
                                                Faulty("C:\\logo\\also gone.bmp", BitmapFault::Missing)};
        const std::string text = "This bitmap file cannot be read:\r\nC:\\logo\\bad.bmp\r\n" + c.cause;
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ImageMaker, true, 0, 0, list)), text);
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ListTool, false, 1, 0, list)), text);
    }
    // A size that does not fit is no cause of a 4: the general text when every bitmap reads.
    const std::string general =
        "A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted.";
    for (const std::vector<ListedBitmap>& list : std::vector<std::vector<ListedBitmap>>{
             {Sized("C:\\logo\\a.bmp", 8, 8), Sized("C:\\logo\\b.bmp", 9000, 3000)}, {}}) {
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ImageMaker, false, 0, 0, list)), general);
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ListTool, false, 0, 0, list)), general);
    }
}

TEST(RefusalMessage, ATooLargeImageAloneIsNamedWithItsSizeAndTheSettingsOfThisUploadThatFitIt)
{
    const LogoTool maker = LogoTool::ImageMaker, list = LogoTool::ListTool;
    const std::string marginLine = "The margin message is sent without the roll paper width.\r\n";
    const MessageCase cases[] = {
        {"list tool, ticked: only unticking fits", Context(list, false, 1, 0, {Sized("C:\\logo\\wide.bmp", 500, 2304)}),
         TooLarge("wide.bmp", 576, 2654) + "To make it fit, untick " + kBox + "."},
        {"list tool, unticked: the roll fits it", Context(list, false, 0, 0, {Sized("C:\\p\\photo.bmp", 4000, 3000)}),
         TooLarge("photo.bmp", 4000, 3000) + "To make it fit, tick " + kBox + "."},
        {"list tool, unticked: nothing fits", Context(list, false, 0, 0, {Sized("C:\\logo\\tall.bmp", 100, 3000)}),
         TooLarge("tall.bmp", 100, 3000) + kNoSetting},
        {"list tool: the first that does not fit, unreadable ones passed over",
         Context(list, false, 0, 0,
                 {Sized("C:\\a.bmp", 576, 2304), Faulty("C:\\gone.bmp", BitmapFault::Missing),
                  Sized("C:\\x\\b.bmp", 8185, 8), Sized("C:\\c.bmp", 9000, 9)}),
         TooLarge("b.bmp", 8185, 8) + "To make it fit, tick " + kBox + "."},
        {"list tool, ticked: fitting to the roll exceeds what the control converts",
         Context(list, false, 1, 0, {Sized("C:\\logo\\thin.bmp", 10, 2304)}),
         "The image \"thin.bmp\" is too large to be converted with the settings of this upload; the printer's NV "
         "image area holds at most 8184 x 2304 dots.\r\nTo make it fit, untick " +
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

TEST(RefusalMessage, ARemedyFitsEveryListedImageOrTheImagesNoOneSettingFitsTogetherAreNamed)
{
    const LogoTool maker = LogoTool::ImageMaker, list = LogoTool::ListTool;
    const ListedBitmap tall = Sized("C:\\l\\tall.bmp", 500, 2304), photo = Sized("C:\\p\\photo.bmp", 4000, 3000),
                       small = Sized("C:\\l\\small.bmp", 100, 60), banner = Sized("C:\\l\\banner.bmp", 9000, 100);
    const ListedBitmap wide = Sized("C:\\m\\wide.bmp", 3000, 100), upright = Sized("C:\\m\\upright.bmp", 100, 3000),
                       wider = Sized("C:\\m\\wider.bmp", 4000, 100);
    const std::string unticked = kBox + " unticked", ticked = kBox + " ticked";
    const MessageCase cases[] = {
        {"list tool ticked: tall fits only unticked, where the photo does not",
         Context(list, false, 1, 0, {tall, photo}),
         TooLarge("tall.bmp", 576, 2654) +
             "No one setting of this upload fits every listed image: \"tall.bmp\" fits only with " + unticked +
             ", but \"photo.bmp\" does not fit with " + unticked + ".\r\n" + kRemoveOne},
        {"list tool unticked: the photo fits only ticked, where tall does not",
         Context(list, false, 0, 0, {tall, photo}),
         TooLarge("photo.bmp", 4000, 3000) +
             "No one setting of this upload fits every listed image: \"photo.bmp\" fits only with " + ticked +
             ", but \"tall.bmp\" does not fit with " + ticked + ".\r\n" + kRemoveOne},
        {"list tool, three images: the one the named one's setting leaves out is named",
         Context(list, false, 0, 0, {banner, small, tall}),
         TooLarge("banner.bmp", 9000, 100) +
             "No one setting of this upload fits every listed image: \"banner.bmp\" fits only with " + ticked +
             ", but \"tall.bmp\" does not fit with " + ticked + ".\r\n" + kRemoveOne},
        {"list tool ticked: unticking fits both", Context(list, false, 1, 0, {tall, small}),
         TooLarge("tall.bmp", 576, 2654) + "To make it fit, untick " + kBox + "."},
        {"list tool: an unreadable image stands in no one's way",
         Context(list, false, 1, 0, {Faulty("C:\\gone.bmp", BitmapFault::Missing), tall, small}),
         TooLarge("tall.bmp", 576, 2654) + "To make it fit, untick " + kBox + "."},
        {"margin message at rotation 0: the upright one fits only turned, the wide one only unturned",
         Context(maker, true, 0, 0, {wide, upright}),
         TooLarge("upright.bmp", 100, 3000) +
             "No one setting of this upload fits every listed image: \"upright.bmp\" fits only with \"Rotation 90\" "
             "or \"Rotation 270\", but \"wide.bmp\" does not fit with \"Rotation 90\" or \"Rotation 270\".\r\n" +
             kRemoveOne},
        {"margin message at rotation 90: the other way round", Context(maker, true, 0, 1, {wide, upright}),
         TooLarge("wide.bmp", 100, 3000) +
             "No one setting of this upload fits every listed image: \"wide.bmp\" fits only with \"Rotation 0\" or "
             "\"Rotation 180\", but \"upright.bmp\" does not fit with \"Rotation 0\" or \"Rotation 180\".\r\n" +
             kRemoveOne},
        {"margin message: more than one image in the way", Context(maker, true, 0, 0, {upright, wide, small, wider}),
         TooLarge("upright.bmp", 100, 3000) +
             "No one setting of this upload fits every listed image: \"upright.bmp\" fits only with \"Rotation 90\" "
             "or \"Rotation 270\", but \"wide.bmp\" and 1 other listed image do not fit with \"Rotation 90\" or "
             "\"Rotation 270\".\r\nRemove \"upright.bmp\" from the list, or the images that do not fit with a "
             "setting that fits it: each upload replaces the images of the one before, so they cannot be sent in "
             "two."},
        {"margin message: a rotation that fits them all", Context(maker, true, 0, 0, {upright, small}),
         TooLarge("upright.bmp", 100, 3000) + kOnPreviewTab + "choose \"Rotation 90\" or \"Rotation 270\"."},
    };
    for (const MessageCase& c : cases) EXPECT_EQ(RefusalMessage(5, c.context), c.text) << c.why;
}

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

// ---- Every remedy offered, applied, lets the whole list through -------------------------------

// The two settings that decide an image's size.
using Setting = std::pair<int32_t, int32_t>;  // roll paper flag, rotation

struct UploadKind {
    const char* name;
    LogoTool tool;
    bool marginMessage;
    std::vector<int32_t> rollPapers;  // the flags the upload can be sent with
    std::vector<int32_t> rotations;
};

const UploadKind kKinds[] = {
    {"list upload", LogoTool::ListTool, false, {0, 1}, {0}},
    {"margin message", LogoTool::ImageMaker, true, {0}, {0, 1, 2, 3}},
    {"logo", LogoTool::ImageMaker, false, {0, 1}, {0, 1, 2, 3}},
};

// The control's rule, with nothing of the message's code: true when the bitmap converts to an image
// that one NV image holds.
bool Fits(const ListedBitmap& b, Setting s)
{
    int32_t w = 0, h = 0;
    const flarix::ConversionSettings settings{0, 5, s.first, s.second};
    return flarix::ConvertedNvImageSize((int32_t)b.read.claims.width, (int32_t)b.read.claims.height, settings, w, h);
}

bool FitsAll(const std::vector<ListedBitmap>& list, Setting s)
{
    for (const ListedBitmap& b : list)
        if (b.read.fault == BitmapFault::None && !Fits(b, s)) return false;
    return true;
}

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

// The settings the line "To make it fit, ..." offers, read back as a user would apply them to the
// settings used; false when the line is not of that form.
bool OfferedSettings(const std::string& line, Setting used, std::vector<Setting>& offered)
{
    std::string ways = line;
    for (const std::string prefix : {"To make it fit, ", "go to the Preview tab and "})
        if (ways.compare(0, prefix.size(), prefix) == 0) ways = ways.substr(prefix.size());
    if (ways == line || ways.empty() || ways.back() != '.') return false;
    ways.pop_back();
    for (const std::string& way : Split(ways, ", or ")) {
        int32_t rollPaper = used.first;
        std::string rotations = way;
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
        if (rotations.empty()) {
            offered.push_back({rollPaper, used.second});
            continue;
        }
        if (rotations.compare(0, 7, "choose ") != 0) return false;
        const std::map<std::string, int32_t> names = {
            {"\"Rotation 0\"", 0}, {"\"Rotation 90\"", 1}, {"\"Rotation 180\"", 2}, {"\"Rotation 270\"", 3}};
        for (const std::string& r : Split(rotations.substr(7), " or ")) {
            const auto it = names.find(r);
            if (it == names.end()) return false;
            offered.push_back({rollPaper, it->second});
        }
    }
    return !offered.empty();
}

std::string Title(const ListedBitmap& b)
{
    return b.path.substr(b.path.rfind('\\') + 1);
}

// Checks the message of a refused upload against every setting of the upload, shown being the
// settings on the screen.
void CheckAgainstEverySetting(const UploadKind& kind, Setting shown, const std::vector<ListedBitmap>& list)
{
    const Setting used = {kind.marginMessage ? 0 : shown.first, kind.tool == LogoTool::ListTool ? 0 : shown.second};
    const ListedBitmap* named = nullptr;
    for (const ListedBitmap& b : list)
        if (!named && b.read.fault == BitmapFault::None && !Fits(b, used)) named = &b;
    if (!named) return;  // the general text, checked elsewhere
    std::vector<Setting> all, fitAll, fitNamed;
    for (int32_t r : kind.rollPapers)
        for (int32_t t : kind.rotations) all.push_back({r, t});
    for (const Setting& s : all) {
        if (FitsAll(list, s)) fitAll.push_back(s);
        if (Fits(*named, s)) fitNamed.push_back(s);
    }
    const std::string text = RefusalMessage(5, Context(kind.tool, kind.marginMessage, shown.first, shown.second, list));
    const std::vector<std::string> lines = Split(text, "\r\n");
    ASSERT_GE(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0].find("The image \"" + Title(*named) + "\" is "), 0u) << text;
    const std::string& remedy = lines[kind.marginMessage && shown.first == 1 ? 2 : 1];
    std::vector<Setting> offered;
    if (OfferedSettings(remedy, used, offered)) {
        EXPECT_FALSE(fitAll.empty()) << text;
        for (const Setting& s : offered) {
            EXPECT_NE(std::find(all.begin(), all.end(), s), all.end()) << "not a setting of this upload\n" << text;
            EXPECT_TRUE(FitsAll(list, s)) << "offered (" << s.first << "," << s.second << ") leaves an image out\n"
                                          << text;
        }
        return;
    }
    EXPECT_TRUE(fitAll.empty()) << "a setting fits them all, yet none is offered\n" << text;
    if (fitNamed.empty()) {
        EXPECT_EQ(remedy, kNoSetting) << text;
        return;
    }
    EXPECT_EQ(remedy.find("No one setting of this upload fits every listed image: \"" + Title(*named) +
                          "\" fits only with "),
              0u)
        << text;
    for (const Setting& s : fitNamed)
        for (const ListedBitmap& b : list)
            if (b.read.fault == BitmapFault::None && !Fits(b, s)) {
                EXPECT_NE(remedy.find("\"" + Title(b) + "\""), std::string::npos)
                    << "the first image in the way of (" << s.first << "," << s.second << ") is not named\n"
                    << text;
                break;
            }
    EXPECT_EQ(lines.back().find("Remove "), 0u) << text;
}

const std::vector<int64_t> kSides = {1,    10,   60,   100,  500,  576,  577,  1000,
                                     2304, 2305, 3000, 4000, 8184, 8185, 9000, 32768};

// One to four bitmaps of sizes around the limits that matter, or of any size, now and then one
// that cannot be read.
std::vector<ListedBitmap> RandomList(std::mt19937& random)
{
    std::uniform_int_distribution<size_t> count(1, 4), pick(0, kSides.size() - 1);
    std::uniform_int_distribution<int64_t> any(1, 12000);
    std::uniform_int_distribution<int> coin(0, 9);
    std::vector<ListedBitmap> list(count(random));
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = "C:\\l\\img" + std::to_string(i + 1) + ".bmp";
        const int kind = coin(random);
        if (kind == 0) {
            list[i] = Faulty(path, BitmapFault::Damaged, BmpError::BadPixelData);
            continue;
        }
        const int64_t w = kind < 5 ? kSides[pick(random)] : any(random);
        const int64_t h = kind < 7 ? kSides[pick(random)] : any(random);
        list[i] = Sized(path, w, h);
    }
    return list;
}

TEST(RefusalMessage, EveryRemedyOfferedFitsTheWholeListByTheControlsRuleOverManyLists)
{
    std::mt19937 random(20261217);
    for (int n = 0; n < 400; ++n) {
        const std::vector<ListedBitmap> list = RandomList(random);
        for (const UploadKind& kind : kKinds) {
            if (!kind.marginMessage && kind.tool == LogoTool::ImageMaker && list.size() > 1) continue;  // one logo
            for (int32_t roll : {0, 1})
                for (int32_t rotation : {0, 1, 2, 3}) {
                    SCOPED_TRACE(std::string(kind.name) + " list " + std::to_string(n) + " shown roll " +
                                 std::to_string(roll) + " rotation " + std::to_string(rotation));
                    CheckAgainstEverySetting(kind, {roll, rotation}, list);
                    if (HasFailure()) return;
                }
        }
    }
}

TEST(RefusalMessage, TheTabledListsPassTheSameCheck)
{
    const ListedBitmap tall = Sized("C:\\l\\tall.bmp", 500, 2304), photo = Sized("C:\\p\\photo.bmp", 4000, 3000),
                       small = Sized("C:\\l\\small.bmp", 100, 60), banner = Sized("C:\\l\\banner.bmp", 9000, 100),
                       wide = Sized("C:\\m\\wide.bmp", 3000, 100), upright = Sized("C:\\m\\upright.bmp", 100, 3000);
    const std::vector<std::vector<ListedBitmap>> lists = {
        {tall, photo}, {photo, tall}, {banner, small, tall}, {tall, small}, {wide, upright}, {upright, wide, small}};
    for (const UploadKind& kind : kKinds)
        for (const std::vector<ListedBitmap>& list : lists)
            for (int32_t roll : {0, 1})
                for (int32_t rotation : {0, 1}) CheckAgainstEverySetting(kind, {roll, rotation}, list);
}

// ---- The preview's box ----------------------------------------------------------------------

TEST(CannotConvertMessage, TheCauseOfAnUnreadableFileOrTheSizeWithTheseSettings)
{
    const std::string head = "The bitmap file cannot be read or converted:\r\nC:\\l\\thin.bmp";
    const std::string thinSize =
        "\r\nThe image \"thin.bmp\" is too large to be converted with these settings; the printer's NV image area "
        "holds at most 8184 x 2304 dots.\r\n";
    const ListedBitmap thin = Sized("C:\\l\\thin.bmp", 1, 100);
    // 576 x 57600 dots on the roll: more than the control converts.
    EXPECT_EQ(CannotConvertMessage(thin, LogoTool::ListTool, {0, 5, 1, 0}),
              head + thinSize + "To make it fit, untick " + kBox + ".");
    EXPECT_EQ(CannotConvertMessage(thin, LogoTool::ImageMaker, {0, 5, 1, 0}),
              head + thinSize + "To make it fit, untick " + kBox + ", or choose \"Rotation 90\" or \"Rotation 270\".");
    EXPECT_EQ(CannotConvertMessage(thin, LogoTool::ListTool, {0, 5, 0, 0}), head)
        << "it converts: the tool cannot tell why it failed";
    EXPECT_EQ(CannotConvertMessage(Sized("C:\\l\\thin.bmp", 9000, 100), LogoTool::ListTool, {0, 5, 0, 0}), head)
        << "too large to store, but it converts";
    for (const CauseCase& c : CauseCases())
        EXPECT_EQ(CannotConvertMessage({"C:\\l\\thin.bmp", c.read}, LogoTool::ImageMaker, {0, 5, 1, 1}),
                  head + "\r\n" + c.cause)
            << c.why;
}

TEST(ReadListedBitmaps, EachPathOfTheListInOrderAsItReadsNow)
{
    std::vector<std::string> asked;
    const BitmapChecker check = [&](const std::string& path) {
        asked.push_back(path);
        return path == "C:\\b.bmp" ? Faulty(path, BitmapFault::Missing).read : Sized(path, 24, 16).read;
    };
    const std::vector<ListedBitmap> bitmaps = ReadListedBitmaps("C:\\a.bmp|C:\\b.bmp|C:\\c.bmp|", check);
    const std::vector<std::string> order = {"C:\\a.bmp", "C:\\b.bmp", "C:\\c.bmp"};
    EXPECT_EQ(asked, order);
    ASSERT_EQ(bitmaps.size(), order.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) EXPECT_EQ(bitmaps[i].path, order[i]);
    EXPECT_EQ(bitmaps[0].read.claims.width, 24);
    EXPECT_EQ(bitmaps[1].read.fault, BitmapFault::Missing);
    EXPECT_TRUE(ReadListedBitmaps("", check).empty());
}

TEST(RefusalNamesBitmap, OnlyTheUnreadableAndTheTooLargeImage)
{
    for (int32_t status : {-5, -1, 0, 1, 2, 3, 6, 7, 8, 9}) EXPECT_FALSE(RefusalNamesBitmap(status)) << status;
    EXPECT_TRUE(RefusalNamesBitmap(4));
    EXPECT_TRUE(RefusalNamesBitmap(5));
}

}  // namespace
