// The logo tools' reading of the bitmaps their messages name, with the control's own check.
#include "listed_bitmap_files.h"
#include "win/bitmap_file.h"

ListedBitmap ReadBitmapFile(const std::string& path)
{
    return {path, flarix::DiagnoseBitmapFile(path)};
}

std::vector<ListedBitmap> ReadListedBitmapFiles(const std::string& fileList)
{
    return ReadListedBitmaps(fileList, flarix::DiagnoseBitmapFile);
}
