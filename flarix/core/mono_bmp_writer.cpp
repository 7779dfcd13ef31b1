// The one-bit BMP writer. A file bit is 1 for white, the opposite of the image's rows.
#include "mono_bmp_writer.h"
#include <algorithm>

namespace flarix {
namespace {

void Put16(uint8_t*& p, uint32_t v)
{
    *p++ = (uint8_t)v;
    *p++ = (uint8_t)(v >> 8);
}

void Put32(uint8_t*& p, uint32_t v)
{
    Put16(p, v & 0xFFFF);
    Put16(p, v >> 16);
}

constexpr uint32_t kPixelsPerMetre = 8000; // 8 dots per millimetre
constexpr uint32_t kHeaderBytes = 14 + 40 + 2 * 4;

} // namespace

CMonoBmpWriter::CMonoBmpWriter(IByteSink& file, int32_t width, int32_t height)
    : m_file(file), m_width(width), m_height(height), m_fileStride(((size_t)width + 31) / 32 * 4)
{
}

uint64_t CMonoBmpWriter::FileSize() const { return kHeaderBytes + (uint64_t)m_fileStride * (uint64_t)m_height; }

bool CMonoBmpWriter::Begin()
{
    const uint32_t dataBytes = (uint32_t)(m_fileStride * (size_t)m_height);
    uint8_t header[kHeaderBytes];
    uint8_t* p = header;
    *p++ = 'B';
    *p++ = 'M';
    Put32(p, kHeaderBytes + dataBytes);
    Put32(p, 0);
    Put32(p, kHeaderBytes);
    Put32(p, 40);
    Put32(p, (uint32_t)m_width);
    Put32(p, (uint32_t)m_height);
    Put16(p, 1);  // planes
    Put16(p, 1);  // bits per pixel
    Put32(p, 0);  // BI_RGB
    Put32(p, dataBytes);
    Put32(p, kPixelsPerMetre);
    Put32(p, kPixelsPerMetre);
    Put32(p, 2);  // colours used
    Put32(p, 2);  // colours important
    Put32(p, 0x00000000); // index 0: black
    Put32(p, 0x00FFFFFF); // index 1: white
    return m_file.WriteAt(0, header, sizeof header);
}

bool CMonoBmpWriter::PutRows(int32_t first, int32_t count, const uint8_t* rows)
{
    if (count == 0) return true;
    if (first < 0 || count < 0 || first + count > m_height) return false;
    // Image rows first .. first + count - 1 are one stretch of the file, the last of them first.
    const size_t stride = MonoStride(m_width);
    const uint8_t lastMask = (uint8_t)(0xFF << ((8 - m_width % 8) % 8));
    m_band.assign((size_t)count * m_fileStride, 0);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* src = rows + (size_t)i * stride;
        uint8_t* dst = m_band.data() + (size_t)(count - 1 - i) * m_fileStride;
        for (size_t k = 0; k < stride; ++k) dst[k] = (uint8_t)~src[k];
        dst[stride - 1] &= lastMask;
    }
    const uint64_t offset = kHeaderBytes + (uint64_t)(m_height - first - count) * m_fileStride;
    return m_file.WriteAt(offset, m_band.data(), m_band.size());
}

std::vector<uint8_t> WriteMonoBmp(const MonoImage& image)
{
    std::vector<uint8_t> bytes;
    CMemorySink sink(bytes);
    CMonoBmpWriter writer(sink, image.width, image.height);
    bytes.reserve((size_t)writer.FileSize());
    writer.Begin();
    writer.PutRows(0, image.height, image.rows.data());
    return bytes;
}

} // namespace flarix
