// TessleMaker.exe's list file at close: two copies in one folder closed at the same moment leave one
// of their two lists whole, and a list file that cannot be written (a folder in its place, a
// read-only file) is told before the end, with why, and with where the list was kept or the loss of
// the session's changes when there were any.
#include "kept_list_text.h"
#include "logo_list_lines.h"
#include "read_only_list_file.h"
#include "tessle_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

using namespace tessle_test;
using namespace logo_list_test;

namespace {

const int kIconControl = 0x0440;  // the icon static of a message box
const wchar_t kNotSaved[] = L"The logo file list cannot be saved in\r\nC:\\tessle\\TessleFiles.ini";
const wchar_t kChangesLost[] = L"\r\nThe changes made to the list in this session are lost.";
const wchar_t kReadOnly[] = L"\r\nThe file is read-only.";
const wchar_t kFolderThere[] = L"\r\nA folder has that name.";
const wchar_t kKeptIn[] = L"\r\nIt was kept in\r\n";
const wchar_t kRename[] = L"\r\nMove that folder away, then rename the kept file to TessleFiles.ini to use it.";

// Bitmaps of 8 x 8 dots in the program's folder and the list file naming them; their values.
std::vector<std::string> WriteListOf(Tessle& t, int count)
{
    const std::string bitmap = e2e::ReadFileBytes(Widen(t.Bitmap("one.bmp", 8, 8)));
    std::vector<std::string> values;
    std::string text = "[LOGO]\r\n";
    for (int i = 1; i <= count; ++i) {
        const std::string name = "logo" + std::to_string(i) + ".bmp";
        const std::string path = Narrow(kFolder) + "\\" + name;
        EXPECT_TRUE(e2e::WriteFileBytes(Widen(path), bitmap));
        values.push_back(path + "|" + name + "|8|8|8");
        text += "Logofile" + std::to_string(i) + "=" + values.back() + "\r\n";
    }
    EXPECT_TRUE(e2e::WriteFileBytes(Widen(t.ListFilePath()), text));
    return values;
}

}  // namespace

// Each close writes its whole list: the last one to end wins, never a mix of the two lists.
TEST(TessleListFile, TwoCopiesClosedTogetherLeaveOneOfTheirListsWhole)
{
    Tessle first, second;  // one folder, one program file
    for (int trial = 1; trial <= 3; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::vector<std::string> full = WriteListOf(first, 255);
        std::vector<std::string> shorter = full;
        shorter.erase(shorter.begin() + 99);

        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(e2e::WaitFor([&] { return first.Rows() == 255; }));
        ASSERT_TRUE(second.Start());
        ASSERT_TRUE(e2e::WaitFor([&] { return second.Rows() == 255; }));
        // The second copy removes entry 100: the two lists differ.
        second.SelectRow(100);
        second.Click(IDC_CMDREMOVE_0);
        ASSERT_TRUE(second.Answer(IDYES).found);
        ASSERT_TRUE(e2e::WaitFor([&] { return second.Rows() == 254; }));
        ASSERT_EQ(L"logo101.bmp", second.RowText(100, 1));

        PostMessageW(first.Main(), WM_CLOSE, 0, 0);
        PostMessageW(second.Main(), WM_CLOSE, 0, 0);
        // A copy that has not ended is looked at once more: slow, or stuck (in a message, say).
        if (!first.WaitExit(60000)) ADD_FAILURE() << "the first copy did not end: " << first.NotEndedReport(45000);
        if (!second.WaitExit(60000)) ADD_FAILURE() << "the second copy did not end: " << second.NotEndedReport(45000);

        const std::vector<std::string> file = FileLines(e2e::ReadFileBytes(Widen(first.ListFilePath())));
        EXPECT_TRUE(file == ListLines(full) || file == ListLines(shorter))
            << "against the whole list: " << FirstDifference(file, ListLines(full))
            << "\nagainst the list less entry 100: " << FirstDifference(file, ListLines(shorter));
    }
}

// The list file's name taken by a folder while the program runs: the close says so and why, and
// names the file beside it that keeps the list, which has no other copy left, with what to do; the
// program ends all the same, and the folder is left as it was. Done as told, the kept file is the
// list of the next start.
TEST(TessleListFile, AListFileThatCannotBeWrittenIsToldAtClose)
{
    Tessle t;
    const std::vector<std::string> values = WriteListOf(t, 2);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 2; }));
    const std::wstring list = Widen(t.ListFilePath());
    ASSERT_TRUE(DeleteFileW(list.c_str()));
    ASSERT_TRUE(CreateDirectoryW(list.c_str(), nullptr));

    t.Click(IDC_CMDCLOSE);
    HWND box = e2e::WaitMessageBox(t.Pid(), 30000);
    ASSERT_NE(box, nullptr) << "no message at close";
    HWND icon = GetDlgItem(box, kIconControl);
    EXPECT_TRUE(icon && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0)) << "an icon is shown";
    EXPECT_EQ(GetWindow(box, GW_OWNER), t.Main()) << "the window owns the message";
    const Box told = t.Answer(IDOK);
    const std::wstring kept = KeptPathIn(told.text, std::wstring(kNotSaved) + kFolderThere + kKeptIn, kRename);
    ASSERT_NE(kept, L"") << "the message: " << told.text;
    EXPECT_EQ(told.title, kAppTitle);
    EXPECT_TRUE(t.WaitExit(30000)) << "the program did not end";

    EXPECT_TRUE(GetFileAttributesW(list.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectoryW(list.c_str())) << "the folder is empty";
    const std::wstring keptName = kept.substr(kept.find_last_of(L'\\') + 1);
    EXPECT_EQ(kept, std::wstring(kFolder) + L"\\" + keptName) << "beside the list file";
    EXPECT_EQ(FileLines(e2e::ReadFileBytes(kept)), ListLines(values)) << "the list kept whole";
    std::vector<std::wstring> names = {L"TessleMaker.exe", keptName, L"logo1.bmp", L"logo2.bmp", L"one.bmp"};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(e2e::FolderNames(kFolder), names);

    ASSERT_TRUE(MoveFileW(kept.c_str(), list.c_str()));
    ASSERT_TRUE(t.Start());
    EXPECT_TRUE(e2e::WaitFor([&] { return t.Rows() == 2; })) << "the kept list is not loaded";
    t.Click(IDC_CMDCLOSE);
    EXPECT_TRUE(t.WaitExit(30000)) << "the program did not end";
}

// A read-only list file is not replaced: the close says so and why, and says that the session's
// changes are lost only when the user changed the list; the file is left as it was, and no other file.
TEST(TessleListFile, AReadOnlyListFileIsToldAtCloseAndLeftAsItWas)
{
    struct Case {
        const char* what;
        bool removeOne;
        std::wstring text;
    };
    const Case cases[] = {
        {"the list loaded and left unchanged", false, std::wstring(kNotSaved) + kReadOnly},
        {"an entry removed", true, std::wstring(kNotSaved) + kReadOnly + kChangesLost},
    };
    Tessle t;
    const std::wstring list = Widen(t.ListFilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteListOf(t, 2);
        const ReadOnlyListFile readOnly(list);

        ASSERT_TRUE(t.Start());
        ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 2; }));
        if (c.removeOne) {
            t.SelectRow(1);
            t.Click(IDC_CMDREMOVE_0);
            ASSERT_TRUE(t.Answer(IDYES).found);
            ASSERT_TRUE(e2e::WaitFor([&] { return t.Rows() == 1; }));
        }
        t.Click(IDC_CMDCLOSE);
        const Box told = t.Answer(IDOK, 30000);
        ASSERT_TRUE(told.found) << "no message at close";
        EXPECT_EQ(told.text, c.text);
        EXPECT_EQ(told.title, kAppTitle);
        EXPECT_TRUE(t.WaitExit(30000)) << "the program did not end";

        readOnly.ExpectUnchanged();
        EXPECT_EQ(e2e::FolderNames(kFolder), (std::vector<std::wstring>{L"TessleFiles.ini", L"TessleMaker.exe",
                                                                         L"logo1.bmp", L"logo2.bmp", L"one.bmp"}));
    }
}
