// What the logo tools tell the user when the Flarix control refuses a device operation: one text
// for each positive device status (docs/nv-protocol.md, section 7), the same table for both tools.
// Success and the communication errors (-4 to -1) keep each operation's own messages; the other
// negative statuses show nothing.
#pragma once
#include <cstdint>
#include <string>

// The line that follows the text of status 5 (an image larger than an NV image): how the tool's
// own settings make the image fit.
extern const char kImageMakerFitHint[];  // TessleMaker: another rotation or the roll paper width
extern const char kListToolFitHint[];    // Flarix: the roll paper width (it has no rotation)

// The message of a positive status, status 5 followed by fitHint on a line of its own; empty for
// 0 and every negative status.
std::string RefusalMessage(int32_t status, const char* fitHint);
