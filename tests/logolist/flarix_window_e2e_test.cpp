// The logo list tool's window end to end: the logo list and its file, the labels, the controls that
// follow an empty list, the conversion preview and the preview window, a bitmap that vanished,
// the missing control, and the statuses only a control double can give.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"
#include "tessle_ids.h"

using namespace flarix_e2e;

namespace {

const wchar_t kCommunicationError[] = L"Communication error. Can not be transmitted.";

flarix_test::Picture Plain(int width, int height)
{
    return flarix_test::Pattern(width, height, {flarix_test::kBlack, flarix_test::kWhite});
}

std::string Value(const std::string& path, const std::string& title, int size, int height, int width)
{
    return path + "|" + title + "|" + std::to_string(size) + "|" + std::to_string(height) + "|" +
           std::to_string(width);
}

// The controls that an empty list disables, and those that stay enabled.
const int kFollowTheList[] = {IDC_FLX_OPTIMAGEMODE + 0, IDC_FLX_OPTIMAGEMODE + 1, IDC_FLX_OPTIMAGEMODE + 2,
                              IDC_FLX_SLIDER1, IDC_FLX_CHECK1, IDC_FLX_CMDPRINT, IDC_FLX_CMDUPLOAD,
                              IDC_FLX_CMDPREVIEW};
// The preview window's image box.
BOOL CALLBACK FindPreviewImage(HWND wnd, LPARAM lp)
{
    if (GetDlgCtrlID(wnd) != IDC_PREVIEW_IMGLOGO2) return TRUE;
    *reinterpret_cast<HWND*>(lp) = wnd;
    return FALSE;
}

const int kAlwaysEnabled[] = {IDC_FLX_CMDSEARCH, IDC_FLX_CMDREMOVE, IDC_FLX_CMDRESET, IDC_FLX_CMD_ERASE};

} // namespace

// Adding through the open dialog, the NV size of each bitmap, the labels with the total rounded
// half to even, removing (No changes nothing), resetting without a question, and the list file.
TEST_F(FlarixTool, LogoListAddRemoveResetAndItsFile)
{
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    const std::string b = WriteBitmap("b.bmp", Plain(8, 8));
    const std::string c = WriteBitmap("c.bmp", Plain(8, 8));
    // The sizes as the list file gives them: 1024 + 1536 + 1024 = 3584 bytes, 3.5 KB shows 4.
    WriteList({Value(a, "a.bmp", 1024, 8, 8), "broken line without its fields", Value(b, "b.bmp", 1536, 8, 8),
               Value(c, "c.bmp", 1024, 8, 8)});
    Start();
    EXPECT_EQ(RowCount(), 3);
    EXPECT_EQ(Text(IDC_FLX_LBLFILES_0), L"Logo files : 3 / 255");
    EXPECT_EQ(Text(IDC_FLX_LBLSIZE_0), L"Logo size totoal : 4 / 250 KBytes");

    // Remove answered No: nothing changes.
    Click(IDC_FLX_CMDREMOVE);
    Box box = Answer(IDNO);
    EXPECT_EQ(box.text, L"Do you want to remove all of the selection?");
    EXPECT_EQ(box.title, kAppTitle);
    Settle();
    EXPECT_EQ(RowCount(), 3);

    // Yes removes the selected row only: 2560 bytes, 2.5 KB shows 2.
    SelectRow(1);
    Click(IDC_FLX_CMDREMOVE);
    EXPECT_EQ(Answer(IDYES).title, kAppTitle);
    Settle();
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(Text(IDC_FLX_LBLFILES_0), L"Logo files : 2 / 255");
    EXPECT_EQ(Text(IDC_FLX_LBLSIZE_0), L"Logo size totoal : 2 / 250 KBytes");

    // Bitmaps added through the dialog: 200 x 100 dots make 2600 bytes, 10 x 9 dots make 32.
    const std::string wide = WriteBitmap("wide.bmp", Plain(200, 100));
    const std::string tiny = WriteBitmap("tiny.bmp", Plain(10, 9));
    ASSERT_TRUE(AddThroughDialog(wide));
    ASSERT_TRUE(AddThroughDialog(tiny));
    Settle();
    EXPECT_EQ(RowCount(), 4);
    EXPECT_EQ(Text(IDC_FLX_LBLFILES_0), L"Logo files : 4 / 255");
    EXPECT_EQ(Text(IDC_FLX_LBLSIZE_0), L"Logo size totoal : 5 / 250 KBytes");  // 5192 bytes
    Close();
    EXPECT_EQ(ReadList(), (std::vector<std::string>{Value(b, "b.bmp", 1536, 8, 8), Value(c, "c.bmp", 1024, 8, 8),
                                                    Value(wide, "wide.bmp", 2600, 100, 200),
                                                    Value(tiny, "tiny.bmp", 32, 9, 10)}));

    // Reset: no question; both pictures clear, the labels show 0, the list's controls go grey.
    Start();
    ASSERT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
    ASSERT_TRUE(HasPicture(IDC_FLX_IMGLOGO1));
    for (int id : kFollowTheList) EXPECT_TRUE(Enabled(id)) << id;
    Click(IDC_FLX_CMDRESET);
    Settle();
    EXPECT_TRUE(NoMessageBox());
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(Text(IDC_FLX_LBLFILES_0), L"Logo files : 0 / 255");
    EXPECT_EQ(Text(IDC_FLX_LBLSIZE_0), L"Logo size totoal : 0 / 250 KBytes");
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));
    for (int id : kFollowTheList) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : kAlwaysEnabled) EXPECT_TRUE(Enabled(id)) << id;
    Close();
    EXPECT_FALSE(e2e::FileExists(InFolder(L"LogoFiles.ini"))) << "an empty list leaves no list file";
}

// The first file added to an empty list is listed but not shown or converted until its row is
// clicked (the row is the selected one already: the click shows it all the same).
TEST_F(FlarixTool, FirstFileAddedIsShownOnlyWhenClicked)
{
    const std::string a = WriteBitmap("a.bmp", Plain(24, 16));
    Start();
    ASSERT_TRUE(AddThroughDialog(a));
    Settle();
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(NoMessageBox());
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));
    for (int id : kFollowTheList) EXPECT_TRUE(Enabled(id)) << id;

    ClickRow(1);
    EXPECT_TRUE(NoMessageBox());
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO1));
    EXPECT_EQ(Text(IDC_FLX_LBLHEIGHT), L"Height : 16");
}

// A full list refuses another file before any dialog; a bitmap that neither as it stands nor fitted
// to the roll paper makes an NV image is refused; a cancelled dialog adds nothing.
TEST_F(FlarixTool, AddingRefusals)
{
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    std::vector<std::string> full(255, Value(a, "a.bmp", 8, 8, 8));
    WriteList(full);
    Start();
    EXPECT_EQ(Text(IDC_FLX_LBLFILES_0), L"Logo files : 255 / 255");
    Click(IDC_FLX_CMDSEARCH);
    const Box box = Answer();
    EXPECT_EQ(box.text, L"Don't read files any more.");
    EXPECT_EQ(box.title, kAppTitle);
    EXPECT_EQ(e2e::WaitDialog(L"Open", m_process.Id(), 0), nullptr);
    Click(IDC_FLX_CMDRESET);
    Settle();

    const std::string huge = WriteBitmap("huge.bmp", Plain(1, 2305));  // 576 x 1327680 on the roll
    Click(IDC_FLX_CMDSEARCH);
    HWND dialog = e2e::WaitDialog(L"Open", m_process.Id(), 15000);
    ASSERT_NE(dialog, nullptr);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDCANCEL));
    ASSERT_TRUE(e2e::WaitGone(dialog, 15000));
    Settle();
    EXPECT_TRUE(NoMessageBox());
    EXPECT_EQ(RowCount(), 0);

    Click(IDC_FLX_CMDSEARCH);
    dialog = e2e::WaitDialog(L"Open", m_process.Id(), 15000);
    ASSERT_NE(dialog, nullptr);
    HWND name = GetDlgItem(dialog, 0x47C) ? GetDlgItem(dialog, 0x47C) : GetDlgItem(dialog, 0x480);
    const std::wstring wide(huge.begin(), huge.end());
    SendMessageW(name, WM_SETTEXT, 0, (LPARAM)wide.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    const Box refused = Answer();
    EXPECT_EQ(refused.text, L"Out of range bitmap file.");
    EXPECT_EQ(refused.title, kAppTitle);
    Settle();
    EXPECT_EQ(RowCount(), 0);
}

// The first entry is shown at start; a click on a row shows that entry; a bitmap that vanished
// clears both pictures with a message naming it; the preview window shows the converted image of
// the entry last shown; a click on the tab with an empty list hides the source picture.
TEST_F(FlarixTool, PreviewOfTheEntries)
{
    const std::string a = WriteBitmap("a.bmp", Plain(24, 16));
    const std::string b = WriteBitmap("b.bmp", Plain(40, 30));
    WriteList({Value(a, "a.bmp", 48, 16, 24), Value(b, "b.bmp", 160, 30, 40)});
    Start();
    EXPECT_EQ(Text(IDC_FLX_LBLHEIGHT), L"Height : 16");
    EXPECT_EQ(Text(IDC_FLX_LBLWIDTH), L"Width : 24");
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO1));
    EXPECT_TRUE(Enabled(IDC_FLX_CMDPREVIEW));

    SelectRow(2);
    EXPECT_TRUE(NoMessageBox());
    EXPECT_EQ(Text(IDC_FLX_LBLHEIGHT), L"Height : 30");
    EXPECT_EQ(Text(IDC_FLX_LBLWIDTH), L"Width : 40");
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_TRUE(HasPicture(IDC_FLX_IMGLOGO1));

    // The preview window shows the converted image of entry 2.
    Click(IDC_FLX_CMDPREVIEW);
    HWND preview = e2e::WaitWindow(nullptr, L"Preview", m_process.Id(), 15000);
    ASSERT_NE(preview, nullptr);
    {
        HWND image = nullptr;
        EnumChildWindows(preview, FindPreviewImage, (LPARAM)&image);
        ASSERT_NE(image, nullptr);
        DWORD_PTR shown = 0;
        SendMessageTimeoutW(image, STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_NORMAL, 10000, &shown);
        EXPECT_NE(shown, 0u);
        // At its own size: the converted image of entry 2 (40 x 30 dots), not of entry 1 (24 x 16).
        RECT r{};
        GetWindowRect(image, &r);
        EXPECT_EQ(r.right - r.left, 40);
        EXPECT_EQ(r.bottom - r.top, 30);
    }
    PostMessageW(preview, WM_CLOSE, 0, 0);
    ASSERT_TRUE(e2e::WaitGone(preview));

    // Entry 2's bitmap vanishes while it is shown: a setting change tells so and clears both
    // pictures, the source picture included.
    ASSERT_TRUE(DeleteFileA(b.c_str()));
    Click(IDC_FLX_OPTIMAGEMODE + 1);
    AnswerCannotConvert(b, L"It is missing: there is no file at this path.");
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));

    // Entry 1's bitmap vanishes too: its click tells so and shows no picture of another entry.
    ASSERT_TRUE(DeleteFileA(a.c_str()));
    SelectRow(1);
    AnswerCannotConvert(a, L"It is missing: there is no file at this path.");
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO));
    EXPECT_FALSE(HasPicture(IDC_FLX_IMGLOGO1));

    // The tab clicked with an empty list: the source picture hides, the size labels reset.
    ASSERT_TRUE(Visible(IDC_FLX_IMGLOGO));
    Click(IDC_FLX_CMDRESET);
    Settle();
    HWND tab = Ctl(IDC_FLX_SSTAB);
    PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 8));
    PostMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM(20, 8));
    Settle();
    EXPECT_FALSE(Visible(IDC_FLX_IMGLOGO));
    EXPECT_EQ(Text(IDC_FLX_LBLHEIGHT), L"Height : ");
    EXPECT_EQ(Text(IDC_FLX_LBLWIDTH), L"Width : ");
}

// Without the control the program says so and ends.
TEST_F(FlarixTool, MissingControlEndsTheProgram)
{
    ASSERT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, L"FLARIXLib.Flarix"), ERROR_SUCCESS);
    m_process = e2e::Process::Start(InFolder(L"Flarix.exe"));
    ASSERT_TRUE(m_process.Started());
    HWND wnd = e2e::WaitMessageBox(m_process.Id(), 30000);
    ASSERT_NE(wnd, nullptr);
    EXPECT_NE(e2e::MessageBoxText(wnd).find(L"FLARIXLib.Flarix"), std::wstring::npos) << e2e::MessageBoxText(wnd);
    PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(wnd, IDOK));
    EXPECT_TRUE(m_process.WaitExit(30000));
}

// The statuses a printer gives and Wine's spooler does not, from the control double: 1 tells its
// cause, -5 shows nothing, -2 the communication error (titled with the status only for the printout).
TEST_F(FlarixTool, StatusMessagesOfEachOperation)
{
    UseControlDouble();
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::string a = WriteBitmap("a.bmp", Plain(8, 8));
    WriteList({Value(a, "a.bmp", 8, 8, 8)});
    Start(L"FLARIX_DOUBLE_STATUS=1,-2,-5,1,-2,-5,1,-2,-5");
    Click(IDC_FLX_OPTRANGE + 1);
    SetText(IDC_FLX_TXTRANGE, L"7");

    const wchar_t kRefused[] =
        L"The printer control refused the request before sending anything: a setting is out of its range.";
    struct Row {
        int button;
        const wchar_t* question;  // the Yes/No question asked first, or nullptr
        int32_t status;
        const wchar_t* text;      // the message, or nullptr for none
        const wchar_t* title;
    } rows[] = {
        {IDC_FLX_CMDUPLOAD, L"Logo file is written in the NV image area of the device. Continue it?", 1, kRefused,
         kAppTitle},
        {IDC_FLX_CMDUPLOAD, L"Logo file is written in the NV image area of the device. Continue it?", -2,
         kCommunicationError, kAppTitle},
        {IDC_FLX_CMDUPLOAD, L"Logo file is written in the NV image area of the device. Continue it?", -5, nullptr,
         nullptr},
        {IDC_FLX_CMDPRINT, nullptr, 1, kRefused, kAppTitle},
        {IDC_FLX_CMDPRINT, nullptr, -2, kCommunicationError, L"ORVEN Flarix Utility Version 2.30-2"},
        {IDC_FLX_CMDPRINT, nullptr, -5, nullptr, nullptr},
        {IDC_FLX_CMD_ERASE, L"NV image all Delete. Continue it?", 1, kRefused, kAppTitle},
        {IDC_FLX_CMD_ERASE, L"NV image all Delete. Continue it?", -2, kCommunicationError, kAppTitle},
        {IDC_FLX_CMD_ERASE, L"NV image all Delete. Continue it?", -5, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.button) + " status " + std::to_string(row.status));
        Click(row.button);
        if (row.question) {
            EXPECT_EQ(Answer(IDYES).text, row.question);
        }
        if (row.text) {
            const Box box = Answer();
            EXPECT_EQ(box.text, row.text);
            EXPECT_EQ(box.title, row.title);
        } else {
            Settle();
            EXPECT_TRUE(NoMessageBox());
        }
    }
}
