// The settings of each logo tool that decide the converted image's size.
#include "logo_bitmap_range.h"
#include "core/conversion.h"
#include <iterator>

namespace {

using flarix::ConversionSettings;

// A setting of the roll paper flag and the rotation; the halftone and the brightness do not matter.
constexpr ConversionSettings Setting(int32_t rollPaper, int32_t rotation)
{
    return {flarix::kHalftoneIndexedOrder, flarix::kBrightnessNeutral, rollPaper, rotation};
}

const ConversionSettings kImageMakerSettings[] = {
    Setting(0, flarix::kRotate0),   Setting(1, flarix::kRotate0),   Setting(0, flarix::kRotate90),
    Setting(1, flarix::kRotate90),  Setting(0, flarix::kRotate180), Setting(1, flarix::kRotate180),
    Setting(0, flarix::kRotate270), Setting(1, flarix::kRotate270),
};

const ConversionSettings kListToolSettings[] = {Setting(0, flarix::kRotate0), Setting(1, flarix::kRotate0)};

}  // namespace

bool ImageMakerTakesBitmap(int32_t width, int32_t height)
{
    return flarix::FitsWithSomeSetting(width, height, kImageMakerSettings, std::size(kImageMakerSettings));
}

bool ListToolTakesBitmap(int32_t width, int32_t height)
{
    return flarix::FitsWithSomeSetting(width, height, kListToolSettings, std::size(kListToolSettings));
}
