// The bitmaps of a file list, each read by the checker given.
#include "listed_bitmaps.h"
#include "core/file_list.h"

std::vector<ListedBitmap> ReadListedBitmaps(const std::string& fileList, const BitmapChecker& check)
{
    std::vector<std::string> paths;
    flarix::SplitFileList(fileList, (size_t)-1, paths);  // a malformed list: the paths before its fault
    std::vector<ListedBitmap> bitmaps;
    for (const std::string& path : paths) bitmaps.push_back({path, check(path)});
    return bitmaps;
}
