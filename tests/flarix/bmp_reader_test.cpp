// The BMP reader: every form Windows writes decodes to the same greys; malformed files are refused
// with their reason and never read out of bounds (the native build runs this under ASan/UBSan).
#include "bmp_fixture.h"
#include "core/bitmap_fault.h"
#include "core/bmp_reader.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <new>
#include <string>

using namespace flarix;
using namespace flarix_test;

namespace {

// Grey of each fixture colour (0.299 R + 0.587 G + 0.114 B, rounded).
uint8_t GreyOf(const Rgb& c)
{
    if (c == kBlack) return 0;
    if (c == kWhite) return 255;
    // The weights give 76.245 for red, 149.685 for green and 29.07 for blue.
    if (c == kRed) return 76;
    if (c == kGreen) return 150;
    if (c == kBlue) return 29;
    // This marks the test as failed without leaving the function, which has to return a value.
    ADD_FAILURE() << "colour without a known grey";
    return 0;
}

// One bit per pixel can tell only two colours apart, so those forms get this list and the rest get
// the five below.
const std::vector<Rgb> kTwo = {kBlack, kWhite};
const std::vector<Rgb> kFive = {kBlack, kWhite, kRed, kGreen, kBlue};
// Palettes in an order unlike the colour list, so an index is never its own grey.
const std::vector<Rgb> kPalette2 = {kWhite, kBlack};
// Each of the five colours is present and blue fills the spare entries. Blue is looked up as index
// 0, its first place.
const std::vector<Rgb> kPalette16 = {kBlue, kGreen, kWhite, kRed, kBlack, kBlue, kBlue, kBlue,
                                     kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue};
// The colours in use sit at 0, 7, 100, 200 and 255, so both ends of the index range are read. The
// palettes must stay above kForms, which copies them while the globals are built in order.
const std::vector<Rgb> kPalette256 = [] {
    std::vector<Rgb> p(256, kBlue);
    p[7] = kRed; p[100] = kWhite; p[200] = kBlack; p[255] = kGreen;
    return p;
}();

struct FormCase {
    const char* name;
    int width;
    int height;
    BmpForm form;
};

// Masks count only with Pixels::BitFields, and a palette only up to 8 bits; the defaults fit the
// other forms.
BmpForm Form(int bits, bool topDown, Header h, Pixels px, std::vector<Rgb> palette = {},
             uint32_t r = 0, uint32_t g = 0, uint32_t b = 0)
{
    BmpForm f;
    f.bitCount = bits;
    f.topDown = topDown;
    f.header = h;
    f.pixels = px;
    f.palette = std::move(palette);
    f.masks[0] = r; f.masks[1] = g; f.masks[2] = b;
    return f;
}

// Every width is odd, so rows end where packing and padding matter: 13 pixels of one bit fill a
// byte and 5 bits, and 33 need a second group of 4 bytes. The names appear in the trace of a
// failure, so each should tell depth, order, header and size.
const FormCase kForms[] = {
    {"1bit_bottom_up_13x3", 13, 3, Form(1, false, Header::Info, Pixels::Rgb, kPalette2)},
    {"1bit_top_down_33x2", 33, 2, Form(1, true, Header::Info, Pixels::Rgb, kPalette2)},
    {"1bit_core_9x4", 9, 4, Form(1, false, Header::Core, Pixels::Rgb, kPalette2)},
    {"4bit_bottom_up_5x3", 5, 3, Form(4, false, Header::Info, Pixels::Rgb, kPalette16)},
    {"4bit_top_down_7x2", 7, 2, Form(4, true, Header::Info, Pixels::Rgb, kPalette16)},
    {"4bit_rle_runs_11x3", 11, 3, Form(4, false, Header::Info, Pixels::Rle, kPalette16)},
    {"4bit_rle_absolute_11x3", 11, 3, Form(4, false, Header::Info, Pixels::RleAbsolute, kPalette16)},
    {"8bit_bottom_up_5x3", 5, 3, Form(8, false, Header::Info, Pixels::Rgb, kPalette256)},
    {"8bit_top_down_3x5", 3, 5, Form(8, true, Header::Info, Pixels::Rgb, kPalette256)},
    {"8bit_core_7x2", 7, 2, Form(8, false, Header::Core, Pixels::Rgb, kPalette256)},
    {"8bit_rle_runs_9x4", 9, 4, Form(8, false, Header::Info, Pixels::Rle, kPalette256)},
    {"8bit_rle_absolute_9x4", 9, 4, Form(8, false, Header::Info, Pixels::RleAbsolute, kPalette256)},
    {"16bit_555_bottom_up_5x3", 5, 3, Form(16, false, Header::Info, Pixels::Rgb)},
    {"16bit_555_top_down_3x3", 3, 3, Form(16, true, Header::Info, Pixels::Rgb)},
    {"16bit_565_fields_after_header_7x2", 7, 2, Form(16, false, Header::Info, Pixels::BitFields, {}, 0xF800, 0x07E0, 0x001F)},
    {"16bit_565_v4_header_5x3", 5, 3, Form(16, false, Header::V4, Pixels::BitFields, {}, 0xF800, 0x07E0, 0x001F)},
    {"24bit_bottom_up_5x3", 5, 3, Form(24, false, Header::Info, Pixels::Rgb)},
    {"24bit_top_down_7x2", 7, 2, Form(24, true, Header::Info, Pixels::Rgb)},
    {"24bit_core_3x3", 3, 3, Form(24, false, Header::Core, Pixels::Rgb)},
    {"24bit_v5_header_1x1", 1, 1, Form(24, false, Header::V5, Pixels::Rgb)},
    {"32bit_bottom_up_5x3", 5, 3, Form(32, false, Header::Info, Pixels::Rgb)},
    {"32bit_top_down_3x2", 3, 2, Form(32, true, Header::Info, Pixels::Rgb)},
    {"32bit_fields_v5_rgba_5x2", 5, 2, Form(32, false, Header::V5, Pixels::BitFields, {}, 0xFF000000, 0x00FF0000, 0x0000FF00)},
};

// Checks that one form decodes to the greys of its picture.
void ExpectDecodes(const FormCase& c)
{
    // A 1-bit form has a palette of black and white alone, and MakeBmp would throw on any other
    // colour.
    const Picture pic = Pattern(c.width, c.height, c.form.bitCount == 1 ? kTwo : kFive);
    const std::vector<uint8_t> file = MakeBmp(pic, c.form);

    GreyImage grey;
    BmpInfo info;
    ASSERT_EQ(ReadBmpGrey(file.data(), file.size(), grey, &info), BmpError::None);
    EXPECT_EQ(info.bitCount, c.form.bitCount);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.topDown, c.form.topDown);
    // The sizes are asserted and not just expected, because the loops below index the image by
    // them.
    ASSERT_EQ(grey.width, c.width);
    ASSERT_EQ(grey.height, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(grey.At(x, y), GreyOf(pic.At(x, y))) << "pixel " << x << "," << y;

    // Reading the headers alone must accept the same file and agree on its width.
    BmpInfo headerOnly;
    EXPECT_EQ(ReadBmpInfo(file.data(), file.size(), headerOnly), BmpError::None);
    EXPECT_EQ(headerOnly.width, c.width);
}

TEST(BmpReader, EveryFormDecodesEveryPixelToItsGrey)
{
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.name);
        // A fatal failure leaves only the helper, so the remaining forms are still tried.
        ExpectDecodes(c);
    }
}

// Rows of 24 and 32 bits are decoded many pixels at a time where the processor allows: every width
// (the wide steps and what is left after them) gives each pixel its exact grey, for colours that
// reach the ends of every channel.
TEST(BmpReader, TrueColourRowsOfAnyWidthGiveEachPixelItsExactGrey)
{
    // A fixed seed gives the same colours in each run, so a failure can be repeated.
    uint32_t seed = 7;
    // Takes bits 23 to 30 of the state, since the low bits of such a generator repeat after short
    // periods.
    auto next = [&seed] { return (uint8_t)((seed = seed * 1103515245u + 12345u) >> 23); };
    for (int bits : {24, 32})
        for (int width = 1; width <= 140; ++width) {
            Picture pic;
            pic.width = width;
            pic.height = 3;
            for (int i = 0; i < width * pic.height; ++i) {
                // Braces evaluate from left to right, so the three calls always fill red, green
                // and blue in that order.
                Rgb c{next(), next(), next()};
                // Odd i gives white, even i a blue of 254. Their sums of 255000 and 254886 both
                // round to 255, where a rounding step that overflows would show.
                if (i % 5 == 0) c = Rgb{255, 255, (uint8_t)(i & 1 ? 255 : 254)}; // the largest sums
                pic.pixels.push_back(c);
            }
            // Even widths are stored top row first and odd ones bottom row first, so both orders
            // are covered.
            const std::vector<uint8_t> file = MakeBmp(pic, Form(bits, width % 2 == 0, Header::Info, Pixels::Rgb));
            GreyImage grey;
            ASSERT_EQ(ReadBmpGrey(file.data(), file.size(), grey, nullptr), BmpError::None);
            for (int y = 0; y < pic.height; ++y)
                for (int x = 0; x < width; ++x) {
                    const Rgb& c = pic.At(x, y);
                    // Works in thousandths, and the 500 rounds to nearest: pure green is 149685 +
                    // 500, which gives 150 as in GreyOf.
                    ASSERT_EQ(grey.At(x, y), (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000)
                        << bits << " bits, width " << width << ", pixel " << x << "," << y;
                }
        }
}

// --- malformed files -------------------------------------------------------------------------

std::vector<uint8_t> Good24() { return MakeBmp24(Pattern(5, 3, kFive)); }
// Neighbouring pixels differ, so each run has length 1: a row is 9 pairs and an end of line, 20
// bytes, and the data is 4 * 20 + 2 = 82 bytes. The cuts below count on this.
std::vector<uint8_t> Good8Rle() { return MakeBmp(Pattern(9, 4, kFive), Form(8, false, Header::Info, Pixels::Rle, kPalette256)); }

// Overwrites four bytes in place, low byte first; they must already exist, as the vector doesn't
// grow. The offsets used below are 10 for the start of the pixels, 14 header size, 18 width, 22
// height and 30 compression.
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i)); }
void Set16(std::vector<uint8_t>& b, size_t at, uint32_t v) { b[at] = (uint8_t)v; b[at + 1] = (uint8_t)(v >> 8); }

struct BadCase {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing, and each file is made only when a
    // test asks for it.
    std::vector<uint8_t> (*make)();
    BmpError expected;
    BitmapFault fault; // the cause a user is told
};

// Most cases change one field or cut a sound file, so a single reason applies. Good24 has 3 rows
// of 16 bytes: claiming 4 rows needs 64 bytes where 48 exist, and cutting 4 bytes leaves the last
// row 12 of its 15. The height 0x80000000 has no positive counterpart in 32 bits, so it can't
// simply be negated. 9000 x 9000 is 81 million pixels. The same table serves the fault test, which
// is why each row holds both an error and a fault.
const BadCase kBad[] = {
    {"empty", [] { return std::vector<uint8_t>(); }, BmpError::NotBmp, BitmapFault::NotBitmap},
    {"signature_only", [] { return std::vector<uint8_t>{'B', 'M'}; }, BmpError::Truncated, BitmapFault::Damaged},
    {"signature_and_zeros", [] { auto b = std::vector<uint8_t>(12); b[0] = 'B'; b[1] = 'M'; return b; }, BmpError::Truncated, BitmapFault::Damaged},
    {"wrong_signature", [] { auto b = Good24(); b[1] = 'A'; return b; }, BmpError::NotBmp, BitmapFault::NotBitmap},
    {"info_header_cut", [] { auto b = Good24(); b.resize(30); return b; }, BmpError::Truncated, BitmapFault::Damaged},
    {"os2_v2_header_size", [] { auto b = Good24(); Set32(b, 14, 64); return b; }, BmpError::BadHeader, BitmapFault::Damaged},
    {"zero_header_size", [] { auto b = Good24(); Set32(b, 14, 0); return b; }, BmpError::BadHeader, BitmapFault::Damaged},
    {"two_planes", [] { auto b = Good24(); Set16(b, 26, 2); return b; }, BmpError::BadHeader, BitmapFault::Damaged},
    {"two_bits_per_pixel", [] { auto b = Good24(); Set16(b, 28, 2); return b; }, BmpError::Unsupported, BitmapFault::Unsupported},
    {"zero_bits_per_pixel", [] { auto b = Good24(); Set16(b, 28, 0); return b; }, BmpError::Unsupported, BitmapFault::Unsupported},
    {"jpeg_compression", [] { auto b = Good24(); Set32(b, 30, 4); return b; }, BmpError::Unsupported, BitmapFault::Unsupported},
    {"rle8_on_24_bits", [] { auto b = Good24(); Set32(b, 30, 1); return b; }, BmpError::Unsupported, BitmapFault::Unsupported},
    {"rle8_top_down", [] { auto b = Good8Rle(); Set32(b, 22, (uint32_t)-4); return b; }, BmpError::Unsupported, BitmapFault::Unsupported},
    {"zero_width", [] { auto b = Good24(); Set32(b, 18, 0); return b; }, BmpError::BadDimensions, BitmapFault::Damaged},
    {"negative_width", [] { auto b = Good24(); Set32(b, 18, (uint32_t)-5); return b; }, BmpError::BadDimensions, BitmapFault::Damaged},
    {"zero_height", [] { auto b = Good24(); Set32(b, 22, 0); return b; }, BmpError::BadDimensions, BitmapFault::Damaged},
    {"most_negative_height", [] { auto b = Good24(); Set32(b, 22, 0x80000000u); return b; }, BmpError::BadDimensions, BitmapFault::TooManyPixels},
    {"enormous_width", [] { auto b = Good24(); Set32(b, 18, 0x7FFFFFFF); return b; }, BmpError::BadDimensions, BitmapFault::TooManyPixels},
    {"too_many_pixels", [] { auto b = Good24(); Set32(b, 18, 9000); Set32(b, 22, 9000); return b; }, BmpError::BadDimensions, BitmapFault::TooManyPixels},
    {"pixels_cut", [] { auto b = Good24(); b.resize(b.size() - 4); return b; }, BmpError::Truncated, BitmapFault::Damaged},
    {"claims_more_rows", [] { auto b = Good24(); Set32(b, 22, 4); return b; }, BmpError::Truncated, BitmapFault::Damaged},
    {"offset_past_end", [] { auto b = Good24(); Set32(b, 10, (uint32_t)b.size() + 1); return b; }, BmpError::BadHeader, BitmapFault::Damaged},
    {"offset_inside_header", [] { auto b = Good24(); Set32(b, 10, 20); return b; }, BmpError::BadHeader, BitmapFault::Damaged},
    {"palette_cut", [] {
         auto b = MakeBmp(Pattern(2, 1, kFive), Form(8, false, Header::Info, Pixels::Rgb, kPalette256));
         // Leaves 25 of 256 palette entries. The pixel offset of 1078 now lies past the end as
         // well, yet the expected reason is Truncated, not the BadHeader of offset_past_end.
         b.resize(14 + 40 + 100);
         return b;
     }, BmpError::Truncated, BitmapFault::Damaged},
    {"fields_masks_cut", [] {
         auto b = MakeBmp(Pattern(1, 1, kFive), Form(16, false, Header::Info, Pixels::BitFields, {}, 0xF800, 0x07E0, 0x1F));
         // Leaves 6 of the 12 mask bytes: the red mask and half of the green one.
         b.resize(14 + 40 + 6);
         return b;
     }, BmpError::Truncated, BitmapFault::Damaged},
    {"rle_without_end", [] { auto b = Good8Rle(); b.resize(b.size() - 6); return b; }, BmpError::BadPixelData, BitmapFault::Damaged},
    {"rle_absolute_run_cut", [] {
         auto b = MakeBmp(Pattern(9, 4, kFive), Form(8, false, Header::Info, Pixels::RleAbsolute, kPalette256));
         // A row is count bytes, 9 pixels, a padding byte and an end of line. Eight bytes off the
         // end take both marks, the padding and 3 pixels, so the last run promises 9 and holds 6.
         b.resize(b.size() - 8);
         return b;
     }, BmpError::BadPixelData, BitmapFault::Damaged},
};

TEST(BmpReader, MalformedFilesAreRefusedWithTheirReason)
{
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = c.make();
        GreyImage grey;
        // Any value the reader would not leave by chance will do; it shows that a refused file
        // doesn't alter the caller's image.
        grey.width = 77; // untouched on failure
        BmpInfo info;
        EXPECT_EQ(ReadBmpGrey(file.data(), file.size(), grey), c.expected);
        EXPECT_EQ(grey.width, 77);
        if (c.expected != BmpError::BadPixelData) { // run-length faults show only when decoding
            // Faults in the headers or the length must give the same reason without decoding.
            EXPECT_EQ(ReadBmpInfo(file.data(), file.size(), info), c.expected);
        }
    }
}

// The conversion's reading rule, sorted into the causes the tools tell: each refusal above has its
// cause, and what the headers claim stays for the message.
TEST(BitmapFault, EachRefusalHasTheCauseAUserIsTold)
{
    // Keeps the diagnoses for the checks by name below. Looking up a name that is not in kBad
    // would silently add a default diagnosis, so a case renamed there must be renamed here too.
    std::map<std::string, BitmapDiagnosis> seen;
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = c.make();
        CMemorySource source(file.data(), file.size());
        CBmpBandReader reader;
        const BitmapDiagnosis d = OpenBitmapReader(source, reader);
        EXPECT_EQ(d.error, c.expected);
        EXPECT_EQ(d.fault, c.fault);
        // The file size is reported for refused files too, down to 0 for the empty one.
        EXPECT_EQ(d.fileBytes, file.size());
        seen[c.name] = d;
    }
    EXPECT_EQ(seen["too_many_pixels"].claims.width, 9000);
    EXPECT_EQ(seen["too_many_pixels"].claims.height, 9000);
    EXPECT_EQ(seen["jpeg_compression"].claims.compression, 4u);
    EXPECT_EQ(seen["two_bits_per_pixel"].claims.bitCount, 2);
    // The height of -4 is what claims this row order, and it must survive the refusal.
    EXPECT_TRUE(seen["rle8_top_down"].claims.topDown);
    EXPECT_EQ(seen["rle8_on_24_bits"].claims.bitCount, 24);
    EXPECT_FALSE(seen["info_header_cut"].claims.formRead) << "it ends within its headers";
    EXPECT_FALSE(seen["signature_and_zeros"].claims.formRead) << "it ends within its headers";
    EXPECT_TRUE(seen["pixels_cut"].claims.formRead);

    // A sound file as the counterpart: no fault, and the reader that was passed in can be used
    // straight away.
    const std::vector<uint8_t> good = Good8Rle();
    CMemorySource source(good.data(), good.size());
    CBmpBandReader reader;
    const BitmapDiagnosis d = OpenBitmapReader(source, reader);
    EXPECT_EQ(d.fault, BitmapFault::None);
    EXPECT_EQ(d.claims.width, 9);
    EXPECT_EQ(d.claims.height, 4);
    // One grey byte per pixel and no row padding, so 9 x 4 needs 36 bytes.
    std::vector<uint8_t> rows(9 * 4);
    EXPECT_TRUE(reader.ReadRows(0, 4, rows.data())) << "the reader is ready to read";
}

// A check that runs out of memory names that, never a sound file of 0 x 0 pixels.
TEST(BitmapFault, ACheckWithoutMemoryIsNoSoundFile)
{
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // throw stands for an allocation that fails during the check.
    const BitmapDiagnosis lacking = DiagnoseWithinMemory([]() -> BitmapDiagnosis { throw std::bad_alloc(); });
    EXPECT_EQ(lacking.fault, BitmapFault::OutOfMemory);
    const std::vector<uint8_t> good = Good8Rle();
    // The same wrapper must hand on an ordinary result unchanged.
    const BitmapDiagnosis made = DiagnoseWithinMemory([&good] {
        CMemorySource source(good.data(), good.size());
        CBmpBandReader reader;
        return OpenBitmapReader(source, reader);
    });
    EXPECT_EQ(made.fault, BitmapFault::None);
    EXPECT_EQ(made.claims.width, 9);
}

TEST(BmpReader, AcceptsALastRowWithoutItsPadding)
{
    std::vector<uint8_t> b = Good24(); // 5 pixels of 3 bytes: 15 bytes of data, 1 byte padding
    // The last row keeps 15 of its 16 bytes, so all five pixels are still there; the pixels_cut
    // case removes 4 bytes and reaches into them.
    b.resize(b.size() - 1);
    GreyImage grey;
    EXPECT_EQ(ReadBmpGrey(b.data(), b.size(), grey), BmpError::None);
}

TEST(BmpReader, RleDeltaAndOverlongRunsStayInsideTheImage)
{
    // 4 x 2 RLE8, palette 0 black 1 white: a run of 9 whites in row 0 (5 too long), then a delta
    // that jumps right off the image, then end of bitmap. Skipped pixels keep index 0 (black).
    std::vector<uint8_t> b = MakeBmp(Pattern(4, 2, kTwo), Form(8, false, Header::Info, Pixels::Rle, {kBlack, kWhite}));
    // Two bytes of the offset are enough, as the headers and two palette entries end at 62.
    const size_t off = b[10] | (b[11] << 8);
    b.resize(off);
    for (uint8_t v : {9, 1, 0, 2, 200, 7, 0, 1}) b.push_back(v);
    GreyImage grey;
    ASSERT_EQ(ReadBmpGrey(b.data(), b.size(), grey), BmpError::None);
    for (int x = 0; x < 4; ++x) {
        // The five surplus whites must not run on into the next row, which would turn the top row
        // white.
        EXPECT_EQ(grey.At(x, 1), 255) << x; // bottom row is the file's first
        EXPECT_EQ(grey.At(x, 0), 0) << x;
    }
}

// Run-length data past the image's bounds reads as Windows draws it; data that ends before the image
// does is damaged. Each case on its own palette of distinct greys, so each index shows.
TEST(BmpReader, RunLengthDataPastTheImageReadsAsWindowsDrawsIt)
{
    for (const RleCase& c : RleBoundCases()) {
        SCOPED_TRACE(c.name);
        const int colours = 1 << c.bitCount;
        std::vector<Rgb> palette;
        for (int i = 0; i < colours; ++i) {
            // Spreads the greys over the whole range: 16 colours step by 17, so index 5 is 85, and
            // 256 colours step by 1.
            const uint8_t g = (uint8_t)(i * (255 / (colours - 1)));
            palette.push_back({g, g, g});
        }
        const std::vector<uint8_t> file = MakeRleCaseBmp(c, palette);
        CMemorySource source(file.data(), file.size());
        CBmpBandReader reader;
        const BitmapDiagnosis d = OpenBitmapReader(source, reader);
        // These cases are refused on opening, before any row is asked for.
        if (c.indices.empty()) {
            EXPECT_EQ(d.error, BmpError::BadPixelData);
            EXPECT_EQ(d.fault, BitmapFault::Damaged);
            continue;
        }
        ASSERT_EQ(d.fault, BitmapFault::None);
        // No expected index has grey 77, so a skipped pixel that the reader leaves unwritten shows
        // as a mismatch instead of passing for colour 0.
        std::vector<uint8_t> rows((size_t)(c.width * c.height), 77);
        ASSERT_TRUE(reader.ReadRows(0, c.height, rows.data()));
        // The rows come back top row first, like the indices of the case, although the file stores
        // the bottom row first.
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], palette[c.indices[i]].r) << "pixel " << i % c.width << "," << i / c.width;
    }
}

TEST(BmpReader, IndicesPastTheColourCountReadAsBlack)
{
    // An 8-bit file whose palette holds two colours but whose pixel uses index 5.
    std::vector<uint8_t> b = MakeBmp(Pattern(1, 1, {kWhite}), Form(8, false, Header::Info, Pixels::Rgb, {kRed, kWhite}));
    // The file ends with its only row, one index and 3 bytes of padding, so the pixel is fourth
    // from the end.
    b[b.size() - 4] = 5;
    GreyImage grey;
    ASSERT_EQ(ReadBmpGrey(b.data(), b.size(), grey), BmpError::None);
    // Black is told apart from both entries, red at 76 and white at 255, so clamping to a palette
    // entry would fail here.
    EXPECT_EQ(grey.At(0, 0), 0);
}

} // namespace
