// The conversion: the chain of row sources the settings ask for, then the halftone, a band at a
// time. Only a quarter turn keeps a whole image (its source).
#include "conversion.h"
#include "halftone.h"
#include "nv_limits.h"
#include "row_transforms.h"
#include <algorithm>
#include <memory>
#include <vector>

namespace flarix {
namespace {

// Works out the size the settings give an image, then pulls grey rows through at most two wrapping
// stages and pushes the dots to a sink. ConvertedSize is the gate: the NV size checks, ConvertRows
// and ConvertToMono go on only when it accepts both the settings and the sizes. The same two band
// buffers serve from the first row to the last.
constexpr size_t kBandBytes = 128 * 1024; // grey bytes per band, about
constexpr int32_t kMaxBandRows = 256;

bool Quarter(int32_t rotation) { return rotation == kRotate90 || rotation == kRotate270; }

// Rows per band: a multiple of 8.
int32_t BandRows(int32_t width)
{
    // The width must be above zero. For 576 dots, 131072 / 576 gives 227 rows, rounded down to
    // 224.
    const size_t rows = kBandBytes / (size_t)width / 8 * 8;
    // Above 16384 dots the division rounds to 0, so the floor of 8 rows lets a band exceed
    // kBandBytes.
    return (int32_t)std::min<size_t>(std::max<size_t>(rows, 8), kMaxBandRows);
}

} // namespace

bool SettingsValid(const ConversionSettings& s)
{
    return s.halftone >= kHalftoneIndexedOrder && s.halftone <= kHalftoneThreshold &&
           s.brightness >= kBrightnessMin && s.brightness <= kBrightnessMax &&
           (s.rollPaper == 0 || s.rollPaper == 1) && s.rotation >= kRotate0 && s.rotation <= kRotate270;
}

void SettingsSize(int32_t width, int32_t height, const ConversionSettings& s, int64_t& outWidth,
                  int64_t& outHeight)
{
    const int32_t w = Quarter(s.rotation) ? height : width;
    const int32_t h = Quarter(s.rotation) ? width : height;
    // The fit looks at the width after the turn: 800 x 600 turned by 90 degrees is measured as 600
    // against 576.
    const bool fit = s.rollPaper == 1 && w != kRollPaperWidthDots && w > 0;
    outWidth = fit ? kRollPaperWidthDots : w;
    outHeight = fit ? CFittedRows::FittedHeight(w, h, kRollPaperWidthDots) : h;
}

ConvertError ConvertedSize(int32_t width, int32_t height, const ConversionSettings& s, int32_t& outWidth,
                           int32_t& outHeight)
{
    if (!SettingsValid(s)) return ConvertError::BadSettings;
    if (!ImageSizeAllowed(width, height)) return ConvertError::TooLarge;
    int64_t w = 0, h = 0;
    SettingsSize(width, height, s, w, h);
    // Checked again because the fit can enlarge a source that passed; the 64-bit sizes are
    // narrowed only afterwards.
    if (!ImageSizeAllowed(w, h)) return ConvertError::TooLarge;
    outWidth = (int32_t)w;
    outHeight = (int32_t)h;
    return ConvertError::None;
}

bool ConvertedNvImageSize(int32_t width, int32_t height, const ConversionSettings& s, int32_t& nvWidth,
                          int32_t& nvHeight)
{
    int32_t w = 0, h = 0;
    if (ConvertedSize(width, height, s, w, h) != ConvertError::None || !NvImageFits(w, h)) return false;
    nvWidth = w;
    nvHeight = h;
    return true;
}

bool FitsWithSomeSetting(int32_t width, int32_t height, const ConversionSettings* settings, size_t count)
{
    int32_t w = 0, h = 0;
    for (size_t i = 0; i < count; ++i)
        if (ConvertedNvImageSize(width, height, settings[i], w, h)) return true;
    return false;
}

ConvertError ConvertRows(IGreyRows& source, const ConversionSettings& s, IMonoRowSink& sink)
{
    int32_t w = 0, h = 0;
    const ConvertError e = ConvertedSize(source.Width(), source.Height(), s, w, h);
    if (e != ConvertError::None) return e;
    // Points at the last stage so far. The stages read through one another, so all must live until
    // the loop ends.
    IGreyRows* rows = &source;
    std::unique_ptr<CRotatedRows> rotated;
    std::unique_ptr<CFittedRows> fitted;
    if (s.rotation != kRotate0) {
        rotated.reset(new CRotatedRows(*rows, s.rotation));
        rows = rotated.get();
    }
    if (rows->Width() != w) {
        fitted.reset(new CFittedRows(*rows, w));
        rows = fitted.get();
    }
    // One halftone serves all bands, since it carries the matrix row and the diffused error from
    // one to the next; bands must therefore run in order.
    CHalftone halftone(s.halftone, s.brightness, w);
    const int32_t bandRows = std::min(BandRows(w), h);
    const size_t stride = MonoStride(w);
    std::vector<uint8_t> grey((size_t)bandRows * (size_t)w);
    std::vector<uint8_t> dots((size_t)bandRows * stride);
    for (int32_t y = 0; y < h; y += bandRows) {
        // The last band may be shorter: 500 rows in bands of 224 go as 224, 224 and 52.
        const int32_t n = std::min(bandRows, h - y);
        if (!rows->ReadRows(y, n, grey.data())) return ConvertError::ReadFailed;
        halftone.Rows(grey.data(), n, dots.data());
        if (!sink.PutRows(y, n, dots.data())) return ConvertError::WriteFailed;
    }
    return ConvertError::None;
}

ConvertError ConvertToMono(const GreyImage& source, const ConversionSettings& s, MonoImage& out)
{
    int32_t w = 0, h = 0;
    ConvertError e = ConvertedSize(source.width, source.height, s, w, h);
    if (e != ConvertError::None) return e;
    CGreyImageRows rows(source);
    MonoImage image(w, h);
    CMonoImageSink sink(image);
    e = ConvertRows(rows, s, sink);
    // On failure out keeps its former content.
    if (e == ConvertError::None) out = std::move(image);
    return e;
}

} // namespace flarix
