// The conversion of a grey image to the printer's one-bit image: rotation, fitting to the roll
// paper's printable width, brightness and halftone, in this order.
#pragma once
#include "images.h"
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

enum class ConvertError { None, BadSettings, TooLarge };

// Converts; TooLarge when fitting to the roll would make an image larger than the control handles.
ConvertError ConvertToMono(const GreyImage& source, const ConversionSettings& s, MonoImage& out);

// The single steps, for the tests and the benchmark.
GreyImage Rotate(const GreyImage& source, int32_t rotation);
GreyImage ResizeToWidth(const GreyImage& source, int32_t width); // box filter; height keeps the ratio
void ApplyBrightness(GreyImage& image, int32_t brightness);
MonoImage Halftone(const GreyImage& image, int32_t method);

} // namespace flarix
