// The logo list tool's list file at close: two copies in one folder closed at the same moment leave
// one of their two lists whole, and a list file that cannot be written (a folder in its place, a
// read-only file) is told before the end, with the loss of the session's changes when there were any.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"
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
        EXPECT_TRUE(m_process.WaitExit(60000)) << "copy 1 did not end";
        EXPECT_TRUE(m_other.WaitExit(60000)) << "copy 0 did not end";

        const std::vector<std::string> file = FileLines(e2e::ReadFileBytes(InFolder(L"LogoFiles.ini")));
        EXPECT_TRUE(file == ListLines(full) || file == ListLines(shorter))
            << "against the whole list: " << FirstDifference(file, ListLines(full))
            << "\nagainst the list less entry 100: " << FirstDifference(file, ListLines(shorter));
    }
}

// The list file's name taken by a folder while the program runs: the close says so, names the
// file (the list is unchanged: nothing is said to be lost), and the program ends all the same; the
// folder is left as it was and no other file is left.
TEST_F(FlarixListFile, AListFileThatCannotBeWrittenIsToldAtClose)
{
    WriteListOf(2);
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
    EXPECT_EQ(told.text, kNotSaved);
    EXPECT_EQ(told.title, kAppTitle);
    EXPECT_TRUE(m_process.WaitExit(30000)) << "the program did not end";

    EXPECT_TRUE(GetFileAttributesW(InFolder(L"LogoFiles.ini").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectoryW(InFolder(L"LogoFiles.ini").c_str())) << "the folder is empty";
    EXPECT_EQ(e2e::FolderNames(InFolder(L"")), (std::vector<std::wstring>{L"Flarix.exe", L"logo1.bmp", L"logo2.bmp", L"one.bmp"}));
}

// A read-only list file is not replaced: the close says so, and says that the session's changes
// are lost only when the user changed the list; the file is left as it was, and no other file.
TEST_F(FlarixListFile, AReadOnlyListFileIsToldAtCloseAndLeftAsItWas)
{
    struct Case {
        const char* what;
        bool reset;
        std::wstring text;
    };
    const Case cases[] = {
        {"the list loaded and left unchanged", false, kNotSaved},
        {"the list reset", true, std::wstring(kNotSaved) + kChangesLost},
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
