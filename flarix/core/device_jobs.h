// The jobs of the device operations that need no bitmap (NV image print and erase, printer options,
// sample print) built from the control's arguments, and the argument ranges of all of them.
#pragma once
#include "nv_commands.h"
#include <cstddef>
#include <cstdint>

namespace flarix {

enum NvCommand : int32_t { kNvCommandPrint = 0, kNvCommandErase = 3 };

enum NvImageKind : int32_t {
    kKindTopLogo = 0,
    kKindBottomLogo = 1,
    kKindWaterMark = 2,
    kKindMarginMessage = 3,
};

enum MarginOrder : int32_t { kOrderBiSide = 1, kOrderLeftFirst = 2, kOrderRightFirst = 3 };

constexpr int32_t kPrintSizeMax = 3; // 0 "Single High&Wide" ... 3 "Double High&Wide" = FS p mode

// NvImageCommand: first 0 means every image; last 0 means the single image `first`; otherwise
// the range first to last (printed in the order given, erased as one range). Returns a status;
// the job holds the bytes on success.
int32_t BuildNvImageCommandJob(int32_t command, int32_t first, int32_t printSize, int32_t last, Bytes& job);

// SaveOptions: every flag 0 or 1.
int32_t BuildSaveOptionsJob(int32_t topLogo, int32_t bottomLogo, int32_t waterMark, int32_t marginMessage,
                            Bytes& job);

// PrintSample.
Bytes BuildPrintSampleJob();

// UploadNvImage: kind 0-3 and margin order 1-3.
bool FeatureArgumentsValid(int32_t kind, int32_t marginOrder);

// Images a feature takes: one for the logos and the watermark, up to 255 for the margin message.
size_t FeatureImageLimit(int32_t kind);

} // namespace flarix
