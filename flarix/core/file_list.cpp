// The file list splitter.
#include "file_list.h"

namespace flarix {

// Cuts the list at each bar after checking that it ends in one, so every search in the loop
// succeeds.
FileListError SplitFileList(const std::string& list, size_t maxPaths, std::vector<std::string>& paths)
{
    paths.clear();
    if (list.empty()) return FileListError::Empty;
    if (list.back() != '|') return FileListError::Malformed;
    size_t start = 0;
    while (start < list.size()) {
        const size_t bar = list.find('|', start);
        if (bar == start) return FileListError::Malformed;
        // Tested before adding, so exactly maxPaths paths pass; on refusal those already found
        // stay.
        if (paths.size() == maxPaths) return FileListError::TooMany;
        paths.push_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return FileListError::None;
}

} // namespace flarix
