// The size rule of the logo tools: the settings each upload can be sent with (one table), whether a
// bitmap fits one of them by the Flarix control's own rule (ConvertedNvImageSize,
// flarix/core/conversion.h), and the add step's range test ("Out of range bitmap file."): a bitmap
// is admitted when at least one setting the tool offers turns it into an image the control can
// store, so that the add never refuses what an upload takes nor admits what no upload can take.
// Only the rotation and the roll paper width change the size. A bitmap the control cannot read
// (0 x 0) fits no setting.
#pragma once
#include "core/conversion.h"
#include <cstdint>
#include <vector>

// The tool that shows a message: what it offers decides the remedies and the text of status 3.
enum class LogoTool {
    ImageMaker,  // TessleMaker: four rotations and the roll paper width, both on its Preview tab;
                 // one image for a logo or the watermark, up to 255 for the margin message
    ListTool,    // Flarix: no rotation (always 0), the roll paper width; up to 255 images
};

// The uploads of the two tools, by the settings they can be sent with.
enum class LogoUpload {
    ImageMakerLogo,     // the top and bottom logos and the watermark
    MarginMessage,      // the image maker's margin message, always sent without the roll paper width
    ListUpload,         // the list tool's upload
};

// The two settings that decide an image's size.
struct SizeSetting {
    int32_t rollPaper = 0;  // 1: fitted to the roll paper width
    int32_t rotation = 0;   // flarix::ImageRotation
    bool operator==(const SizeSetting& o) const { return rollPaper == o.rollPaper && rotation == o.rotation; }
    bool operator!=(const SizeSetting& o) const { return !(*this == o); }
};

// The upload of a tool: the margin message or a logo in the image maker, the list tool's upload.
LogoUpload UploadOf(LogoTool tool, bool marginMessage);

// Every setting the upload can be sent with, roll paper off before on, rotations in order.
std::vector<SizeSetting> UploadSettings(LogoUpload upload);

// The setting the upload is sent with while the tool shows this roll paper box and rotation.
SizeSetting SentSetting(LogoUpload upload, int32_t rollPaper, int32_t rotation);

// True when the rotations, or the roll paper box, offer a choice for this upload.
bool OffersRotation(LogoUpload upload);
bool OffersRollPaper(LogoUpload upload);

// True when a width x height bitmap converts with the setting into one NV image.
// The conversion settings of a size setting: the halftone and the brightness do not change the size.
flarix::ConversionSettings ConversionOf(SizeSetting setting);

bool FitsSetting(int32_t width, int32_t height, SizeSetting setting);

// TessleMaker: any of the four rotations, roll paper off or on.
bool ImageMakerTakesBitmap(int32_t width, int32_t height);

// Flarix: no rotation, roll paper off or on.
bool ListToolTakesBitmap(int32_t width, int32_t height);
