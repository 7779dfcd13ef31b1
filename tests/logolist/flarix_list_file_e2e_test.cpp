// The logo list tool's list file at close: two copies in one folder closed at the same moment leave
// one of their two lists whole, and a list file that cannot be written (a folder in its place, a
// read-only file) is told before the end, with why, and with where the list was kept or the loss of
// the session's changes when there were any.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"
#include "append_only_folder.h"
#include "kept_list_text.h"
#include "logo_list_lines.h"
#include "read_only_list_file.h"
#include <algorithm>
#include <utility>

using namespace flarix_e2e;
using namespace logo_list_test;

namespace {

const int kIconControl = 0x0440;  // the icon static of a message box
const wchar_t kNotSaved[] = L"The logo file list cannot be saved in\r\nC:\\flxtool\\LogoFiles.ini";
const wchar_t kChangesLost[] = L"\r\nThe changes made to the list in this session are lost.";
const wchar_t kReadOnly[] = L"\r\nThe file is read-only.";
const wchar_t kFolderThere[] = L"\r\nA folder has that name.";
const wchar_t kKeptIn[] = L"\r\nIt was kept in\r\n";
const wchar_t kRename[] = L"\r\nMove that folder away, then rename the kept file to LogoFiles.ini to use it.";
const wchar_t kNotDeleted[] = L"\r\nThis file of the unsaved list could not be deleted:\r\n";

// Two copies of the program; the fixture's helpers drive the one chosen with Drive.
class FlarixListFile : public FlarixTool {
protected:
    void TearDown() override
    {
        m_other.Kill();
        FlarixTool::TearDown();
    }
    void Drive(int copy)
    {
        if (copy == m_driven) return;
        std::swap(m_process, m_other);
        std::swap(m_main, m_otherMain);
        m_driven = copy;
    }
    // Bitmaps of 8 x 8 dots in the program's folder and the list file naming them; their values.
    std::vector<std::string> WriteListOf(int count)
    {
        const std::string bitmap = e2e::ReadFileBytes(InFolder(L"one.bmp"));
        std::vector<std::string> values;
        for (int i = 1; i <= count; ++i) {
            const std::string name = "logo" + std::to_string(i) + ".bmp";
            EXPECT_TRUE(e2e::WriteFileBytes(InFolder(std::wstring(name.begin(), name.end())), bitmap));
            values.push_back(InFolderA(name) + "|" + name + "|8|8|8");
        }
        WriteList(values);
        return values;
    }
    void SetUp() override
    {
        FlarixTool::SetUp();
        WriteBitmap("one.bmp", flarix_test::Pattern(8, 8, {flarix_test::kBlack, flarix_test::kWhite}));
    }

    e2e::Process m_other;
    HWND m_otherMain = nullptr;
    int m_driven = 0;
};

} // namespace

// Each close writes its whole list: the last one to end wins, never a mix of the two lists.
TEST_F(FlarixListFile, TwoCopiesClosedTogetherLeaveOneOfTheirListsWhole)
{
    for (int trial = 1; trial <= 3; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::vector<std::string> full = WriteListOf(255);
        std::vector<std::string> shorter = full;
        shorter.erase(shorter.begin() + 99);

        Drive(0);
        Start();
        ASSERT_EQ(RowCount(), 255);
        Drive(1);
        Start();
        ASSERT_EQ(RowCount(), 255);
        // Copy 1 removes entry 100: the two lists differ.
        SelectRow(100);
        Click(IDC_FLX_CMDREMOVE);
        ASSERT_TRUE(Answer(IDYES).found);
        Settle();
        ASSERT_EQ(RowCount(), 254);

        PostMessageW(m_otherMain, WM_CLOSE, 0, 0);
        PostMessageW(m_main, WM_CLOSE, 0, 0);
        // A copy that has not ended is looked at once more: slow, or stuck (in a message, say).
        if (!m_process.WaitExit(60000)) ADD_FAILURE() << "copy 1 did not end: " << e2e::NotEndedReport(m_process, 45000);
        if (!m_other.WaitExit(60000)) ADD_FAILURE() << "copy 0 did not end: " << e2e::NotEndedReport(m_other, 45000);

        const std::vector<std::string> file = FileLines(e2e::ReadFileBytes(InFolder(L"LogoFiles.ini")));
        EXPECT_TRUE(file == ListLines(full) || file == ListLines(shorter))
            << "against the whole list: " << FirstDifference(file, ListLines(full))
            << "\nagainst the list less entry 100: " << FirstDifference(file, ListLines(shorter));
    }
}

// The list file's name taken by a folder while the program runs: the close says so and why, and
// names the file beside it that keeps the list, which has no other copy left, with what to do; the
// program ends all the same, and the folder is left as it was. Done as told, the kept file is the
// list of the next start.
TEST_F(FlarixListFile, AListFileThatCannotBeWrittenIsToldAtClose)
{
    const std::vector<std::string> values = WriteListOf(2);
    Start();
    ASSERT_EQ(RowCount(), 2);
    ASSERT_TRUE(DeleteFileW(InFolder(L"LogoFiles.ini").c_str()));
    ASSERT_TRUE(CreateDirectoryW(InFolder(L"LogoFiles.ini").c_str(), nullptr));

    PostMessageW(m_main, WM_CLOSE, 0, 0);
    HWND box = e2e::WaitMessageBox(m_process.Id(), 30000);
    ASSERT_NE(box, nullptr) << "no message at close";
    HWND icon = GetDlgItem(box, kIconControl);
    EXPECT_TRUE(icon && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0)) << "an icon is shown";
    EXPECT_EQ(GetWindow(box, GW_OWNER), m_main) << "the window owns the message";
    const Box told = Answer(IDOK);
    const std::wstring kept = KeptPathIn(told.text, std::wstring(kNotSaved) + kFolderThere + kKeptIn, kRename);
    ASSERT_NE(kept, L"") << "the message: " << told.text;
    EXPECT_EQ(told.title, kAppTitle);
    EXPECT_TRUE(m_process.WaitExit(30000)) << "the program did not end";

    EXPECT_TRUE(GetFileAttributesW(InFolder(L"LogoFiles.ini").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectoryW(InFolder(L"LogoFiles.ini").c_str())) << "the folder is empty";
    const std::wstring keptName = kept.substr(kept.find_last_of(L'\\') + 1);
    EXPECT_EQ(kept, InFolder(keptName)) << "beside the list file";
    EXPECT_EQ(FileLines(e2e::ReadFileBytes(kept)), ListLines(values)) << "the list kept whole";
    std::vector<std::wstring> names = {L"Flarix.exe", keptName, L"logo1.bmp", L"logo2.bmp", L"one.bmp"};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(e2e::FolderNames(InFolder(L"")), names);

    ASSERT_TRUE(MoveFileW(kept.c_str(), InFolder(L"LogoFiles.ini").c_str()));
    Start();
    EXPECT_EQ(RowCount(), 2);
    Close();
}

// A read-only list file is not replaced: the close says so and why, and says that the session's
// changes are lost only when the user changed the list; the file is left as it was, and no other file.
TEST_F(FlarixListFile, AReadOnlyListFileIsToldAtCloseAndLeftAsItWas)
{
    struct Case {
        const char* what;
        bool reset;
        std::wstring text;
    };
    const Case cases[] = {
        {"the list loaded and left unchanged", false, std::wstring(kNotSaved) + kReadOnly},
        {"the list reset", true, std::wstring(kNotSaved) + kReadOnly + kChangesLost},
    };
    const std::wstring list = InFolder(L"LogoFiles.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteListOf(2);
        const ReadOnlyListFile readOnly(list);

        Start();
        ASSERT_EQ(RowCount(), 2);
        if (c.reset) {
            Click(IDC_FLX_CMDRESET);
            Settle();
            ASSERT_EQ(RowCount(), 0);
        }
        PostMessageW(m_main, WM_CLOSE, 0, 0);
        const Box told = Answer(IDOK);
        ASSERT_TRUE(told.found) << "no message at close";
        EXPECT_EQ(told.text, c.text);
        EXPECT_EQ(told.title, kAppTitle);
        EXPECT_TRUE(m_process.WaitExit(30000)) << "the program did not end";

        readOnly.ExpectUnchanged();
        EXPECT_EQ(e2e::FolderNames(InFolder(L"")), (std::vector<std::wstring>{L"Flarix.exe", L"LogoFiles.ini",
                                                                               L"logo1.bmp", L"logo2.bmp", L"one.bmp"}));
    }
}

// A folder that allows making files but not removing them (made so from the Linux side, where Wine
// reports the refused delete as done): the list file is left as it was, and the close names the
// new file that stays beside it.
TEST_F(FlarixListFile, ANewFileThatCannotBeDeletedIsNamedAtClose)
{
    WriteListOf(2);
    const std::string before = e2e::ReadFileBytes(InFolder(L"LogoFiles.ini"));
    Start();
    ASSERT_EQ(RowCount(), 2);
    AppendOnlyFolder appendOnly(InFolder(L"").substr(0, InFolder(L"").size() - 1));
    if (!appendOnly.Set()) {
        Close();
        GTEST_SKIP() << "the folder cannot be made append-only here";
    }
    PostMessageW(m_main, WM_CLOSE, 0, 0);
    const Box told = Answer(IDOK);
    ASSERT_TRUE(told.found) << "no message at close";
    EXPECT_TRUE(m_process.WaitExit(30000)) << "the program did not end";
    ASSERT_TRUE(appendOnly.Clear());

    const std::wstring left = KeptPathIn(told.text, std::wstring(kNotSaved) + kNotDeleted, L"");
    ASSERT_NE(left, L"") << "the message: " << told.text;
    const std::wstring leftName = left.substr(left.find_last_of(L'\\') + 1);
    EXPECT_EQ(left, InFolder(leftName)) << "beside the list file, on one line";
    EXPECT_EQ(told.title, kAppTitle);
    EXPECT_EQ(e2e::ReadFileBytes(InFolder(L"LogoFiles.ini")), before) << "the list file as it was";
    // What Wine's replace leaves of its own (an empty rf*.tmp; Windows leaves nothing) goes first.
    std::vector<std::wstring> names;
    for (const std::wstring& name : e2e::FolderNames(InFolder(L""))) {
        const bool wineAside = name.compare(0, 2, L"rf") == 0 && e2e::ReadFileBytes(InFolder(name)).empty();
        if (!wineAside) names.push_back(name);
    }
    std::vector<std::wstring> expected = {L"Flarix.exe", L"LogoFiles.ini", leftName, L"logo1.bmp", L"logo2.bmp",
                                          L"one.bmp"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "the named file is the only one left";
}
