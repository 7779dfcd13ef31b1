// What the logo tools tell the user when the Flarix control refuses a device operation: one text
// for each positive device status (docs/nv-protocol.md, section 7), one module for both tools.
// The refusals of an upload name the bitmap at fault: the first of its file list that cannot be
// read (status 4), or the first that makes an image larger than an NV image with the upload's
// settings (status 5), followed by the settings of this tool and this upload under which it fits.
// Success and the communication errors (-4 to -1) keep each operation's own messages; the other
// negative statuses show nothing.
#pragma once
#include "core/conversion.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The tool that shows the message: what it offers decides the remedies and the text of status 3.
enum class LogoTool {
    ImageMaker,  // TessleMaker: four rotations and the roll paper width; one image for a logo or
                 // the watermark, up to 255 for the margin message
    ListTool,    // Flarix: no rotation (always 0), the roll paper width; up to 255 images
};

// A bitmap of an upload's file list, with its size in dots as the control reads it at the refusal.
struct ListedBitmap {
    std::string path;
    int32_t width = 0;  // 0 x 0: the control cannot read it
    int32_t height = 0;
};

// What a refusal is told against.
struct RefusalContext {
    LogoTool tool = LogoTool::ImageMaker;
    bool marginMessage = false;          // the image maker's margin message, sent without the roll paper width
    flarix::ConversionSettings settings; // as the tool shows them: halftone, brightness, the roll paper box, rotation
    std::vector<ListedBitmap> bitmaps;   // the upload's file list in order; empty for other operations
};

// The message of a positive status; empty for 0 and every negative status. Its lines are joined
// by CR LF.
std::string RefusalMessage(int32_t status, const RefusalContext& context);

// True for the statuses whose message names a listed bitmap (4 and 5): only for these does a tool
// read the sizes of its bitmaps.
bool RefusalNamesBitmap(int32_t status);

// Reads one bitmap's size in dots; false when the control could not be asked.
using BitmapSizeReader = std::function<bool(const std::string& path, int32_t& width, int32_t& height)>;

// The bitmaps of an upload's file list ("path|path|...|"), in order, each with the size read now;
// a bitmap whose size cannot be read is 0 x 0.
std::vector<ListedBitmap> ReadListedBitmaps(const std::string& fileList, const BitmapSizeReader& readSize);
