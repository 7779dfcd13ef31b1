// The logo file list against real list files in the Wine prefix: loading once (ending at the first
// empty value, dropping missing bitmaps and malformed values), saving once (the whole list written
// beside the file and flushed to the disk, then put in its place in one step, keeping a hidden or
// system list file so; keys from 1 without gaps; a save that fails reported, with the old file left
// as it was and no other file left), the operations and whether they changed the list, the report
// rows, and the INI routines. A save that fails with no list file left in its place keeps the new
// list, written whole, and names it; the message says why when the place tells it, and names a new
// file that could not be deleted.
#include "cls_files.h"
#include "cls_files_bottom.h"
#include "append_only_folder.h"
#include "mod_nv_upload.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using flarix_test::CTestFolder;
using flarix_test::FileExists;
using flarix_test::ReadAll;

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
    // Wine's ReplaceFile first moves the old file aside to an empty "rf*.tmp" file of its own, and
    // leaves that file behind when the move is refused (Windows leaves nothing): removed here, on
    // Wine only, so that what the save itself leaves is seen.
    void RemoveWineAsideFiles()
    {
        const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return;
        for (const std::string& name : folder.Names("rf*.tmp")) {
            const std::string path = folder.Path() + "\\" + name;
            if (ReadAll(path).empty()) DeleteFileA(path.c_str());
        }
    }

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

// The list file keeps its hidden and system attributes (which Wine's replace drops) and gets no others.
TEST_F(LogoFileList, SavingReplacesEveryOldKeyAndKeepsAHiddenOrSystemListFileSo)
{
    const std::string a = Bitmap("a.bmp");
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    for (DWORD attributes : {DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_SYSTEM), kept,
                             DWORD(FILE_ATTRIBUTE_NORMAL)}) {
        SCOPED_TRACE(attributes);
        for (int i = 1; i <= 4; ++i) Put("Logofile" + std::to_string(i), Value(a, "a.bmp|8|8|8"));
        Put("Logofile9", "stale");
        ASSERT_TRUE(SetFileAttributesA(ListPath().c_str(), attributes));
        {
            auto list = Open();
            ASSERT_EQ(list->xCount(), 4);
            list->xRemove(1);
            list->xRemove(1);
            list->xRemove(1);
        }
        EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"}));
        const DWORD now = GetFileAttributesA(ListPath().c_str());
        ASSERT_NE(now, INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(now & kept, attributes & kept);
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LogoFiles.ini", "a.bmp"}));
        SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(ListPath().c_str());
    }
}

// The file calls of a save, passed on to the real ones, each named in calls as it comes. Any call
// can be made to fail (Fail), without passing it on: a value write (a full disk), the data flush (a
// virus scanner holding the new file), reading or setting attributes, the replace, the move, the
// delete, making the new file. A replace that fails gives replaceError and leaves another error as
// the thread's last error, so that only the error it gives can count. A hook runs as the data
// flush comes, another as the last step (the replace, or the move) comes, where the files are
// looked at. The disk is modelled as keeping only flushed data: the new file's bytes are taken as
// durable when its data is flushed, and read again at the last step.
class CWatchedCalls : public IListFileCalls {
public:
    explicit CWatchedCalls(std::function<void(const std::string& from)> atReplace = nullptr)
        : m_atReplace(std::move(atReplace))
    {
    }
    // The calls of that name numbered from to to (from 1, counted per name) fail; to 0: every one
    // from from on.
    void Fail(const std::string& name, int from = 1, int to = 0) { m_fail[name] = {from, to}; }
    DWORD replaceError = ERROR_ACCESS_DENIED;
    std::function<void()> atFlushData;
    std::vector<std::string> calls;
    std::string replacedFrom, tempPath;
    std::vector<uint8_t> durable, atLastStep;  // the new file's flushed bytes; its bytes at the last step

    bool Attributes(const std::string& path, DWORD& attributes) override
    {
        attributes = INVALID_FILE_ATTRIBUTES;
        return !Fails("Attributes") && RealListFileCalls().Attributes(path, attributes);
    }
    bool SetAttributes(const std::string& path, DWORD attributes) override
    {
        return !Fails("SetAttributes") && RealListFileCalls().SetAttributes(path, attributes);
    }
    bool CreateTempFile(const std::string& folder, const std::string& prefix, std::string& path) override
    {
        if (Fails("CreateTempFile")) return false;
        const bool made = RealListFileCalls().CreateTempFile(folder, prefix, path);
        tempPath = path;
        return made;
    }
    bool WriteValue(const std::string& path, const std::string& key, const std::string& value) override
    {
        return !Fails("WriteValue") && RealListFileCalls().WriteValue(path, key, value);
    }
    void Flush(const std::string& path) override
    {
        calls.push_back("Flush");
        RealListFileCalls().Flush(path);
    }
    bool FlushData(const std::string& path) override
    {
        if (atFlushData) atFlushData();
        if (Fails("FlushData") || !RealListFileCalls().FlushData(path)) return false;
        durable = ReadAll(path);
        return true;
    }
    DWORD Replace(const std::string& from, const std::string& to) override
    {
        const bool fails = Fails("Replace");
        LastStep(from);
        if (!fails) return RealListFileCalls().Replace(from, to);
        SetLastError(replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT ? ERROR_ACCESS_DENIED
                                                                       : ERROR_UNABLE_TO_MOVE_REPLACEMENT);
        return replaceError;
    }
    bool Move(const std::string& from, const std::string& to) override
    {
        const bool fails = Fails("Move");
        LastStep(from);
        return !fails && RealListFileCalls().Move(from, to);
    }
    bool Delete(const std::string& path) override
    {
        return !Fails("Delete") && RealListFileCalls().Delete(path);
    }
    // Named only: the test does not wait.
    void Pause(DWORD) override { calls.push_back("Pause"); }
    // How often the call of that name came; where it comes first and last (-1 when it does not come).
    int Count(const std::string& name) const { return (int)std::count(calls.begin(), calls.end(), name); }
    int First(const std::string& name) const
    {
        const auto it = std::find(calls.begin(), calls.end(), name);
        return it == calls.end() ? -1 : (int)(it - calls.begin());
    }
    int Last(const std::string& name) const
    {
        const auto it = std::find(calls.rbegin(), calls.rend(), name);
        return it == calls.rend() ? -1 : (int)(calls.rend() - it) - 1;
    }

private:
    // Names the call as it comes; true when it is to fail.
    bool Fails(const std::string& name)
    {
        calls.push_back(name);
        const auto it = m_fail.find(name);
        if (it == m_fail.end()) return false;
        const int n = Count(name);
        return n >= it->second.first && (it->second.second == 0 || n <= it->second.second);
    }
    void LastStep(const std::string& from)
    {
        replacedFrom = from;
        atLastStep = ReadAll(from);
        if (m_atReplace) m_atReplace(from);
    }
    std::map<std::string, std::pair<int, int>> m_fail;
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
    ASSERT_TRUE(SaveLogoListFile(ListPath(), {{b, "b.bmp", 1, 2, 3}, {a, "a.bmp", 4, 5, 6}}, calls).saved);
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
        EXPECT_TRUE(list->Save().saved);
    }
    EXPECT_EQ(Section(), saved);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LogoFiles.ini", "a.bmp", "b.bmp"}));
}

// Only flushed data survives a power cut: the new file's data is flushed after the last value and
// the profile functions' own flush, and the file that takes the list's place holds nothing more.
TEST_F(LogoFileList, TheNewListIsOnTheDiskBeforeItTakesTheListFilesPlace)
{
    const std::string a = Bitmap("a.bmp");
    const std::vector<LogoEntryFields> three = {{a, "a.bmp", 8, 8, 8}, {a, "a.bmp", 16, 8, 16}, {a, "a.bmp", 24, 8, 24}};
    for (bool listThere : {true, false}) {
        SCOPED_TRACE(listThere ? "a list file is there" : "no list file yet");
        if (listThere) Put("Logofile1", Value(a, "a.bmp|1|1|1"));
        CWatchedCalls calls;
        ASSERT_TRUE(SaveLogoListFile(ListPath(), three, calls).saved);
        const int flushed = calls.First("FlushData"), lastStep = calls.First(listThere ? "Replace" : "Move");
        ASSERT_NE(flushed, -1) << "the new file's data is never flushed";
        ASSERT_NE(lastStep, -1);
        EXPECT_GT(flushed, calls.Last("WriteValue"));
        EXPECT_GT(flushed, calls.Last("Flush"));
        EXPECT_LT(flushed, lastStep);
        EXPECT_EQ(calls.Count("WriteValue"), 3);
        ASSERT_FALSE(calls.atLastStep.empty());
        EXPECT_EQ(calls.atLastStep, calls.durable) << "bytes that were never flushed take the list's place";
        EXPECT_EQ(ReadAll(ListPath()), calls.durable);
        DeleteFileA(ListPath().c_str());
    }
}

// Another copy of the tool that saves at the same moment may move the list file aside while this
// one replaces it: the replace then finds no file, and the new list takes the free place.
TEST_F(LogoFileList, AListFileThatGoesAwayWhileItIsReplacedLeavesItsPlaceToTheNewList)
{
    const std::string a = Bitmap("a.bmp");
    Put("Logofile1", Value(a, "a.bmp|1|1|1"));
    SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_HIDDEN);
    CWatchedCalls calls([&](const std::string&) { DeleteFileA(ListPath().c_str()); });
    ASSERT_TRUE(SaveLogoListFile(ListPath(), {{a, "a.bmp", 8, 8, 8}}, calls).saved);
    EXPECT_NE(calls.First("Replace"), -1);
    EXPECT_GT(calls.Last("Move"), calls.First("Replace"));
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"}));
    EXPECT_EQ(GetFileAttributesA(ListPath().c_str()) & FILE_ATTRIBUTE_HIDDEN, (DWORD)FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LogoFiles.ini", "a.bmp"}));
}

// A replace that removed the list file but could not give its name to the new one (as Windows
// reports it, and as Wine's does when another copy's list took the place meanwhile): the new list
// takes the place. Any other refusal leaves the list file as it was. The error the replace gives
// decides, not the one the thread's last error holds.
TEST_F(LogoFileList, AReplaceThatLeavesThePlaceEmptyIsFinishedByAMove)
{
    const std::string a = Bitmap("a.bmp");
    struct Case {
        const char* what;
        DWORD error;
        bool listRemoved, saved;
    };
    const Case cases[] = {
        {"the list file removed, the new one not renamed", ERROR_UNABLE_TO_MOVE_REPLACEMENT, true, true},
        {"another copy's list in the place meanwhile", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, true},
        {"refused, the list file still there", ERROR_ACCESS_DENIED, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Logofile1", Value(a, "a.bmp|1|1|1"));
        CWatchedCalls calls([&](const std::string&) {
            if (c.listRemoved) DeleteFileA(ListPath().c_str());
        });
        if (c.error) calls.Fail("Replace");
        calls.replaceError = c.error;
        EXPECT_EQ(SaveLogoListFile(ListPath(), {{a, "a.bmp", 8, 8, 8}}, calls).saved, c.saved);
        EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + (c.saved ? "|a.bmp|8|8|8" : "|a.bmp|1|1|1")}));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LogoFiles.ini", "a.bmp"}));
        DeleteFileA(ListPath().c_str());
    }
}

// A replace or a move refused while the list file's place is held for a moment is tried again after
// a pause, for about a second: refused a few times, the new list takes the place; refused every
// time, the list file is left as it was and the new file is deleted. The race of two copies of the
// tool closed together: one's replace finds the list file moved aside by the other, and its move
// into the free place is refused while the other's list is being put there. A read-only list file
// is not tried again.
TEST_F(LogoFileList, AReplaceOrMoveRefusedForAMomentIsTriedAgain)
{
    const std::string a = Bitmap("a.bmp");
    struct Case {
        const char* what;
        bool listThere;
        DWORD replaceError;
        int replaceRefusals, moveRefusals;  // -1: every one is refused
        bool goneAtReplace, readOnly, saved;
        int replaces, moves;
    };
    const Case cases[] = {
        {"held by another program twice", true, ERROR_SHARING_VIOLATION, 2, 0, false, false, true, 3, 0},
        {"another copy moved it aside and back meanwhile", true, ERROR_FILE_NOT_FOUND, 1, 0, false, false, true, 2, 0},
        {"held all the time", true, ERROR_SHARING_VIOLATION, -1, 0, false, false, false, 20, 0},
        {"read-only", true, ERROR_ACCESS_DENIED, -1, 0, false, true, false, 1, 0},
        {"another copy moved it aside; the move refused while its list is put there", true, ERROR_FILE_NOT_FOUND, 1,
         1, true, false, true, 1, 2},
        {"no list file yet; the move refused twice", false, 0, 0, 2, false, false, true, 0, 3},
        {"no list file yet; the move refused all the time", false, 0, 0, -1, false, false, false, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.listThere) Put("Logofile1", Value(a, "a.bmp|1|1|1"));
        if (c.readOnly) SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_READONLY);
        bool replaced = false;
        CWatchedCalls calls([&](const std::string&) {
            if (c.goneAtReplace && !replaced) DeleteFileA(ListPath().c_str());
            replaced = true;
        });
        if (c.replaceRefusals) calls.Fail("Replace", 1, std::max(c.replaceRefusals, 0));
        if (c.moveRefusals) calls.Fail("Move", 1, std::max(c.moveRefusals, 0));
        calls.replaceError = c.replaceError;
        const LogoListSave save = SaveLogoListFile(ListPath(), {{a, "a.bmp", 8, 8, 8}}, calls);
        EXPECT_EQ(save.saved, c.saved);
        EXPECT_EQ(calls.Count("Replace"), c.replaces);
        EXPECT_EQ(calls.Count("Move"), c.moves);
        EXPECT_EQ(calls.Count("Pause"), c.replaces + c.moves - (c.goneAtReplace ? 2 : 1))
            << "a pause before each try again; none before the move into a place found empty";
        if (c.saved || c.listThere) {
            EXPECT_EQ(Section(),
                      (std::vector<std::string>{"Logofile1=" + a + (c.saved ? "|a.bmp|8|8|8" : "|a.bmp|1|1|1")}));
            EXPECT_EQ(folder.Names(), (std::vector<std::string>{"LogoFiles.ini", "a.bmp"}));
        } else {
            EXPECT_EQ(save.keptPath, calls.tempPath) << "no list file: the new one is kept";
            EXPECT_EQ(SectionOf(calls.tempPath), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"}));
        }
        SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(ListPath().c_str());
        DeleteFileA(calls.tempPath.c_str());
    }
}

// Every way a save can fail, made through the file calls: the list file's place holds the old list
// as it was, or the new list is kept whole in its own file, named and not hidden; a new file that
// is neither kept nor deleted is named too. The exact message, after a change and without one. A
// new list is kept only when no list file is left in the place: none was, it went away meanwhile
// (as the data flush or the replace came), a folder has its name, or the place cannot be read; and
// only when every value was written, even when its data could not be flushed.
TEST_F(LogoFileList, EveryFailureOfASaveLeavesOneListWholeAndNamesEveryFileItLeaves)
{
    const std::string a = Bitmap("a.bmp");
    const std::vector<LogoEntryFields> two = {{a, "a.bmp", 8, 8, 8}, {a, "a.bmp", 16, 8, 16}};
    const std::vector<std::string> oldList = {"Logofile1=" + a + "|a.bmp|1|1|1"};
    const std::vector<std::string> newList = {"Logofile1=" + a + "|a.bmp|8|8|8", "Logofile2=" + a + "|a.bmp|16|8|16"};
    enum Place { kNothing, kList, kHiddenList, kReadOnlyList, kFolder };
    enum Gone { kStays, kAtFlush, kAtReplace };  // when the list file goes meanwhile
    enum Left { kNone, kKept, kKeptHidden, kUndeleted };  // what is left of the new file
    struct Failure {
        const char* call;
        int from, to;
    };
    struct Case {
        const char* what;
        Place before;
        std::vector<Failure> failures;
        DWORD replaceError;  // 0: ERROR_ACCESS_DENIED
        Gone gone;
        bool emptyList;
        Place after;  // a list file: the old one, as it was
        Left left;
        std::string message;  // <list>: the list file; <new>: the new file
    };
    const std::string head = "The logo file list cannot be saved in\r\n<list>";
    const std::string lost = "\r\nThe changes made to the list in this session are lost.";
    const std::string readOnly = "\r\nThe file is read-only.";
    const std::string undeleted = "\r\nThis file of the unsaved list could not be deleted:\r\n<new>";
    const std::string kept = "\r\nIt was kept in\r\n<new>\r\nRename it to LogoFiles.ini to use it.";
    const std::string keptHidden =
        "\r\nIt was kept, as a hidden file, in\r\n<new>\r\nRename it to LogoFiles.ini to use it.";
    const std::string keptBesideFolder = "\r\nA folder has that name.\r\nIt was kept in\r\n<new>\r\n"
                                         "Move that folder away, then rename the kept file to LogoFiles.ini to use it.";
    const DWORD kMoved = ERROR_UNABLE_TO_MOVE_REPLACEMENT;
    const Failure kMakeNew = {"CreateTempFile", 1, 0}, kSecondWrite = {"WriteValue", 2, 0},
                  kFlushData = {"FlushData", 1, 0}, kDelete = {"Delete", 1, 0}, kReplace = {"Replace", 1, 0},
                  kMove = {"Move", 1, 0}, kEveryRead = {"Attributes", 1, 0}, kFirstRead = {"Attributes", 1, 1},
                  kSetAttributes = {"SetAttributes", 1, 0}, kClearAttributes = {"SetAttributes", 2, 0};
    const Case cases[] = {
        {"no new file can be made", kList, {kMakeNew}, 0, kStays, false, kList, kNone, head + lost},
        {"no new file can be made, no list file yet", kNothing, {kMakeNew}, 0, kStays, false, kNothing, kNone,
         head + lost},
        {"the disk is full at the second value", kList, {kSecondWrite}, 0, kStays, false, kList, kNone, head + lost},
        {"the disk is full at the second value, no list file yet: nothing whole to keep", kNothing, {kSecondWrite}, 0,
         kStays, false, kNothing, kNone, head + lost},
        {"the disk is full, and the new file cannot be deleted", kList, {kSecondWrite, kDelete}, 0, kStays, false,
         kList, kUndeleted, head + lost + undeleted},
        {"the data flush fails", kList, {kFlushData}, 0, kStays, false, kList, kNone, head + lost},
        {"the data flush fails, no list file yet", kNothing, {kFlushData}, 0, kStays, false, kNothing, kKept,
         head + kept},
        {"the data flush fails, the list file gone meanwhile", kList, {kFlushData}, 0, kAtFlush, false, kNothing,
         kKept, head + kept},
        {"the data flush fails, and the new file cannot be deleted", kList, {kFlushData, kDelete}, 0, kStays, false,
         kList, kUndeleted, head + lost + undeleted},
        {"the list file's attributes cannot be read once", kList, {kFirstRead}, 0, kStays, false, kList, kNone,
         head + lost},
        {"the list file's place cannot be read: both lists stay", kList, {kEveryRead}, 0, kStays, false, kList, kKept,
         head + kept},
        {"a hidden list file's attributes cannot be given to the new file", kHiddenList, {kSetAttributes}, 0, kStays,
         false, kHiddenList, kNone, head + lost},
        {"the replace is refused", kList, {kReplace}, 0, kStays, false, kList, kNone, head + lost},
        {"the replace is refused, and the new file cannot be deleted", kList, {kReplace, kDelete}, 0, kStays, false,
         kList, kUndeleted, head + lost + undeleted},
        {"the list file is read-only", kReadOnlyList, {}, 0, kStays, false, kReadOnlyList, kNone,
         head + readOnly + lost},
        {"the list file is read-only, and the new file cannot be deleted", kReadOnlyList, {kDelete}, 0, kStays, false,
         kReadOnlyList, kUndeleted, head + readOnly + lost + undeleted},
        {"the replace removed the list file; the move is refused", kList, {kReplace, kMove}, kMoved, kAtReplace,
         false, kNothing, kKept, head + kept},
        {"the replace is refused, the place found empty; the move is refused", kList, {kReplace, kMove}, 0,
         kAtReplace, false, kNothing, kKept, head + kept},
        {"the replace removed a hidden list file; the move is refused", kHiddenList, {kReplace, kMove}, kMoved,
         kAtReplace, false, kNothing, kKept, head + kept},
        {"the replace removed a hidden list file; the move is refused, the attributes stay", kHiddenList,
         {kReplace, kMove, kClearAttributes}, kMoved, kAtReplace, false, kNothing, kKeptHidden, head + keptHidden},
        {"another list in the place again; the move is refused", kList, {kReplace, kMove}, kMoved, kStays, false,
         kList, kNone, head + lost},
        {"no list file yet; the move is refused", kNothing, {kMove}, 0, kStays, false, kNothing, kKept, head + kept},
        {"a folder has the list file's name", kFolder, {}, 0, kStays, false, kFolder, kKept, head + keptBesideFolder},
        {"empty list: the list file cannot be deleted", kList, {kDelete}, 0, kStays, true, kList, kNone, head + lost},
        {"empty list: the list file is read-only", kReadOnlyList, {}, 0, kStays, true, kReadOnlyList, kNone,
         head + readOnly + lost},
    };
    const DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before == kFolder) {
            ASSERT_TRUE(CreateDirectoryA(ListPath().c_str(), nullptr));
        } else if (c.before != kNothing) {
            Put("Logofile1", Value(a, "a.bmp|1|1|1"));
            const DWORD attributes = c.before == kHiddenList ? kHiddenSystem
                                     : c.before == kReadOnlyList ? DWORD(FILE_ATTRIBUTE_READONLY)
                                                                 : DWORD(FILE_ATTRIBUTE_NORMAL);
            ASSERT_TRUE(SetFileAttributesA(ListPath().c_str(), attributes));
        }
        const std::vector<uint8_t> oldBytes = ReadAll(ListPath());
        const DWORD oldAttributes = GetFileAttributesA(ListPath().c_str());
        auto goAway = [&] {
            SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_NORMAL);
            EXPECT_TRUE(DeleteFileA(ListPath().c_str()));
        };
        CWatchedCalls calls([&](const std::string&) {
            if (c.gone == kAtReplace && GetFileAttributesA(ListPath().c_str()) != INVALID_FILE_ATTRIBUTES) goAway();
        });
        if (c.gone == kAtFlush) calls.atFlushData = goAway;
        for (const Failure& f : c.failures) calls.Fail(f.call, f.from, f.to);
        if (c.replaceError) calls.replaceError = c.replaceError;

        const LogoListSave save =
            SaveLogoListFile(ListPath(), c.emptyList ? std::vector<LogoEntryFields>() : two, calls);
        EXPECT_FALSE(save.saved);
        const std::string message = replaceAll(replaceAll(c.message, "<list>", ListPath()), "<new>", calls.tempPath);
        EXPECT_EQ(LogoListNotSavedText(ListPath(), save, true), message);
        EXPECT_EQ(LogoListNotSavedText(ListPath(), save, false), replaceAll(message, lost, "")) << "no change made";

        // The list file's place.
        std::vector<std::string> names = {"a.bmp"};
        const DWORD place = GetFileAttributesA(ListPath().c_str());
        if (c.after == kNothing) {
            EXPECT_EQ(place, INVALID_FILE_ATTRIBUTES);
        } else if (c.after == kFolder) {
            EXPECT_TRUE(place != INVALID_FILE_ATTRIBUTES && (place & FILE_ATTRIBUTE_DIRECTORY));
            names.push_back("LogoFiles.ini");
        } else {
            EXPECT_EQ(Section(), oldList);
            EXPECT_EQ(ReadAll(ListPath()), oldBytes) << "byte for byte";
            EXPECT_EQ(place, oldAttributes);
            names.push_back("LogoFiles.ini");
        }
        // The new file.
        const DWORD newFile =
            calls.tempPath.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(calls.tempPath.c_str());
        EXPECT_EQ(save.keptPath, c.left == kKept || c.left == kKeptHidden ? calls.tempPath : "");
        EXPECT_EQ(save.leftPath, c.left == kUndeleted ? calls.tempPath : "");
        EXPECT_EQ(save.keptHidden, c.left == kKeptHidden);
        if (c.left == kNone) {
            EXPECT_EQ(newFile, INVALID_FILE_ATTRIBUTES) << "the new file is deleted";
        } else {
            EXPECT_NE(newFile, INVALID_FILE_ATTRIBUTES) << "the new file is there";
            names.push_back(calls.tempPath.substr(calls.tempPath.find_last_of('\\') + 1));
        }
        if (c.left == kKept || c.left == kKeptHidden) {
            EXPECT_EQ(SectionOf(calls.tempPath), newList) << "the new list is kept whole";
            EXPECT_EQ(newFile & kHiddenSystem, c.left == kKeptHidden ? kHiddenSystem : 0) << "hidden as told";
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(folder.Names(), names) << "nothing but what is named";

        SetFileAttributesA(calls.tempPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(calls.tempPath.c_str());
        SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(ListPath().c_str());
        RemoveDirectoryA(ListPath().c_str());
    }
}

// A folder where files can be made but none removed: the replace and the delete are refused, and
// Wine reports the delete as done all the same (the name is to go when the file is closed). The
// new file that stays is named in the message; the list file is left as it was; an empty list
// whose list file cannot be deleted is not saved.
TEST_F(LogoFileList, ANewFileThatStaysIsNamedAlsoWhenTheDeleteIsReportedAsDone)
{
    const std::string a = Bitmap("a.bmp");
    Put("Logofile1", Value(a, "a.bmp|1|1|1"));
    const std::vector<std::string> oldList = Section();
    logo_list_test::AppendOnlyFolder appendOnly(std::wstring(folder.Path().begin(), folder.Path().end()));
    if (!appendOnly.Set()) GTEST_SKIP() << "the folder cannot be made append-only here";
    const LogoListSave save = SaveLogoListFile(ListPath(), {{a, "a.bmp", 8, 8, 8}});
    const LogoListSave empty = SaveLogoListFile(ListPath(), {});
    const bool leftThere = !save.leftPath.empty() && FileExists(save.leftPath);
    ASSERT_TRUE(appendOnly.Clear());
    RemoveWineAsideFiles();

    const std::string head = "The logo file list cannot be saved in\r\n" + ListPath() +
                             "\r\nThe changes made to the list in this session are lost.";
    EXPECT_FALSE(save.saved);
    EXPECT_EQ(save.keptPath, "");
    EXPECT_TRUE(leftThere) << "the new file is named and there: " << save.leftPath;
    EXPECT_EQ(LogoListNotSavedText(ListPath(), save, true),
              head + "\r\nThis file of the unsaved list could not be deleted:\r\n" + save.leftPath);
    EXPECT_FALSE(empty.saved) << "the list file is still there";
    EXPECT_EQ(LogoListNotSavedText(ListPath(), empty, true), head);
    EXPECT_EQ(Section(), oldList);
    const std::string leftName = save.leftPath.substr(save.leftPath.find_last_of('\\') + 1);
    std::vector<std::string> names = {"LogoFiles.ini", "a.bmp", leftName};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folder.Names(), names);
    EXPECT_EQ(save.leftPath, folder.Path() + "\\" + leftName) << "beside the list file";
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
    const DWORD kReadOnly = FILE_ATTRIBUTE_READONLY, kHidden = FILE_ATTRIBUTE_HIDDEN;
    const LogoListCause kUnknown = LogoListCause::Unknown, kFolder = LogoListCause::Folder,
                        kIsReadOnly = LogoListCause::ReadOnly;
    struct Case {
        const char* what;
        std::vector<LogoEntryFields> entries;
        bool folderTakesTheName, oldListThere, heldOpen, missingFolder;
        int failFromWrite;
        bool refuseReplace;
        DWORD oldAttributes;  // of the old list; 0: as written
        LogoListCause cause;  // as the result tells it
    };
    const Case cases[] = {
        // With entries, the new list is kept (EveryFailureOfASaveLeavesOneListWholeAndNamesEveryFileItLeaves).
        {"a folder has the list file's name, empty list", {}, true, false, false, false, 0, false, 0, kFolder},
        {"the list's folder does not exist", one, false, false, false, true, 0, false, 0, kUnknown},
        // Another program holds the list open without delete sharing: the system refuses the replace.
        {"the old list is held open", one, false, true, true, false, 0, false, 0, kUnknown},
        {"the old list is held open, empty list", {}, false, true, true, false, 0, false, 0, kUnknown},
        {"the disk is full at the first value", one, false, true, false, false, 1, false, 0, kUnknown},
        // A new list that was not written whole is not kept, even with no list file to fall back on.
        {"the disk is full at the first value, no list file yet", one, false, false, false, false, 1, false, 0,
         kUnknown},
        {"the disk is full at the third value", {one[0], one[0], one[0], one[0]}, false, true, false, false, 3, false,
         0, kUnknown},
        {"the replace is refused", one, false, true, false, false, 0, true, 0, kUnknown},
        // A read-only list file is neither replaced nor deleted.
        {"the list file is read-only", one, false, true, false, false, 0, false, kReadOnly, kIsReadOnly},
        {"the list file is read-only, empty list", {}, false, true, false, false, 0, false, kReadOnly, kIsReadOnly},
        {"the list file is read-only and hidden", one, false, true, false, false, 0, false, kReadOnly | kHidden,
         kIsReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folderTakesTheName) {
            ASSERT_TRUE(CreateDirectoryA(ListPath().c_str(), nullptr));
        }
        std::vector<uint8_t> oldBytes;
        DWORD oldAttributes = INVALID_FILE_ATTRIBUTES;
        if (c.oldListThere) {
            putOldList();
            if (c.oldAttributes) {
                ASSERT_TRUE(SetFileAttributesA(ListPath().c_str(), c.oldAttributes));
            }
            oldBytes = ReadAll(ListPath());
            oldAttributes = GetFileAttributesA(ListPath().c_str());
        }
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.heldOpen) {
            held = CreateFileA(ListPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        CWatchedCalls calls;
        if (c.failFromWrite) calls.Fail("WriteValue", c.failFromWrite);
        if (c.refuseReplace) {
            calls.Fail("Replace");
            calls.Fail("Move");
        }
        const std::string path = c.missingFolder ? folder.Path() + "\\gone\\LogoFiles.ini" : ListPath();
        const LogoListSave save = SaveLogoListFile(path, c.entries, calls);
        EXPECT_FALSE(save.saved);
        EXPECT_EQ(save.cause, c.cause);
        EXPECT_EQ(save.keptPath, "");
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        if (c.heldOpen) RemoveWineAsideFiles();

        // What was there is there as it was, and nothing else.
        if (c.folderTakesTheName) {
            const DWORD attributes = GetFileAttributesA(ListPath().c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
            EXPECT_TRUE(RemoveDirectoryA(ListPath().c_str()));
        }
        std::vector<std::string> expected = {"a.bmp", "b.bmp"};
        if (c.oldListThere) {
            EXPECT_EQ(Section(), oldList);
            EXPECT_EQ(ReadAll(ListPath()), oldBytes) << "byte for byte";
            EXPECT_EQ(GetFileAttributesA(ListPath().c_str()), oldAttributes);
            expected.insert(expected.begin(), "LogoFiles.ini");
        }
        EXPECT_EQ(folder.Names(), expected);
        SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_NORMAL);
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
        EXPECT_TRUE(list->Save().saved);
        EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + b + "|b.bmp|8|8|8"}));
        DeleteFileA(ListPath().c_str());
    }
    EXPECT_FALSE(FileExists(ListPath())) << "saved already: the end writes nothing";

    Put("Logofile1", Value(a, "a.bmp|8|8|8"));
    Put("Logofile2", Value(b, "b.bmp|8|8|8"));
    {
        auto list = Open();
        EXPECT_TRUE(list->Save().saved);
        list->xRemove(2);
    }
    EXPECT_EQ(Section(), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"})) << "changed after Save";

    // A Save that fails is not repeated at the end: the caller has told the user.
    ASSERT_TRUE(SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_READONLY));
    const std::vector<uint8_t> readOnly = ReadAll(ListPath());
    {
        auto list = Open();
        list->xAdd(b, "b.bmp", 8, 8, 8);
        EXPECT_FALSE(list->Save().saved);
        ASSERT_TRUE(SetFileAttributesA(ListPath().c_str(), FILE_ATTRIBUTE_NORMAL));
    }
    EXPECT_EQ(ReadAll(ListPath()), readOnly) << "the end saved after a failed Save";

    // An empty list deletes the list file, and so reports success.
    {
        auto list = Open();
        list->xReset();
        EXPECT_TRUE(list->Save().saved);
        EXPECT_FALSE(FileExists(ListPath()));
        EXPECT_TRUE(list->Save().saved) << "no list file to delete";
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
}

// A program in the root of a drive has the folder "C:", and its list "C:\...": the new file is made
// in the root beside the list (where the system's call puts it), not in the current folder.
TEST_F(LogoFileList, AListInTheRootOfADriveIsWrittenBesideIt)
{
    const std::string a = Bitmap("a.bmp");
    char name[64];
    std::snprintf(name, sizeof name, "\\flxroot%lx.ini", (unsigned long)GetCurrentProcessId());
    const std::string listPath = std::string("C:") + name;
    char current[MAX_PATH] = {};
    ASSERT_TRUE(GetCurrentDirectoryA(MAX_PATH, current));
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str())) << "drive C's current folder elsewhere";
    for (bool listThere : {false, true}) {
        SCOPED_TRACE(listThere ? "a list file is there" : "no list file yet");
        CWatchedCalls calls;
        EXPECT_TRUE(SaveLogoListFile(listPath, {{a, "a.bmp", 8, 8, 8}}, calls).saved);
        EXPECT_EQ(calls.tempPath.substr(0, calls.tempPath.find_last_of('\\') + 1), "C:\\");
        EXPECT_EQ(SectionOf(listPath), (std::vector<std::string>{"Logofile1=" + a + "|a.bmp|8|8|8"}));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.bmp"}));
    }
    SetCurrentDirectoryA(current);
    EXPECT_TRUE(DeleteFileA(listPath.c_str()));
}

// Whether the user changed the list: loading is no change; an add, a remove or a reset that
// changes the entries is, and stays one after a Save.
TEST_F(LogoFileList, ChangedTellsAnAddRemoveOrResetSinceLoading)
{
    const std::string a = Bitmap("a.bmp");
    Put("Logofile1", Value(a, "a.bmp|8|8|8"));
    Put("Logofile2", Value(a, "a.bmp|8|8|8"));
    struct Case {
        const char* what;
        std::function<void(clsFiles&)> step;
        bool changed;
    };
    const Case cases[] = {
        {"loaded only", [](clsFiles&) {}, false},
        {"saved only", [](clsFiles& l) { l.Save(); }, false},
        {"an entry outside the list removed", [](clsFiles& l) { l.xRemove(3); }, false},
        {"an entry added", [&](clsFiles& l) { l.xAdd(a, "a.bmp", 8, 8, 8); }, true},
        {"an entry removed", [](clsFiles& l) { l.xRemove(2); }, true},
        {"reset", [](clsFiles& l) { l.xReset(); }, true},
        {"an entry added and saved", [&](clsFiles& l) { l.xAdd(a, "a.bmp", 8, 8, 8); l.Save(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto list = Open();
            ASSERT_EQ(list->xCount(), 2);
            c.step(*list);
            EXPECT_EQ(list->Changed(), c.changed);
            list->Save();
        }
        Put("Logofile1", Value(a, "a.bmp|8|8|8"));
        Put("Logofile2", Value(a, "a.bmp|8|8|8"));
        Put("Logofile3", "");
    }
    // A reset of an empty list changes nothing.
    DeleteFileA(ListPath().c_str());
    auto list = Open();
    list->xReset();
    EXPECT_FALSE(list->Changed());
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
