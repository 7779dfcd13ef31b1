// The output fixtures: pictures made from a fixed pseudo-random sequence, so every build makes the
// same files.
#include "output_fixtures.h"
#include "bmp_fixture.h"

namespace flarix_test {
namespace {

class CRandom {
public:
    explicit CRandom(uint32_t seed) : m_state(seed) {}
    uint32_t Next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return m_state >> 8;
    }
    uint8_t Byte() { return (uint8_t)(Next() >> 4); }

private:
    uint32_t m_state;
};

// Every pixel a random colour.
Picture Noise(int w, int h, uint32_t seed)
{
    CRandom r(seed);
    Picture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.pixels.push_back({r.Byte(), r.Byte(), r.Byte()});
    return p;
}

// Gradients crossed by dark strokes, with a little noise: what a logo or a photo looks like.
Picture Scene(int w, int h, uint32_t seed)
{
    CRandom r(seed);
    Picture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool stroke = (x / 7) % 5 == 0 || (y / 11) % 6 == 0;
            const int n = (int)(r.Next() % 31) - 15;
            auto clamp = [](int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); };
            const uint8_t red = clamp(x * 255 / (w > 1 ? w - 1 : 1) + n);
            const uint8_t green = clamp(y * 255 / (h > 1 ? h - 1 : 1) - n);
            const uint8_t blue = clamp((x + y) * 3 % 256);
            p.pixels.push_back(stroke ? Rgb{(uint8_t)(red / 5), (uint8_t)(green / 6), (uint8_t)(blue / 7)}
                                      : Rgb{red, green, blue});
        }
    return p;
}

std::vector<Rgb> RandomPalette(size_t n, uint32_t seed)
{
    CRandom r(seed);
    std::vector<Rgb> palette;
    for (size_t i = 0; i < n; ++i) palette.push_back({r.Byte(), r.Byte(), r.Byte()});
    return palette;
}

// Pixels drawn from the palette in horizontal runs of 1 to `longest` pixels.
Picture FromPalette(int w, int h, const std::vector<Rgb>& palette, int longest, uint32_t seed)
{
    CRandom r(seed);
    Picture p;
    p.width = w;
    p.height = h;
    while ((int)p.pixels.size() < w * h) {
        const Rgb c = palette[r.Next() % palette.size()];
        const int run = 1 + (int)(r.Next() % (uint32_t)longest);
        for (int i = 0; i < run && (int)p.pixels.size() < w * h; ++i) p.pixels.push_back(c);
    }
    return p;
}

BmpForm Form(int bits, bool topDown, Header header, Pixels pixels, std::vector<Rgb> palette = {},
             uint32_t r = 0, uint32_t g = 0, uint32_t b = 0)
{
    BmpForm f;
    f.bitCount = bits;
    f.topDown = topDown;
    f.header = header;
    f.pixels = pixels;
    f.palette = std::move(palette);
    f.masks[0] = r;
    f.masks[1] = g;
    f.masks[2] = b;
    return f;
}

// An 8-bit RLE file of 12 x 9 written by hand: runs longer than the row, absolute runs, a delta
// across rows, a delta past the right edge, indices past the three palette colours, and an end of
// bitmap before the last rows.
std::vector<uint8_t> HandRle()
{
    const std::vector<Rgb> palette = {{200, 30, 40}, {20, 220, 90}, {250, 250, 250}};
    std::vector<uint8_t> b = MakeBmp(FromPalette(12, 9, palette, 3, 7), Form(8, false, Header::Info, Pixels::Rle, palette));
    const size_t offset = b[10] | (b[11] << 8);
    b.resize(offset);
    const uint8_t stream[] = {
        5, 1, 0, 4, 1, 2, 0xFF, 0, 3, 2, 0, 0, // row 0: run, absolute 1 2 255 0, run, end of line
        20, 2, 0, 0,                           // row 1: a run of 20 in a row of 12
        0, 2, 3, 2, 4, 0, 0, 0,                // delta 3 right and 2 down to row 4, a run of 4 there
        7, 1, 0, 2, 30, 0, 2, 9, 0, 0,         // row 5: run, delta off the right edge, run out there
        0, 3, 7, 1, 2, 0, 1, 0,                // row 6: absolute 7 1 2 (padded), then a run
        0, 1,                                  // end of bitmap: rows 7 and 8 stay index 0
    };
    b.insert(b.end(), stream, stream + sizeof stream);
    return b;
}

} // namespace

std::vector<NamedBitmap> OutputFixtures()
{
    const std::vector<Rgb> two = {{90, 20, 20}, {240, 230, 140}};
    const std::vector<Rgb> p16 = RandomPalette(16, 16);
    const std::vector<Rgb> p256 = RandomPalette(256, 256);
    const std::vector<Rgb> p200 = RandomPalette(200, 200);
    std::vector<NamedBitmap> all;
    auto add = [&all](const char* name, std::vector<uint8_t> file) { all.push_back({name, std::move(file)}); };
    add("24_noise_37x23", MakeBmp24(Noise(37, 23, 1)));
    add("24_scene_top_down_130x41", MakeBmp(Scene(130, 41, 2), Form(24, true, Header::Info, Pixels::Rgb)));
    add("24_scene_roll_width_576x200", MakeBmp24(Scene(576, 200, 3)));
    add("24_photo_1000x700", MakeBmp24(Scene(1000, 700, 4)));
    add("24_tall_100x300", MakeBmp24(Scene(100, 300, 5)));
    add("24_thin_3x200", MakeBmp24(Noise(3, 200, 6)));
    add("24_wide_9000x2", MakeBmp24(Scene(9000, 2, 7)));
    add("24_pixel_1x1", MakeBmp24(Noise(1, 1, 8)));
    add("24_core_21x10", MakeBmp(Noise(21, 10, 9), Form(24, false, Header::Core, Pixels::Rgb)));
    add("32_rgb_17x31", MakeBmp(Noise(17, 31, 10), Form(32, false, Header::Info, Pixels::Rgb)));
    add("32_fields_v5_rgba_9x12",
        MakeBmp(Scene(9, 12, 11), Form(32, false, Header::V5, Pixels::BitFields, {}, 0xFF000000, 0x00FF0000, 0x0000FF00)));
    add("32_fields_10bit_top_down_11x6",
        MakeBmp(Noise(11, 6, 12), Form(32, true, Header::Info, Pixels::BitFields, {}, 0x3FF00000, 0x000FFC00, 0x000003FF)));
    add("16_555_25x13", MakeBmp(Noise(25, 13, 13), Form(16, false, Header::Info, Pixels::Rgb)));
    add("16_565_fields_top_down_19x10",
        MakeBmp(Scene(19, 10, 14), Form(16, true, Header::V4, Pixels::BitFields, {}, 0xF800, 0x07E0, 0x001F)));
    add("8_palette_40x33", MakeBmp(FromPalette(40, 33, p256, 2, 15), Form(8, false, Header::Info, Pixels::Rgb, p256)));
    add("8_short_palette_top_down_29x14",
        MakeBmp(FromPalette(29, 14, p200, 4, 16), Form(8, true, Header::Info, Pixels::Rgb, p200)));
    add("8_core_23x13", MakeBmp(FromPalette(23, 13, p256, 3, 17), Form(8, false, Header::Core, Pixels::Rgb, p256)));
    add("8_rle_runs_45x20", MakeBmp(FromPalette(45, 20, p16, 9, 18), Form(8, false, Header::Info, Pixels::Rle, p16)));
    add("8_rle_absolute_300x100",
        MakeBmp(FromPalette(300, 100, p256, 2, 19), Form(8, false, Header::Info, Pixels::RleAbsolute, p256)));
    add("8_rle_by_hand_12x9", HandRle());
    add("4_palette_19x13", MakeBmp(FromPalette(19, 13, p16, 3, 20), Form(4, false, Header::Info, Pixels::Rgb, p16)));
    add("4_rle_runs_27x12", MakeBmp(FromPalette(27, 12, p16, 6, 21), Form(4, false, Header::Info, Pixels::Rle, p16)));
    add("4_rle_absolute_21x9",
        MakeBmp(FromPalette(21, 9, p16, 1, 22), Form(4, false, Header::Info, Pixels::RleAbsolute, p16)));
    add("1_two_colours_70x23", MakeBmp(FromPalette(70, 23, two, 4, 23), Form(1, false, Header::Info, Pixels::Rgb, two)));
    add("1_top_down_9x17", MakeBmp(FromPalette(9, 17, two, 2, 24), Form(1, true, Header::Info, Pixels::Rgb, two)));
    return all;
}

} // namespace flarix_test
