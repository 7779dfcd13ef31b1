// The application title taken from the module path as the system wrote it.
#include "app.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// A buffer as GetModuleFileNameA leaves it: the path's characters, then whatever lay behind them.
struct Written {
    char buffer[MAX_PATH + 16];
    DWORD written;
};

Written Buffer(const std::string& path, DWORD written, const char* behind)
{
    Written w;
    std::memset(w.buffer, '#', sizeof w.buffer);
    std::memcpy(w.buffer, path.data(), path.size());
    std::memcpy(w.buffer + path.size(), behind, std::strlen(behind) + 1);
    w.written = written;
    return w;
}

std::string Title(const Written& w, int size = MAX_PATH)
{
    char title[MAX_PATH];
    std::memset(title, '?', sizeof title);
    AfxTitleFromModulePath(w.buffer, w.written, title, size);
    return title;
}

}  // namespace

TEST(AfxTitleFromModulePath, NameWithoutFolderAndExtension)
{
    const std::string path = "C:\\ORVEN Velor Printer 4.X\\Unmarvane.exe";
    EXPECT_EQ("Unmarvane", Title(Buffer(path, (DWORD)path.size(), "")));
    EXPECT_EQ("Flarix", Title(Buffer("Z:/bin/Flarix.exe", 17, "")));
    EXPECT_EQ("tool.v2", Title(Buffer("C:\\tool.v2.exe", 14, "")));
    EXPECT_EQ("Plain", Title(Buffer("C:\\x.y\\Plain", 12, "")));
    EXPECT_EQ("Unm", Title(Buffer(path, (DWORD)path.size(), ""), 4));  // cut to the title's size
    EXPECT_EQ("", Title(Buffer("", 0, "")));                           // the call failed
}

TEST(AfxTitleFromModulePath, APathThatFillsTheBufferIsReadOnlyAsFarAsItWasWritten)
{
    // A MAX_PATH-character path: older Windows leave it without a terminating zero, so what lies
    // behind the buffer must not become part of the title.
    const std::string name = "\\Unmarvane.exe";
    const std::string path = "C:\\" + std::string(MAX_PATH - 3 - name.size(), 'd') + name;
    ASSERT_EQ((size_t)MAX_PATH, path.size());
    EXPECT_EQ("Unmarvane", Title(Buffer(path, MAX_PATH, ".tail")));
    EXPECT_EQ("Unmarvane", Title(Buffer(path, MAX_PATH, "more\\Other.exe")));

    // Newer Windows cut the path to MAX_PATH - 1 characters and a zero, and report MAX_PATH.
    std::string cut = path;
    cut[MAX_PATH - 1] = '\0';
    EXPECT_EQ("Unmarvane", Title(Buffer(cut, MAX_PATH, "more\\Other.exe")));
}
