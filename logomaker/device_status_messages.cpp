// The texts of the device statuses by which the Flarix control refuses an operation.
#include "device_status_messages.h"
#include "core/device_status.h"

const char kImageMakerFitHint[] =
    "Choose another rotation, or tick \"Save as Roll paper width (80mm)\" to fit it to the paper's width.";
const char kListToolFitHint[] = "Tick \"Save as Roll paper width (80mm)\" to fit the images to the paper's width.";

namespace {

struct Refusal {
    int32_t status;
    const char* text;
    bool fitHint;  // the tool's hint follows on a line of its own
};

const Refusal kRefusals[] = {
    {flarix::kStatusBadArgument, "The printer refused the request: a setting is out of its range.", false},
    {flarix::kStatusBadPort,
     "The printer refused the request: it can be reached only through its Windows printer (port 0).", false},
    {flarix::kStatusBadFileList,
     "The list of logo files cannot be sent: it is empty, or it holds more images than the printer takes in one "
     "upload (255, or one for a logo or the watermark).",
     false},
    {flarix::kStatusBadBitmap,
     "A listed bitmap file cannot be read: it is missing, damaged, or of a form that cannot be converted.", false},
    {flarix::kStatusImageOutOfRange,
     "The image is larger than the printer's NV image area (at most 8184 dots wide and 2304 dots high).", true},
    {flarix::kStatusBadImageNumber, "The NV image number must be 1 to 255 (0 stands for all images).", false},
    {flarix::kStatusJobTooLarge, "The images together are too large to be sent in one job (more than 16 MB).", false},
    {flarix::kStatusOutOfMemory, "There is not enough memory to convert the images.", false},
};

}  // namespace

std::string RefusalMessage(int32_t status, const char* fitHint)
{
    if (status <= 0) return std::string();
    for (const Refusal& r : kRefusals)
        if (r.status == status) return r.fitHint ? std::string(r.text) + "\r\n" + fitHint : std::string(r.text);
    return "The printer control refused the request (status " + std::to_string(status) + ").";
}
