// A decoder of the byte stream the control sends, written from docs/nv-protocol.md alone: the tests
// read jobs back through it instead of comparing against the encoder's own output.
#pragma once
#include "core/images.h"
#include <cstdint>
#include <string>
#include <vector>

namespace flarix_test {

struct DecodedImage {
    int widthBytes = 0;      // xL + xH * 256
    int heightBytes = 0;     // yL + yH * 256
    flarix::MonoImage dots;  // widthBytes * 8 by heightBytes * 8 dots, padding included
};

struct DecodedCommand {
    enum Kind { DefineNvImages, PrintNvImage, Vendor } kind = Vendor;
    int n = 0;                   // FS q: image count; FS p: image number
    int m = 0;                   // FS p: mode
    int fn = 0;                  // FS ( V: function
    std::vector<uint8_t> params; // FS ( V: the parameters after fn
    std::vector<DecodedImage> images; // FS q, FS ( V function 1
};

// Splits the stream into commands; false (with a reason) on bytes the protocol does not define.
bool DecodeNvStream(const std::vector<uint8_t>& bytes, std::vector<DecodedCommand>& commands, std::string& error);

// True when the decoded image holds exactly the converted image at its top-left corner and white
// padding around it, and its byte size is the smallest that holds it.
bool NvImageMatches(const DecodedImage& image, const flarix::MonoImage& expected, std::string& why);

} // namespace flarix_test
