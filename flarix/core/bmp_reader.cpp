// The band reader: uncompressed rows are read a band at a time straight from their place in the
// file (a bottom-up file's band is one stretch of the file, read back to front); run-length rows
// one at a time from the places the scan noted.
#include "bmp_reader.h"
#include <algorithm>
#include <cstring>

namespace flarix {
namespace {

constexpr uint64_t kRawBandBytes = 256 * 1024; // file bytes read at once, at least one row

} // namespace

BmpError CBmpBandReader::Open(IByteSource& file, BmpClaims* claims)
{
    m_file = &file;
    m_rle.reset();
    BmpError e = ReadBmpLayout(file, m_layout, claims);
    if (e != BmpError::None) return e;
    if (!m_decoder.Init(file, m_layout)) return BmpError::Truncated;
    if (m_layout.RunLength()) {
        m_rle.reset(new CRleRows(file));
        e = m_rle->Scan(m_layout);
        if (e != BmpError::None) return e;
        m_raw.resize((size_t)m_layout.info.width);
    } else {
        const uint64_t rows = std::max<uint64_t>(1, kRawBandBytes / m_layout.stride);
        m_raw.resize((size_t)(std::min<uint64_t>(rows, (uint64_t)m_layout.info.height) * m_layout.stride));
    }
    return BmpError::None;
}

bool CBmpBandReader::ReadRows(int32_t first, int32_t count, uint8_t* rows)
{
    if (m_file == nullptr || first < 0 || count < 0 || first + count > Height()) return false;
    return m_rle ? ReadRunLength(first, count, rows) : ReadUncompressed(first, count, rows);
}

bool CBmpBandReader::ReadUncompressed(int32_t first, int32_t count, uint8_t* rows)
{
    const int32_t h = Height();
    const size_t width = (size_t)Width();
    const uint64_t stride = m_layout.stride;
    const int32_t bandRows = (int32_t)(m_raw.size() / stride);
    while (count > 0) {
        const int32_t n = std::min(count, bandRows);
        // File rows of image rows first .. first + n - 1.
        const int64_t fileFirst = m_layout.info.topDown ? first : (int64_t)h - first - n;
        const uint64_t offset = m_layout.pixelOffset + (uint64_t)fileFirst * stride;
        const uint64_t wanted = (uint64_t)n * stride;
        const uint64_t present = std::min<uint64_t>(wanted, m_layout.fileSize - offset); // last row's padding may lack
        if (!m_file->ReadAt(offset, m_raw.data(), (size_t)present)) return false;
        std::memset(m_raw.data() + present, 0, (size_t)(wanted - present));
        for (int32_t i = 0; i < n; ++i) {
            const int32_t fileRow = m_layout.info.topDown ? i : n - 1 - i;
            m_decoder.Decode(m_raw.data() + (size_t)fileRow * stride, rows + (size_t)i * width);
        }
        rows += (size_t)n * width;
        first += n;
        count -= n;
    }
    return true;
}

bool CBmpBandReader::ReadRunLength(int32_t first, int32_t count, uint8_t* rows)
{
    const size_t width = (size_t)Width();
    for (int32_t i = 0; i < count; ++i, rows += width) {
        if (!m_rle->DecodeRow(Height() - 1 - (first + i), m_raw.data())) return false;
        for (size_t x = 0; x < width; ++x) rows[x] = m_decoder.PaletteGrey(m_raw[x]);
    }
    return true;
}

BmpError ReadBmpInfo(IByteSource& file, BmpInfo& info)
{
    BmpLayout l;
    const BmpError e = ReadBmpLayout(file, l);
    if (e == BmpError::None) info = l.info;
    return e;
}

BmpError ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo& info)
{
    CMemorySource file(data, size);
    return ReadBmpInfo(file, info);
}

BmpError ReadBmpGrey(const uint8_t* data, size_t size, GreyImage& image, BmpInfo* info)
{
    CMemorySource file(data, size);
    CBmpBandReader reader;
    const BmpError e = reader.Open(file);
    if (e != BmpError::None) return e;
    GreyImage img;
    img.width = reader.Width();
    img.height = reader.Height();
    img.pixels.resize((size_t)img.width * (size_t)img.height);
    if (!reader.ReadRows(0, img.height, img.pixels.data())) return BmpError::Truncated;
    image = std::move(img);
    if (info) *info = reader.Info();
    return BmpError::None;
}

} // namespace flarix
