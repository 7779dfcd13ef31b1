// Encoders of the printer commands the control sends (docs/nv-protocol.md is the contract):
// the public ESC/POS FS q (define NV bit images) and FS p (print NV bit image), and the vendor
// family FS ( V pL pH fn [parameters] for the feature images, the options, the sample and erasing.
#pragma once
#include "images.h"
#include "nv_limits.h"
#include "row_streams.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace flarix {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kFS = 0x1C;
constexpr uint8_t kVendorLetter = 'V';
constexpr size_t kMaxJobBytes = 16u * 1024u * 1024u; // largest job the control builds
constexpr size_t kDefineNvImagesHeaderBytes = 3;      // FS q n
constexpr size_t kDefineFeatureImagesHeaderBytes = 8; // FS ( V 3 0 1 kind c
constexpr size_t kNvBlockSizeBytes = 4;               // xL xH yL yH

// Bytes of the block of a width x height image in a job: its size and its data. A job is refused
// with kStatusJobTooLarge when its header and blocks come to more than kMaxJobBytes.
constexpr int64_t NvImageBlockBytes(int32_t widthDots, int32_t heightDots)
{
    return (int64_t)kNvBlockSizeBytes + NvImageBytes(widthDots, heightDots);
}

// Function codes of FS ( V.
enum VendorFunction : uint8_t {
    kFnDefineFeatureImages = 1,
    kFnSelectMarginOrder = 2,
    kFnSetPrinterOptions = 3,
    kFnPrintSample = 4,
    kFnEraseNvImages = 5,
};

// FS q n: the header of a definition of n NV bit images (n image blocks follow).
void AppendDefineNvImagesHeader(Bytes& job, int32_t count);

// FS ( V 3 0 1 kind c: the header of the definition of a feature's c images (c blocks follow).
void AppendDefineFeatureImagesHeader(Bytes& job, int32_t kind, int32_t count);

// One image block, xL xH yL yH d1 ... dk, in FS q's vertical column layout, appended to a job as
// the image's rows are converted: each band of 8 rows becomes one byte of every column.
class CNvBlockWriter : public IMonoRowSink {
public:
    CNvBlockWriter(Bytes& job, int32_t width, int32_t height);
    // Appends the block's size and room for its data. Returns kStatusImageOutOfRange for an image
    // FS q cannot hold and kStatusJobTooLarge when the job would exceed kMaxJobBytes; the job is
    // unchanged then.
    int32_t Begin();
    bool PutRows(int32_t first, int32_t count, const uint8_t* rows) override;
    // Takes the block off the job again (a conversion that failed half-way).
    void Cancel();

private:
    Bytes& m_job;
    int32_t m_width;
    int32_t m_height;
    size_t m_start;     // the job's size before the block
    size_t m_data = 0;  // where d1 is
};

// The block of an image in memory; the statuses of CNvBlockWriter::Begin.
int32_t AppendNvImageBlock(Bytes& job, const MonoImage& image);

// FS p n m: print NV bit image n in mode m (0 normal, 1 double width, 2 double height, 3 both).
void AppendPrintNvImage(Bytes& job, int32_t number, int32_t mode);

// FS ( V 2 0 2 order: margin printing order 1 "Bi-Side", 2 "L-First", 3 "R-First".
void AppendSelectMarginOrder(Bytes& job, int32_t order);

// FS ( V 5 0 3 t b w m: switch the four features on (1) or off (0).
void AppendSetPrinterOptions(Bytes& job, int32_t topLogo, int32_t bottomLogo, int32_t waterMark,
                             int32_t marginMessage);

// FS ( V 1 0 4: print a sample receipt with the stored options and feature images.
void AppendPrintSample(Bytes& job);

// FS ( V 3 0 5 a b: erase NV bit images a to b (a <= b); 0 0 erases every one.
void AppendEraseNvImages(Bytes& job, int32_t first, int32_t last);

} // namespace flarix
