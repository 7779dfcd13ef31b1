// What the logo tools tell the user when the Flarix control refuses a device operation: one text
// for each positive device status (docs/nv-protocol.md, section 7), one module for both tools.
// The refusals of an upload that name listed bitmaps (4, 5 and 7) are upload_refusal_text.h's;
// the others, and these where no listed bitmap is at fault, are fixed texts. Success and the
// communication errors (-4 to -1) keep each operation's own messages; the other negative statuses
// show nothing.
#pragma once
#include "core/conversion.h"
#include "listed_bitmaps.h"
#include "logo_bitmap_range.h"
#include <cstdint>
#include <string>
#include <vector>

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

// True for the statuses whose message is told against the listed bitmaps (4, 5 and 7): only for
// these does a tool read its bitmaps.
bool RefusalNamesBitmap(int32_t status);
