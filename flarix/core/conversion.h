// The conversion of grey rows to the printer's one-bit rows: rotation, fitting to the roll
// paper's printable width, brightness and halftone, in this order, a band of rows at a time.
#pragma once
#include "images.h"
#include "row_streams.h"
#include <cstddef>
#include <cstdint>

namespace flarix {

enum HalftoneMethod : int32_t {
    kHalftoneIndexedOrder = 0,   // "Indexed Order": ordered dither with an 8 x 8 Bayer matrix
    kHalftoneErrorDiffusion = 1, // "Error Diffusion": Floyd-Steinberg, rows left to right
    kHalftoneThreshold = 2,      // "Threshold": black below the middle grey
};

enum ImageRotation : int32_t { kRotate0 = 0, kRotate90 = 1, kRotate180 = 2, kRotate270 = 3 }; // clockwise

constexpr int32_t kBrightnessMin = 0;     // brightest ("Bright" end of the slider)
constexpr int32_t kBrightnessNeutral = 5; // the image's own grey
constexpr int32_t kBrightnessMax = 10;    // darkest ("Dark" end)

struct ConversionSettings {
    int32_t halftone = kHalftoneIndexedOrder;
    int32_t brightness = kBrightnessNeutral;
    int32_t rollPaper = 0; // 1: fit the width to the 80 mm roll (576 dots)
    int32_t rotation = kRotate0;
};

// True when every setting is inside its range.
bool SettingsValid(const ConversionSettings& s);

enum class ConvertError {
    None,
    BadSettings,
    TooLarge,    // the source, or its fit to the roll, is larger than the control handles
    ReadFailed,  // the source could not be read
    WriteFailed, // the sink refused rows
};

// The size the settings make of a width x height source, whatever its limits: turned, then fitted
// to the roll (a fit can be taller than 32 bits hold for a source one dot wide).
void SettingsSize(int32_t width, int32_t height, const ConversionSettings& s, int64_t& outWidth,
                  int64_t& outHeight);

// Size of the converted image of a width x height source; TooLarge when the source or its
// SettingsSize is larger than the control converts (ImageSizeAllowed).
ConvertError ConvertedSize(int32_t width, int32_t height, const ConversionSettings& s, int32_t& outWidth,
                           int32_t& outHeight);

// The control's rule for an image it can store: the size of the NV image a width x height source
// makes with the settings (ConvertedSize), and true when one NV image holds it (NvImageFits). False
// when the uploads refuse the source with status 5, or it is no size the control converts.
bool ConvertedNvImageSize(int32_t width, int32_t height, const ConversionSettings& s, int32_t& nvWidth,
                          int32_t& nvHeight);

// True when at least one of the count settings makes the source an image the control can store.
bool FitsWithSomeSetting(int32_t width, int32_t height, const ConversionSettings* settings, size_t count);

// Converts the source's rows into the sink, band by band from the top.
ConvertError ConvertRows(IGreyRows& source, const ConversionSettings& s, IMonoRowSink& sink);

// Converts a grey image in memory.
ConvertError ConvertToMono(const GreyImage& source, const ConversionSettings& s, MonoImage& out);

} // namespace flarix
