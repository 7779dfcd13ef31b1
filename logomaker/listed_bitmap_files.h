// The bitmaps the logo tools' messages name, read from their files by the rule the Flarix control
// converts them by (flarix/win/bitmap_file.h), in the tool's own process: after an upload's
// refusal, to find the bitmaps at fault and why; after a failed preview, to say why.
#pragma once
#include "listed_bitmaps.h"
#include <string>
#include <vector>

// One bitmap file as the conversion reads it now.
ListedBitmap ReadBitmapFile(const std::string& path);

// The bitmaps of an upload's file list ("path|path|...|"), in order, as the conversion reads them now.
std::vector<ListedBitmap> ReadListedBitmapFiles(const std::string& fileList);
