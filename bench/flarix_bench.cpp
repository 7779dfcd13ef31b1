// Benchmark of the Flarix conversion; asserts nothing. Two modes:
//   flarix_bench [repetitions]
//     in process: a 576 x 2304 logo and a 4000 x 3000 photo (24-bit BMPs made in memory), each
//     halftone method: reading the bitmap, converting it (brightness 4), writing the one-bit BMP
//     into memory and, when it fits, building the NV image block. Prints the median milliseconds
//     per image and the peak heap of one conversion.
//   flarix_bench --file IN.bmp OUT.bmp METHOD
//     file to file, as the control does it: reads IN.bmp, converts it with brightness 5, writes
//     OUT.bmp and builds the NV image block when the image fits one. Time the whole process from
//     outside to compare it with another program.
#include "core/bmp_reader.h"
#include "core/conversion.h"
#include "core/device_status.h"
#include "core/mono_bmp_writer.h"
#include "core/nv_commands.h"
#include "heap_meter.h"
#include "stdio_files.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#if defined(__unix__)
#include <sys/resource.h>
#endif

using namespace flarix;

namespace {

const char kUsage[] =
    "Usage:\n"
    "  flarix_bench [REPETITIONS]\n"
    "      in process: a 576 x 2304 logo and a 4000 x 3000 photo, each halftone method; prints the\n"
    "      median milliseconds per image and the peak heap of a conversion (default 11 repetitions)\n"
    "  flarix_bench --file IN.bmp OUT.bmp METHOD\n"
    "      file to file: converts IN.bmp with brightness 5 into the one-bit OUT.bmp (replaced by a new\n"
    "      file) and builds the NV image block when it fits; METHOD is ordered, diffusion or threshold\n"
    "      (or 0, 1, 2)\n"
    "  flarix_bench --help\n";

const char* const kMethodNames[] = {"Indexed Order", "Error Diffusion", "Threshold"};

struct JobResult {
    int32_t width = 0;
    int32_t height = 0;
    int32_t nvStatus = kStatusSuccess;
    size_t nvBytes = 0;
};

// Reads, converts, writes the one-bit BMP and builds the NV block when it fits.
bool RunJob(IByteSource& in, IByteSink& out, const ConversionSettings& s, JobResult& r)
{
    CBmpBandReader reader;
    if (reader.Open(in) != BmpError::None) {
        std::fprintf(stderr, "not a bitmap the control reads\n");
        return false;
    }
    if (ConvertedSize(reader.Width(), reader.Height(), s, r.width, r.height) != ConvertError::None) {
        std::fprintf(stderr, "the converted image would be too large\n");
        return false;
    }
    CMonoBmpWriter writer(out, r.width, r.height);
    Bytes job;
    CNvBlockWriter block(job, r.width, r.height);
    r.nvStatus = block.Begin();
    CMonoRowTee both(writer, block);
    IMonoRowSink& sink = r.nvStatus == kStatusSuccess ? static_cast<IMonoRowSink&>(both) : writer;
    if (!writer.Begin() || ConvertRows(reader, s, sink) != ConvertError::None) {
        std::fprintf(stderr, "conversion failed\n");
        return false;
    }
    r.nvBytes = job.size();
    return true;
}

double Megabytes(size_t bytes) { return bytes / (1024.0 * 1024.0); }

// --- in process -------------------------------------------------------------------------------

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
    const std::vector<uint8_t>* bmp;
    int rollPaper;
};

struct Measure {
    double medianMs = 0;
    size_t peakHeap = 0;
};

Measure InProcess(const Case& c, int method, int repetitions)
{
    const ConversionSettings s{method, 4, c.rollPaper, kRotate0};
    std::vector<double> ms;
    Measure m;
    for (int i = 0; i < repetitions; ++i) {
        bench::ResetHeapPeak();
        const size_t before = bench::HeapInUse();
        const auto start = std::chrono::steady_clock::now();
        {
            CMemorySource in(c.bmp->data(), c.bmp->size());
            std::vector<uint8_t> bmp;
            CMemorySink out(bmp);
            JobResult r;
            if (!RunJob(in, out, s, r)) std::exit(1);
        }
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        ms.push_back(spent.count());
        m.peakHeap = std::max(m.peakHeap, bench::HeapPeak() - before);
    }
    std::sort(ms.begin(), ms.end());
    m.medianMs = ms[ms.size() / 2];
    return m;
}

int RunInProcess(int repetitions)
{
    uint32_t seed = 12345;
    auto noise = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 24; };
    const std::vector<uint8_t> logo = MakeBmp24(576, 2304, [](int x, int y) {
        const bool stroke = ((x / 24) % 3 == 0) || ((y / 48) % 4 == 0);
        const uint32_t g = stroke ? 0 : (uint32_t)(255 - y * 200 / 2304);
        return g << 16 | g << 8 | g;
    });
    const std::vector<uint8_t> photo = MakeBmp24(4000, 3000, [&](int x, int y) {
        const uint32_t r = (uint32_t)(x * 255 / 3999), g = (uint32_t)(y * 255 / 2999);
        const uint32_t b = noise();
        return r << 16 | g << 8 | b;
    });
    const Case cases[] = {
        {"logo 576 x 2304", &logo, 0},
        {"photo 4000 x 3000", &photo, 0},
        {"photo 4000 x 3000, roll paper", &photo, 1},
    };
    std::printf("%-32s %-16s %12s %14s\n", "image", "method", "ms / image", "peak heap MB");
    for (const Case& c : cases)
        for (int m = 0; m < 3; ++m) {
            const Measure r = InProcess(c, m, repetitions);
            std::printf("%-32s %-16s %12.2f %14.2f\n", c.name, kMethodNames[m], r.medianMs, Megabytes(r.peakHeap));
        }
    return 0;
}

// --- file to file -----------------------------------------------------------------------------

int MethodOf(const std::string& name)
{
    if (name == "ordered" || name == "0") return kHalftoneIndexedOrder;
    if (name == "diffusion" || name == "1") return kHalftoneErrorDiffusion;
    if (name == "threshold" || name == "2") return kHalftoneThreshold;
    return -1;
}

int RunFile(const char* inPath, const char* outPath, const char* methodName)
{
    const int method = MethodOf(methodName);
    if (method < 0) {
        std::fprintf(stderr, "unknown method \"%s\"\n%s", methodName, kUsage);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    bench::CStdioSource in;
    bench::CStdioSink out;
    if (!in.Open(inPath)) {
        std::fprintf(stderr, "cannot read %s\n", inPath);
        return 1;
    }
    // A new file, as the control's: rewriting an existing one can make the file system write the
    // old one out first, which would be timed too.
    std::remove(outPath);
    if (!out.Open(outPath)) {
        std::fprintf(stderr, "cannot write %s\n", outPath);
        return 1;
    }
    JobResult r;
    if (!RunJob(in, out, {method, kBrightnessNeutral, 0, kRotate0}, r)) return 1;
    if (!out.Close()) {
        std::fprintf(stderr, "cannot write %s\n", outPath);
        return 1;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    std::printf("%s: %d x %d dots, %s, NV block %s; %.1f ms, peak heap %.2f MB", outPath, r.width, r.height,
                kMethodNames[method], r.nvStatus == kStatusSuccess ? std::to_string(r.nvBytes).append(" bytes").c_str() : "does not fit",
                spent.count(), Megabytes(bench::HeapPeak()));
#if defined(__unix__)
    struct rusage usage = {};
    if (getrusage(RUSAGE_SELF, &usage) == 0) std::printf(", peak resident %.2f MB", usage.ru_maxrss / 1024.0);
#endif
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("%s", kUsage);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--file") == 0) {
        if (argc != 5) {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
        return RunFile(argv[2], argv[3], argv[4]);
    }
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    return RunInProcess(repetitions);
}
