// The settings of each logo upload that decide the converted image's size, and the fit to them.
#include "logo_bitmap_range.h"
#include "core/conversion.h"

namespace {

// What an upload can be sent with: rotations 0 to rotations - 1, and the roll paper width off and
// on or only off.
struct UploadRange {
    LogoUpload upload;
    int32_t rotations;
    bool rollPaper;
};

// One row per LogoUpload value. Every function below that depends on the upload reads its limits
// here, so the add test, the offered choices and the sent setting cannot disagree.
const UploadRange kUploadRanges[] = {
    {LogoUpload::ImageMakerLogo, 4, true},
    {LogoUpload::MarginMessage, 4, false},
    {LogoUpload::ListUpload, 1, true},
};

const UploadRange& RangeOf(LogoUpload upload)
{
    for (const UploadRange& r : kUploadRanges)
        if (r.upload == upload) return r;
    // Reached only by a value without a row; each current enumerator has one.
    return kUploadRanges[0];
}

bool FitsSomeSetting(LogoUpload upload, int32_t width, int32_t height)
{
    // One fitting setting is enough, so a bitmap too large as it stands is still admitted if a
    // rotation or the roll paper width makes it fit.
    for (const SizeSetting& s : UploadSettings(upload))
        if (FitsSetting(width, height, s)) return true;
    return false;
}

}  // namespace

LogoUpload UploadOf(LogoTool tool, bool marginMessage)
{
    if (tool == LogoTool::ListTool) return LogoUpload::ListUpload;
    return marginMessage ? LogoUpload::MarginMessage : LogoUpload::ImageMakerLogo;
}

// Gives 8 settings for ImageMakerLogo (2 roll paper states times 4 rotations), 4 for MarginMessage
// and 2 for ListUpload.
std::vector<SizeSetting> UploadSettings(LogoUpload upload)
{
    const UploadRange& r = RangeOf(upload);
    std::vector<SizeSetting> all;
    for (int32_t rollPaper = 0; rollPaper <= (r.rollPaper ? 1 : 0); ++rollPaper)
        for (int32_t rotation = 0; rotation < r.rotations; ++rotation) all.push_back({rollPaper, rotation});
    return all;
}

SizeSetting SentSetting(LogoUpload upload, int32_t rollPaper, int32_t rotation)
{
    const UploadRange& r = RangeOf(upload);
    // A choice the upload does not offer falls back to off or to no rotation: MarginMessage with
    // roll paper 1 and rotation 2 sends {0, 2}, ListUpload with 1 and 3 sends {1, 0}.
    return {r.rollPaper ? rollPaper : 0, rotation < r.rotations ? rotation : flarix::kRotate0};
}

bool OffersRotation(LogoUpload upload)
{
    return RangeOf(upload).rotations > 1;
}

bool OffersRollPaper(LogoUpload upload)
{
    return RangeOf(upload).rollPaper;
}

flarix::ConversionSettings ConversionOf(SizeSetting setting)
{
    return {flarix::kHalftoneIndexedOrder, flarix::kBrightnessNeutral, setting.rollPaper, setting.rotation};
}

bool FitsSetting(int32_t width, int32_t height, SizeSetting setting)
{
    // The converted size is required by the call but dropped; only whether the conversion is
    // possible counts.
    int32_t w = 0, h = 0;
    return flarix::ConvertedNvImageSize(width, height, ConversionOf(setting), w, h);
}

bool ImageMakerTakesBitmap(int32_t width, int32_t height)
{
    return FitsSomeSetting(LogoUpload::ImageMakerLogo, width, height);
}

bool ListToolTakesBitmap(int32_t width, int32_t height)
{
    return FitsSomeSetting(LogoUpload::ListUpload, width, height);
}
