// DeviceStatus: the value every device operation of the Flarix control returns. 0 is success,
// -1 to -4 are the communication failures of the RAW spooler job, positive values are refusals
// made before anything is sent (docs/nv-protocol.md lists them).
#pragma once
#include <cstdint>

namespace flarix {

enum DeviceStatus : int32_t {
    kStatusSuccess = 0,
    // Communication failures: nothing or only part of the job reached the printer.
    kStatusOpenFailed = -1,     // the printer cannot be opened (unknown or empty printer name)
    kStatusStartFailed = -2,    // the RAW job cannot be started
    kStatusWriteFailed = -3,    // a write to the job failed or was short
    kStatusEndFailed = -4,      // the job cannot be ended
    // Refusals: nothing was sent.
    kStatusBadArgument = 1,     // a setting, print size, command or option flag out of its range
    kStatusBadPort = 2,         // port other than 0 (only the Windows printer path exists)
    kStatusBadFileList = 3,     // file list empty, malformed, or with more images than the call takes
    kStatusBadBitmap = 4,       // a listed bitmap is missing, unreadable, truncated or malformed
    kStatusImageOutOfRange = 5, // a converted image is larger than an NV image can be
    kStatusBadImageNumber = 6,  // an NV image number outside 1 to 255
    kStatusJobTooLarge = 7,     // the images together exceed the largest job the control builds
    kStatusOutOfMemory = 8,     // the process has not the memory the conversion needs
};

// The first argument of the upload, options and sample operations: the only road to the printer
// is the Windows printer of the given name; every other value is refused with kStatusBadPort.
constexpr int32_t kPortWindowsPrinter = 0;

// True for the statuses the tools report as "Communication error. Can not be transmitted.".
constexpr bool IsCommunicationError(int32_t status) { return status >= -4 && status <= -1; }

} // namespace flarix
