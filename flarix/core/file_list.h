// The file list of the upload operations: one or more full bitmap paths, each followed by "|".
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace flarix {

enum class FileListError {
    None,
    Empty,     // no text at all
    Malformed, // a path is empty ("|", "a||") or the last path lacks its "|"
    TooMany,   // more paths than the caller takes
};

// Splits the list into its paths, in order.
FileListError SplitFileList(const std::string& list, size_t maxPaths, std::vector<std::string>& paths);

} // namespace flarix
