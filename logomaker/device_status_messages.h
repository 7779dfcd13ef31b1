// What the logo tools tell the user when the Flarix control refuses a device operation: one text
// for each positive device status (docs/nv-protocol.md, section 7), one module for both tools.
// The refusals of an upload name the bitmap at fault: the first of its file list that the upload
// cannot read, with the cause (status 4), or the first that makes an image larger than an NV image
// with the upload's settings (status 5), followed by the settings of this tool and this upload
// under which every listed image fits, or by the images that no one setting fits together. The box
// of a preview whose conversion failed gives the same causes. Success and the communication errors
// (-4 to -1) keep each operation's own messages; the other negative statuses show nothing.
#pragma once
#include "core/bitmap_fault.h"
#include "core/conversion.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The tool that shows the message: what it offers decides the remedies and the text of status 3.
enum class LogoTool {
    ImageMaker,  // TessleMaker: four rotations and the roll paper width, both on its Preview tab;
                 // one image for a logo or the watermark, up to 255 for the margin message
    ListTool,    // Flarix: no rotation (always 0), the roll paper width; up to 255 images
};

// A bitmap of an upload's file list, as the conversion reads it at the refusal (the control's
// rule, flarix/core/bitmap_fault.h).
struct ListedBitmap {
    std::string path;
    flarix::BitmapDiagnosis read;  // fault None: the upload reads it, read.claims holding its size in dots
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
// read its bitmaps.
bool RefusalNamesBitmap(int32_t status);

// The box of a preview whose conversion of the bitmap failed with these settings: its path and,
// where the tool can tell it, why: the cause of a file the conversion cannot read, or the size
// that is too large to convert, with the tool's settings under which it fits.
std::string CannotConvertMessage(const ListedBitmap& bitmap, LogoTool tool, const flarix::ConversionSettings& settings);

// Checks one bitmap file by the conversion's rule.
using BitmapChecker = std::function<flarix::BitmapDiagnosis(const std::string& path)>;

// The bitmaps of an upload's file list ("path|path|...|"), in order, each as it reads now.
std::vector<ListedBitmap> ReadListedBitmaps(const std::string& fileList, const BitmapChecker& check);
