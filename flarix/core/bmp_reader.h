// The BMP reader: reads a Windows bitmap file as grey rows, a band at a time, top to bottom. Reads
// every form Windows writes: core (OS/2 1.x) and info headers up to version 5; 1, 4, 8, 16, 24 and
// 32 bits per pixel; uncompressed, RLE8, RLE4 and bit-field pixels; bottom-up and top-down rows.
// Grey is 0.299 R + 0.587 G + 0.114 B, alpha ignored; palette indices past the palette are black.
#pragma once
#include "bmp_layout.h"
#include "bmp_rle.h"
#include "bmp_row_decoder.h"
#include "byte_io.h"
#include "images.h"
#include "row_streams.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace flarix {

// Largest file the control reads as a bitmap: the largest image the reader decodes at 32 bits
// per pixel, plus room for headers.
constexpr size_t kMaxBmpFileBytes = (size_t)kMaxImagePixels * 4 + 65536;

class CBmpBandReader : public IGreyRows {
public:
    // Checks the headers (and all of the run-length data of a compressed file) and reads the
    // palette. The file must outlive the reader. claims: what the headers say, also on failure.
    BmpError Open(IByteSource& file, BmpClaims* claims = nullptr);
    const BmpInfo& Info() const { return m_layout.info; }

    int32_t Width() const override { return m_layout.info.width; }
    int32_t Height() const override { return m_layout.info.height; }
    bool ReadRows(int32_t first, int32_t count, uint8_t* rows) override;

private:
    bool ReadUncompressed(int32_t first, int32_t count, uint8_t* rows);
    bool ReadRunLength(int32_t first, int32_t count, uint8_t* rows);

    IByteSource* m_file = nullptr;
    BmpLayout m_layout;
    CBmpRowDecoder m_decoder;
    std::unique_ptr<CRleRows> m_rle;
    std::vector<uint8_t> m_raw; // file rows of the band being decoded, or one row of RLE indices
};

// Checks the headers and that the file is long enough for them and, when uncompressed, for
// its pixel rows. Does not decode pixels.
BmpError ReadBmpInfo(IByteSource& file, BmpInfo& info);
BmpError ReadBmpInfo(const uint8_t* data, size_t size, BmpInfo& info);

// Decodes a whole bitmap held in memory into a grey image; the image is untouched on failure.
BmpError ReadBmpGrey(const uint8_t* data, size_t size, GreyImage& image, BmpInfo* info = nullptr);

} // namespace flarix
