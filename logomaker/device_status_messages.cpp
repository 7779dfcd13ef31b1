// The texts of the device statuses by which the Flarix control refuses an operation, and the
// bitmap an upload's refusal names with the settings that make it fit.
#include "device_status_messages.h"
#include "core/device_status.h"
#include "core/file_list.h"
#include <cstddef>

namespace {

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

// The part of a path after its last backslash.
std::string FileTitle(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Readable(const ListedBitmap& b)
{
    return b.width > 0 && b.height > 0;
}

// The settings an upload used and the ones it offers in their place.
struct UploadSettings {
    ConversionSettings used;
    int32_t rotations;     // rotations 0 to rotations - 1 are offered
    bool rollPaperChoice;  // the roll paper width off and on are offered; else only as used
};

UploadSettings SettingsOf(const RefusalContext& context)
{
    UploadSettings u{context.settings, 4, true};
    if (context.tool == LogoTool::ListTool) {
        u.used.rotation = flarix::kRotate0;
        u.rotations = 1;
    }
    if (context.marginMessage) {
        u.used.rollPaper = 0;
        u.rollPaperChoice = false;
    }
    return u;
}

bool FitsWith(const ListedBitmap& b, ConversionSettings s, int32_t rollPaper, int32_t rotation)
{
    s.rollPaper = rollPaper;
    s.rotation = rotation;
    int32_t width = 0, height = 0;
    return flarix::ConvertedNvImageSize(b.width, b.height, s, width, height);
}

// "choose "Rotation 0" or "Rotation 180"": the offered rotations other than the one used under
// which the bitmap fits with this roll paper flag, leaving out those under which it fits with the
// flag as used already; empty for none.
std::string OtherRotations(const ListedBitmap& b, const UploadSettings& u, int32_t rollPaper)
{
    std::string choice;
    for (int32_t rotation = 0; rotation < u.rotations; ++rotation) {
        if (rotation == u.used.rotation || !FitsWith(b, u.used, rollPaper, rotation)) continue;
        if (rollPaper != u.used.rollPaper && FitsWith(b, u.used, u.used.rollPaper, rotation)) continue;
        choice += choice.empty() ? "choose " : " or ";
        choice += "\"Rotation " + std::to_string(rotation * 90) + "\"";
    }
    return choice;
}

// The line on the settings of this upload that make the bitmap fit, the smallest change first:
// the roll paper box alone; other rotations as the box is; other rotations with the box changed,
// unless changing the box alone does it.
std::string Remedy(const ListedBitmap& b, const UploadSettings& u)
{
    const int32_t toggled = u.used.rollPaper == 1 ? 0 : 1;
    const std::string box = std::string(toggled == 1 ? "tick " : "untick ") + kRollPaperBox;
    const bool boxAlone = u.rollPaperChoice && FitsWith(b, u.used, toggled, u.used.rotation);
    std::vector<std::string> ways;
    if (boxAlone) ways.push_back(box);
    const std::string turned = OtherRotations(b, u, u.used.rollPaper);
    if (!turned.empty()) ways.push_back(turned);
    if (u.rollPaperChoice && !boxAlone) {
        const std::string turnedAndToggled = OtherRotations(b, u, toggled);
        if (!turnedAndToggled.empty()) ways.push_back(turnedAndToggled + " and " + box);
    }
    if (ways.empty()) return "No setting of this upload makes it fit: remove it from the list.";
    std::string line = "To make it fit, ";
    for (size_t i = 0; i < ways.size(); ++i) line += (i ? ", or " : "") + ways[i];
    return line + ".";
}

// Status 5 naming the first bitmap that does not fit with the settings used; empty when each fits.
std::string TooLargeMessage(const RefusalContext& context)
{
    const UploadSettings u = SettingsOf(context);
    for (const ListedBitmap& b : context.bitmaps) {
        if (!Readable(b) || FitsWith(b, u.used, u.used.rollPaper, u.used.rotation)) continue;
        const std::string image = "The image \"" + FileTitle(b.path) + "\" is ";
        int32_t width = 0, height = 0;
        std::string text =
            flarix::ConvertedSize(b.width, b.height, u.used, width, height) == flarix::ConvertError::None
                ? image + std::to_string(width) + " x " + std::to_string(height) +
                      " dots with the settings of this upload, larger than " + kNvImageArea + " (at most " +
                      kNvLimit + ")."
                : image + "too large to be converted with the settings of this upload; " + kNvImageArea +
                      " holds at most " + kNvLimit + ".";
        if (context.marginMessage && context.settings.rollPaper == 1)
            text += "\r\nThe margin message is sent without the roll paper width.";
        return text + "\r\n" + Remedy(b, u);
    }
    return std::string();
}

// Status 4 naming the first bitmap that cannot be read; empty when each can.
std::string UnreadableMessage(const RefusalContext& context)
{
    for (const ListedBitmap& b : context.bitmaps)
        if (!Readable(b))
            return "This bitmap file cannot be read: it is missing, damaged, or of a form that cannot be "
                   "converted.\r\n" +
                   b.path;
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

std::vector<ListedBitmap> ReadListedBitmaps(const std::string& fileList, const BitmapSizeReader& readSize)
{
    std::vector<std::string> paths;
    flarix::SplitFileList(fileList, (size_t)-1, paths);  // a malformed list: the paths before its fault
    std::vector<ListedBitmap> bitmaps;
    for (const std::string& path : paths) {
        ListedBitmap b{path, 0, 0};
        if (!readSize(path, b.width, b.height) || !Readable(b)) b.width = b.height = 0;
        bitmaps.push_back(b);
    }
    return bitmaps;
}
