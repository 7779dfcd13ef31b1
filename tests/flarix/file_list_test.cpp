// The file list splitter of the upload operations.
#include "core/file_list.h"
#include <gtest/gtest.h>

using namespace flarix;

namespace {

// A list, the most paths allowed, and the outcome; paths matters when error is None.
struct ListCase {
    const char* list;
    size_t max;
    FileListError error;
    std::vector<std::string> paths;
};

TEST(FileList, SplitsOrRefuses)
{
    // The bar ends a path rather than separating two, so a list of one path still needs it. An
    // empty string counts as Empty, while a lone bar is an empty path and so Malformed. With a
    // maximum of 1, "a|" just fits and "a|b|" is one too many.
    const ListCase cases[] = {
                      ListCase{"C:\\a.bmp|", 255, FileListError::None, {"C:\\a.bmp"}},
                      ListCase{"C:\\a.bmp|C:\\b c.bmp|", 255, FileListError::None, {"C:\\a.bmp", "C:\\b c.bmp"}},
                      ListCase{"", 255, FileListError::Empty, {}},
                      ListCase{"C:\\a.bmp", 255, FileListError::Malformed, {}},
                      ListCase{"|", 255, FileListError::Malformed, {}},
                      ListCase{"C:\\a.bmp||", 255, FileListError::Malformed, {}},
                      ListCase{"|C:\\a.bmp|", 255, FileListError::Malformed, {}},
                      ListCase{"a|b|", 1, FileListError::TooMany, {}},
                      ListCase{"a|", 1, FileListError::None, {"a"}}};
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<std::string> paths;
        EXPECT_EQ(SplitFileList(c.list, c.max, paths), c.error);
        // After a refusal the contents of paths are not checked, so callers should go by the error
        // code.
        if (c.error == FileListError::None) {
            EXPECT_EQ(paths, c.paths);
        }
    }
}

TEST(FileList, TakesAtMost255Paths)
{
    std::string list;
    for (int i = 0; i < 255; ++i) list += "x.bmp|";
    std::vector<std::string> paths;
    EXPECT_EQ(SplitFileList(list, 255, paths), FileListError::None);
    EXPECT_EQ(paths.size(), 255u);
    // The 256th path is well formed, which leaves the count as the reason for refusal.
    EXPECT_EQ(SplitFileList(list + "y.bmp|", 255, paths), FileListError::TooMany);
}

} // namespace
