// The bytes of the protocol: raw bytes for the small commands and the image layout, and the jobs of
// NV print, erase, options and sample read back through the tests' own decoder.
#include "core/device_jobs.h"
#include "core/device_status.h"
#include "core/nv_commands.h"
#include "core/nv_limits.h"
#include "nv_decoder.h"
#include <gtest/gtest.h>

using namespace flarix;
using namespace flarix_test;

namespace {

// Builds an image from its black dots only; the dots not listed stay white.
MonoImage Dots(int w, int h, std::initializer_list<std::pair<int, int>> black)
{
    MonoImage m(w, h);
    for (auto [x, y] : black) m.Set(x, y, true);
    return m;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A refused image is
// reported as a failure, and the caller still gets the bytes.
Bytes Block(const MonoImage& m)
{
    Bytes b;
    EXPECT_EQ(AppendNvImageBlock(b, m), kStatusSuccess);
    return b;
}

TEST(NvImageBlock, LaysOutColumnsTopByteFirstWithTheTopDotInBit7)
{
    // One dot: 1 x 1 byte units, eight columns of one byte; the dot is bit 7 of column 0.
    EXPECT_EQ(Block(Dots(1, 1, {{0, 0}})), (Bytes{1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0, 0}));
    // Dot (3, 0): column 3.
    EXPECT_EQ(Block(Dots(4, 1, {{3, 0}})), (Bytes{1, 0, 1, 0, 0, 0, 0, 0x80, 0, 0, 0, 0}));
    // Dot (0, 8) of a 1 x 9 image: two bytes per column, the second byte's bit 7.
    const Bytes tall = Block(Dots(1, 9, {{0, 8}, {0, 7}}));
    // Stops the test here if the block is short, since the slice below would otherwise run past
    // its end.
    ASSERT_EQ(tall.size(), 4u + 16u);
    // Dot (0, 7) is the lowest bit of the column's first byte, 0x01, and dot (0, 8) the highest
    // bit of the second, 0x80.
    EXPECT_EQ((Bytes(tall.begin(), tall.begin() + 6)), (Bytes{1, 0, 2, 0, 0x01, 0x80}));
    // Width 9 takes two byte units (16 columns); height 300 dots takes 38 bytes.
    const Bytes wide = Block(Dots(9, 300, {}));
    EXPECT_EQ((Bytes(wide.begin(), wide.begin() + 4)), (Bytes{2, 0, 38, 0}));
    EXPECT_EQ(wide.size(), 4u + 2 * 8 * 38);
}

TEST(NvImageBlock, DecodesBackToTheImageWithWhitePadding)
{
    // Neither side is a multiple of 8: 13 x 11 dots become 16 x 16, which leaves three columns and
    // five rows of padding to check.
    MonoImage m = Dots(13, 11, {});
    for (int i = 0; i < 13 * 11; ++i) m.Set(i % 13, i / 13, (i * 7 % 3) == 0);
    Bytes job;
    // The header comes first and its count must equal the number of blocks appended after it,
    // because the decoder reads exactly that many images.
    AppendDefineNvImagesHeader(job, 1);
    ASSERT_EQ(AppendNvImageBlock(job, m), kStatusSuccess);
    std::vector<DecodedCommand> cmds;
    std::string error, why;
    ASSERT_TRUE(DecodeNvStream(job, cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].images.size(), 1u);
    EXPECT_TRUE(NvImageMatches(cmds[0].images[0], m, why)) << why;
}

TEST(NvImageBlock, HighBytesOfTheSizesAreUsedAtTheLimits)
{
    const Bytes b = Block(Dots(kNvMaxWidthDots, 8, {}));
    // Sizes go low byte first: 1023 is 0x03FF, sent as FF 03, and 288 is 0x0120, sent as 20 01.
    EXPECT_EQ((Bytes(b.begin(), b.begin() + 4)), (Bytes{0xFF, 0x03, 1, 0})); // 1023
    const Bytes t = Block(Dots(8, kNvMaxHeightDots, {}));
    EXPECT_EQ((Bytes(t.begin(), t.begin() + 4)), (Bytes{1, 0, 0x20, 0x01})); // 288
}

TEST(NvImageBlock, RefusesImagesFsQCannotHoldAndOversizedJobs)
{
    // Starts with bytes in it to show that a refusal leaves what was already appended as it was.
    Bytes job = {1, 2, 3};
    EXPECT_EQ(AppendNvImageBlock(job, Dots(kNvMaxWidthDots + 1, 1, {})), kStatusImageOutOfRange);
    EXPECT_EQ(AppendNvImageBlock(job, Dots(1, kNvMaxHeightDots + 1, {})), kStatusImageOutOfRange);
    EXPECT_EQ(job, (Bytes{1, 2, 3}));
    // Ten bytes are left, but an 8 x 8 image needs twelve: four of size and eight of data.
    Bytes big(kMaxJobBytes - 10, 0);
    EXPECT_EQ(AppendNvImageBlock(big, Dots(8, 8, {})), kStatusJobTooLarge);
    EXPECT_EQ(big.size(), kMaxJobBytes - 10);
}

TEST(NvCommands, SmallCommandsHaveTheirExactBytes)
{
    Bytes b;
    AppendDefineNvImagesHeader(b, 3);
    EXPECT_EQ(b, (Bytes{0x1C, 'q', 3}));
    b.clear();
    AppendPrintNvImage(b, 7, 2);
    EXPECT_EQ(b, (Bytes{0x1C, 'p', 7, 2}));
    b.clear();
    AppendDefineFeatureImagesHeader(b, kKindMarginMessage, 4);
    // The length 3, 0 counts the function number 1, the kind 3 and the image count 4.
    EXPECT_EQ(b, (Bytes{0x1C, '(', 'V', 3, 0, 1, 3, 4}));
    b.clear();
    AppendSelectMarginOrder(b, kOrderRightFirst);
    EXPECT_EQ(b, (Bytes{0x1C, '(', 'V', 2, 0, 2, 3}));
    b.clear();
    AppendSetPrinterOptions(b, 1, 0, 1, 1);
    EXPECT_EQ(b, (Bytes{0x1C, '(', 'V', 5, 0, 3, 1, 0, 1, 1}));
    // No parameters, so the length of 1 covers just the function number 4.
    EXPECT_EQ(BuildPrintSampleJob(), (Bytes{0x1C, '(', 'V', 1, 0, 4}));
    b.clear();
    AppendEraseNvImages(b, 12, 20);
    EXPECT_EQ(b, (Bytes{0x1C, '(', 'V', 3, 0, 5, 12, 20}));
}

// NvImageCommand jobs: the FS p numbers and modes, or the erase range, or the refusal.
struct CommandCase {
    const char* name;
    // A first of 0 selects all images and last is then ignored; a last of 0 selects the single
    // image first.
    int32_t command, first, printSize, last;
    int32_t status;
    std::vector<int> printed; // FS p numbers in order
    int mode;
    // Empty in a successful case means that a print job is expected.
    std::vector<uint8_t> erase; // FS ( V function 5 parameters, when erasing
};

// Counts upwards with both ends included. With a above b it gives an empty list, so the backwards
// case spells out its numbers.
std::vector<int> Range(int a, int b)
{
    std::vector<int> v;
    for (int n = a; n <= b; ++n) v.push_back(n);
    return v;
}

// Direction matters for printing but not for erasing: 5 to 2 prints 5, 4, 3, 2, while erasing 20
// to 12 sends the range as 12, 20. The print size is limited to 0 to 3 when printing and has no
// effect on an erase.
const CommandCase kCommands[] = {
    {"print_all", 0, 0, 0, 0, kStatusSuccess, Range(1, 255), 0, {}},
    {"print_all_ignores_last", 0, 0, 3, 9, kStatusSuccess, Range(1, 255), 3, {}},
    {"print_one", 0, 7, 2, 0, kStatusSuccess, {7}, 2, {}},
    {"print_range", 0, 2, 1, 5, kStatusSuccess, {2, 3, 4, 5}, 1, {}},
    {"print_range_backwards", 0, 5, 3, 2, kStatusSuccess, {5, 4, 3, 2}, 3, {}},
    {"print_last_image", 0, 255, 0, 0, kStatusSuccess, {255}, 0, {}},
    {"print_negative_number", 0, -3, 0, 0, kStatusBadImageNumber, {}, 0, {}},
    {"print_number_256", 0, 256, 0, 0, kStatusBadImageNumber, {}, 0, {}},
    {"print_range_end_256", 0, 250, 0, 256, kStatusBadImageNumber, {}, 0, {}},
    {"print_size_4", 0, 1, 4, 0, kStatusBadArgument, {}, 0, {}},
    {"print_size_negative", 0, 1, -1, 0, kStatusBadArgument, {}, 0, {}},
    {"erase_all", 3, 0, 0, 0, kStatusSuccess, {}, 0, {0, 0}},
    {"erase_all_any_print_size", 3, 0, 9, 0, kStatusSuccess, {}, 0, {0, 0}},
    {"erase_one", 3, 12, 0, 0, kStatusSuccess, {}, 0, {12, 12}},
    {"erase_range_ordered", 3, 20, 0, 12, kStatusSuccess, {}, 0, {12, 20}},
    {"erase_number_300", 3, 300, 0, 0, kStatusBadImageNumber, {}, 0, {}},
    {"command_1", 1, 1, 0, 0, kStatusBadArgument, {}, 0, {}},
    {"command_2", 2, 0, 0, 0, kStatusBadArgument, {}, 0, {}},
    {"command_negative", -1, 0, 0, 0, kStatusBadArgument, {}, 0, {}},
};

void ExpectCommandJob(const CommandCase& c)
{
    // The old bytes must be gone afterwards: a refusal has to empty the job, and on success the
    // decoder would stop at a leftover 9, which starts no command.
    Bytes job = {9, 9};
    // A failed ASSERT leaves only this helper, so the loop in the test still goes on to the next
    // case.
    ASSERT_EQ(BuildNvImageCommandJob(c.command, c.first, c.printSize, c.last, job), c.status);
    if (c.status != kStatusSuccess) {
        EXPECT_TRUE(job.empty());
        return;
    }
    std::vector<DecodedCommand> cmds;
    std::string error;
    ASSERT_TRUE(DecodeNvStream(job, cmds, error)) << error;
    if (!c.erase.empty()) {
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].kind, DecodedCommand::Vendor);
        EXPECT_EQ(cmds[0].fn, 5);
        EXPECT_EQ(cmds[0].params, c.erase);
        return;
    }
    std::vector<int> printed;
    // Each number is its own FS p command, so printing all images gives 255 commands, compared
    // here in order.
    for (const DecodedCommand& cmd : cmds) {
        ASSERT_EQ(cmd.kind, DecodedCommand::PrintNvImage);
        EXPECT_EQ(cmd.m, c.mode);
        printed.push_back(cmd.n);
    }
    EXPECT_EQ(printed, c.printed);
}

TEST(NvImageCommandJob, HoldsItsCommandsOrIsRefused)
{
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.name);
        ExpectCommandJob(c);
    }
}

TEST(SaveOptionsJob, SendsTheFourFlagsOrRefusesOtherValues)
{
    Bytes job;
    ASSERT_EQ(BuildSaveOptionsJob(0, 1, 1, 0, job), kStatusSuccess);
    EXPECT_EQ(job, (Bytes{0x1C, '(', 'V', 5, 0, 3, 0, 1, 1, 0}));
    // Each row has one value other than 0 or 1, in a different position, so each of the four flags
    // is shown to be checked by itself.
    const int32_t bad[][4] = {{2, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 5, 0}, {0, 0, 0, 2}};
    for (const auto& f : bad) {
        // The first refusal finds the ten bytes of the successful job above and must clear them.
        EXPECT_EQ(BuildSaveOptionsJob(f[0], f[1], f[2], f[3], job), kStatusBadArgument);
        EXPECT_TRUE(job.empty());
    }
}

TEST(FeatureArguments, KindsZeroToThreeAndOrdersOneToThree)
{
    EXPECT_TRUE(FeatureArgumentsValid(0, 1));
    EXPECT_TRUE(FeatureArgumentsValid(3, 3));
    EXPECT_FALSE(FeatureArgumentsValid(4, 1));
    EXPECT_FALSE(FeatureArgumentsValid(-1, 1));
    EXPECT_FALSE(FeatureArgumentsValid(0, 0));
    EXPECT_FALSE(FeatureArgumentsValid(0, 4));
    EXPECT_EQ(FeatureImageLimit(kKindTopLogo), 1u);
    EXPECT_EQ(FeatureImageLimit(kKindWaterMark), 1u);
    // 255 is also the largest count that fits the single count byte of the command.
    EXPECT_EQ(FeatureImageLimit(kKindMarginMessage), 255u);
}

TEST(NvLimits, SizeOfTheListMatchesTheDataBytes)
{
    // Data bytes only, without the four size bytes: 100 dots round up to 104 columns and 60 dots
    // to 8 bytes, giving 832. One dot more than 640 adds eight columns of 15 bytes, 9600 to 9720.
    EXPECT_EQ(NvImageBytes(100, 60), 832);   // 8 x 104
    EXPECT_EQ(NvImageBytes(640, 120), 9600);
    EXPECT_EQ(NvImageBytes(641, 120), 9720);
    EXPECT_EQ(NvImageBytes(10, 9), 32);
    // The limits in dots are 1023 * 8 = 8184 across and 288 * 8 = 2304 down; one more either way
    // needs another byte unit.
    EXPECT_TRUE(NvImageFits(8184, 2304));
    EXPECT_FALSE(NvImageFits(8185, 1));
    EXPECT_FALSE(NvImageFits(1, 2305));
    EXPECT_FALSE(NvImageFits(0, 1));
}

} // namespace
