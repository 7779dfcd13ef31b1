// The argument checks and jobs of the device operations without bitmaps.
#include "device_jobs.h"
#include "device_status.h"
#include "nv_limits.h"
#include <algorithm>

namespace flarix {
namespace {

// Turns checked arguments into printer commands appended to a job. The two command builders share
// the number check and read a zero first or last in the same way. Refusals come before the first
// append, so a refused job stays empty.
bool ImageNumberValid(int32_t n) { return n >= 1 && n <= kNvMaxImages; }
bool FlagValid(int32_t f) { return f == 0 || f == 1; }

int32_t BuildPrint(int32_t first, int32_t printSize, int32_t last, Bytes& job)
{
    if (printSize < 0 || printSize > kPrintSizeMax) return kStatusBadArgument;
    if (first == 0) {
        // Here last is ignored and every number gets its own print command, unlike the erase,
        // which covers all images with one.
        for (int32_t n = 1; n <= kNvMaxImages; ++n) AppendPrintNvImage(job, n, printSize);
        return kStatusSuccess;
    }
    if (last == 0) last = first;
    if (!ImageNumberValid(first) || !ImageNumberValid(last)) return kStatusBadImageNumber;
    const int32_t step = first <= last ? 1 : -1;
    // The end test follows the append so that last itself is printed: 3 to 1 gives 3, 2, 1, and
    // equal ends give one image.
    for (int32_t n = first;; n += step) {
        AppendPrintNvImage(job, n, printSize);
        if (n == last) break;
    }
    return kStatusSuccess;
}

int32_t BuildErase(int32_t first, int32_t last, Bytes& job)
{
    if (first == 0) {
        AppendEraseNvImages(job, 0, 0);
        return kStatusSuccess;
    }
    if (last == 0) last = first;
    if (!ImageNumberValid(first) || !ImageNumberValid(last)) return kStatusBadImageNumber;
    // Erasing has no direction, so 5 to 2 is sent as 2 to 5.
    AppendEraseNvImages(job, std::min(first, last), std::max(first, last));
    return kStatusSuccess;
}

} // namespace

int32_t BuildNvImageCommandJob(int32_t command, int32_t first, int32_t printSize, int32_t last, Bytes& job)
{
    // Cleared first, so that bytes of an earlier job cannot precede this one.
    job.clear();
    switch (command) {
    case kNvCommandPrint: return BuildPrint(first, printSize, last, job);
    // The print size is not checked for an erase, which does not use it.
    case kNvCommandErase: return BuildErase(first, last, job);
    default: return kStatusBadArgument;
    }
}

int32_t BuildSaveOptionsJob(int32_t topLogo, int32_t bottomLogo, int32_t waterMark, int32_t marginMessage,
                            Bytes& job)
{
    job.clear();
    if (!FlagValid(topLogo) || !FlagValid(bottomLogo) || !FlagValid(waterMark) || !FlagValid(marginMessage))
        return kStatusBadArgument;
    AppendSetPrinterOptions(job, topLogo, bottomLogo, waterMark, marginMessage);
    return kStatusSuccess;
}

Bytes BuildPrintSampleJob()
{
    Bytes job;
    AppendPrintSample(job);
    return job;
}

bool FeatureArgumentsValid(int32_t kind, int32_t marginOrder)
{
    return kind >= kKindTopLogo && kind <= kKindMarginMessage && marginOrder >= kOrderBiSide &&
           marginOrder <= kOrderRightFirst;
}

size_t FeatureImageLimit(int32_t kind)
{
    return kind == kKindMarginMessage ? (size_t)kNvMaxImages : 1u;
}

} // namespace flarix
