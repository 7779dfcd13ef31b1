// The preview's box.
#include "preview_box_text.h"
#include "bitmap_fault_text.h"
#include "settings_text.h"
#include "upload_step.h"

std::string CannotConvertMessage(const ListedBitmap& bitmap, LogoTool tool, const flarix::ConversionSettings& settings)
{
    std::string text = "The bitmap file cannot be read or converted:" + (kCrLf + bitmap.path);
    if (!bitmap.Readable()) return text + kCrLf + BitmapFaultText(bitmap.read);
    int32_t width = 0, height = 0;
    if (flarix::ConvertedSize(bitmap.Width(), bitmap.Height(), settings, width, height) != flarix::ConvertError::TooLarge)
        return text;  // the tool cannot tell why (the temporary folder, the memory)
    text += kCrLf + SizeLine(bitmap, settings, "with these settings");
    // The settings are beside the preview: no tab to go to.
    const LogoUpload upload = UploadOf(tool, false);
    const SizeSetting used = SentSetting(upload, settings.rollPaper, settings.rotation);
    const std::string ways = FittingWays(upload, used, StepsBySetting(upload, used, {bitmap}));
    return ways.empty() ? text : text + kCrLf + "To make it fit, " + ways + ".";
}
