// The one-bit BMP writer: the converted image as a file an image box loads (info header, two-colour
// palette with black at index 0 and white at index 1, bottom-up rows, 8 dots per millimetre).
// Takes the image's rows as they are converted and writes each band to its place in the file.
#pragma once
#include "byte_io.h"
#include "images.h"
#include "row_streams.h"
#include <cstdint>
#include <vector>

namespace flarix {

class CMonoBmpWriter : public IMonoRowSink {
public:
    CMonoBmpWriter(IByteSink& file, int32_t width, int32_t height);
    // Writes the headers and the palette; false when the file cannot be written.
    bool Begin();
    bool PutRows(int32_t first, int32_t count, const uint8_t* rows) override;
    uint64_t FileSize() const;

private:
    IByteSink& m_file;
    int32_t m_width;
    int32_t m_height;
    size_t m_fileStride;
    std::vector<uint8_t> m_band;
};

// The whole file of an image in memory.
std::vector<uint8_t> WriteMonoBmp(const MonoImage& image);

} // namespace flarix
