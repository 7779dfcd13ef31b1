// The fixed texts of the device statuses by which the Flarix control refuses an operation, and
// which text a status gets.
#include "device_status_messages.h"
#include "core/device_status.h"
#include "upload_refusal_text.h"

namespace {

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

// The text of a status when no listed bitmap is at fault; nullptr for a status past the table.
const char* FixedText(int32_t status, LogoTool tool)
{
    for (const Refusal& r : kRefusals)
        if (r.status == status) return tool == LogoTool::ListTool && r.listTool ? r.listTool : r.imageMaker;
    return nullptr;
}

}  // namespace

std::string RefusalMessage(int32_t status, const RefusalContext& context)
{
    if (status <= 0) return std::string();
    const LogoUpload upload = UploadOf(context.tool, context.marginMessage);
    const char* fixed = FixedText(status, context.tool);
    std::string named;
    if (status == flarix::kStatusBadBitmap) named = UnreadableMessage(upload, context.settings, context.bitmaps);
    if (status == flarix::kStatusImageOutOfRange) named = TooLargeMessage(upload, context.settings, context.bitmaps);
    if (status == flarix::kStatusJobTooLarge)
        named = JobTooLargeMessage(fixed, upload, context.settings, context.bitmaps);
    if (!named.empty()) return named;
    if (fixed) return fixed;
    return "The printer control refused the request before sending anything (status " + std::to_string(status) +
           ").";
}

bool RefusalNamesBitmap(int32_t status)
{
    return status == flarix::kStatusBadBitmap || status == flarix::kStatusImageOutOfRange ||
           status == flarix::kStatusJobTooLarge;
}
