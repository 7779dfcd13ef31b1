// The converted output, byte for byte: for a varied set of bitmaps (output_fixtures.cpp), every
// halftone method, brightness 0, 5 and 10, each rotation and both roll-paper settings, the one-bit
// BMP and the NV image block that the band-by-band conversion makes are summed up in one digest
// per bitmap and method. The expected digests were taken from the whole-image conversion this
// one replaced; a change of any byte of any output changes them.
#include "core/bmp_reader.h"
#include "core/conversion.h"
#include "core/device_status.h"
#include "core/mono_bmp_writer.h"
#include "core/nv_commands.h"
#include "output_fixtures.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

using namespace flarix;
using namespace flarix_test;

namespace {

// Runs the halftone conversion over the generated bitmaps and compares digests of its output with
// a fixed table. For each fixture and method the test starts a digest and lets AddConversion feed
// in the results of each brightness, rotation and roll setting, one after another. The digest
// depends on the order of its input, so the nesting of the loops and the order of the Add calls
// are as much a part of the expected values as the converted bytes.
struct ExpectedOutput {
    const char* name;
    // Indexed by the value of the halftone constant itself, not by its place in the test's loop,
    // so those constants must stay within 0 to 2.
    uint64_t digest[3]; // per halftone method
};

// Rows stand in the order in which OutputFixtures() adds its bitmaps; a new fixture needs its row
// at the same position.
const ExpectedOutput kExpected[] = {
    {"24_noise_37x23", {0xCCE138B749609A03ull, 0xD15DB97D7E3A8300ull, 0x1DC357E49CEB6280ull}},
    {"24_scene_top_down_130x41", {0x7A88A2EF18743D07ull, 0x8BC523CAB5E6D49Aull, 0x81A3873065F9C33Eull}},
    {"24_scene_roll_width_576x200", {0xE70B7E8F701629B1ull, 0x338723FC6ACE26B4ull, 0x89640E99C55CC90Aull}},
    {"24_photo_1000x700", {0xA266EEEAB33F2625ull, 0xACFB1FBCA169EBABull, 0x7804BC3DCD6DF3F3ull}},
    {"24_tall_100x300", {0x28A6B273D10118EDull, 0x11D3D362F80E67C8ull, 0x593A93CB6A12855Bull}},
    {"24_thin_3x200", {0xAB0A2712A588F043ull, 0x72A5E46B2661A71Full, 0xF0CE24E36155C118ull}},
    {"24_wide_9000x2", {0xEDD7814732EAD456ull, 0x399312D7E86DE522ull, 0x5239C71DC5761BDDull}},
    {"24_pixel_1x1", {0x9744F516A0377505ull, 0x0CDFA982DAE26F05ull, 0x9DC9B6060162D305ull}},
    {"24_core_21x10", {0x5FAED62FFA37F3BBull, 0x49BBA0342C6EA5B5ull, 0xC7B489F71BF1AB83ull}},
    {"32_rgb_17x31", {0x4561220AAF185312ull, 0x47174D8AC1ED5366ull, 0xBC1D8CE336529271ull}},
    {"32_fields_v5_rgba_9x12", {0x2B9B7DB37167EB67ull, 0x5A5E355139D517D0ull, 0x4CBC0B0D57444651ull}},
    {"32_fields_10bit_top_down_11x6", {0xECBB9CD4C98967BCull, 0x6362EEBD8EBEB071ull, 0x01D2EB198F503692ull}},
    {"16_555_25x13", {0xDAB953263903E591ull, 0xB0CAFBE3A9FD0A97ull, 0xFFCF078B51A84940ull}},
    {"16_565_fields_top_down_19x10", {0x3F7D5D0D895F67E9ull, 0xA2011E6B136679ECull, 0xC458446E2D5E15CAull}},
    {"8_palette_40x33", {0x7382C93C297408F9ull, 0x19A68F5DE610AA29ull, 0x4CAA651309E1E700ull}},
    {"8_short_palette_top_down_29x14", {0x05DC35BB697A6083ull, 0x036FB9CD245AB384ull, 0x09AE2E98D7A1715Bull}},
    {"8_core_23x13", {0xAB91C7395A51A80Dull, 0xAA0CE2BF4D09BE58ull, 0x5B667CB0B0E7BC78ull}},
    {"8_rle_runs_45x20", {0xB9D6985914A82762ull, 0xDA6384FAC24BE917ull, 0xCBF5150777E677F7ull}},
    {"8_rle_absolute_300x100", {0x8DDB6498105532E6ull, 0xC60A0DA35E7AD53Dull, 0x597567D7E8F96A79ull}},
    {"8_rle_by_hand_12x9", {0x9691DF46D6D59D83ull, 0xB40AD4151EB88489ull, 0x41387C169BB297CDull}},
    {"4_palette_19x13", {0x50E4D721ED24A866ull, 0x5EA8D8D1D1E6CB40ull, 0x49AE8DF7AAA141A7ull}},
    {"4_rle_runs_27x12", {0xD781503A3B296D96ull, 0x93A6842D82976770ull, 0x517845C8C351D451ull}},
    {"4_rle_absolute_21x9", {0x40F048A25FB9B163ull, 0xF834D438B287310Aull, 0x227CC796C6A205DFull}},
    {"1_two_colours_70x23", {0x48F65494256CF6D1ull, 0x3C0196B9A536E93Full, 0xF22E22D1C9E27561ull}},
    {"1_top_down_9x17", {0xB94452D761E0E599ull, 0xA460C18FE592F8A2ull, 0x0CD9519C150E2421ull}},
};

// What the control does with a bitmap file: the one-bit BMP, and the NV block when it fits.
void AddConversion(CDigest& d, const std::vector<uint8_t>& bitmap, const ConversionSettings& s)
{
    CMemorySource source(bitmap.data(), bitmap.size());
    CBmpBandReader reader;
    // A failed ASSERT leaves only this function. The test goes on with the next setting, and the
    // digest then lacks the rest of this one.
    ASSERT_EQ(reader.Open(source), BmpError::None);
    int32_t w = 0, h = 0;
    const ConvertError size = ConvertedSize(reader.Width(), reader.Height(), s, w, h);
    // Added before the early return, so a refused size leaves its mark too: such a setting
    // contributes the number 1 and nothing else.
    d.AddNumber(size == ConvertError::None ? 0 : 1);
    if (size != ConvertError::None) return;
    std::vector<uint8_t> bmp;
    CMemorySink bmpFile(bmp);
    CMonoBmpWriter writer(bmpFile, w, h);
    ASSERT_TRUE(writer.Begin());
    Bytes job;
    CNvBlockWriter block(job, w, h);
    const int32_t status = block.Begin();
    CMonoRowTee both(writer, block);
    // The cast gives both branches one type, which the conditional needs to yield a reference.
    // When the block refuses the size, the rows go to the BMP writer alone.
    IMonoRowSink& sink = status == kStatusSuccess ? static_cast<IMonoRowSink&>(both) : writer;
    ASSERT_EQ(ConvertRows(reader, s, sink), ConvertError::None);
    // Adding a vector puts its length in first, so bytes cannot move between the BMP and the job
    // unnoticed.
    d.Add(bmp);
    // The cast extends the sign: a status of -1 goes in as eight 0xFF bytes.
    d.AddNumber((uint64_t)status);
    if (status == kStatusSuccess) d.Add(job);
}

TEST(ConvertedOutput, IsTheSameByteForByteForEveryBitmapAndSetting)
{
    const std::vector<NamedBitmap> fixtures = OutputFixtures();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(fixtures.size(), std::size(kExpected));
    for (size_t i = 0; i < fixtures.size(); ++i) {
        ASSERT_EQ(fixtures[i].name, kExpected[i].name);
        for (int method : {kHalftoneIndexedOrder, kHalftoneErrorDiffusion, kHalftoneThreshold}) {
            CDigest d;
            for (int brightness : {kBrightnessMin, kBrightnessNeutral, kBrightnessMax})
                for (int rotation = kRotate0; rotation <= kRotate270; ++rotation)
                    for (int roll = 0; roll <= 1; ++roll) AddConversion(d, fixtures[i].file, {method, brightness, roll, rotation});
            // EXPECT rather than ASSERT, so one run reports each method and bitmap that differs.
            EXPECT_EQ(d.Value(), kExpected[i].digest[method]) << fixtures[i].name << ", method " << method;
        }
    }
}

} // namespace
