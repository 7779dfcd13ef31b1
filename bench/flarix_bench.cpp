// Benchmark of the Flarix conversion: for a 576 x 2304 logo and a 4000 x 3000 photo (24-bit BMPs
// made in memory) and each halftone method, the time per image of reading the bitmap, converting
// it and writing the one-bit BMP (and, when it fits, the NV image block). Prints milliseconds per
// image; asserts nothing. Usage: flarix_bench [repetitions]
#include "core/bmp_reader.h"
#include "core/conversion.h"
#include "core/mono_bmp_writer.h"
#include "core/nv_commands.h"
#include "core/nv_limits.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

using namespace flarix;

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i));
}

// A 24-bit bottom-up BMP whose pixel (x, y) has the colour pick(x, y) = 0xRRGGBB.
template <class Pick> std::vector<uint8_t> MakeBmp24(int w, int h, Pick pick)
{
    const size_t stride = ((size_t)w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b(54 + stride * (size_t)h, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, (uint32_t)b.size());
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, (uint32_t)w);
    Put32(b, 22, (uint32_t)h);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.data() + 54 + (size_t)(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pick(x, y);
            row[3 * x] = (uint8_t)c;
            row[3 * x + 1] = (uint8_t)(c >> 8);
            row[3 * x + 2] = (uint8_t)(c >> 16);
        }
    }
    return b;
}

struct Case {
    const char* name;
    std::vector<uint8_t> bmp;
    int rollPaper;
};

double MillisecondsPerImage(const Case& c, int method, int repetitions)
{
    const auto start = std::chrono::steady_clock::now();
    size_t sink = 0;
    for (int i = 0; i < repetitions; ++i) {
        GreyImage grey;
        MonoImage mono;
        if (ReadBmpGrey(c.bmp.data(), c.bmp.size(), grey) != BmpError::None ||
            ConvertToMono(grey, {method, 4, c.rollPaper, kRotate0}, mono) != ConvertError::None) {
            std::fprintf(stderr, "%s: conversion failed\n", c.name);
            std::exit(1);
        }
        sink += WriteMonoBmp(mono).size();
        if (NvImageFits(mono.width, mono.height)) {
            Bytes job;
            AppendNvImageBlock(job, mono);
            sink += job.size();
        }
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (sink == 0) std::fprintf(stderr, "nothing written\n");
    return spent.count() / repetitions;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    uint32_t seed = 12345;
    auto noise = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 24; };
    const Case cases[] = {
        {"logo 576 x 2304", MakeBmp24(576, 2304, [](int x, int y) {
             const bool stroke = ((x / 24) % 3 == 0) || ((y / 48) % 4 == 0);
             const uint32_t g = stroke ? 0 : (uint32_t)(255 - y * 200 / 2304);
             return g << 16 | g << 8 | g;
         }), 0},
        {"photo 4000 x 3000", MakeBmp24(4000, 3000, [&](int x, int y) {
             const uint32_t r = (uint32_t)(x * 255 / 3999), g = (uint32_t)(y * 255 / 2999);
             const uint32_t b = noise();
             return r << 16 | g << 8 | b;
         }), 0},
        {"photo 4000 x 3000, roll paper", std::vector<uint8_t>(), 1},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all[2].bmp = all[1].bmp;
    const char* methods[] = {"Indexed Order", "Error Diffusion", "Threshold"};
    std::printf("%-32s %-16s %12s\n", "image", "method", "ms / image");
    for (const Case& c : all)
        for (int m = 0; m < 3; ++m)
            std::printf("%-32s %-16s %12.1f\n", c.name, methods[m], MillisecondsPerImage(c, m, repetitions));
    return 0;
}
