// The logo file list against real list files in the Wine prefix: loading once (ending at the first
// empty value, dropping missing bitmaps and malformed values), saving once (file replaced, keys
// from 1 without gaps), the operations, the report rows, and the INI routines.
#include "cls_files.h"
#include "cls_files_bottom.h"
#include "mod_nv_upload.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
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
    std::vector<std::string> Section() const
    {
        std::vector<char> buf(65536);
        const DWORD n = GetPrivateProfileSectionA("LOGO", buf.data(), (DWORD)buf.size(), ListPath().c_str());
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

TEST_F(LogoFileList, AListFileThatCannotBeDeletedIsEmptiedBeforeTheSave)
{
    const std::string a = Bitmap("a.bmp"), b = Bitmap("b.bmp");
    Put("Logofile1", Value(a, "a.bmp|8|8|8"));
    Put("Logofile2", Value(b, "b.bmp|8|8|8"));
    Put("Logofile3", Value(b, "b.bmp|8|8|8"));
    // Another program holds the file open without delete sharing: it can be written, not deleted.
    HANDLE held = CreateFileA(ListPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        auto list = Open();
        list->xRemove(1);
        list->xRemove(1);
    }
    CloseHandle(held);
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + b + "|b.bmp|8|8|8"}));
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
