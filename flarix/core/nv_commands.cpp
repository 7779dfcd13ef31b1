// The command encoders.
#include "nv_commands.h"
#include "device_status.h"
#include "nv_limits.h"
#include <algorithm>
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

CNvBlockWriter::CNvBlockWriter(Bytes& job, int32_t width, int32_t height)
    : m_job(job), m_width(width), m_height(height), m_start(job.size())
{
}

int32_t CNvBlockWriter::Begin()
{
    if (!NvImageFits(m_width, m_height)) return kStatusImageOutOfRange;
    const int32_t xBytes = (m_width + 7) / 8;  // width in units of 8 dots
    const int32_t yBytes = (m_height + 7) / 8; // height in units of 8 dots
    const size_t dataBytes = (size_t)xBytes * 8 * (size_t)yBytes;
    if (m_start + (size_t)NvImageBlockBytes(m_width, m_height) > kMaxJobBytes) return kStatusJobTooLarge;
    m_job.insert(m_job.end(), {(uint8_t)(xBytes & 0xFF), (uint8_t)(xBytes >> 8), (uint8_t)(yBytes & 0xFF),
                               (uint8_t)(yBytes >> 8)});
    m_data = m_job.size();
    m_job.resize(m_data + dataBytes, 0);
    return kStatusSuccess;
}

void CNvBlockWriter::Cancel() { m_job.resize(m_start); }

// Column after column from the left; in each column bytes from the top, the top dot in bit 7. Byte
// row r of column c is at c * yBytes + r; eight rows of one row byte make that byte of eight
// columns, a transpose of 8 x 8 bits. The band is walked a row byte at a time, all its rows down,
// so that each column receives its bytes of the band one after the other.
bool CNvBlockWriter::PutRows(int32_t first, int32_t count, const uint8_t* rows)
{
    if (m_data == 0 || first < 0 || count < 0 || first % 8 != 0 || first + count > m_height) return false;
    const size_t stride = MonoStride(m_width);
    const size_t yBytes = ((size_t)m_height + 7) / 8;
    const size_t r0 = (size_t)first / 8;
    for (size_t xb = 0; xb < stride; ++xb) {
        uint8_t* column = m_job.data() + m_data + xb * 8 * yBytes + r0; // the first of the eight columns
        for (int32_t top = 0; top < count; top += 8, ++column) {
            const int32_t n = std::min(8, count - top);
            const uint8_t* src = rows + (size_t)top * stride + xb;
            uint64_t m = 0; // row i in byte 7 - i
            for (int32_t i = 0; i < n; ++i) m |= (uint64_t)src[(size_t)i * stride] << (56 - 8 * i);
            if (m == 0) continue; // the block is zero already
            uint64_t t = (m ^ (m >> 7)) & 0x00AA00AA00AA00AAull;
            m ^= t ^ (t << 7);
            t = (m ^ (m >> 14)) & 0x0000CCCC0000CCCCull;
            m ^= t ^ (t << 14);
            t = (m ^ (m >> 28)) & 0x00000000F0F0F0F0ull;
            m ^= t ^ (t << 28);
            for (int j = 0; j < 8; ++j) column[(size_t)j * yBytes] = (uint8_t)(m >> (56 - 8 * j));
        }
    }
    return true;
}

int32_t AppendNvImageBlock(Bytes& job, const MonoImage& image)
{
    CNvBlockWriter block(job, image.width, image.height);
    const int32_t status = block.Begin();
    if (status == kStatusSuccess) block.PutRows(0, image.height, image.rows.data());
    return status;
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
