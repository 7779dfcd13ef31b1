// The conversion steps. Every step is integer arithmetic except the brightness curve, which is a
// 256-entry table built once per call.
#include "conversion.h"
#include "nv_limits.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace flarix {
namespace {

// 8 x 8 Bayer matrix: a dot is black when its grey is below 4 * entry + 2.
const uint8_t kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

constexpr int kThreshold = 128;

MonoImage Blank(int32_t w, int32_t h)
{
    MonoImage m;
    m.width = w;
    m.height = h;
    m.dots.assign((size_t)w * (size_t)h, 0);
    return m;
}

MonoImage OrderedDither(const GreyImage& g)
{
    MonoImage m = Blank(g.width, g.height);
    for (int32_t y = 0; y < g.height; ++y)
        for (int32_t x = 0; x < g.width; ++x)
            m.dots[(size_t)y * g.width + x] = g.At(x, y) < kBayer8[y & 7][x & 7] * 4 + 2;
    return m;
}

MonoImage ThresholdDots(const GreyImage& g)
{
    MonoImage m = Blank(g.width, g.height);
    for (size_t i = 0; i < g.pixels.size(); ++i) m.dots[i] = g.pixels[i] < kThreshold;
    return m;
}

// Floyd-Steinberg with the error of the current and the next row kept in two rows of ints
// (one guard cell on each side).
MonoImage ErrorDiffusion(const GreyImage& g)
{
    MonoImage m = Blank(g.width, g.height);
    std::vector<int> cur((size_t)g.width + 2, 0), next((size_t)g.width + 2, 0);
    for (int32_t y = 0; y < g.height; ++y) {
        std::fill(next.begin(), next.end(), 0);
        for (int32_t x = 0; x < g.width; ++x) {
            const int value = g.At(x, y) + cur[(size_t)x + 1];
            const bool black = value < kThreshold;
            m.dots[(size_t)y * g.width + x] = black;
            const int err = value - (black ? 0 : 255);
            cur[(size_t)x + 2] += err * 7 / 16;
            next[(size_t)x] += err * 3 / 16;
            next[(size_t)x + 1] += err * 5 / 16;
            next[(size_t)x + 2] += err * 1 / 16;
        }
        std::swap(cur, next);
    }
    return m;
}

} // namespace

bool SettingsValid(const ConversionSettings& s)
{
    return s.halftone >= kHalftoneIndexedOrder && s.halftone <= kHalftoneThreshold &&
           s.brightness >= kBrightnessMin && s.brightness <= kBrightnessMax &&
           (s.rollPaper == 0 || s.rollPaper == 1) && s.rotation >= kRotate0 && s.rotation <= kRotate270;
}

GreyImage Rotate(const GreyImage& src, int32_t rotation)
{
    if (rotation == kRotate0) return src;
    const bool quarter = rotation == kRotate90 || rotation == kRotate270;
    GreyImage dst;
    dst.width = quarter ? src.height : src.width;
    dst.height = quarter ? src.width : src.height;
    dst.pixels.resize(src.pixels.size());
    for (int32_t y = 0; y < dst.height; ++y) {
        for (int32_t x = 0; x < dst.width; ++x) {
            int32_t sx = 0, sy = 0;
            switch (rotation) {
            case kRotate90: sx = y; sy = src.height - 1 - x; break;
            case kRotate180: sx = src.width - 1 - x; sy = src.height - 1 - y; break;
            default: sx = src.width - 1 - y; sy = x; break; // kRotate270
            }
            dst.pixels[(size_t)y * dst.width + x] = src.At(sx, sy);
        }
    }
    return dst;
}

GreyImage ResizeToWidth(const GreyImage& src, int32_t width)
{
    const int64_t height = std::max<int64_t>(1, ((int64_t)src.height * width + src.width / 2) / src.width);
    GreyImage dst;
    dst.width = width;
    dst.height = (int32_t)height;
    dst.pixels.resize((size_t)width * (size_t)height);
    // Source span of an output cell: [i * n / m, max(that + 1, (i + 1) * n / m)).
    auto span = [](int64_t i, int64_t n, int64_t m, int64_t& a, int64_t& b) {
        a = i * n / m;
        b = std::max(a + 1, (i + 1) * n / m);
    };
    for (int64_t y = 0; y < height; ++y) {
        int64_t y0, y1;
        span(y, src.height, height, y0, y1);
        for (int64_t x = 0; x < width; ++x) {
            int64_t x0, x1;
            span(x, src.width, width, x0, x1);
            uint64_t sum = 0;
            for (int64_t sy = y0; sy < y1; ++sy)
                for (int64_t sx = x0; sx < x1; ++sx) sum += src.At((int32_t)sx, (int32_t)sy);
            const uint64_t count = (uint64_t)((y1 - y0) * (x1 - x0));
            dst.pixels[(size_t)(y * width + x)] = (uint8_t)((sum + count / 2) / count);
        }
    }
    return dst;
}

void ApplyBrightness(GreyImage& image, int32_t brightness)
{
    if (brightness == kBrightnessNeutral) return;
    // A power curve that keeps pure black and pure white: exponent 1/4 at 0, 4 at 10.
    const double gamma = std::pow(2.0, (brightness - kBrightnessNeutral) / 2.5);
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = (uint8_t)std::lround(255.0 * std::pow(v / 255.0, gamma));
    for (uint8_t& p : image.pixels) p = table[p];
}

MonoImage Halftone(const GreyImage& image, int32_t method)
{
    switch (method) {
    case kHalftoneErrorDiffusion: return ErrorDiffusion(image);
    case kHalftoneThreshold: return ThresholdDots(image);
    default: return OrderedDither(image);
    }
}

ConvertError ConvertToMono(const GreyImage& source, const ConversionSettings& s, MonoImage& out)
{
    if (!SettingsValid(s)) return ConvertError::BadSettings;
    if (!ImageSizeAllowed(source.width, source.height)) return ConvertError::TooLarge;
    GreyImage work; // the source is copied only when a step changes it
    const GreyImage* g = &source;
    if (s.rotation != kRotate0) {
        work = Rotate(*g, s.rotation);
        g = &work;
    }
    if (s.rollPaper == 1 && g->width != kRollPaperWidthDots) {
        const int64_t height = ((int64_t)g->height * kRollPaperWidthDots + g->width / 2) / g->width;
        if (!ImageSizeAllowed(kRollPaperWidthDots, std::max<int64_t>(1, height)))
            return ConvertError::TooLarge;
        work = ResizeToWidth(*g, kRollPaperWidthDots);
        g = &work;
    }
    if (s.brightness != kBrightnessNeutral) {
        if (g == &source) work = source;
        ApplyBrightness(work, s.brightness);
        g = &work;
    }
    out = Halftone(*g, s.halftone);
    return ConvertError::None;
}

} // namespace flarix
