// The logo list tool end to end: its printer list from Wine's spooler, and upload, printout and
// erase through the real Flarix control to a printer whose port is a file; the bytes that reach
// the file are decoded and checked.
#include "flarix_tool_e2e.h"
#include "flarix_ids.h"
#include "nv_decoder.h"
#include "core/bmp_reader.h"
#include "core/conversion.h"
#include <commctrl.h>

using namespace flarix_e2e;
using flarix_test::DecodedCommand;

namespace {

const wchar_t kCommunicationError[] = L"Communication error. Can not be transmitted.";

std::vector<DecodedCommand> Decode(const std::vector<uint8_t>& bytes)
{
    std::vector<DecodedCommand> commands;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still gets whatever was decoded.
    EXPECT_TRUE(flarix_test::DecodeNvStream(bytes, commands, error)) << error;
    return commands;
}

// The print commands (image number, size) of a job; empty when anything else is in it.
std::vector<std::pair<int, int>> Printed(const std::vector<uint8_t>& bytes)
{
    std::vector<std::pair<int, int>> printed;
    for (const DecodedCommand& c : Decode(bytes)) {
        EXPECT_EQ(c.kind, DecodedCommand::PrintNvImage);
        printed.push_back({c.n, c.m});
    }
    return printed;
}

// The expected commands of a range, both ends included and in either direction: PrintRun(5, 2, 0)
// gives 5, 4, 3, 2, each with size 0. Equal ends give one command.
std::vector<std::pair<int, int>> PrintRun(int first, int last, int size)
{
    std::vector<std::pair<int, int>> run;
    // The end test and the step both depend on first <= last and must agree, or a backward run
    // would never reach its end.
    for (int n = first; first <= last ? n <= last : n >= last; n += first <= last ? 1 : -1) run.push_back({n, size});
    return run;
}

// The one-bit image the control makes of a bitmap file with these settings.
flarix::MonoImage Converted(const std::string& path, int halftone, int bright, int rollPaper)
{
    // Each byte of the path becomes one wide character, which is right only for ASCII paths.
    const std::string bytes = e2e::ReadFileBytes(std::wstring(path.begin(), path.end()));
    flarix::GreyImage grey;
    // The expected image is made with the project's own reader and converter. The upload tests
    // therefore check which picture, settings and order reach the printer, not whether the
    // conversion itself is right.
    EXPECT_EQ(flarix::ReadBmpGrey((const uint8_t*)bytes.data(), bytes.size(), grey), flarix::BmpError::None);
    flarix::ConversionSettings settings;
    settings.halftone = halftone;
    settings.brightness = bright;
    settings.rollPaper = rollPaper;
    flarix::MonoImage mono;
    EXPECT_EQ(flarix::ConvertToMono(grey, settings, mono), flarix::ConvertError::None);
    return mono;
}

// A slanting ramp with many grey levels, so that a different halftone or brightness can show in
// the result. The dot at x 3, y 2 is 21 + 26 = 47, and the values wrap at 256: x 39, y 0 gives
// 273, stored as 17.
flarix_test::Picture Greys(int width, int height)
{
    std::vector<uint8_t> greys;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) greys.push_back((uint8_t)((x * 7 + y * 13) % 256));
    return flarix_test::GreyPicture(width, height, greys);
}

std::string Entry(const std::string& path, const std::string& title, int width, int height)
{
    // Height is rounded up to whole bytes and width to a multiple of 8 dots: a picture 20 wide and
    // 9 high gives 2 * 24 = 48, one 9 wide and 30 high gives 4 * 16 = 64.
    const int size = (height + 7) / 8 * ((width + 7) / 8 * 8);
    // In the list file height comes before width, the reverse of this function's parameters.
    return path + "|" + title + "|" + std::to_string(size) + "|" + std::to_string(height) + "|" +
           std::to_string(width);
}

std::vector<std::wstring> ComboTexts(HWND combo) { return e2e::ComboTexts(combo); }

} // namespace

// ---- The printer list ----------------------------------------------------------------------------

TEST_F(FlarixTool, PrinterListNamePassesThenFamilyDrivers)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN Velor #12", L"ORVEN Velor #12"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Office", L"Office Laser"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN Velor #3", L"ORVEN Velor #3"));
    // This one qualifies by its driver alone. It is listed after both name matches, although its
    // number 5 lies between 3 and 12. The two printers below fail for a missing number and for
    // lower-case letters.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Till", L"ORVEN Velor #5"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"NoBlank", L"ORVEN Velor"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Small", L"orven velor #7"));
    Start();
    HWND combo = Ctl(IDC_FLX_CBOPRINTER);
    EXPECT_EQ(ComboTexts(combo), (std::vector<std::wstring>{L"ORVEN Velor #3", L"ORVEN Velor #12", L"Till"}));
    EXPECT_EQ(e2e::ComboCurSel(combo), 0);
}

TEST_F(FlarixTool, PrinterListWithoutFamilyPrinterOffersEveryPrinterLastSelected)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Office", L"Office Laser"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Label", L"Label Writer"));
    std::vector<std::wstring> system;
    for (const e2e::PrinterInfo& p : e2e::Printers()) system.push_back(p.name);
    // Exactly the two printers added above may exist, or the index 1 expected below would not be
    // the last one. Their order is taken from the system, not assumed.
    ASSERT_EQ(system.size(), 2u);
    Start();
    HWND combo = Ctl(IDC_FLX_CBOPRINTER);
    EXPECT_EQ(ComboTexts(combo), system);
    EXPECT_EQ(e2e::ComboCurSel(combo), 1);
}

// With no printer the list is empty; every operation then reaches no printer (status -1): the
// communication error, titled with the status only for the printout.
TEST_F(FlarixTool, NoPrinterAtAllCommunicationErrors)
{
    // The list needs an entry here: with an empty one the print and upload buttons are disabled
    // and could not be tried.
    WriteList({Entry(WriteBitmap("one.bmp", Greys(16, 8)), "one.bmp", 16, 8)});
    Start();
    HWND combo = Ctl(IDC_FLX_CBOPRINTER);
    EXPECT_EQ(e2e::ComboCount(combo), 0);
    EXPECT_EQ(e2e::ComboCurSel(combo), -1);

    Click(IDC_FLX_CMDPRINT);
    Box box = Answer();
    EXPECT_EQ(box.text, kCommunicationError);
    EXPECT_EQ(box.title, std::wstring(kAppTitle) + L"-1");

    // Erase and upload ask first, so each takes two answers: Yes to the question, then the error
    // message. Printout above goes straight to the message.
    Click(IDC_FLX_CMD_ERASE);
    box = Answer(IDYES);
    EXPECT_EQ(box.title, L"Delete");
    box = Answer();
    EXPECT_EQ(box.text, kCommunicationError);
    EXPECT_EQ(box.title, kAppTitle);

    Click(IDC_FLX_CMDUPLOAD);
    box = Answer(IDYES);
    EXPECT_EQ(box.text, L"Logo file is written in the NV image area of the device. Continue it?");
    box = Answer();
    EXPECT_EQ(box.text, kCommunicationError);
    EXPECT_EQ(box.title, kAppTitle);
}

// ---- Printout ------------------------------------------------------------------------------------

// One table of what the range box may hold under "Selection": the message, or the commands that
// reach the printer. A refusal sends nothing and puts the focus back in the box.
TEST_F(FlarixTool, PrintoutNumberRules)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    WriteList({Entry(WriteBitmap("one.bmp", Greys(16, 8)), "one.bmp", 16, 8)});
    Start();
    // The options have consecutive ids: + 0 is "All", + 1 is "Selection".
    Click(IDC_FLX_OPTRANGE + 1);
    Settle();

    const wchar_t* const kAsk = L"Input the number of the NVImage";
    const wchar_t* const kMismatch = L"Type mismatch";
    // Rows end in one of three ways: the tool refuses the text, the control refuses the number, or
    // commands are sent. "-3" is read as the number minus three, not as a range with a missing
    // start, so it gets as far as the control. Halves round to the even neighbour, 2.5 to 2 and
    // 3.5 to 4, and 0 stands for images 1 to 255. 2147483648 is one past the 32-bit range and
    // counts as a mismatch.
    struct Row {
        const wchar_t* text;
        const wchar_t* refusal;                   // the message, or nullptr when something is sent
        std::vector<std::pair<int, int>> printed; // the commands sent; empty: the control refuses (6)
    } rows[] = {
        {L"7", nullptr, {{7, 0}}},
        {L" 7 ", nullptr, {{7, 0}}},
        {L"0", nullptr, PrintRun(1, 255, 0)},
        {L"2-5", nullptr, PrintRun(2, 5, 0)},
        {L"5-2", nullptr, PrintRun(5, 2, 0)},
        {L"-3", nullptr, {}},
        {L"2.5", nullptr, {{2, 0}}},
        {L"3.5", nullptr, {{4, 0}}},
        {L"abc", kMismatch, {}},
        {L"-", kMismatch, {}},
        {L"a-3", kMismatch, {}},
        {L"3-b", kMismatch, {}},
        {L"", kAsk, {}},
        {L"2147483648", kMismatch, {}},
        {L"1-99999999999", kMismatch, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Bytes left over from the row before would otherwise be taken for this row's output.
        ClearPort();
        SetText(IDC_FLX_TXTRANGE, row.text);
        Click(IDC_FLX_CMDPRINT);
        if (row.refusal) {
            const Box box = Answer();
            EXPECT_EQ(box.text, row.refusal);
            EXPECT_EQ(box.title, kAppTitle);
            // The tool runs in its own process and may move the focus only after the box has
            // closed, so the test polls for it.
            EXPECT_TRUE(e2e::WaitFor([&] { return Focus() == Ctl(IDC_FLX_TXTRANGE); }));
            EXPECT_EQ(Text(IDC_FLX_TXTRANGE), row.text) << "the text stays as typed";
            EXPECT_TRUE(PortBytes().empty());
        } else if (row.printed.empty()) {
            const Box box = Answer();
            EXPECT_EQ(box.text, L"The NV image number must be 1 to 255 (0 stands for all images).");
            EXPECT_EQ(box.title, kAppTitle);
            EXPECT_TRUE(PortBytes().empty());
        } else {
            const Box box = Answer();
            EXPECT_EQ(box.text, L"Printout success.");
            EXPECT_EQ(box.title, kAppTitle);
            EXPECT_EQ(Printed(PortBytes()), row.printed);
        }
    }

    // "All" ignores the box.
    Click(IDC_FLX_OPTRANGE + 0);
    SetText(IDC_FLX_TXTRANGE, L"abc");
    ClearPort();
    Click(IDC_FLX_CMDPRINT);
    EXPECT_EQ(Answer().text, L"Printout success.");
    EXPECT_EQ(Printed(PortBytes()), PrintRun(1, 255, 0));
}

TEST_F(FlarixTool, PrintoutSizeFromTheQualityOptions)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    WriteList({Entry(WriteBitmap("one.bmp", Greys(16, 8)), "one.bmp", 16, 8)});
    Start();
    Click(IDC_FLX_OPTRANGE + 1);
    SetText(IDC_FLX_TXTRANGE, L"9");
    for (int size = 0; size <= 3; ++size) {
        SCOPED_TRACE(size);
        // The four options also have consecutive ids, and the offset is the size sent: + 3 must
        // print image 9 as {9, 3}.
        Click(IDC_FLX_OPTMODE + size);
        ClearPort();
        Click(IDC_FLX_CMDPRINT);
        EXPECT_EQ(Answer().text, L"Printout success.");
        EXPECT_EQ(Printed(PortBytes()), (std::vector<std::pair<int, int>>{{9, size}}));
    }
}

// ---- Erase ---------------------------------------------------------------------------------------

TEST_F(FlarixTool, EraseAllNumberOrNothing)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    Start();  // an empty list: erase works all the same
    EXPECT_FALSE(Enabled(IDC_FLX_CMDPRINT));
    EXPECT_FALSE(Enabled(IDC_FLX_CMDUPLOAD));
    EXPECT_TRUE(Enabled(IDC_FLX_CMD_ERASE));

    const std::wstring kErased = L"Upload finished, and Cleaning of NV Image completed.\r\n"
                                 L"Logo becomes available after the reset of a device.";
    // Erase reads the box more loosely than printout. It takes the leading number and ignores the
    // rest, so "12-20" sends 12 and " 7x" sends 7, while an empty or non-numeric text gives 0,
    // which erases all. The number fills the last two bytes, and under "All" the box is ignored.
    // Printout answers "abc" with a type mismatch instead.
    struct Row {
        bool selection;
        const wchar_t* text;
        std::vector<uint8_t> sent;
    } rows[] = {
        {false, L"12-20", {0x1C, 0x28, 0x56, 0x03, 0x00, 0x05, 0, 0}},
        {true, L"12-20", {0x1C, 0x28, 0x56, 0x03, 0x00, 0x05, 12, 12}},
        {true, L"", {0x1C, 0x28, 0x56, 0x03, 0x00, 0x05, 0, 0}},
        {true, L"abc", {0x1C, 0x28, 0x56, 0x03, 0x00, 0x05, 0, 0}},
        {true, L" 7x", {0x1C, 0x28, 0x56, 0x03, 0x00, 0x05, 7, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Click(row.selection ? IDC_FLX_OPTRANGE + 1 : IDC_FLX_OPTRANGE + 0);
        SetText(IDC_FLX_TXTRANGE, row.text);
        ClearPort();
        Click(IDC_FLX_CMD_ERASE);
        Box box = Answer(IDYES);
        // The question has this same wording when only one number is to be erased.
        EXPECT_EQ(box.text, L"NV image all Delete. Continue it?");
        EXPECT_EQ(box.title, L"Delete");
        box = Answer();
        EXPECT_EQ(box.text, kErased);
        EXPECT_EQ(box.title, kAppTitle);
        EXPECT_EQ(PortBytes(), row.sent);
    }

    // No: nothing is sent.
    ClearPort();
    Click(IDC_FLX_CMD_ERASE);
    EXPECT_EQ(Answer(IDNO).title, L"Delete");
    // Gives a message or a late send the time to appear, so the two checks below do not pass
    // merely by being early.
    Settle();
    EXPECT_TRUE(NoMessageBox());
    EXPECT_TRUE(PortBytes().empty());

    // A number past the 32-bit range is refused, not sent as "all".
    Click(IDC_FLX_OPTRANGE + 1);
    SetText(IDC_FLX_TXTRANGE, L"99999999999");
    Click(IDC_FLX_CMD_ERASE);
    // The number is judged only after the question is answered, so Yes comes first and the refusal
    // second.
    EXPECT_EQ(Answer(IDYES).title, L"Delete");
    const Box refused = Answer();
    EXPECT_EQ(refused.text, L"Type mismatch");
    EXPECT_TRUE(e2e::WaitFor([&] { return Focus() == Ctl(IDC_FLX_TXTRANGE); }));
    EXPECT_TRUE(PortBytes().empty());
}

// ---- Upload --------------------------------------------------------------------------------------

namespace {
const wchar_t kUploaded[] = L"Upload finished, and Writing of bit image completed.\r\n"
                            L"Logo becomes available after the reset of a device.";

// Carries the search through EnumWindows: pid and main go in, found comes out.
struct ProgressArgs {
    DWORD pid;
    HWND main;
    bool found;
};

// Called once for each top-level window. Returning FALSE ends the enumeration at the first match,
// TRUE goes on to the next window.
BOOL CALLBACK FindProgress(HWND wnd, LPARAM lp)
{
    auto* a = reinterpret_cast<ProgressArgs*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    wchar_t cls[64] = {};
    GetClassNameW(wnd, cls, 64);
    // GetWindowText sends nothing to another process's window: it answers while the program blocks.
    wchar_t title[128] = {};
    GetWindowTextW(wnd, title, 128);
    // Message boxes can carry the same title, so the system's dialog class #32770 is ruled out.
    // Without that, the question or the final message would count as progress.
    if (wnd != a->main && owner == a->pid && IsWindowVisible(wnd) && wcscmp(cls, L"#32770") != 0 &&
        wcscmp(title, kAppTitle) == 0) {
        a->found = true;
        return FALSE;
    }
    return TRUE;
}

// True when a window of the program other than the main window and its message boxes carries the
// title and is shown: the progress window.
bool ProgressShown(DWORD pid, HWND main)
{
    // A local is enough, since EnumWindows makes its callbacks before it returns.
    ProgressArgs args{pid, main, false};
    EnumWindows(FindProgress, (LPARAM)&args);
    return args.found;
}
} // namespace

TEST_F(FlarixTool, UploadOfOneEntryWithoutProgressWindow)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::string path = WriteBitmap("shop.bmp", Greys(20, 9));
    WriteList({Entry(path, "shop.bmp", 20, 9)});
    Start();

    Click(IDC_FLX_CMDUPLOAD);
    Box box = Answer(IDYES);
    EXPECT_EQ(box.text, L"Logo file is written in the NV image area of the device. Continue it?");
    EXPECT_EQ(box.title, kAppTitle);
    bool progressSeen = false;
    e2e::WaitFor([&] {
        // Looks on every poll until the message box appears and remembers a sighting, so a window
        // that was shown and closed again still counts once a poll has seen it.
        progressSeen = progressSeen || ProgressShown(m_process.Id(), m_main);
        return !NoMessageBox();
    }, 30000);
    EXPECT_FALSE(progressSeen);
    box = Answer();
    EXPECT_EQ(box.text, kUploaded);
    EXPECT_EQ(box.title, kAppTitle);

    const std::vector<DecodedCommand> commands = Decode(PortBytes());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DecodedCommand::DefineNvImages);
    ASSERT_EQ(commands[0].images.size(), 1u);
    std::string why;
    // No setting was touched after Start, so halftone 0, brightness 5 and no roll paper are what
    // the tool uses by default.
    EXPECT_TRUE(flarix_test::NvImageMatches(commands[0].images[0], Converted(path, 0, 5, 0), why)) << why;
}

// Three entries, with the settings changed first: the images reach the printer in list order,
// converted with the chosen halftone, the brightness the slider showed when pressed and the
// roll-paper width; the progress window shows during the call and is gone before the message.
TEST_F(FlarixTool, UploadOfThreeEntriesWithTheChosenSettings)
{
    AddPrinterOnFile(L"ORVEN Velor #1", L"ORVEN Velor #1");
    const std::string a = WriteBitmap("a.bmp", Greys(40, 16));
    // A width of 9 is no multiple of 8 and a height of 30 is none either, so the padding of
    // partial bytes is exercised along with the order.
    const std::string b = WriteBitmap("b.bmp", Greys(9, 30));
    const std::string c = WriteBitmap("c.bmp", Greys(64, 8));
    WriteList({Entry(a, "a.bmp", 40, 16), Entry(b, "b.bmp", 9, 30), Entry(c, "c.bmp", 64, 8)});
    Start();

    Click(IDC_FLX_OPTIMAGEMODE + 2);  // "Threshold"
    Settle();
    HWND slider = Ctl(IDC_FLX_SLIDER1);
    // Moving the slider by message does not count as a press. The button messages that follow make
    // the tool take over the 7.
    SendMessageW(slider, TBM_SETPOS, TRUE, 7);
    PostMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(slider, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Settle();
    Click(IDC_FLX_CHECK1);
    Settle();
    // A box raised by one of the setting changes would otherwise be taken for the upload question
    // below.
    ASSERT_TRUE(NoMessageBox());

    Click(IDC_FLX_CMDUPLOAD);
    EXPECT_EQ(Answer(IDYES).title, kAppTitle);
    // The progress window has to be seen first, because it is gone once the message box is up.
    EXPECT_TRUE(e2e::WaitFor([&] { return ProgressShown(m_process.Id(), m_main); }, 30000));
    ASSERT_TRUE(e2e::WaitFor([&] { return !NoMessageBox(); }, 30000));
    // Checked while the message is still open. The box itself is not mistaken for progress because
    // its window class is excluded.
    EXPECT_FALSE(ProgressShown(m_process.Id(), m_main)) << "the progress window is closed before the message";
    const Box box = Answer();
    EXPECT_EQ(box.text, kUploaded);

    const std::vector<DecodedCommand> commands = Decode(PortBytes());
    // The three pictures must arrive as one define command holding three images, not as three
    // commands.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DecodedCommand::DefineNvImages);
    ASSERT_EQ(commands[0].images.size(), 3u);
    const std::string paths[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        std::string why;
        // Image i is compared with file i, which proves the order. 2, 7 and 1 are the threshold
        // option, the slider value and the ticked roll-paper box set above.
        EXPECT_TRUE(flarix_test::NvImageMatches(commands[0].images[i], Converted(paths[i], 2, 7, 1), why))
            << paths[i] << ": " << why;
    }
}
