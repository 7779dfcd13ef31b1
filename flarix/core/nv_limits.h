// Size limits of the printer's NV bit images (FS q: at most 1023 x 8 dots across, 288 x 8 down)
// and the NV size in bytes of an image. Whether a bitmap converts to an image that fits is
// ConvertedNvImageSize (conversion.h), which the uploads and the tools' add step both use.
#pragma once
#include <cstdint>

namespace flarix {

constexpr int32_t kNvMaxWidthBytes = 1023;               // FS q xL + xH * 256
constexpr int32_t kNvMaxHeightBytes = 288;               // FS q yL + yH * 256
constexpr int32_t kNvMaxWidthDots = kNvMaxWidthBytes * 8;   // 8184
constexpr int32_t kNvMaxHeightDots = kNvMaxHeightBytes * 8; // 2304
constexpr int32_t kNvMaxImages = 255;                    // FS q n, FS p n
constexpr int32_t kRollPaperWidthDots = 576;             // 80 mm roll, 72 mm printable at 8 dots/mm

// True when an image of these dots can be stored as one NV bit image.
constexpr bool NvImageFits(int32_t widthDots, int32_t heightDots)
{
    return widthDots >= 1 && heightDots >= 1 && widthDots <= kNvMaxWidthDots &&
           heightDots <= kNvMaxHeightDots;
}

// Bytes of the NV image: height rounded up to whole bytes times width rounded up to 8 dots.
constexpr int64_t NvImageBytes(int32_t widthDots, int32_t heightDots)
{
    return ((int64_t)heightDots + 7) / 8 * (((int64_t)widthDots + 7) / 8 * 8);
}

} // namespace flarix
