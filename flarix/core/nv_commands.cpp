// The command encoders.
#include "nv_commands.h"
#include "device_status.h"
#include "nv_limits.h"
#include <initializer_list>

namespace flarix {
namespace {

// FS ( V pL pH fn [parameters]: pL + pH * 256 counts fn and the parameters.
void AppendVendor(Bytes& job, uint8_t fn, std::initializer_list<uint8_t> params)
{
    const size_t count = 1 + params.size();
    job.insert(job.end(), {kFS, '(', kVendorLetter, (uint8_t)(count & 0xFF), (uint8_t)(count >> 8), fn});
    job.insert(job.end(), params);
}

} // namespace

void AppendDefineNvImagesHeader(Bytes& job, int32_t count)
{
    job.insert(job.end(), {kFS, 'q', (uint8_t)count});
}

void AppendDefineFeatureImagesHeader(Bytes& job, int32_t kind, int32_t count)
{
    AppendVendor(job, kFnDefineFeatureImages, {(uint8_t)kind, (uint8_t)count});
}

int32_t AppendNvImageBlock(Bytes& job, const MonoImage& image)
{
    if (!NvImageFits(image.width, image.height)) return kStatusImageOutOfRange;
    const int32_t xBytes = (image.width + 7) / 8;  // width in units of 8 dots
    const int32_t yBytes = (image.height + 7) / 8; // height in units of 8 dots
    const size_t dataBytes = (size_t)xBytes * 8 * (size_t)yBytes;
    if (job.size() + 4 + dataBytes > kMaxJobBytes) return kStatusJobTooLarge;
    job.insert(job.end(), {(uint8_t)(xBytes & 0xFF), (uint8_t)(xBytes >> 8), (uint8_t)(yBytes & 0xFF),
                           (uint8_t)(yBytes >> 8)});
    size_t at = job.size();
    job.resize(at + dataBytes, 0);
    // Column after column from the left; in each column bytes from the top, the top dot in bit 7.
    for (int32_t x = 0; x < xBytes * 8; ++x) {
        for (int32_t row = 0; row < yBytes; ++row, ++at) {
            if (x >= image.width) continue;
            uint8_t b = 0;
            for (int32_t bit = 0; bit < 8; ++bit) {
                const int32_t y = row * 8 + bit;
                if (y < image.height && image.Black(x, y)) b |= (uint8_t)(0x80 >> bit);
            }
            job[at] = b;
        }
    }
    return kStatusSuccess;
}

void AppendPrintNvImage(Bytes& job, int32_t number, int32_t mode)
{
    job.insert(job.end(), {kFS, 'p', (uint8_t)number, (uint8_t)mode});
}

void AppendSelectMarginOrder(Bytes& job, int32_t order)
{
    AppendVendor(job, kFnSelectMarginOrder, {(uint8_t)order});
}

void AppendSetPrinterOptions(Bytes& job, int32_t topLogo, int32_t bottomLogo, int32_t waterMark,
                             int32_t marginMessage)
{
    AppendVendor(job, kFnSetPrinterOptions,
                 {(uint8_t)topLogo, (uint8_t)bottomLogo, (uint8_t)waterMark, (uint8_t)marginMessage});
}

void AppendPrintSample(Bytes& job) { AppendVendor(job, kFnPrintSample, {}); }

void AppendEraseNvImages(Bytes& job, int32_t first, int32_t last)
{
    AppendVendor(job, kFnEraseNvImages, {(uint8_t)first, (uint8_t)last});
}

} // namespace flarix
