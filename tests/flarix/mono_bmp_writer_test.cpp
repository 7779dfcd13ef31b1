// The converted bitmap file: a one-bit BMP that reads back dot for dot, at any width.
#include "core/bmp_reader.h"
#include "core/mono_bmp_writer.h"
#include <gtest/gtest.h>

using namespace flarix;

namespace {

// Rows are written and read in the same top-to-bottom order on both sides, so a flipped file would
// fail in the dot comparison.
void ExpectRoundTrip(int width)
{
    MonoImage m(width, 5);
    for (int i = 0; i < m.width * m.height; ++i) m.Set(i % width, i / width, (i % 3 == 0) || (i % 7 == 1));
    const std::vector<uint8_t> file = WriteMonoBmp(m);

    GreyImage g;
    BmpInfo info;
    ASSERT_EQ(ReadBmpGrey(file.data(), file.size(), g, &info), BmpError::None);
    EXPECT_EQ(info.bitCount, 1);
    EXPECT_FALSE(info.topDown);
    ASSERT_EQ(g.width, m.width);
    ASSERT_EQ(g.height, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) ASSERT_EQ(g.At(x, y), m.Black(x, y) ? 0 : 255) << x << "," << y;
    // Rows are padded to four bytes: width 33 gives (33 + 31) / 32 * 4 = 8 bytes, so five rows
    // make a file of 62 + 40 = 102 bytes. The 62 is 14 bytes of file header, 40 of info header and
    // 8 of palette.
    const size_t stride = ((size_t)m.width + 31) / 32 * 4;
    EXPECT_EQ(file.size(), 62 + stride * m.height);
}

TEST(MonoBmp, ReadsBackDotForDotAtEveryWidth)
{
    // The widths sit on both sides of the byte and four-byte boundaries, where a wrong last byte
    // or row padding would show.
    for (int width : {1, 7, 8, 9, 31, 32, 33, 576}) {
        SCOPED_TRACE(width);
        ExpectRoundTrip(width);
    }
}

TEST(MonoBmp, PaletteIsBlackThenWhite)
{
    MonoImage m(1, 1);
    m.Set(0, 0, true);
    const std::vector<uint8_t> f = WriteMonoBmp(m);
    EXPECT_EQ((std::vector<uint8_t>(f.begin() + 54, f.begin() + 62)), (std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}));
    EXPECT_EQ(f[62], 0x00); // the black dot is index 0
}

} // namespace
