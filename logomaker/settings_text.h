// The pieces of sentence the refusals of an upload and the preview's box share: the names of the
// settings and of the listed images, the size an image has with the settings and the limit it
// passes, and the settings under which a whole list fits.
#pragma once
#include "core/conversion.h"
#include "listed_bitmaps.h"
#include "logo_bitmap_range.h"
#include "upload_step.h"
#include <string>
#include <vector>

extern const char kRollPaperBox[];  // "Save as Roll paper width (80mm)" in quotes
extern const char kCrLf[];

// The part of a path after its last backslash.
std::string FileTitle(const std::string& path);

std::string Quoted(const std::string& text);

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& parts);

// "The image "x.bmp" is 576 x 2654 dots <which>, larger than the printer's NV image area (at most
// 8184 x 2304 dots)." or, for a size the control does not convert, that limit.
std::string SizeLine(const ListedBitmap& bitmap, const flarix::ConversionSettings& settings, const char* which);

// "tick "Save as ..."", "choose "Rotation 90"", "choose "Rotation 90" and untick "Save as ..."":
// what turns the setting used into the other.
std::string ChangeText(SizeSetting used, SizeSetting to);

// The settings of the upload other than the one used under which nothing is to be removed, the
// smallest change first: the box alone; the other rotations as the box is; the other rotations with
// the box changed, unless changing the box alone does it; joined by ", or ". Empty for none.
std::string FittingWays(LogoUpload upload, SizeSetting used, const std::vector<SettingStep>& steps);
