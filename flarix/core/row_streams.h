// The two row interfaces the conversion is built from: grey rows come out of a band reader (a
// bitmap file, an image in memory, or a rotation or fit over another one), one-bit rows go into a
// sink (the one-bit BMP writer, the NV image block, an image in memory). Rows pass in bands, so no
// stage holds a whole image unless it has to.
#pragma once
#include "images.h"
#include <cstdint>

namespace flarix {

class IGreyRows {
public:
    virtual ~IGreyRows() = default;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // Rows first to first + count - 1 (top to bottom, inside the image), Width() bytes each, one
    // after the other into rows; false when the source cannot be read.
    virtual bool ReadRows(int32_t first, int32_t count, uint8_t* rows) = 0;
};

class IMonoRowSink {
public:
    virtual ~IMonoRowSink() = default;
    // The next band of one-bit rows (MonoImage row layout, MonoStride(width) bytes each), top to
    // bottom: first is a multiple of 8, and count is one too unless the band ends the image.
    // False when the rows cannot be stored.
    virtual bool PutRows(int32_t first, int32_t count, const uint8_t* rows) = 0;
};

// Passes every band to two sinks.
class CMonoRowTee : public IMonoRowSink {
public:
    CMonoRowTee(IMonoRowSink& a, IMonoRowSink& b) : m_a(a), m_b(b) {}
    bool PutRows(int32_t first, int32_t count, const uint8_t* rows) override
    {
        return m_a.PutRows(first, count, rows) && m_b.PutRows(first, count, rows);
    }

private:
    IMonoRowSink& m_a;
    IMonoRowSink& m_b;
};

// Collects the rows into a MonoImage of the right size.
class CMonoImageSink : public IMonoRowSink {
public:
    explicit CMonoImageSink(MonoImage& image) : m_image(image) {}
    bool PutRows(int32_t first, int32_t count, const uint8_t* rows) override;

private:
    MonoImage& m_image;
};

} // namespace flarix
