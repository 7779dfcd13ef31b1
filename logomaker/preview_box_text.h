// The box of a preview whose conversion of the bitmap failed with the settings shown: its path and,
// where the tool can tell it, why: the cause of a file the conversion cannot read (status 4's), or
// the size the settings make with the limit it passes, and the settings of the tool under which it
// converts and fits.
#pragma once
#include "core/conversion.h"
#include "listed_bitmaps.h"
#include "logo_bitmap_range.h"
#include <string>

std::string CannotConvertMessage(const ListedBitmap& bitmap, LogoTool tool, const flarix::ConversionSettings& settings);
