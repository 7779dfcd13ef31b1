// The logo file list against real list files in the Wine prefix: loading once (ending at the first
// empty value, dropping missing bitmaps and malformed values), saving once (the whole list written
// beside the file, which it then replaces in one step; keys from 1 without gaps; a save that fails
// reported, with the old file left as it was and no other file left), the operations, the report
// rows, and the INI routines.
#include "cls_files.h"
#include "cls_files_bottom.h"
#include "mod_nv_upload.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using flarix_test::CTestFolder;
using flarix_test::FileExists;

namespace {

const char kListName[] = "\\LogoFiles.ini";

class LogoFileList : public ::testing::Test {
protected:
    std::string ListPath() const { return folder.Path() + kListName; }
    // A bitmap file for the existence test (its content is never read).
    std::string Bitmap(const std::string& name) { return folder.Write(name, {'B', 'M'}); }
    static std::string Value(const std::string& path, const char* rest) { return path + "|" + rest; }
    void Put(const std::string& key, const std::string& value) { WriteIniValue(ListPath(), key, value); }
    // Every "key=value" of section LOGO, in file order.
    std::vector<std::string> Section() const { return SectionOf(ListPath()); }
    static std::vector<std::string> SectionOf(const std::string& path)
    {
        std::vector<char> buf(65536);
        const DWORD n = GetPrivateProfileSectionA("LOGO", buf.data(), (DWORD)buf.size(), path.c_str());
        std::vector<std::string> lines;
        for (DWORD i = 0; i < n;) {
            const std::string line(&buf[i]);
            if (line.empty()) break;
            lines.push_back(line);
            i += (DWORD)line.size() + 1;
        }
        return lines;
    }
    std::unique_ptr<clsFiles> Open() { return std::make_unique<clsFiles>(kListName, folder.Path()); }

    CTestFolder folder;
};

TEST_F(LogoFileList, WithoutAListFileStartsEmptyAndLeavesNoFile)
{
    {
        auto list = Open();
        EXPECT_EQ(list->xCount(), 0);
        EXPECT_EQ(list->xGetSizeTotal(), 0);
        EXPECT_EQ(list->xGetUploadFileName(), "");
    }
    EXPECT_FALSE(FileExists(ListPath()));
}

TEST_F(LogoFileList, SavesEntriesAsKeysFromOneAndLoadsThemBackInOrder)
{
    const std::string a = Bitmap("shop.bmp"), b = Bitmap("b.bmp");
    {
        auto list = Open();
        list->xAdd(a, "shop.bmp", 7200, 48, 1200);
        list->xAdd(b, "b.bmp", -5, 9, 10);
        EXPECT_FALSE(FileExists(ListPath())) << "nothing is saved before the list ends";
    }
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|shop.bmp|7200|48|1200",
                                                   "Logofile2=" + b + "|b.bmp|-5|9|10"}));
    auto list = Open();
    ASSERT_EQ(list->xCount(), 2);
    EXPECT_EQ(list->xGetFileName(1), a);
    EXPECT_EQ(list->xGetHeight(1), 48);
    EXPECT_EQ(list->xGetWidth(1), 1200);
    EXPECT_EQ(list->xGetFileName(2), b);
    EXPECT_EQ(list->xGetSizeTotal(), 7195);
}

TEST_F(LogoFileList, LoadingEndsAtTheFirstMissingKey)
{
    const std::string a = Bitmap("a.bmp"), c = Bitmap("c.bmp");
    Put("Logofile1", Value(a, "a.bmp|8|8|8"));
    Put("Logofile3", Value(c, "c.bmp|8|8|8"));
    {
        auto list = Open();
        ASSERT_EQ(list->xCount(), 1);
        EXPECT_EQ(list->xGetFileName(1), a);
    }
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"}));
}

TEST_F(LogoFileList, MissingBitmapsAndMalformedValuesAreDroppedAndTheRestMovesUp)
{
    const std::string a = Bitmap("a.bmp"), b = Bitmap("b.bmp"), hidden = Bitmap("hidden.bmp");
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    Put("Logofile1", Value(folder.Path() + "\\deleted.bmp", "deleted.bmp|8|8|8"));
    Put("Logofile2", Value(a, "a.bmp|16|8|16"));
    Put("Logofile3", a + "|a.bmp|16|8");           // four parts
    Put("Logofile4", Value(a, "a.bmp|lots|8|16")); // size not a number
    Put("Logofile5", Value(hidden, "hidden.bmp|8|8|8"));
    Put("Logofile6", Value(folder.Path(), "folder|8|8|8"));
    Put("Logofile7", Value(b, "b.bmp|24|8|24|extra|parts"));
    {
        auto list = Open();
        ASSERT_EQ(list->xCount(), 2);
        EXPECT_EQ(list->xGetFileName(1), a);
        EXPECT_EQ(list->xGetFileName(2), b);
        EXPECT_EQ(list->xGetSizeTotal(), 40);
    }
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|16|8|16",
                                                   "Logofile2=" + b + "|b.bmp|24|8|24"}));
}

TEST_F(LogoFileList, ResetAndSaveDeletesTheListFile)
{
    const std::string a = Bitmap("a.bmp");
    Put("Logofile1", Value(a, "a.bmp|8|8|8"));
    {
        auto list = Open();
        ASSERT_EQ(list->xCount(), 1);
        list->xReset();
        EXPECT_EQ(list->xCount(), 0);
    }
    EXPECT_FALSE(FileExists(ListPath()));
}

TEST_F(LogoFileList, SavingReplacesEveryOldKeyEvenOfAHiddenListFile)
{
    const std::string a = Bitmap("a.bmp");
    for (int i = 1; i <= 4; ++i) Put("Logofile" + std::to_string(i), Value(a, "a.bmp|8|8|8"));
    Put("Logofile9", "stale");
    SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_HIDDEN);
    {
        auto list = Open();
        ASSERT_EQ(list->xCount(), 4);
        list->xRemove(1);
        list->xRemove(1);
        list->xRemove(1);
    }
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"}));
}

// The file calls of a save, passed on to the real ones; a value write (from the given one on: a
// full disk) or the replace can be made to fail, and the files are looked at as the replace comes.
class CWatchedCalls : public IListFileCalls {
public:
    explicit CWatchedCalls(std::function<void(const std::string& from)> atReplace = nullptr)
        : m_atReplace(std::move(atReplace))
    {
    }
    int failFromWrite = 0;  // 1-based; 0: none fails
    bool refuseReplace = false;
    int writes = 0;
    std::string replacedFrom;

    bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& path) override
    {
        return RealListFileCalls().CreateTempFile(folder, prefix, path);
    }
    bool WriteValue(const std::string& path, const std::string& key, const std::string& value) override
    {
        ++writes;
        return (failFromWrite == 0 || writes < failFromWrite) && RealListFileCalls().WriteValue(path, key, value);
    }
    void Flush(const std::string& path) override { RealListFileCalls().Flush(path); }
    bool Replace(const std::string& from, const std::string& to) override
    {
        replacedFrom = from;
        if (m_atReplace) m_atReplace(from);
        return !refuseReplace && RealListFileCalls().Replace(from, to);
    }
    bool Delete(const std::string& path) override { return RealListFileCalls().Delete(path); }

private:
    std::function<void(const std::string&)> m_atReplace;
};

TEST_F(LogoFileList, SaveWritesTheWholeListBesideTheOldOneAndThenReplacesItInOneStep)
{
    const std::string a = Bitmap("a.bmp"), b = Bitmap("b.bmp");
    for (int i = 1; i <= 6; ++i) Put("Logofile" + std::to_string(i), Value(a, "a.bmp|8|8|8"));
    Put("Logofile9", "stale");
    const std::vector<std::string> old = Section();
    const std::vector<std::string> saved = {"Logofile1=" + b + "|b.bmp|1|2|3", "Logofile2=" + a + "|a.bmp|4|5|6"};
    // Until the replace, the old list is there unchanged and the new one is whole in its own file.
    std::vector<std::string> listAtReplace, newAtReplace;
    CWatchedCalls calls([&](const std::string& from) {
        listAtReplace = Section();
        newAtReplace = SectionOf(from);
    });
    ASSERT_TRUE(SaveLogoListFile(ListPath(), {{b, "b.bmp", 1, 2, 3}, {a, "a.bmp", 4, 5, 6}}, calls));
    EXPECT_EQ(listAtReplace, old);
    EXPECT_EQ(newAtReplace, saved);
    EXPECT_EQ(calls.replacedFrom.substr(0, folder.Path().size() + 1), folder.Path() + "\\") << "beside the list";
    EXPECT_NE(calls.replacedFrom, ListPath());
    // Afterwards: the new list alone (no old key outlives it), and no other file.
    EXPECT_EQ(Section(), saved);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LogoFiles.ini", "a.bmp", "b.bmp"}));
    // The list as the tools save it, again: the same file, still no other.
    {
        auto list = Open();
        EXPECT_TRUE(list->Save());
    }
    EXPECT_EQ(Section(), saved);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LogoFiles.ini", "a.bmp", "b.bmp"}));
}

TEST_F(LogoFileList, AListThatCannotBeSavedIsReportedAndNothingIsLeftBehind)
{
    const std::string a = Bitmap("a.bmp"), b = Bitmap("b.bmp");
    const std::vector<LogoEntryFields> one = {{a, "a.bmp", 8, 8, 8}};
    const std::vector<std::string> oldList = {"Logofile1=" + a + "|a.bmp|8|8|8", "Logofile2=" + b + "|b.bmp|8|8|8",
                                              "Logofile3=" + b + "|b.bmp|8|8|8"};
    auto putOldList = [&] {
        for (size_t i = 0; i < oldList.size(); ++i) {
            const size_t eq = oldList[i].find('=');
            Put(oldList[i].substr(0, eq), oldList[i].substr(eq + 1));
        }
    };
    struct Case {
        const char* what;
        std::vector<LogoEntryFields> entries;
        bool folderTakesTheName, oldListThere, heldOpen, missingFolder;
        int failFromWrite;
        bool refuseReplace;
    };
    const Case cases[] = {
        {"a folder has the list file's name", one, true, false, false, false, 0, false},
        {"a folder has the list file's name, empty list", {}, true, false, false, false, 0, false},
        {"the list's folder does not exist", one, false, false, false, true, 0, false},
        // Another program holds the list open without delete sharing: the system refuses the replace.
        {"the old list is held open", one, false, true, true, false, 0, false},
        {"the old list is held open, empty list", {}, false, true, true, false, 0, false},
        {"the disk is full at the first value", one, false, true, false, false, 1, false},
        {"the disk is full at the third value", {one[0], one[0], one[0], one[0]}, false, true, false, false, 3, false},
        {"the replace is refused", one, false, true, false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folderTakesTheName) {
            ASSERT_TRUE(CreateDirectoryA(ListPath().c_str(), nullptr));
        }
        if (c.oldListThere) putOldList();
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.heldOpen) {
            held = CreateFileA(ListPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        CWatchedCalls calls;
        calls.failFromWrite = c.failFromWrite;
        calls.refuseReplace = c.refuseReplace;
        const std::string path = c.missingFolder ? folder.Path() + "\\gone\\LogoFiles.ini" : ListPath();
        EXPECT_FALSE(SaveLogoListFile(path, c.entries, calls));
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

        // What was there is there as it was, and nothing else.
        if (c.folderTakesTheName) {
            const DWORD attributes = GetFileAttributesA(ListPath().c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
            EXPECT_TRUE(RemoveDirectoryA(ListPath().c_str()));
        }
        std::vector<std::string> expected = {"a.bmp", "b.bmp"};
        if (c.oldListThere) {
            EXPECT_EQ(Section(), oldList);
            expected.insert(expected.begin(), "LogoFiles.ini");
        }
        EXPECT_EQ(folder.Names(), expected);
        DeleteFileA(ListPath().c_str());
    }
}

TEST_F(LogoFileList, SaveWritesNowAndTheEndWritesAgainOnlyAfterAChange)
{
    const std::string a = Bitmap("a.bmp"), b = Bitmap("b.bmp");
    Put("Logofile1", Value(a, "a.bmp|8|8|8"));
    Put("Logofile2", Value(b, "b.bmp|8|8|8"));
    {
        auto list = Open();
        list->xRemove(1);
        EXPECT_TRUE(list->Save());
        EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + b + "|b.bmp|8|8|8"}));
        DeleteFileA(ListPath().c_str());
    }
    EXPECT_FALSE(FileExists(ListPath())) << "saved already: the end writes nothing";

    Put("Logofile1", Value(a, "a.bmp|8|8|8"));
    Put("Logofile2", Value(b, "b.bmp|8|8|8"));
    {
        auto list = Open();
        EXPECT_TRUE(list->Save());
        list->xRemove(2);
    }
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"})) << "changed after Save";

    // An empty list deletes the list file, and so reports success.
    {
        auto list = Open();
        list->xReset();
        EXPECT_TRUE(list->Save());
        EXPECT_FALSE(FileExists(ListPath()));
        EXPECT_TRUE(list->Save()) << "no list file to delete";
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
}

TEST_F(LogoFileList, ValuesOfAnyLengthReadBackWhole)
{
    // Around the old 255-character buffer, and well beyond it.
    for (size_t length : {1u, 253u, 254u, 255u, 256u, 257u, 511u, 512u, 513u, 2000u}) {
        std::string value(length, 'x');
        value.back() = 'z';  // a cut value loses its last character
        Put("Logofile1", value);
        EXPECT_EQ(ReadIniValue(ListPath(), "Logofile1"), value) << length;
    }
    EXPECT_EQ(ReadIniValue(ListPath(), "Logofile2"), "");
    EXPECT_EQ(ReadIniValue(folder.Path() + "\\none.ini", "Logofile1"), "");
}

TEST_F(LogoFileList, LongEntriesLoadWholeAndTheListFileRoundTripsUnchanged)
{
    // Entries whose values are 254 to 300 characters long: a bitmap with a long name, and a title
    // that brings the value to the length wanted. Cut at 254 characters, the 257-character value
    // would read width 1 in place of 1200, and the longer ones would lose their numbers and be
    // dropped (and so be gone from the file after the save).
    const std::string bitmap = Bitmap(std::string(100, 'b') + ".bmp");
    const size_t fixed = bitmap.size() + std::string("||7200|48|1200").size();
    std::vector<std::string> section;
    int key = 0;
    for (size_t length : {254u, 255u, 256u, 257u, 277u, 300u}) {
        ASSERT_GT(length, fixed);
        const std::string value = bitmap + "|" + std::string(length - fixed, 't') + "|7200|48|1200";
        ASSERT_EQ(value.size(), length);
        const std::string name = "Logofile" + std::to_string(++key);
        Put(name, value);
        section.push_back(name + "=" + value);
    }
    ASSERT_EQ(Section(), section);
    {
        auto list = Open();
        ASSERT_EQ(list->xCount(), key);
        for (int i = 1; i <= key; ++i) {
            EXPECT_EQ(list->xGetFileName(i), bitmap) << i;
            EXPECT_EQ(list->xGetHeight(i), 48) << i;
            EXPECT_EQ(list->xGetWidth(i), 1200) << i;
        }
        EXPECT_EQ(list->xGetSizeTotal(), 7200 * key);
    }
    EXPECT_EQ(Section(), section);
}

TEST_F(LogoFileList, UploadListJoinsEveryPathWithATrailingBar)
{
    auto list = Open();
    list->xAdd("C:\\a.bmp", "a.bmp", 1, 1, 1);
    list->xAdd("C:\\b.bmp", "b.bmp", 1, 1, 1);
    EXPECT_EQ(list->xGetUploadFileName(), "C:\\a.bmp|C:\\b.bmp|");
    list->xReset();
    EXPECT_EQ(list->xGetUploadFileName(), "");
}

TEST_F(LogoFileList, PositionsOutsideTheListReadEmptyAndRemoveNothing)
{
    auto list = Open();
    list->xAdd("C:\\a.bmp", "a.bmp", 2000000000, 3, 4);
    list->xAdd("C:\\b.bmp", "b.bmp", 2000000000, 3, 4);
    for (int32_t index : {0, -1, 3}) {
        EXPECT_EQ(list->xGetFileName(index), "") << index;
        EXPECT_EQ(list->xGetHeight(index), 0) << index;
        EXPECT_EQ(list->xGetWidth(index), 0) << index;
        list->xRemove(index);
    }
    EXPECT_EQ(list->xCount(), 2);
    EXPECT_EQ(list->xGetSizeTotal(), INT32_MAX) << "the total stops at the 32-bit limit";
    list->xReset();
}

TEST_F(LogoFileList, DisplayNumbersTheRowsAndShowsTitleAndSize)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    HWND view = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 300, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(view, nullptr);
    for (int c = 0; c < 3; ++c) {
        LVCOLUMNA col = {};
        col.mask = LVCF_WIDTH;
        col.cx = 60;
        SendMessageA(view, LVM_INSERTCOLUMNA, c, (LPARAM)&col);
    }
    auto text = [&](int row, int sub) {
        char buf[128] = {};
        LVITEMA item = {};
        item.iSubItem = sub;
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        SendMessageA(view, LVM_GETITEMTEXTA, row, (LPARAM)&item);
        return std::string(buf);
    };
    auto list = Open();
    list->xAdd("C:\\one.bmp", "one.bmp", 100, 1, 1);
    list->xAdd("C:\\two.bmp", "two.bmp", 200, 1, 1);
    list->xAdd("C:\\three.bmp", "three.bmp", 300, 1, 1);
    list->xDisplay(view);
    ASSERT_EQ(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(text(0, 0) + text(1, 0) + text(2, 0), "123");
    list->xRemove(2);
    list->xDisplay(view);
    ASSERT_EQ(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(text(0, 0), "1");
    EXPECT_EQ(text(1, 0), "2");
    EXPECT_EQ(text(1, 1), "three.bmp");
    EXPECT_EQ(text(1, 2), "300");
    list->xReset();
    DestroyWindow(view);
}

TEST_F(LogoFileList, TheBottomListKeepsItsOwnFile)
{
    const std::string a = Bitmap("a.bmp");
    {
        clsFilesBottom bottom(folder.Path());
        bottom.xAdd(a, "a.bmp", 8, 8, 8);
    }
    EXPECT_TRUE(FileExists(folder.Path() + "\\filesBottom.ini"));
    EXPECT_FALSE(FileExists(ListPath()));
    clsFilesBottom again(folder.Path());
    ASSERT_EQ(again.xCount(), 1);
    EXPECT_EQ(again.xGetFileName(1), a);
    again.xReset();
}

TEST_F(LogoFileList, TheListFileLivesBesideTheProgramByDefault)
{
    char name[64];
    std::snprintf(name, sizeof name, "\\flxlist%lx.ini", (unsigned long)GetCurrentProcessId());
    const std::string a = Bitmap("a.bmp");
    {
        clsFiles list(name);
        list.xAdd(a, "a.bmp", 8, 8, 8);
    }
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path(exe);
    path = path.substr(0, path.find_last_of('\\')) + name;
    EXPECT_TRUE(FileExists(path)) << path;
    DeleteFileA(path.c_str());
}

} // namespace
