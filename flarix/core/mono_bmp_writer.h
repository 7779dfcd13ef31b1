// The one-bit BMP writer: the converted image as a file an image box loads (info header, two-colour
// palette with black at index 0 and white at index 1, bottom-up rows, 8 dots per millimetre).
#pragma once
#include "images.h"
#include <cstdint>
#include <vector>

namespace flarix {

std::vector<uint8_t> WriteMonoBmp(const MonoImage& image);

} // namespace flarix
