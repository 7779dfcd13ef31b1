// Test bitmap writer.
#include "bmp_fixture.h"
#include <algorithm>
#include <stdexcept>

namespace flarix_test {
namespace {

// Builds BMP files in memory, byte by byte and low byte first. MakeBmp encodes the pixel rows
// before anything else, because the headers state the length of that data, and then appends
// headers, masks, palette and data in file order. Colours become palette indices or packed channel
// values on the way, and run-length rows go through RleRow. Two makers go round this path:
// MakeWhite1BitBmp stretches a one-pixel file by patching its headers, and MakeRleCaseBmp puts
// sound headers before run-length data written by hand.
void Put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    // The low half goes first: 2835 is 0x0B13 and becomes 13 0B 00 00.
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The first match wins, so a colour that fills several entries gets the lowest index. The index is
// cut to a byte, which limits palettes to 256 entries.
uint8_t IndexOf(const std::vector<Rgb>& palette, const Rgb& c)
{
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == c) return (uint8_t)i;
    // Throwing ends the test at once; any index returned here would put a wrong colour in the
    // file.
    throw std::runtime_error("colour missing from the palette");
}

// Scales each 8-bit channel to the width of its mask and moves it into place. The bits of a mask
// must be adjacent, because the largest value is taken as the mask shifted down.
uint32_t Pack(const Rgb& c, const uint32_t masks[3])
{
    uint32_t v = 0;
    const uint8_t comp[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        // An empty mask has no set bit at which the search for the shift below could stop.
        if (masks[i] == 0) continue;
        uint32_t shift = 0;
        while (((masks[i] >> shift) & 1u) == 0) ++shift;
        const uint32_t max = masks[i] >> shift;
        // Adding 127 rounds to the nearest step. With mask 0x07E0 the shift is 5 and the maximum
        // 63, so 150 becomes (9450 + 127) / 255 = 37.
        v |= ((comp[i] * max + 127) / 255) << shift;
    }
    return v;
}

// One row of palette indices as RLE8 or RLE4 data, ending with end of line.
void RleRow(std::vector<uint8_t>& out, const std::vector<uint8_t>& idx, bool four, bool absolute)
{
    size_t x = 0;
    while (x < idx.size()) {
        // After a 0 byte, the counts 0, 1 and 2 mean end of line, end of bitmap and delta, so an
        // absolute run needs at least 3 pixels. One or two left over go out as encoded runs.
        if (absolute && idx.size() - x >= 3) {
            // The count is one byte: a row of 256 becomes a run of 255 and an encoded run of 1.
            const size_t n = std::min<size_t>(idx.size() - x, 255);
            out.push_back(0);
            out.push_back((uint8_t)n);
            size_t bytes = 0;
            // At four bits, two pixels share a byte with the first in the high half; an odd last
            // pixel leaves the low half 0.
            for (size_t i = 0; i < n; i += four ? 2 : 1, ++bytes) {
                if (four)
                    out.push_back((uint8_t)((idx[x + i] << 4) | (i + 1 < n ? idx[x + i + 1] : 0)));
                else
                    out.push_back(idx[x + i]);
            }
            // Absolute runs fill whole 16-bit words, so 5 pixels at four bits take 3 bytes and one
            // zero. The count before them leaves the padding out.
            if (bytes & 1) out.push_back(0);
            x += n;
            continue;
        }
        // Equal neighbours join into one pair of count and value: 4 4 4 7 becomes 3 4, 1 7.
        size_t n = 1;
        while (x + n < idx.size() && n < 255 && idx[x + n] == idx[x]) ++n;
        out.push_back((uint8_t)n);
        // An RLE4 run alternates between the two halves of its byte, so both hold the same index
        // to give a single colour.
        out.push_back(four ? (uint8_t)((idx[x] << 4) | idx[x]) : idx[x]);
        x += n;
    }
    // Written after the last row too; MakeBmp adds the end of bitmap after it.
    out.push_back(0);
    out.push_back(0);
}

} // namespace

Picture Pattern(int width, int height, const std::vector<Rgb>& colours)
{
    Picture p;
    p.width = width;
    p.height = height;
    // The step of 2 starts five neighbouring rows on five different colours, so mixed-up rows
    // show. With two colours all rows are equal. The list must not be empty, as its size is the
    // divisor.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.pixels.push_back(colours[(size_t)(x + 2 * y) % colours.size()]);
    return p;
}

Picture GreyPicture(int width, int height, const std::vector<uint8_t>& greys)
{
    Picture p;
    p.width = width;
    p.height = height;
    // The number of greys is not checked here; Picture::At relies on it being width times height.
    for (uint8_t g : greys) p.pixels.push_back({g, g, g});
    return p;
}

std::vector<uint8_t> MakeBmp(const Picture& pic, const BmpForm& form)
{
    const bool core = form.header == Header::Core;
    const bool rle = form.pixels == Pixels::Rle || form.pixels == Pixels::RleAbsolute;
    const uint32_t headerSize = core ? 12 : form.header == Header::Info ? 40 : form.header == Header::V4 ? 108 : 124;
    // The 40-byte header has no room for masks, so they follow it as 12 bytes; V4 and V5 hold them
    // inside.
    const bool masksAfterHeader = form.pixels == Pixels::BitFields && form.header == Header::Info;
    // Palette entries take 3 bytes after a core header and 4 after the others. Above 8 bits the
    // palette is ignored.
    const size_t paletteBytes = form.bitCount <= 8 ? form.palette.size() * (core ? 3 : 4) : 0;
    // A plain 24-bit file gives 14 + 40 = 54, and an 8-bit one with 256 colours 54 + 1024 = 1078.
    const uint32_t offBits = 14 + headerSize + (masksAfterHeader ? 12 : 0) + (uint32_t)paletteBytes;

    // Pixel data, file row order.
    std::vector<uint8_t> data;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
    // bytes.
    const size_t stride = ((size_t)pic.width * form.bitCount + 31) / 32 * 4;
    for (int row = 0; row < pic.height; ++row) {
        const int y = form.topDown ? row : pic.height - 1 - row;
        if (rle) {
            std::vector<uint8_t> idx;
            for (int x = 0; x < pic.width; ++x) idx.push_back(IndexOf(form.palette, pic.At(x, y)));
            RleRow(data, idx, form.bitCount == 4, form.pixels == Pixels::RleAbsolute);
            continue;
        }
        // The zeros serve as padding and let the 1-bit and 4-bit cases OR their pixels in.
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < pic.width; ++x) {
            const Rgb& c = pic.At(x, y);
            switch (form.bitCount) {
            // The leftmost pixel is the highest bit: x = 9 lands in byte 1, shifted by 6.
            case 1: line[(size_t)x / 8] |= (uint8_t)(IndexOf(form.palette, c) << (7 - x % 8)); break;
            case 4: line[(size_t)x / 2] |= (uint8_t)(IndexOf(form.palette, c) << (x % 2 ? 0 : 4)); break;
            case 8: line[(size_t)x] = IndexOf(form.palette, c); break;
            case 16: {
                // Without masks of its own, 16-bit data means five bits for each channel.
                const uint32_t rgb555[3] = {0x7C00, 0x03E0, 0x001F};
                const uint32_t v = Pack(c, form.pixels == Pixels::BitFields ? form.masks : rgb555);
                line[(size_t)x * 2] = (uint8_t)v;
                line[(size_t)x * 2 + 1] = (uint8_t)(v >> 8);
                break;
            }
            case 24:
                line[(size_t)x * 3] = c.b;
                line[(size_t)x * 3 + 1] = c.g;
                line[(size_t)x * 3 + 2] = c.r;
                break;
            default: {
                // Blue is the lowest byte, so a pixel is stored as blue, green, red and a zero.
                const uint32_t bgrx[3] = {0xFF0000, 0x00FF00, 0x0000FF};
                const uint32_t v = Pack(c, form.pixels == Pixels::BitFields ? form.masks : bgrx);
                for (int i = 0; i < 4; ++i) line[(size_t)x * 4 + i] = (uint8_t)(v >> (8 * i));
                break;
            }
            }
        }
        data.insert(data.end(), line.begin(), line.end());
    }
    if (rle) {
        data.push_back(0);
        data.push_back(1);
    }

    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offBits + (uint32_t)data.size());
    Put32(b, 0);
    Put32(b, offBits);
    Put32(b, headerSize);
    // The core header has 16-bit sizes and no sign for the row order, so a reader takes its rows
    // as bottom-up.
    if (core) {
        Put16(b, (uint32_t)pic.width);
        Put16(b, (uint32_t)pic.height);
        Put16(b, 1);
        Put16(b, (uint32_t)form.bitCount);
    } else {
        const uint32_t compression = rle ? (form.bitCount == 8 ? 1u : 2u) : form.pixels == Pixels::BitFields ? 3u : 0u;
        Put32(b, (uint32_t)pic.width);
        // A negative height is what tells a reader that the top row comes first.
        Put32(b, (uint32_t)(form.topDown ? -pic.height : pic.height));
        Put16(b, 1);
        Put16(b, (uint32_t)form.bitCount);
        Put32(b, compression);
        Put32(b, (uint32_t)data.size());
        Put32(b, 2835);
        Put32(b, 2835);
        // States the real number of entries, so an 8-bit file may carry a palette of two.
        Put32(b, form.bitCount <= 8 ? (uint32_t)form.palette.size() : 0);
        Put32(b, 0);
        if (headerSize > 40) {
            for (int i = 0; i < 3; ++i) Put32(b, form.pixels == Pixels::BitFields ? form.masks[i] : 0);
            Put32(b, 0);                                  // alpha mask
            b.resize(14 + headerSize, 0);                 // colour space fields left zero
        } else if (masksAfterHeader) {
            for (int i = 0; i < 3; ++i) Put32(b, form.masks[i]);
        }
    }
    // Both branches give a temporary vector, which the loop keeps alive until it ends.
    for (const Rgb& c : form.bitCount <= 8 ? form.palette : std::vector<Rgb>()) {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        if (!core) b.push_back(0);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> MakeBmp24(const Picture& picture)
{
    return MakeBmp(picture, BmpForm{});
}

// Every pixel has the same index, so a row packs into runs of up to 255: 1000 dots take 4 pairs
// and an end of line, 10 bytes.
std::vector<uint8_t> MakeWhiteRleBmp(int width, int height)
{
    BmpForm form;
    form.bitCount = 8;
    form.pixels = Pixels::Rle;
    form.palette = {kWhite, kBlack};
    return MakeBmp(Pattern(width, height, {kWhite}), form);
}

std::vector<uint8_t> MakeWhite1BitBmp(int width, int height)
{
    BmpForm form;
    form.bitCount = 1;
    form.palette = {kWhite, kBlack};
    // Colours and bit depth are right in this small file; only its sizes need patching below.
    std::vector<uint8_t> b = MakeBmp(Pattern(1, 1, {kWhite}), form);  // its headers, then one row
    const auto set32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i));
    };
    const uint32_t offBits = b[10] | (b[11] << 8) | (b[12] << 16) | ((uint32_t)b[13] << 24);
    // The product must fit 32 bits. For 13 x 3 it is 1 word * 4 * 3 = 12 bytes.
    const uint32_t data = ((uint32_t)width + 31) / 32 * 4 * (uint32_t)height;
    // Drops the old row first, so that all the pixel data is fresh zeros.
    b.resize(offBits);
    b.resize(offBits + data, 0);  // index 0, white
    set32(2, offBits + data);
    // Offsets 18, 22 and 34 hold width, height and data length in the 40-byte header that BmpForm
    // picks by default.
    set32(18, (uint32_t)width);
    set32(22, (uint32_t)height);
    set32(34, data);
    return b;
}

// The first row of the data is the bottom one, so it comes last in the indices. In
// encoded_run_past_row_end, six pixels of 0x11 fill the 4 columns and two are dropped; the two of
// 0x22 after them are dropped too, as the row only changes at the end of line. The list is built
// on the first call and the reference stays valid afterwards.
const std::vector<RleCase>& RleBoundCases()
{
    // 4 x 3 unless said; 00 00 end of line, 00 01 end of bitmap, 00 02 dx dy delta.
    static const std::vector<RleCase> cases = {
        {"sound", 8, 4, 3, {4, 0x11, 0, 0, 4, 0x22, 0, 0, 4, 0x33, 0, 0, 0, 1},
         {0x33, 0x33, 0x33, 0x33, 0x22, 0x22, 0x22, 0x22, 0x11, 0x11, 0x11, 0x11}},
        {"encoded_run_past_row_end", 8, 4, 3, {6, 0x11, 2, 0x22, 0, 0, 4, 0x33, 0, 0, 4, 0x44, 0, 1},
         {0x44, 0x44, 0x44, 0x44, 0x33, 0x33, 0x33, 0x33, 0x11, 0x11, 0x11, 0x11}},
        {"absolute_run_past_row_end", 8, 4, 3, {0, 6, 1, 2, 3, 4, 5, 6, 2, 0x22, 0, 0, 4, 0x33, 0, 0, 4, 0x44, 0, 1},
         {0x44, 0x44, 0x44, 0x44, 0x33, 0x33, 0x33, 0x33, 1, 2, 3, 4}},
        {"delta_past_row_end", 8, 4, 3, {1, 0x11, 0, 2, 9, 0, 2, 0x22, 0, 0, 4, 0x33, 0, 0, 4, 0x44, 0, 1},
         {0x44, 0x44, 0x44, 0x44, 0x33, 0x33, 0x33, 0x33, 0x11, 0, 0, 0}},
        {"delta_past_last_row", 8, 4, 3, {4, 0x11, 0, 2, 1, 5, 4, 0x22, 0, 0, 4, 0x33, 0, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x11, 0x11, 0x11}},
        {"delta_inside", 8, 4, 3, {2, 0x11, 0, 2, 1, 1, 1, 0x23, 0, 0, 4, 0x33, 0, 1},
         {0x33, 0x33, 0x33, 0x33, 0, 0, 0, 0x23, 0x11, 0x11, 0, 0}},
        {"end_of_bitmap_early", 8, 4, 3, {4, 0x11, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x11, 0x11, 0x11}},
        {"last_end_of_line_without_end_of_bitmap", 8, 4, 3, {4, 0x11, 0, 0, 4, 0x22, 0, 0, 4, 0x33, 0, 0},
         {0x33, 0x33, 0x33, 0x33, 0x22, 0x22, 0x22, 0x22, 0x11, 0x11, 0x11, 0x11}},
        {"rle4_encoded_run_past_row_end", 4, 3, 3, {5, 0x12, 0, 0, 3, 0x34, 0, 0, 3, 0x56, 0, 1},
         {5, 6, 5, 3, 4, 3, 1, 2, 1}},
        {"rle4_absolute_run_past_row_end", 4, 3, 3, {0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 3, 0x77, 0, 0, 3, 0x78, 0, 1},
         {7, 8, 7, 7, 7, 7, 1, 2, 3}},
        {"rle4_delta_past_last_row", 4, 3, 3, {3, 0x12, 0, 2, 0, 3, 3, 0x34, 0, 1}, {0, 0, 0, 0, 0, 0, 1, 2, 1}},
        {"ends_without_end_mark", 8, 4, 3, {4, 0x11, 0, 0, 4, 0x22}, {}},
        {"last_row_without_end_of_line_or_bitmap", 8, 4, 3, {4, 0x11, 0, 0, 4, 0x22, 0, 0, 4, 0x33}, {}},
        {"cut_in_absolute_run", 8, 4, 3, {4, 0x11, 0, 0, 0, 4, 1, 2}, {}},
        {"cut_in_delta", 8, 4, 3, {4, 0x11, 0, 2, 1}, {}},
        {"cut_in_escape", 8, 4, 3, {4, 0x11, 0, 0, 4, 0x22, 0}, {}},
        {"no_data", 8, 4, 3, {}, {}},
        {"rle4_cut_in_absolute_run", 4, 3, 3, {0, 5, 0x12}, {}},
    };
    return cases;
}

// Writes its own headers because MakeBmp encodes only well-formed runs from a picture, while a
// case brings its bytes ready made. They are copied unchecked, and the header states their true
// length even when they stop early.
std::vector<uint8_t> MakeRleCaseBmp(const RleCase& c, const std::vector<Rgb>& palette)
{
    // 16 or 256 entries are written, and the palette passed in must hold at least that many.
    const uint32_t colours = 1u << c.bitCount;
    const uint32_t offBits = 14 + 40 + 4 * colours;
    std::vector<uint8_t> b = {'B', 'M'};
    Put32(b, offBits + (uint32_t)c.data.size());
    Put32(b, 0);
    Put32(b, offBits);
    Put32(b, 40);
    Put32(b, (uint32_t)c.width);
    Put32(b, (uint32_t)c.height);
    Put16(b, 1);
    Put16(b, (uint32_t)c.bitCount);
    Put32(b, c.bitCount == 8 ? 1 : 2); // BI_RLE8, BI_RLE4
    Put32(b, (uint32_t)c.data.size());
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, colours);
    Put32(b, 0);
    for (uint32_t i = 0; i < colours; ++i) {
        const Rgb& p = palette[i];
        for (uint8_t v : {p.b, p.g, p.r, (uint8_t)0}) b.push_back(v);
    }
    b.insert(b.end(), c.data.begin(), c.data.end());
    return b;
}

} // namespace flarix_test
