// The texts of the device statuses by which the Flarix control refuses an operation, the bitmap an
// upload's refusal names with its cause or with the settings that make the whole list fit, and the
// cause of a failed preview.
#include "device_status_messages.h"
#include "bitmap_fault_text.h"
#include "core/device_status.h"
#include "core/file_list.h"
#include "core/images.h"
#include <cstddef>
#include <initializer_list>

namespace {

using flarix::BitmapDiagnosis;
using flarix::BitmapFault;
using flarix::ConversionSettings;

// The texts of the statuses as they stand when no bitmap is named: one column a tool, the list
// tool's nullptr where both say the same.
struct Refusal {
    int32_t status;
    const char* imageMaker;
    const char* listTool;
};

const Refusal kRefusals[] = {
    {flarix::kStatusBadArgument,
     "The printer control refused the request before sending anything: a setting is out of its range.", nullptr},
    {flarix::kStatusBadPort,
     "The printer control refused the request before sending anything: the printer can be reached only through its "
     "Windows printer (port 0).",
     nullptr},
    {flarix::kStatusBadFileList,
     "The logo files cannot be sent: the list is empty, or it holds more images than this upload takes (one for a "
     "logo or the watermark, 255 for the margin message).",
     "The logo files cannot be sent: the list is empty, or it holds more than 255 images."},
    {flarix::kStatusBadBitmap,
     "A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted.", nullptr},
    {flarix::kStatusImageOutOfRange,
     "An image is larger than the printer's NV image area (at most 8184 x 2304 dots).", nullptr},
    {flarix::kStatusBadImageNumber, "The NV image number must be 1 to 255 (0 stands for all images).", nullptr},
    {flarix::kStatusJobTooLarge, "The images together are too large to be sent in one job (more than 16 MiB).",
     nullptr},
    {flarix::kStatusOutOfMemory, "There is not enough memory to convert the images.", nullptr},
};

const char kRollPaperBox[] = "\"Save as Roll paper width (80mm)\"";
const char kNvImageArea[] = "the printer's NV image area";
const char kNvLimit[] = "8184 x 2304 dots";  // flarix::kNvMaxWidthDots x flarix::kNvMaxHeightDots
const char kCrLf[] = "\r\n";

// The part of a path after its last backslash.
std::string FileTitle(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

bool Readable(const ListedBitmap& b)
{
    return b.read.fault == BitmapFault::None;
}

// ---- Which settings fit ----

// The two settings that decide an image's size.
struct Setting {
    int32_t rollPaper;
    int32_t rotation;
};

// The settings an upload used and the ones it offers in their place.
struct UploadSettings {
    ConversionSettings used;
    int32_t rotations;     // rotations 0 to rotations - 1 are offered
    bool rollPaperChoice;  // the roll paper width off and on are offered; else only as used
    bool elsewhere;        // the settings are on the image maker's Preview tab, not where the message shows

    int32_t Toggled() const { return used.rollPaper == 1 ? 0 : 1; }
    Setting Used() const { return {used.rollPaper, used.rotation}; }
};

UploadSettings SettingsOf(LogoTool tool, bool marginMessage, const ConversionSettings& settings, bool fromUpload)
{
    UploadSettings u{settings, 4, true, tool == LogoTool::ImageMaker && fromUpload};
    if (tool == LogoTool::ListTool) {
        u.used.rotation = flarix::kRotate0;
        u.rotations = 1;
    }
    if (marginMessage) {
        u.used.rollPaper = 0;
        u.rollPaperChoice = false;
    }
    return u;
}

// Every setting the upload offers, the one used among them.
std::vector<Setting> Offered(const UploadSettings& u)
{
    std::vector<Setting> all;
    for (int32_t rollPaper : {u.used.rollPaper, u.Toggled()}) {
        if (rollPaper != u.used.rollPaper && !u.rollPaperChoice) continue;
        for (int32_t rotation = 0; rotation < u.rotations; ++rotation) all.push_back({rollPaper, rotation});
    }
    return all;
}

int32_t Width(const ListedBitmap& b)
{
    return (int32_t)b.read.claims.width;
}

int32_t Height(const ListedBitmap& b)
{
    return (int32_t)b.read.claims.height;
}

bool FitsWith(const ListedBitmap& b, ConversionSettings s, Setting at)
{
    s.rollPaper = at.rollPaper;
    s.rotation = at.rotation;
    int32_t width = 0, height = 0;
    return flarix::ConvertedNvImageSize(Width(b), Height(b), s, width, height);
}

// True when every listed bitmap that the upload reads fits with the setting.
bool AllFit(const std::vector<ListedBitmap>& list, const ConversionSettings& s, Setting at)
{
    for (const ListedBitmap& b : list)
        if (Readable(b) && !FitsWith(b, s, at)) return false;
    return true;
}

// ""Rotation 90"": the option button of a rotation.
std::string RotationName(int32_t rotation)
{
    return Quoted("Rotation " + std::to_string(rotation * 90));
}

// "choose "Rotation 0" or "Rotation 180"": the offered rotations other than the one used under
// which the whole list fits with this roll paper flag, leaving out those under which it fits with
// the flag as used already; empty for none.
std::string OtherRotations(const std::vector<ListedBitmap>& list, const UploadSettings& u, int32_t rollPaper)
{
    std::vector<std::string> rotations;
    for (int32_t rotation = 0; rotation < u.rotations; ++rotation) {
        if (rotation == u.used.rotation || !AllFit(list, u.used, {rollPaper, rotation})) continue;
        if (rollPaper != u.used.rollPaper && AllFit(list, u.used, {u.used.rollPaper, rotation})) continue;
        rotations.push_back(RotationName(rotation));
    }
    return rotations.empty() ? std::string() : "choose " + Joined(rotations, " or ");
}

// The settings of this upload under which the whole list fits, the smallest change first: the
// roll paper box alone; other rotations as the box is; other rotations with the box changed,
// unless changing the box alone does it.
std::vector<std::string> FittingWays(const std::vector<ListedBitmap>& list, const UploadSettings& u)
{
    const std::string box = std::string(u.Toggled() == 1 ? "tick " : "untick ") + kRollPaperBox;
    const bool boxAlone = u.rollPaperChoice && AllFit(list, u.used, {u.Toggled(), u.used.rotation});
    std::vector<std::string> ways;
    if (boxAlone) ways.push_back(box);
    const std::string turned = OtherRotations(list, u, u.used.rollPaper);
    if (!turned.empty()) ways.push_back(turned);
    if (u.rollPaperChoice && !boxAlone) {
        const std::string turnedAndToggled = OtherRotations(list, u, u.Toggled());
        if (!turnedAndToggled.empty()) ways.push_back(turnedAndToggled + " and " + box);
    }
    return ways;
}

// A setting as the user finds it: "Rotation 90", the box ticked or unticked, or both.
std::string Describe(const UploadSettings& u, Setting s)
{
    std::vector<std::string> parts;
    if (u.rotations > 1) parts.push_back(RotationName(s.rotation));
    if (u.rollPaperChoice) parts.push_back(kRollPaperBox + std::string(s.rollPaper ? " ticked" : " unticked"));
    return Joined(parts, " and ");
}

std::string Describe(const UploadSettings& u, const std::vector<Setting>& settings)
{
    std::vector<std::string> each;
    for (const Setting& s : settings) each.push_back(Describe(u, s));
    return Joined(each, " or ");
}

// The listed bitmaps that the upload reads and that do not fit with the setting, in list order.
std::vector<const ListedBitmap*> NotFitting(const std::vector<ListedBitmap>& list, const UploadSettings& u,
                                            Setting at)
{
    std::vector<const ListedBitmap*> out;
    for (const ListedBitmap& b : list)
        if (Readable(b) && !FitsWith(b, u.used, at)) out.push_back(&b);
    return out;
}

// The lines for a named bitmap that fits with some settings of this upload, each of which another
// listed bitmap does not fit: for each such setting, the first listed bitmap that does not fit it
// (settings that the same bitmaps do not fit are told together), then what to remove.
std::string NoOneSetting(const ListedBitmap& named, const std::vector<ListedBitmap>& list, const UploadSettings& u,
                         const std::vector<Setting>& fitting)
{
    struct Group {
        std::vector<const ListedBitmap*> blockers;
        std::vector<Setting> settings;
    };
    std::vector<Group> groups;
    for (const Setting& s : fitting) {
        const std::vector<const ListedBitmap*> blockers = NotFitting(list, u, s);
        size_t g = 0;
        while (g < groups.size() && groups[g].blockers != blockers) ++g;
        if (g == groups.size()) groups.push_back({blockers, {}});
        groups[g].settings.push_back(s);
    }
    std::string text = "No one setting of this upload fits every listed image: " + Quoted(FileTitle(named.path)) +
                       " fits only with " + Describe(u, fitting);
    bool oneEach = true;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<const ListedBitmap*>& blockers = groups[g].blockers;
        const size_t others = blockers.size() - 1;
        oneEach = oneEach && others == 0;
        text += g ? ", and " : ", but ";
        text += Quoted(FileTitle(blockers[0]->path));
        text += others == 0 ? " does not fit"
                            : " and " + std::to_string(others) + " other listed image" + (others > 1 ? "s" : "") +
                                  " do not fit";
        text += " with " + Describe(u, groups[g].settings);
    }
    text += ".";
    text += kCrLf;
    text += oneEach ? std::string("Remove one of them from the list")
                    : "Remove " + Quoted(FileTitle(named.path)) +
                          " from the list, or the images that do not fit with a setting that fits it";
    return text + ": each upload replaces the images of the one before, so they cannot be sent in two.";
}

// What makes the named bitmap, which does not fit with the settings used, go through with the
// rest of the list; empty when nothing of this upload does and noneText is empty.
std::string Remedy(const ListedBitmap& named, const std::vector<ListedBitmap>& list, const UploadSettings& u,
                   const char* noneText)
{
    const std::vector<std::string> ways = FittingWays(list, u);
    if (!ways.empty())
        return std::string("To make it fit, ") + (u.elsewhere ? "go to the Preview tab and " : "") +
               Joined(ways, ", or ") + ".";
    std::vector<Setting> fitting;
    for (const Setting& s : Offered(u))
        if (FitsWith(named, u.used, s)) fitting.push_back(s);
    if (!fitting.empty()) return NoOneSetting(named, list, u, fitting);
    return noneText;
}

// "The image "x.bmp" is 576 x 2654 dots with the settings of this upload, larger than ...", or
// too large to be converted with them.
std::string SizeLine(const ListedBitmap& b, const ConversionSettings& s, const char* which)
{
    const std::string image = "The image " + Quoted(FileTitle(b.path)) + " is ";
    int32_t width = 0, height = 0;
    if (flarix::ConvertedSize(Width(b), Height(b), s, width, height) == flarix::ConvertError::None)
        return image + std::to_string(width) + " x " + std::to_string(height) + " dots " + which + ", larger than " +
               kNvImageArea + " (at most " + kNvLimit + ").";
    return image + "too large to be converted " + which + "; " + kNvImageArea + " holds at most " + kNvLimit + ".";
}

// Status 5 naming the first bitmap that does not fit with the settings used; empty when each fits.
std::string TooLargeMessage(const RefusalContext& context)
{
    const UploadSettings u = SettingsOf(context.tool, context.marginMessage, context.settings, true);
    for (const ListedBitmap& b : context.bitmaps) {
        if (!Readable(b) || FitsWith(b, u.used, u.Used())) continue;
        std::string text = SizeLine(b, u.used, "with the settings of this upload");
        if (context.marginMessage && context.settings.rollPaper == 1)
            text += std::string(kCrLf) + "The margin message is sent without the roll paper width.";
        return text + kCrLf +
               Remedy(b, context.bitmaps, u, "No setting of this upload makes it fit: remove it from the list.");
    }
    return std::string();
}

// Status 4 naming the first bitmap that the upload cannot read, with the cause; empty when each reads.
std::string UnreadableMessage(const RefusalContext& context)
{
    for (const ListedBitmap& b : context.bitmaps)
        if (!Readable(b)) return "This bitmap file cannot be read:" + (kCrLf + b.path) + kCrLf + BitmapFaultText(b.read);
    return std::string();
}

}  // namespace

std::string RefusalMessage(int32_t status, const RefusalContext& context)
{
    if (status <= 0) return std::string();
    std::string named;
    if (status == flarix::kStatusBadBitmap) named = UnreadableMessage(context);
    if (status == flarix::kStatusImageOutOfRange) named = TooLargeMessage(context);
    if (!named.empty()) return named;
    for (const Refusal& r : kRefusals)
        if (r.status == status) return context.tool == LogoTool::ListTool && r.listTool ? r.listTool : r.imageMaker;
    return "The printer control refused the request before sending anything (status " + std::to_string(status) +
           ").";
}

bool RefusalNamesBitmap(int32_t status)
{
    return status == flarix::kStatusBadBitmap || status == flarix::kStatusImageOutOfRange;
}

std::string CannotConvertMessage(const ListedBitmap& bitmap, LogoTool tool, const ConversionSettings& settings)
{
    std::string text = "The bitmap file cannot be read or converted:" + (kCrLf + bitmap.path);
    if (!Readable(bitmap)) return text + kCrLf + BitmapFaultText(bitmap.read);
    int32_t width = 0, height = 0;
    if (flarix::ConvertedSize(Width(bitmap), Height(bitmap), settings, width, height) != flarix::ConvertError::TooLarge)
        return text;  // the tool cannot tell why (the temporary folder, the memory)
    const UploadSettings u = SettingsOf(tool, false, settings, false);
    text += kCrLf + SizeLine(bitmap, u.used, "with these settings");
    const std::string remedy = Remedy(bitmap, {bitmap}, u, "");
    return remedy.empty() ? text : text + kCrLf + remedy;
}

std::vector<ListedBitmap> ReadListedBitmaps(const std::string& fileList, const BitmapChecker& check)
{
    std::vector<std::string> paths;
    flarix::SplitFileList(fileList, (size_t)-1, paths);  // a malformed list: the paths before its fault
    std::vector<ListedBitmap> bitmaps;
    for (const std::string& path : paths) bitmaps.push_back({path, check(path)});
    return bitmaps;
}
