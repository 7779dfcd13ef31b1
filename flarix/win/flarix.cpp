// CFlarix: argument checks, bitmap reading and conversion, and the jobs to the printer. A bitmap is
// read, converted and written a band of rows at a time.
#include "flarix.h"
#include "core/bmp_reader.h"
#include "core/device_jobs.h"
#include "core/file_list.h"
#include "core/mono_bmp_writer.h"
#include "core/nv_commands.h"
#include "core/nv_limits.h"
#include "win/bitmap_file.h"
#include "win/file_source.h"
#include <new>

using namespace flarix;

namespace {

// Names of the spooler jobs, as the print queue shows them.
const char kDocList[] = "Flarix NV image list";
const char kDocFeature[] = "Flarix NV feature image";
const char kDocCommand[] = "Flarix NV image command";
const char kDocOptions[] = "Flarix printer options";
const char kDocSample[] = "Flarix sample print";

// Opens a bitmap file for reading in bands; false when it cannot be read or is not a bitmap the
// control reads.
bool OpenBitmap(const std::string& path, CFileSource& file, CBmpBandReader& reader)
{
    return OpenBitmapFile(path, file, reader).fault == BitmapFault::None;
}

// Runs an operation; memory exhaustion becomes a status instead of an exception.
template <class F> int32_t Guarded(F operation)
{
    try {
        // When the exception leaves the operation, its locals are freed, a half-built job among
        // them. Other exception types pass through to the caller.
        return operation();
    } catch (const std::bad_alloc&) {
        return kStatusOutOfMemory;
    }
}

// Folds every kind of list error into one status, so callers learn that the list was refused but
// not why.
int32_t FileListStatus(FileListError e) { return e == FileListError::None ? kStatusSuccess : kStatusBadFileList; }

} // namespace

// m_printer is a reference to a printer this object does not own; here it is the static one shared
// by the whole process.
CFlarix::CFlarix() : m_printer(DefaultRawPrinter()) {}

// The caller keeps ownership, and the printer must outlive this object.
CFlarix::CFlarix(IRawPrinter& printer) : m_printer(printer) {}

// The deleting is done by the destructor of m_files, so a path returned by a conversion is good
// only while this object lives.
CFlarix::~CFlarix() = default;

void CFlarix::GetBitmapInfo(const std::string& bitmapPath, int32_t& info, int32_t& height, int32_t& width)
{
    // Cleared first, so each early return and the caught exception leave three zeros. The real
    // values are assigned only after both the opening and the header check have succeeded, so the
    // caller never sees a partial answer.
    info = height = width = 0;
    try {
        CFileSource file;
        BmpInfo bi;
        if (file.Open(bitmapPath, kMaxBmpFileBytes) != CFileSource::OpenResult::Opened ||
            ReadBmpInfo(file, bi) != BmpError::None)
            return;
        info = bi.bitCount;
        height = bi.height;
        width = bi.width;
    } catch (const std::bad_alloc&) {
    }
}

// Does the work of both public conversions. Settings, bitmap and output size are checked before
// m_files creates anything, so a refused bitmap leaves no file behind. Each failure, lack of
// memory included, gives the same empty string.
std::string CFlarix::Convert(const std::string& bitmapPath, const ConversionSettings& settings)
{
    try {
        CFileSource file;
        CBmpBandReader reader;
        int32_t width = 0, height = 0;
        // The order of the tests matters: the reader has a size to ask for only after OpenBitmap
        // has succeeded, and ConvertedSize fills the width and height that the writer needs below.
        if (!SettingsValid(settings) || !OpenBitmap(bitmapPath, file, reader) ||
            ConvertedSize(reader.Width(), reader.Height(), settings, width, height) != ConvertError::None)
            return std::string();
        // Write calls this lambda before it returns, so capturing the local file and reader by
        // reference holds. A false result makes Write delete the new file and return an empty
        // path.
        return m_files.Write([&](IByteSink& sink) {
            CMonoBmpWriter writer(sink, width, height);
            return writer.Begin() && ConvertRows(reader, settings, writer) == ConvertError::None;
        });
    } catch (const std::bad_alloc&) {
        return std::string();
    }
}

std::string CFlarix::ConvertImageNoRotation(const std::string& bitmapPath, int16_t halftone, int16_t brightness,
                                            int16_t rollPaper)
{
    // Differs from ConvertImage only in the fixed rotation; the values go in unchecked, as Convert
    // validates them.
    return Convert(bitmapPath, {halftone, brightness, rollPaper, kRotate0});
}

std::string CFlarix::ConvertImage(const std::string& bitmapPath, int16_t halftone, int16_t brightness,
                                  int16_t rollPaper, int16_t rotation)
{
    return Convert(bitmapPath, {halftone, brightness, rollPaper, rotation});
}

// Adds one image to a job under construction. It does not check the settings itself: both upload
// operations do so once before their loop. Any result other than 0 means the job must not be sent.
int32_t CFlarix::AppendConverted(std::vector<uint8_t>& job, const std::string& bitmapPath,
                                 const ConversionSettings& settings)
{
    CFileSource file;
    CBmpBandReader reader;
    if (!OpenBitmap(bitmapPath, file, reader)) return kStatusBadBitmap;
    int32_t width = 0, height = 0;
    // The size is settled before the block is begun, because the block writer takes width and
    // height when it is made.
    if (!ConvertedNvImageSize(reader.Width(), reader.Height(), settings, width, height))
        return kStatusImageOutOfRange;
    CNvBlockWriter block(job, width, height);
    if (int32_t s = block.Begin()) return s;
    // ConvertRows drives the block writer as it drives the BMP writer in Convert; only the target
    // of the rows differs.
    if (ConvertRows(reader, settings, block) != ConvertError::None) { // the file could not be read after all
        // A bitmap that opened well can still fail in the middle of its rows. The block is
        // cancelled, and the status makes the caller drop the whole job.
        block.Cancel();
        return kStatusBadBitmap;
    }
    return kStatusSuccess;
}

// Builds the complete job in memory before anything goes to the printer. If the third of five
// bitmaps cannot be read, its status is returned and the printer has received nothing.
int32_t CFlarix::UploadNvImageList(int32_t port, const std::string& printerName, const std::string& fileList,
                                   int32_t halftone, int32_t brightness, int32_t rollPaper)
{
    return Guarded([&]() -> int32_t {
        // The order of the checks decides which status is reported when several things are wrong:
        // port, then settings, then file list, then the bitmaps in list order.
        if (port != kPortWindowsPrinter) return kStatusBadPort;
        const ConversionSettings settings{halftone, brightness, rollPaper, kRotate0};
        if (!SettingsValid(settings)) return kStatusBadArgument;
        std::vector<std::string> paths;
        // Success is 0, so the condition is true only for an error, which is returned as it is.
        if (int32_t s = FileListStatus(SplitFileList(fileList, kNvMaxImages, paths))) return s;
        Bytes job;
        // The count is given before the first image is converted, so each path must then add
        // exactly one image; skipping a bad one would make the count wrong.
        AppendDefineNvImagesHeader(job, (int32_t)paths.size());
        for (const std::string& path : paths)
            if (int32_t s = AppendConverted(job, path, settings)) return s;
        return m_printer.SendRawJob(printerName, kDocList, job);
    });
}

int32_t CFlarix::UploadNvImage(int32_t port, const std::string& printerName, const std::string& fileList,
                               int16_t halftone, int16_t brightness, int16_t rollPaper, int16_t rotation,
                               int16_t imageKind, int16_t marginOrder)
{
    return Guarded([&]() -> int32_t {
        if (port != kPortWindowsPrinter) return kStatusBadPort;
        const ConversionSettings settings{halftone, brightness, rollPaper, rotation};
        // The image kind is validated here, before FeatureImageLimit uses it to choose how many
        // paths the list may hold.
        if (!SettingsValid(settings) || !FeatureArgumentsValid(imageKind, marginOrder)) return kStatusBadArgument;
        std::vector<std::string> paths;
        if (int32_t s = FileListStatus(SplitFileList(fileList, FeatureImageLimit(imageKind), paths))) return s;
        Bytes job;
        AppendDefineFeatureImagesHeader(job, imageKind, (int32_t)paths.size());
        for (const std::string& path : paths)
            if (int32_t s = AppendConverted(job, path, settings)) return s;
        // Follows the images in the same job, so the order is not selected when one of the images
        // fails.
        AppendSelectMarginOrder(job, marginOrder);
        return m_printer.SendRawJob(printerName, kDocFeature, job);
    });
}

// Takes no port, unlike the other device operations, so there is no port check.
int32_t CFlarix::NvImageCommand(int32_t command, const std::string& printerName, int32_t first, int32_t printSize,
                                int32_t last)
{
    return Guarded([&]() -> int32_t {
        Bytes job;
        // A refused argument ends the operation here, before the printer is opened.
        if (int32_t s = BuildNvImageCommandJob(command, first, printSize, last, job)) return s;
        return m_printer.SendRawJob(printerName, kDocCommand, job);
    });
}

int32_t CFlarix::SaveOptions(int32_t port, const std::string& printerName, int16_t topLogo, int16_t bottomLogo,
                             int16_t waterMark, int16_t marginMessage)
{
    return Guarded([&]() -> int32_t {
        if (port != kPortWindowsPrinter) return kStatusBadPort;
        Bytes job;
        if (int32_t s = BuildSaveOptionsJob(topLogo, bottomLogo, waterMark, marginMessage, job)) return s;
        return m_printer.SendRawJob(printerName, kDocOptions, job);
    });
}

int32_t CFlarix::PrintSample(int32_t port, const std::string& printerName)
{
    return Guarded([&]() -> int32_t {
        if (port != kPortWindowsPrinter) return kStatusBadPort;
        // There are no settings to check, so the job is built directly in the call, still inside
        // Guarded in case memory runs out.
        return m_printer.SendRawJob(printerName, kDocSample, BuildPrintSampleJob());
    });
}
