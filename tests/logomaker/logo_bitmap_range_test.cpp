// The add step's range test of the two logo tools: a bitmap is admitted when one setting the tool
// offers (TessleMaker: four rotations, roll paper off or on; Flarix: roll paper off or on) makes an
// image the control can store.
#include "logo_bitmap_range.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(BitmapRange, AdmittedWhenSomeSettingOfTheToolMakesAStorableImage)
{
    struct Case {
        int width, height;
        bool imageMaker, listTool;
        const char* why;
    } cases[] = {
        {8184, 2304, true, true, "an NV image's largest size as it stands"},
        {8185, 2304, true, true, "roll paper: 576 x 162"},
        {8185, 1, true, true, "roll paper: 576 x 1"},
        {4000, 3000, true, true, "roll paper: 576 x 432"},
        {3000, 100, true, true, "fits at rotation 0 (not at rotation 90)"},
        {100, 3000, true, false, "rotation 90 makes it 3000 x 100; roll paper makes it 576 x 17280"},
        {1, 2305, true, false, "too tall, and 576 x 1327680 on the roll"},
        {576, 2305, true, false, "too tall however fitted to the roll; turned it is 2305 x 576"},
        {1, 1, true, true, "the smallest"},
        {32768, 1, true, true, "the control's widest, on the roll"},
        {1, 32768, true, false, "the control's tallest: turned, on the roll"},
        {8192, 8192, true, true, "the control's most pixels"},
        {0, 0, false, false, "a file the control cannot read"},
        {0, 10, false, false, "no width"},
        {32769, 1, false, false, "wider than the control reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ": " + c.why);
        EXPECT_EQ(ImageMakerTakesBitmap(c.width, c.height), c.imageMaker);
        EXPECT_EQ(ListToolTakesBitmap(c.width, c.height), c.listTool);
    }
}

}  // namespace
