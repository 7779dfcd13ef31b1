// The texts the logo tools show for the statuses by which the Flarix control refuses an operation:
// the fixed texts of each tool, the bitmap an upload's refusal names, and the settings of that tool
// and upload offered to make it fit.
#include "device_status_messages.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kBox = "\"Save as Roll paper width (80mm)\"";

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
    const std::vector<ListedBitmap> listed = {{"C:\\logo\\gone.bmp", 0, 0}, {"C:\\logo\\wide.bmp", 9000, 100}};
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
    const std::vector<ListedBitmap> listed = {{"C:\\logo\\gone.bmp", 0, 0}};
    for (int32_t status : {0, -1, -2, -3, -4, -5, -2147483647 - 1}) {
        EXPECT_EQ(RefusalMessage(status, Context(LogoTool::ImageMaker, false, 0, 0, listed)), "") << status;
        EXPECT_EQ(RefusalMessage(status, Context(LogoTool::ListTool, false, 0, 0, listed)), "") << status;
    }
}

TEST(RefusalMessage, AnUnreadableBitmapIsNamedByItsFullPathTheFirstOfTheList)
{
    const std::string named =
        "This bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted.\r\n";
    const std::string unnamed =
        "A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted.";
    struct Case {
        std::vector<ListedBitmap> bitmaps;
        std::string text;
    } cases[] = {
        {{{"C:\\logo\\a.bmp", 8, 8}, {"C:\\logo\\gone.bmp", 0, 0}, {"C:\\logo\\also gone.bmp", 0, 0}},
         named + "C:\\logo\\gone.bmp"},
        {{{"C:\\logo\\huge.bmp", 9000, 9000}, {"D:\\b.bmp", 0, 0}}, named + "D:\\b.bmp"},
        {{{"C:\\logo\\a.bmp", 8, 8}, {"C:\\logo\\b.bmp", 16, 1}}, unnamed},
        {{}, unnamed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ImageMaker, true, 0, 0, c.bitmaps)), c.text);
        EXPECT_EQ(RefusalMessage(4, Context(LogoTool::ListTool, false, 1, 0, c.bitmaps)), c.text);
    }
}

TEST(RefusalMessage, ATooLargeImageIsNamedWithItsSizeAndTheSettingsOfThisUploadThatFitIt)
{
    const LogoTool maker = LogoTool::ImageMaker, list = LogoTool::ListTool;
    const std::string noSetting = "No setting of this upload makes it fit: remove it from the list.";
    const std::string marginLine = "The margin message is sent without the roll paper width.\r\n";
    struct Case {
        const char* why;
        RefusalContext context;
        std::string text;
    } cases[] = {
        {"list tool, ticked: only unticking fits",
         Context(list, false, 1, 0, {{"C:\\logo\\wide.bmp", 500, 2304}}),
         TooLarge("wide.bmp", 576, 2654) + "To make it fit, untick " + kBox + "."},
        {"list tool, unticked: the roll fits it", Context(list, false, 0, 0, {{"C:\\p\\photo.bmp", 4000, 3000}}),
         TooLarge("photo.bmp", 4000, 3000) + "To make it fit, tick " + kBox + "."},
        {"list tool, unticked: nothing fits", Context(list, false, 0, 0, {{"C:\\logo\\tall.bmp", 100, 3000}}),
         TooLarge("tall.bmp", 100, 3000) + noSetting},
        {"list tool: never turned, whatever rotation it holds",
         Context(list, false, 0, 1, {{"C:\\a.bmp", 3000, 100}, {"C:\\b.bmp", 100, 3000}}),
         TooLarge("b.bmp", 100, 3000) + noSetting},
        {"list tool: the first that does not fit, unreadable ones passed over",
         Context(list, false, 0, 0,
                 {{"C:\\a.bmp", 576, 2304}, {"C:\\gone.bmp", 0, 0}, {"C:\\x\\b.bmp", 8185, 8}, {"C:\\c.bmp", 9000, 9}}),
         TooLarge("b.bmp", 8185, 8) + "To make it fit, tick " + kBox + "."},
        {"list tool, ticked: fitting to the roll exceeds what the control converts",
         Context(list, false, 1, 0, {{"C:\\logo\\thin.bmp", 10, 2304}}),
         "The image \"thin.bmp\" is too large to be converted with the settings of this upload; the printer's NV "
         "image area holds at most 8184 x 2304 dots.\r\nTo make it fit, untick " +
             kBox + "."},
        {"logo at rotation 90: other rotations, whatever the box",
         Context(maker, false, 0, 1, {{"C:\\logo\\banner.bmp", 3000, 100}}),
         TooLarge("banner.bmp", 100, 3000) + "To make it fit, choose \"Rotation 0\" or \"Rotation 180\"."},
        {"logo at rotation 90 on the roll: the size on the roll, the rotations whatever the box",
         Context(maker, false, 1, 1, {{"C:\\logo\\banner.bmp", 3000, 100}}),
         TooLarge("banner.bmp", 576, 17280) + "To make it fit, choose \"Rotation 0\" or \"Rotation 180\"."},
        {"logo: the box alone does it, so no rotation needs it too",
         Context(maker, false, 0, 0, {{"C:\\p\\photo.bmp", 4000, 3000}}),
         TooLarge("photo.bmp", 4000, 3000) + "To make it fit, tick " + kBox + "."},
        {"logo on the roll: a quarter turn fits as the box is",
         Context(maker, false, 1, 0, {{"C:\\p\\wide.bmp", 100, 2600}}),
         TooLarge("wide.bmp", 576, 14976) + "To make it fit, choose \"Rotation 90\" or \"Rotation 270\"."},
        {"watermark: only a quarter turn on the roll", Context(maker, false, 0, 0, {{"C:\\w.bmp", 2400, 10000}}),
         TooLarge("w.bmp", 2400, 10000) + "To make it fit, choose \"Rotation 90\" or \"Rotation 270\" and tick " +
             kBox + "."},
        {"margin message at rotation 90: rotations only", Context(maker, true, 0, 1, {{"C:\\m.bmp", 3000, 100}}),
         TooLarge("m.bmp", 100, 3000) + "To make it fit, choose \"Rotation 0\" or \"Rotation 180\"."},
        {"margin message ticked: sent without the roll, said so",
         Context(maker, true, 1, 1, {{"C:\\ok.bmp", 100, 3000}, {"C:\\m.bmp", 3000, 100}}),
         TooLarge("m.bmp", 100, 3000) + marginLine + "To make it fit, choose \"Rotation 0\" or \"Rotation 180\"."},
        {"margin message: the roll that fits a logo is no remedy",
         Context(maker, true, 0, 0, {{"C:\\p\\photo.bmp", 4000, 3000}}), TooLarge("photo.bmp", 4000, 3000) + noSetting},
    };
    for (const Case& c : cases) EXPECT_EQ(RefusalMessage(5, c.context), c.text) << c.why;
}

TEST(RefusalMessage, TooLargeWithoutAListedImageThatIsTheGeneralText)
{
    const std::string general = "An image is larger than the printer's NV image area (at most 8184 x 2304 dots).";
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ListTool, false, 0, 0)), general);
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ListTool, false, 0, 0, {{"C:\\a.bmp", 8184, 2304}})), general);
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ImageMaker, false, 1, 0, {{"C:\\a.bmp", 3000, 100}})), general)
        << "on the roll it is 576 x 19";
    EXPECT_EQ(RefusalMessage(5, Context(LogoTool::ImageMaker, true, 1, 0, {{"C:\\gone.bmp", 0, 0}})), general);
}

TEST(ReadListedBitmaps, EachPathOfTheListInOrderWithTheSizeReadNow)
{
    const std::map<std::string, std::pair<int32_t, int32_t>> sizes = {
        {"C:\\a.bmp", {24, 16}}, {"C:\\zero.bmp", {0, 0}}, {"C:\\odd.bmp", {-5, 7}}, {"C:\\c.bmp", {8, 9000}}};
    std::vector<std::string> asked;
    const BitmapSizeReader read = [&](const std::string& path, int32_t& width, int32_t& height) {
        asked.push_back(path);
        const auto it = sizes.find(path);
        if (it == sizes.end()) return false;  // the control could not be asked
        width = it->second.first;
        height = it->second.second;
        return true;
    };
    const std::vector<ListedBitmap> bitmaps =
        ReadListedBitmaps("C:\\a.bmp|C:\\zero.bmp|C:\\failed.bmp|C:\\odd.bmp|C:\\c.bmp|", read);
    const std::vector<std::string> order = {"C:\\a.bmp", "C:\\zero.bmp", "C:\\failed.bmp", "C:\\odd.bmp",
                                            "C:\\c.bmp"};
    EXPECT_EQ(asked, order);
    ASSERT_EQ(bitmaps.size(), order.size());
    const std::pair<int32_t, int32_t> expected[] = {{24, 16}, {0, 0}, {0, 0}, {0, 0}, {8, 9000}};
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        EXPECT_EQ(bitmaps[i].path, order[i]);
        EXPECT_EQ(bitmaps[i].width, expected[i].first) << i;
        EXPECT_EQ(bitmaps[i].height, expected[i].second) << i;
    }
    EXPECT_TRUE(ReadListedBitmaps("", read).empty());
}

TEST(RefusalNamesBitmap, OnlyTheUnreadableAndTheTooLargeImage)
{
    for (int32_t status : {-5, -1, 0, 1, 2, 3, 6, 7, 8, 9}) EXPECT_FALSE(RefusalNamesBitmap(status)) << status;
    EXPECT_TRUE(RefusalNamesBitmap(4));
    EXPECT_TRUE(RefusalNamesBitmap(5));
}

}  // namespace
