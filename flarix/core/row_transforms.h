// Grey row sources made from others: an image in memory, a rotation and the fit to a width. Each
// reads its source through the IGreyRows interface as it is read itself.
#pragma once
#include "images.h"
#include "row_streams.h"
#include <cstdint>
#include <vector>

namespace flarix {

// The rows of a grey image in memory.
class CGreyImageRows : public IGreyRows {
public:
    explicit CGreyImageRows(const GreyImage& image) : m_image(image) {}
    int32_t Width() const override { return m_image.width; }
    int32_t Height() const override { return m_image.height; }
    bool ReadRows(int32_t first, int32_t count, uint8_t* rows) override;

private:
    const GreyImage& m_image;
};

// The source turned clockwise by rotation x 90 degrees. A half turn reads the source's rows from
// the bottom, each reversed; a quarter turn makes rows of the source's columns, so it keeps the
// whole source (read on the first call).
class CRotatedRows : public IGreyRows {
public:
    CRotatedRows(IGreyRows& source, int32_t rotation) : m_source(source), m_rotation(rotation) {}
    int32_t Width() const override { return Quarter() ? m_source.Height() : m_source.Width(); }
    int32_t Height() const override { return Quarter() ? m_source.Width() : m_source.Height(); }
    bool ReadRows(int32_t first, int32_t count, uint8_t* rows) override;

private:
    bool Quarter() const { return m_rotation == 1 || m_rotation == 3; }

    IGreyRows& m_source;
    int32_t m_rotation;
    GreyImage m_whole; // quarter turns: the source
};

// The source scaled to `width` dots, the height in proportion, rounded, at least 1: each output
// pixel the rounded average of the source box it covers, [i * n / m, max(that + 1, (i + 1) * n / m))
// along each axis. Rows are read from the source in order, a band at a time.
class CFittedRows : public IGreyRows {
public:
    CFittedRows(IGreyRows& source, int32_t width);
    // Height of the fit of a source of this size.
    static int64_t FittedHeight(int32_t sourceWidth, int32_t sourceHeight, int32_t width);

    int32_t Width() const override { return m_width; }
    int32_t Height() const override { return m_height; }
    bool ReadRows(int32_t first, int32_t count, uint8_t* rows) override;

private:
    bool SumColumns(int64_t y0, int64_t y1);
    const uint8_t* SourceRow(int64_t y);

    IGreyRows& m_source;
    int32_t m_width;
    int32_t m_height;
    std::vector<int32_t> m_x0, m_x1;   // source columns of each output column
    std::vector<uint32_t> m_sums;      // per source column, the sum over the current row span
    int64_t m_sumY0 = -1, m_sumY1 = -1;
    std::vector<uint8_t> m_last;       // the last output row made, of source rows m_lastY0 .. m_lastY1 - 1
    int64_t m_lastY0 = -1, m_lastY1 = -1;
    std::vector<uint8_t> m_band;       // source rows m_bandFirst .. + m_bandRows - 1
    int32_t m_bandFirst = 0;
    int32_t m_bandRows = 0;
    int32_t m_bandCapacity = 1;
};

} // namespace flarix
