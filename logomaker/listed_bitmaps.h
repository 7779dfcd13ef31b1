// The bitmaps of an upload's file list as the conversion reads them at a refusal (the Flarix
// control's rule, flarix/core/bitmap_fault.h), which the refusals and the preview's box are told
// against; listed_bitmap_files.h reads them from their files.
#pragma once
#include "core/bitmap_fault.h"
#include <functional>
#include <string>
#include <vector>

struct ListedBitmap {
    std::string path;
    flarix::BitmapDiagnosis read;  // fault None: the upload reads it, read.claims holding its size in dots

    bool Readable() const { return read.fault == flarix::BitmapFault::None; }
    int32_t Width() const { return (int32_t)read.claims.width; }
    int32_t Height() const { return (int32_t)read.claims.height; }
};

// Checks one bitmap file by the conversion's rule.
using BitmapChecker = std::function<flarix::BitmapDiagnosis(const std::string& path)>;

// The bitmaps of an upload's file list ("path|path|...|"), in order, each as it reads now.
std::vector<ListedBitmap> ReadListedBitmaps(const std::string& fileList, const BitmapChecker& check);
