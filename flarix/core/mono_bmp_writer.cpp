// The one-bit BMP writer.
#include "mono_bmp_writer.h"

namespace flarix {
namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

constexpr uint32_t kPixelsPerMetre = 8000; // 8 dots per millimetre
constexpr uint32_t kHeaderBytes = 14 + 40 + 2 * 4;

} // namespace

std::vector<uint8_t> WriteMonoBmp(const MonoImage& image)
{
    const uint32_t stride = ((uint32_t)image.width + 31) / 32 * 4;
    const uint32_t dataBytes = stride * (uint32_t)image.height;
    std::vector<uint8_t> b;
    b.reserve(kHeaderBytes + dataBytes);
    b.push_back('B');
    b.push_back('M');
    Put32(b, kHeaderBytes + dataBytes);
    Put32(b, 0);
    Put32(b, kHeaderBytes);
    Put32(b, 40);
    Put32(b, (uint32_t)image.width);
    Put32(b, (uint32_t)image.height);
    Put16(b, 1);  // planes
    Put16(b, 1);  // bits per pixel
    Put32(b, 0);  // BI_RGB
    Put32(b, dataBytes);
    Put32(b, kPixelsPerMetre);
    Put32(b, kPixelsPerMetre);
    Put32(b, 2);  // colours used
    Put32(b, 2);  // colours important
    Put32(b, 0x00000000); // index 0: black
    Put32(b, 0x00FFFFFF); // index 1: white
    b.resize(kHeaderBytes + dataBytes, 0);
    for (int32_t y = 0; y < image.height; ++y) {
        uint8_t* row = b.data() + kHeaderBytes + (size_t)(image.height - 1 - y) * stride;
        for (int32_t x = 0; x < image.width; ++x)
            if (!image.Black(x, y)) row[x >> 3] |= (uint8_t)(0x80 >> (x & 7));
    }
    return b;
}

} // namespace flarix
