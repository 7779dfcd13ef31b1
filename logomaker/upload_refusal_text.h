// The texts of an upload's refusals that name listed bitmaps: status 4 names the first the upload
// cannot read, with the cause; status 5 the first whose image does not fit with the settings used,
// with its size and the limit it passes; after a 5 or a 7 follows the one step that lets the upload
// through (upload_step.h): the settings under which nothing is to be removed, or every image to
// remove with the setting to choose, and why those images.
#pragma once
#include "core/conversion.h"
#include "listed_bitmaps.h"
#include "logo_bitmap_range.h"
#include <string>
#include <vector>

// Status 4 naming the first listed bitmap the upload cannot read, with the cause, and, when more
// than that one stands in the way, the one step that lets the upload through: empty when each
// listed bitmap reads.
std::string UnreadableMessage(LogoUpload upload, const flarix::ConversionSettings& shown,
                              const std::vector<ListedBitmap>& list);

// Status 5 with the settings the tool shows: empty when each listed image fits with the settings used.
std::string TooLargeMessage(LogoUpload upload, const flarix::ConversionSettings& shown,
                            const std::vector<ListedBitmap>& list);

// Status 7 beginning with its fixed text: empty when the listed images make a job within the limit
// with the settings used.
std::string JobTooLargeMessage(const char* fixedText, LogoUpload upload, const flarix::ConversionSettings& shown,
                               const std::vector<ListedBitmap>& list);
