// The conversion: each halftone method on a fixture with known results, the brightness ends,
// the four rotations and the roll-paper width.
#include "core/conversion.h"
#include "core/halftone.h"
#include "core/nv_limits.h"
#include <gtest/gtest.h>
#include <string>

using namespace flarix;

namespace {

// Wraps row-by-row grey values, top row first, as an image. px must hold w * h values, since
// nothing here compares its length with the size. The vector is taken by value and moved in, so a
// caller's own copy stays usable.
GreyImage Grey(int w, int h, std::vector<uint8_t> px)
{
    GreyImage g;
    g.width = w;
    g.height = h;
    g.pixels = std::move(px);
    return g;
}

// The cast comes before the multiplication, so the dot count is worked out in size_t rather than
// int.
GreyImage Uniform(int w, int h, uint8_t v) { return Grey(w, h, std::vector<uint8_t>((size_t)w * h, v)); }

// Dots as text rows, '#' black and '.' white, for readable expectations.
std::string Text(const MonoImage& m)
{
    // Rows are joined by '/' with none at the end, so 3 x 2 dots give seven characters and a wrong
    // width or height shows up as a differing text too.
    std::string s;
    for (int y = 0; y < m.height; ++y) {
        if (y) s += '/';
        for (int x = 0; x < m.width; ++x) s += m.Black(x, y) ? '#' : '.';
    }
    return s;
}

// Counts dot by dot within width and height, so padding bits at the end of a row cannot enter the
// sum.
size_t BlackCount(const MonoImage& m)
{
    size_t n = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) n += m.Black(x, y);
    return n;
}

// Converts with plain settings unless told otherwise: brightness 5, no roll-paper fit, no
// rotation. The check on the result is non-fatal, so after a refused conversion the caller still
// gets m and its own comparisons run as well.
MonoImage Convert(const GreyImage& g, int halftone, int brightness = 5, int roll = 0, int rotation = 0)
{
    MonoImage m;
    EXPECT_EQ(ConvertToMono(g, {halftone, brightness, roll, rotation}, m), ConvertError::None);
    return m;
}

// 3 x 2 fixture: 0 100 200 / 255 127 128.
const GreyImage kFixture = Grey(3, 2, {0, 100, 200, 255, 127, 128});

// One halftone method and the dots it must make of the fixture, in the notation of Text.
struct MethodCase {
    int method;
    const char* expected;
};

// Ordered: thresholds 2 130 34 / 194 66 226 at these positions. Error diffusion: 100 leaves +100,
// whose 7/16 make 200 white; the 5/16 and 3/16 below with 255's own error leave 128 at 91: black.
const MethodCase kFixtureResults[] = {
    {kHalftoneIndexedOrder, "##./..#"},
    {kHalftoneErrorDiffusion, "##./..#"},
    {kHalftoneThreshold, "##./.#."},
};

// The tests that speak of every method loop over this list, so a new method has to be added here
// to be covered by them.
const int kMethods[] = {kHalftoneIndexedOrder, kHalftoneErrorDiffusion, kHalftoneThreshold};

TEST(Halftone, EachMethodGivesTheFixturesKnownDots)
{
    for (const MethodCase& c : kFixtureResults) EXPECT_EQ(Text(Convert(kFixture, c.method)), c.expected) << c.method;
}

TEST(Halftone, EveryMethodKeepsPureBlackAndPureWhiteAtEveryBrightness)
{
    // The ends leave little room: ordered dither's smallest limit is 4 x 0 + 2 = 2 and its largest
    // 4 x 63 + 2 = 254. The brightness curve therefore has to keep 0 below 2 and 255 at 254 or
    // more at each setting, or stray dots appear in solid areas.
    for (int method : kMethods)
        for (int b = kBrightnessMin; b <= kBrightnessMax; ++b) {
            EXPECT_EQ(BlackCount(Convert(Uniform(16, 16, 0), method, b)), 256u) << method << " brightness " << b;
            EXPECT_EQ(BlackCount(Convert(Uniform(16, 16, 255), method, b)), 0u) << method << " brightness " << b;
        }
}

TEST(Halftone, EveryMethodTurnsMidGreyWhiteOrBlackAtTheBrightnessEnds)
{
    const GreyImage mid = Uniform(16, 16, 128);
    for (int method : kMethods) {
        SCOPED_TRACE(method);
        // A lower brightness number gives a lighter print, so the black counts must rise from the
        // minimum through neutral to the maximum. Of 256 dots fewer than 64 may be black at the
        // light end, and more than 192 must be at the dark end; the neutral count may equal either
        // neighbour.
        const size_t bright = BlackCount(Convert(mid, method, kBrightnessMin));
        const size_t neutral = BlackCount(Convert(mid, method, kBrightnessNeutral));
        const size_t dark = BlackCount(Convert(mid, method, kBrightnessMax));
        EXPECT_LT(bright, 256u / 4) << "brightness 0 leaves mid grey mostly white";
        EXPECT_GT(dark, 256u * 3 / 4) << "brightness 10 makes mid grey mostly black";
        EXPECT_LE(bright, neutral);
        EXPECT_LE(neutral, dark);
    }
}

TEST(Halftone, EveryMethodGivesNoFewerBlackDotsForADarkerGrey)
{
    for (int method : kMethods) {
        size_t previous = 0;
        // 255 is 17 x 15, so the steps land exactly on 0 and both pure white and pure black are
        // included. v is a signed int because the loop ends by going below zero.
        for (int v = 255; v >= 0; v -= 15) {
            const size_t n = BlackCount(Convert(Uniform(32, 32, (uint8_t)v), method));
            // Equal counts are accepted: neighbouring greys can fall on the same side of every
            // limit, as they do under threshold, where the count jumps from none to all once.
            EXPECT_GE(n, previous) << method << " grey " << v;
            previous = n;
        }
    }
}

TEST(Brightness, EndsMakeMidGreyAllWhiteOrAllBlackUnderThreshold)
{
    const GreyImage mid = Uniform(8, 8, 128);
    EXPECT_EQ(BlackCount(Convert(mid, kHalftoneThreshold, kBrightnessMin)), 0u);
    EXPECT_EQ(BlackCount(Convert(mid, kHalftoneThreshold, kBrightnessMax)), 64u);
    // At brightness 5 the split lies between 127 and 128, so 110 would be black and 150 white. A
    // single step must carry 110 up to at least 128, and 150 down below it.
    EXPECT_EQ(BlackCount(Convert(Uniform(8, 8, 110), kHalftoneThreshold, 4)), 0u) << "one step brighter lifts 110";
    EXPECT_EQ(BlackCount(Convert(Uniform(8, 8, 150), kHalftoneThreshold, 6)), 64u) << "one step darker sinks 150";
}

// Ordered dither and threshold, dot by dot, at every width (whole steps of many dots and what is
// left after them) and brightness: a dot is black when the curve's grey is below its cell's
// limit, 4 x the 8 x 8 Bayer entry + 2 for ordered dither, 128 for threshold.
TEST(Halftone, TableMethodsFollowTheCellRuleAtEveryWidthAndBrightness)
{
    // Holds every value from 0 to 63 once, which makes the limits run from 2 to 254 in steps of 4.
    // It is indexed as [row][column]; swapping the two would change the expected dots.
    static const int kBayer[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
        {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
        {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
    };
    // A fixed seed gives the same greys in each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the top byte is used because the low bits of such a
    // generator repeat after short periods.
    uint32_t seed = 99;
    for (int method : {kHalftoneIndexedOrder, kHalftoneThreshold})
        for (int brightness = kBrightnessMin; brightness <= kBrightnessMax; ++brightness) {
            uint8_t curve[256];
            // The expectation takes the curve from the core itself, so this test pins the
            // comparison with the cell limits and not the shape of the curve. The brightness tests
            // are the ones that constrain the curve.
            BrightnessCurve(brightness, curve);
            for (int width : {1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 100, 129}) {
                // Nine rows are one more than the table has, so the last row must start the
                // pattern again.
                std::vector<uint8_t> px((size_t)width * 9);
                for (uint8_t& g : px) g = (uint8_t)((seed = seed * 1103515245u + 12345u) >> 24);
                const MonoImage m = Convert(Grey(width, 9, px), method, brightness);
                for (int y = 0; y < 9; ++y)
                    for (int x = 0; x < width; ++x) {
                        // Example: dot 9,8 uses entry [0][1], which is 32, so its limit is 4 x 32
                        // + 2 = 130, and a curve value of 129 is black where 130 is white.
                        const int limit = method == kHalftoneThreshold ? 128 : 4 * kBayer[y % 8][x % 8] + 2;
                        ASSERT_EQ(m.Black(x, y), curve[px[(size_t)(y * width + x)]] < limit)
                            << "method " << method << ", brightness " << brightness << ", width " << width
                            << ", dot " << x << "," << y;
                    }
            }
        }
}

// Error diffusion walks two rows at once where it can: the dots are those of one row at a time, for
// widths around whole bytes and odd and even row counts, rows handed over in uneven batches.
TEST(Halftone, RowsInBatchesGiveTheDotsOfOneRowAtATime)
{
    uint32_t seed = 5;
    for (int method : {kHalftoneIndexedOrder, kHalftoneErrorDiffusion, kHalftoneThreshold})
        for (int width : {1, 7, 8, 9, 15, 16, 17, 31, 64, 100})
            for (int height : {1, 2, 3, 8, 9, 21}) {
                const size_t stride = MonoStride(width);
                std::vector<uint8_t> grey((size_t)width * height);
                for (uint8_t& g : grey) g = (uint8_t)((seed = seed * 1103515245u + 12345u) >> 24);
                // Whole buffers are compared later, including the unused bits in the last byte of
                // each row. Both start as zeros, so a difference comes from what the two
                // converters wrote.
                std::vector<uint8_t> single(stride * height), batched(stride * height);
                // Two separate converters, because error diffusion carries what is left of one row
                // into the next. Each must see the image once, from the top down; sharing one
                // would feed the second pass with the first one's errors.
                CHalftone one(method, 3, width), many(method, 3, width);
                for (int y = 0; y < height; ++y) one.Row(grey.data() + (size_t)y * width, single.data() + (size_t)y * stride);
                // Batch sizes go 1, 2, 3, 4 and round again, so batches start on both odd and even
                // rows. y moves on by the size just used before n changes; swapping those two
                // steps would skip or repeat rows.
                for (int y = 0, n = 1; y < height; y += n, n = n % 4 + 1) {
                    // Cuts the last batch to the rows that remain: 9 rows are handed over as 1, 2,
                    // 3 and 3, so neither buffer is overrun.
                    n = std::min(n, height - y);
                    many.Rows(grey.data() + (size_t)y * width, n, batched.data() + (size_t)y * stride);
                }
                ASSERT_EQ(single, batched) << "method " << method << ", width " << width << ", height " << height;
            }
}

TEST(Halftone, ThresholdSplitsBetween127And128)
{
    EXPECT_EQ(Text(Convert(Grey(2, 1, {127, 128}), kHalftoneThreshold)), "#.");
}

TEST(Halftone, OrderedDitherOfMidGreyIsHalfBlackAndRepeatsEveryEightDots)
{
    const MonoImage m = Convert(Uniform(16, 16, 128), kHalftoneIndexedOrder);
    // 128 is below 4 x entry + 2 from entry 32 on (limit 130), while entry 31 gives 126. That is
    // 32 of the 64 cells, hence 128 of 256 dots.
    EXPECT_EQ(BlackCount(m), 128u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Compares the top-left 8 x 8 block with the one to its right and the one below;
            // adding 8 to at most 7 stays inside the 16 dots.
            EXPECT_EQ(m.Black(x, y), m.Black(x + 8, y));
            EXPECT_EQ(m.Black(x, y), m.Black(x, y + 8));
        }
}

TEST(Halftone, ErrorDiffusionKeepsTheAverageGrey)
{
    for (int v : {32, 96, 160, 224}) {
        const size_t n = BlackCount(Convert(Uniform(64, 64, (uint8_t)v), kHalftoneErrorDiffusion));
        // The black share should equal the missing brightness: grey 32 calls for 4096 x 223 / 255,
        // about 3582 black dots. The tolerance of 2 percent is about 82 dots either way, so the
        // test accepts small differences at the borders but not a drift in the diffused error.
        const double expected = 4096.0 * (255 - v) / 255;
        EXPECT_NEAR((double)n, expected, 4096 * 0.02) << "grey " << v;
    }
}

// 3 x 2 with black dots at (0, 0) and (2, 1): "#../..#".
struct RotationCase {
    // The dots are written for the turned image, so a quarter turn of 3 x 2 is described as three
    // rows of two.
    int rotation;
    const char* expected;
};

TEST(Rotation, TurnsClockwiseByQuarters)
{
    // One black dot at the top-left of a 3 x 2 image.
    const GreyImage g = Grey(3, 2, {0, 255, 255, 255, 255, 255});
    // The sides differ and the only dot sits in a corner, so no two turns can give the same text.
    // A clockwise quarter turn takes dot x,y to height - 1 - y,x: here 0,0 goes to 1,0, the top
    // right of the 2 x 3 result. Three quarters take it to 0,2, the bottom left.
    const RotationCase cases[] = {
        {kRotate0, "#../..."}, {kRotate90, ".#/../.."}, {kRotate180, ".../..#"}, {kRotate270, "../../#."}};
    for (const RotationCase& c : cases)
        EXPECT_EQ(Text(Convert(g, kHalftoneThreshold, 5, 0, c.rotation)), c.expected) << c.rotation;
}

// The size and rotation of the source, and the height expected once the width has become the
// roll's.
struct RollCase {
    int width, height, rotation, expectedHeight;
};

TEST(RollPaper, FitsThePrintableWidthKeepingTheRatio)
{
    // The height is the turned height x 576 / the turned width, to the nearest dot: 3 x 576 / 7 =
    // 246.86 gives 247, and 1 x 576 / 1000 = 0.58 still gives one row. 50 x 100 is turned first,
    // so it is fitted as 100 x 50 and comes to 288; fitting before turning would give another
    // size.
    const RollCase cases[] = {{100, 50, 0, 288}, {2000, 1000, 0, 288}, {576, 33, 0, 33},
                              {50, 100, 1, 288}, {1000, 1, 0, 1},      {7, 3, 0, 247}};
    for (const RollCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " rotation " + std::to_string(c.rotation));
        const MonoImage m = Convert(Uniform(c.width, c.height, 255), kHalftoneThreshold, 5, 1, c.rotation);
        EXPECT_EQ(m.width, kRollPaperWidthDots);
        EXPECT_EQ(m.height, c.expectedHeight);
    }
}

TEST(RollPaper, AveragesTheSourceBoxes)
{
    // 1152 x 2: left half black, right half white becomes 576 x 1 split at 288.
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 1152; ++x) px.push_back(x < 576 ? 0 : 255);
    // Every output dot covers a box of 2 x 2 source dots, and the colour changes at column 576,
    // exactly on a box edge. Dot 287 is thus wholly black and dot 288 wholly white, with no mixed
    // grey between.
    const MonoImage m = Convert(Grey(1152, 2, px), kHalftoneThreshold, 5, 1);
    // Fatal on purpose of order: the dot reads below need row 0 to exist.
    ASSERT_EQ(m.height, 1);
    EXPECT_TRUE(m.Black(287, 0));
    EXPECT_FALSE(m.Black(288, 0));
    EXPECT_EQ(BlackCount(m), 288u);
}

TEST(RollPaper, RefusesAFitThatWouldBeEnormous)
{
    MonoImage m;
    // One dot wide and 30000 high would grow to 576 x 17280000 dots. The answer has to be an error
    // code rather than an attempt to build that image.
    EXPECT_EQ(ConvertToMono(Uniform(1, 30000, 0), {kHalftoneThreshold, 5, 1, kRotate0}, m), ConvertError::TooLarge);
}

// The size the settings make whatever the limits, which the tools name when it is more than the
// control converts: a one-dot-wide bitmap fitted to the roll is taller than 32768 dots.
TEST(RollPaper, TheSizeTheSettingsMakeBeyondTheLimits)
{
    // outWidth and outHeight are expected even where converts is false, because SettingsSize
    // reports the size without judging it. 2400 x 10 turned is 10 x 2400, and 2400 x 57.6 = 138240
    // rows. 576 x 40000 needs no scaling and is still too tall.
    const struct {
        int32_t width, height, rollPaper, rotation;
        int64_t outWidth, outHeight;
        bool converts;
    } cases[] = {
        {1, 100, 1, kRotate0, 576, 57600, false},    {10, 2400, 1, kRotate0, 576, 138240, false},
        {10, 2400, 0, kRotate0, 10, 2400, true},     {2400, 10, 1, kRotate90, 576, 138240, false},
        {8184, 2304, 1, kRotate0, 576, 162, true},   {576, 40000, 1, kRotate0, 576, 40000, false},
        {100, 3000, 0, kRotate270, 3000, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        int64_t w = 0, h = 0;
        SettingsSize(c.width, c.height, {kHalftoneThreshold, 5, c.rollPaper, c.rotation}, w, h);
        EXPECT_EQ(w, c.outWidth);
        EXPECT_EQ(h, c.outHeight);
        int32_t cw = 0, ch = 0;
        // Here the yes or no of ConvertedSize is compared, not the size it returns.
        EXPECT_EQ(ConvertedSize(c.width, c.height, {kHalftoneThreshold, 5, c.rollPaper, c.rotation}, cw, ch) ==
                      ConvertError::None,
                  c.converts);
    }
}

// The rule the uploads refuse with status 5 and the tools' add step asks: the size after rotation
// and roll paper, then the NV image limits.
TEST(NvImageRule, ConvertedSizeMustFitOneNvImage)
{
    // The first rows sit on the edges: 8184 x 2304 fits, one dot more either way does not. Roll
    // paper can rescue a wide image, as 8185 x 2304 shrinks to 576 x 162, or spoil a tall one, as
    // 100 x 3000 grows to 576 x 17280.
    struct Case {
        int width, height, roll, rotation;
        bool fits;
        int nvWidth, nvHeight;
    } cases[] = {
        {8184, 2304, 0, kRotate0, true, 8184, 2304},
        {8185, 2304, 0, kRotate0, false, 0, 0},
        {8185, 2304, 1, kRotate0, true, 576, 162},
        {8184, 2305, 0, kRotate0, false, 0, 0},
        {3000, 100, 0, kRotate0, true, 3000, 100},
        {3000, 100, 0, kRotate180, true, 3000, 100},
        {3000, 100, 0, kRotate90, false, 0, 0},   // 3000 dots high
        {3000, 100, 1, kRotate90, false, 0, 0},   // 576 x 17280
        {3000, 100, 0, kRotate270, false, 0, 0},
        {100, 3000, 0, kRotate90, true, 3000, 100},
        {100, 3000, 1, kRotate0, false, 0, 0},    // 576 x 17280
        {4000, 3000, 0, kRotate0, false, 0, 0},
        {4000, 3000, 1, kRotate0, true, 576, 432},
        {4000, 3000, 0, kRotate90, false, 0, 0},  // 3000 x 4000
        {4000, 3000, 1, kRotate90, true, 576, 768},
        {0, 0, 0, kRotate0, false, 0, 0},
        {0, 0, 1, kRotate90, false, 0, 0},
        {40000, 1, 1, kRotate0, false, 0, 0},     // no source the control converts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " roll " + std::to_string(c.roll) +
                     " rotation " + std::to_string(c.rotation));
        int32_t w = -1, h = -1;
        EXPECT_EQ(ConvertedNvImageSize(c.width, c.height, {kHalftoneErrorDiffusion, 3, c.roll, c.rotation}, w, h),
                  c.fits);
        // The size is compared for images that fit; what w and h hold after a refusal is left
        // open.
        if (c.fits) {
            EXPECT_EQ(w, c.nvWidth);
            EXPECT_EQ(h, c.nvHeight);
        }
    }
    int32_t w = 0, h = 0;
    // 8 x 8 is far inside the limits, so brightness 11 is the sole reason for the refusal.
    EXPECT_FALSE(ConvertedNvImageSize(8, 8, {kHalftoneIndexedOrder, 11, 0, kRotate0}, w, h)) << "bad settings";
}

TEST(NvImageRule, SomeSettingFitsWhenAnyOfThemDoes)
{
    const ConversionSettings tall = {kHalftoneIndexedOrder, 5, 0, kRotate90};
    const ConversionSettings roll = {kHalftoneIndexedOrder, 5, 1, kRotate0};
    const ConversionSettings both[] = {tall, roll};
    // Turned by a quarter, 3000 x 100 is 3000 dots high and fails; fitted to the roll it is 576 x
    // 19 and passes. With both settings offered the answer must not stop at the first failure.
    EXPECT_FALSE(FitsWithSomeSetting(3000, 100, &tall, 1));
    EXPECT_TRUE(FitsWithSomeSetting(3000, 100, both, 2)) << "the second one";
    EXPECT_FALSE(FitsWithSomeSetting(100, 3000, &roll, 1));
    EXPECT_FALSE(FitsWithSomeSetting(8, 8, both, 0)) << "no setting at all";
}

TEST(Settings, OutOfRangeValuesAreRefused)
{
    // Every row breaks one setting by a single step and keeps the rest in range, so the accepted
    // ranges are halftone 0 to 2, brightness 0 to 10, roll paper 0 to 1 and rotation 0 to 3.
    const ConversionSettings bad[] = {{-1, 5, 0, 0}, {3, 5, 0, 0}, {0, -1, 0, 0}, {0, 11, 0, 0},
                                      {0, 5, 2, 0},  {0, 5, -1, 0}, {0, 5, 0, 4},  {0, 5, 0, -1}};
    for (const ConversionSettings& s : bad) {
        MonoImage m;
        EXPECT_EQ(ConvertToMono(Uniform(2, 2, 0), s, m), ConvertError::BadSettings)
            << s.halftone << " " << s.brightness << " " << s.rollPaper << " " << s.rotation;
    }
}

} // namespace
