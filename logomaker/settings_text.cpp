// The shared pieces of the refusal and preview texts.
#include "settings_text.h"
#include "core/images.h"
#include "core/nv_limits.h"

// Builds the sentences that tell why an image is too large and which settings would make it fit.
// Small helpers quote, join and name the pieces, so that a setting reads the same in each
// sentence. The advice computes no sizes itself: it rests on the steps the caller passes in, one
// looked up per setting.
const char kRollPaperBox[] = "\"Save as Roll paper width (80mm)\"";
const char kCrLf[] = "\r\n";

namespace {

// Both limits are plain text, so a changed limit must be changed here by hand.
const char kNvLimit[] = "the printer's NV image area (at most 8184 x 2304 dots)";  // flarix::kNvMax*Dots
const char kConvertLimit[] = "the printer control converts (at most 32768 dots a side and 67108864 dots in all)";

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

// ""Rotation 90"": the option button of a rotation.
std::string RotationName(int32_t rotation)
{
    return Quoted("Rotation " + std::to_string(rotation * 90));
}

std::string BoxChange(int32_t rollPaper)
{
    return std::string(rollPaper == 1 ? "tick " : "untick ") + kRollPaperBox;
}

// The pointer leads into the caller's vector and is valid only as long as that is.
const SettingStep* StepAt(const std::vector<SettingStep>& steps, SizeSetting s)
{
    for (const SettingStep& step : steps)
        if (step.setting == s) return &step;
    return nullptr;
}

// A setting without a step counts as not fitting, so it is never advised.
bool NothingToRemove(const std::vector<SettingStep>& steps, SizeSetting s)
{
    const SettingStep* step = StepAt(steps, s);
    return step && step->Removals() == 0;
}

}  // namespace

std::string FileTitle(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Listed(const std::vector<std::string>& parts)
{
    // Also keeps an empty list away from end() - 1 and back() below.
    if (parts.size() < 2) return Joined(parts, "");
    return Joined(std::vector<std::string>(parts.begin(), parts.end() - 1), ", ") + " and " + parts.back();
}

std::string SizeLine(const ListedBitmap& bitmap, const flarix::ConversionSettings& settings, const char* which)
{
    int64_t width = 0, height = 0;
    flarix::SettingsSize(bitmap.Width(), bitmap.Height(), settings, width, height);
    // Picks only which limit is named; that the size passes one is the caller's to know.
    const bool converts = flarix::ImageSizeAllowed(width, height);
    return "The image " + Quoted(FileTitle(bitmap.path)) + " is " + std::to_string(width) + " x " +
           std::to_string(height) + " dots " + which + ", larger than " + (converts ? kNvLimit : kConvertLimit) +
           ".";
}

std::string ChangeText(SizeSetting used, SizeSetting to)
{
    std::vector<std::string> parts;
    if (to.rotation != used.rotation) parts.push_back("choose " + RotationName(to.rotation));
    if (to.rollPaper != used.rollPaper) parts.push_back(BoxChange(to.rollPaper));
    return Joined(parts, " and ");
}

std::string FittingWays(LogoUpload upload, SizeSetting used, const std::vector<SettingStep>& steps)
{
    const SizeSetting toggled = {used.rollPaper == 1 ? 0 : 1, used.rotation};
    const bool boxAlone = NothingToRemove(steps, toggled);
    std::vector<std::string> ways;
    if (boxAlone) ways.push_back(BoxChange(toggled.rollPaper));
    for (int32_t rollPaper : {used.rollPaper, toggled.rollPaper}) {
        // When the box alone is enough, a rotation on top of it would be a needless second change.
        if (rollPaper != used.rollPaper && boxAlone) continue;
        std::vector<std::string> rotations;
        for (const SizeSetting& s : UploadSettings(upload)) {
            if (s.rollPaper != rollPaper || s.rotation == used.rotation || !NothingToRemove(steps, s)) continue;
            // This rotation already fits with the box as it is, and the first round offered it.
            if (rollPaper != used.rollPaper && NothingToRemove(steps, {used.rollPaper, s.rotation})) continue;
            rotations.push_back(RotationName(s.rotation));
        }
        if (rotations.empty()) continue;
        // With box 0 and rotation 0 used, and only {0, 1} and {1, 2} removing nothing, the rounds
        // give: choose "Rotation 90", or choose "Rotation 180" and tick the box.
        ways.push_back("choose " + Joined(rotations, " or ") +
                       (rollPaper != used.rollPaper ? " and " + BoxChange(rollPaper) : std::string()));
    }
    return Joined(ways, ", or ");
}
