// The texts the logo tools show for the statuses by which the Flarix control refuses an operation.
#include "device_status_messages.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(RefusalMessage, EachPositiveStatusNamesItsCause)
{
    struct Case {
        int32_t status;
        const char* text;
    } cases[] = {
        {1, "The printer refused the request: a setting is out of its range."},
        {2, "The printer refused the request: it can be reached only through its Windows printer (port 0)."},
        {3,
         "The list of logo files cannot be sent: it is empty, or it holds more images than the printer takes in one "
         "upload (255, or one for a logo or the watermark)."},
        {4, "A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted."},
        {6, "The NV image number must be 1 to 255 (0 stands for all images)."},
        {7, "The images together are too large to be sent in one job (more than 16 MB)."},
        {8, "There is not enough memory to convert the images."},
        {9, "The printer control refused the request (status 9)."},
        {2147483647, "The printer control refused the request (status 2147483647)."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalMessage(c.status, kImageMakerFitHint), c.text) << c.status;
        EXPECT_EQ(RefusalMessage(c.status, kListToolFitHint), c.text) << c.status << ": the same in both tools";
    }
}

TEST(RefusalMessage, TooLargeAnImageIsFollowedByEachToolsOwnWayToFit)
{
    const std::string tooLarge =
        "The image is larger than the printer's NV image area (at most 8184 dots wide and 2304 dots high).\r\n";
    EXPECT_EQ(RefusalMessage(5, kImageMakerFitHint),
              tooLarge + "Choose another rotation, or tick \"Save as Roll paper width (80mm)\" to fit it to the "
                         "paper's width.");
    EXPECT_EQ(RefusalMessage(5, kListToolFitHint),
              tooLarge + "Tick \"Save as Roll paper width (80mm)\" to fit the images to the paper's width.");
}

TEST(RefusalMessage, SuccessAndNegativeStatusesHaveNoneOfTheseTexts)
{
    for (int32_t status : {0, -1, -2, -3, -4, -5, -2147483647 - 1})
        EXPECT_EQ(RefusalMessage(status, kImageMakerFitHint), "") << status;
}

}  // namespace
