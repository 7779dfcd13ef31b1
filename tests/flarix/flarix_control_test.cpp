// CFlarix with a recording printer: bitmap info, the converted files and their lifetime, the jobs of
// the eight operations read back through the protocol decoder, and every refusal status.
#include "bmp_fixture.h"
#include "core/bmp_reader.h"
#include "core/device_status.h"
#include "flarix.h"
#include "nv_decoder.h"
#include "recording_printer.h"
#include "win/bitmap_file.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <windows.h>

using namespace flarix;
using namespace flarix_test;

namespace {

// Colour source for the test bitmaps and the start of their palettes. Black and white come first.
const std::vector<Rgb> kColours = {kBlack, kWhite, kRed, kGreen, kBlue};

// The one-bit image of a converted file (black where the file is black).
MonoImage ReadMono(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadAll(path);
    GreyImage g;
    EXPECT_EQ(ReadBmpGrey(bytes.data(), bytes.size(), g), BmpError::None) << path;
    MonoImage m(g.width, g.height);
    // Grey 0 is taken as black and everything else as white, which suits a file of two colours but
    // would hide greys in a deeper one.
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) m.Set(x, y, g.At(x, y) == 0);
    return m;
}

// The conversion of a bitmap file by the core alone.
MonoImage Expected(const std::string& path, const ConversionSettings& s)
{
    const std::vector<uint8_t> bytes = ReadAll(path);
    GreyImage g;
    MonoImage m;
    EXPECT_EQ(ReadBmpGrey(bytes.data(), bytes.size(), g), BmpError::None);
    EXPECT_EQ(ConvertToMono(g, s, m), ConvertError::None);
    return m;
}

// A stream that does not decode is recorded as a failure, yet the commands gathered so far are
// returned. Callers therefore check the count or use at() before they look into them.
std::vector<DecodedCommand> Decode(const std::vector<uint8_t>& bytes)
{
    std::vector<DecodedCommand> cmds;
    std::string error;
    EXPECT_TRUE(DecodeNvStream(bytes, cmds, error)) << error;
    return cmds;
}

// Members are destroyed in reverse order, so the control goes first, while the printer it was
// built on and the folder with its source files still exist. Moving flarix above printer would
// hand its constructor an object not yet built.
class FlarixControl : public ::testing::Test {
protected:
    std::string Bmp(const std::string& name, int w, int h, BmpForm form = BmpForm{})
    {
        // Indexed forms without a palette get one of 2 to the power bitCount entries: at 4 bits
        // the five colours and eleven times blue. The pattern is drawn from the same colours, so
        // each of its pixels has an exact entry. One-bit files are held to black and white in both
        // places.
        if (form.bitCount <= 8 && form.palette.empty()) {
            form.palette = kColours;
            form.palette.resize((size_t)1 << form.bitCount, kBlue);
            if (form.bitCount == 1) form.palette = {kBlack, kWhite};
        }
        return folder.Write(name, MakeBmp(Pattern(w, h, form.bitCount == 1 ? std::vector<Rgb>{kBlack, kWhite} : kColours), form));
    }
    std::string Truncated(const std::string& name)
    {
        // With rows of 28 bytes and 54 bytes of headers the file is 306 bytes long, and half of it
        // is 153. The headers survive and promise nine rows, but the pixel data stops early.
        std::vector<uint8_t> b = MakeBmp24(Pattern(9, 9, kColours));
        b.resize(b.size() / 2);
        return folder.Write(name, b);
    }

    CTestFolder folder;
    CRecordingPrinter printer;
    CFlarix flarix{printer};
};

// --- GetBitmapInfo ---------------------------------------------------------------------------

TEST_F(FlarixControl, BitmapInfoGivesBitsHeightAndWidth)
{
    BmpForm topDown1;
    topDown1.bitCount = 1;
    topDown1.topDown = true;
    BmpForm rle8;
    rle8.bitCount = 8;
    rle8.pixels = Pixels::Rle;
    // Expected values stand in the order of the call's outputs, height before width. The top-down
    // bitmap must report height 4 although such files store their height as a negative number.
    struct {
        std::string path;
        int32_t info, height, width;
    } cases[] = {
        {Bmp("a.bmp", 13, 3), 24, 3, 13},
        {Bmp("b.bmp", 9, 4, topDown1), 1, 4, 9},
        {Bmp("c.bmp", 11, 6, rle8), 8, 6, 11},
        {folder.Path() + "\\missing.bmp", 0, 0, 0},
        {Truncated("cut.bmp"), 0, 0, 0},
        {folder.Write("text.bmp", {'h', 'e', 'l', 'l', 'o'}), 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from 99 shows that a failed call writes zeros, instead of leaving the caller's
        // variables as they were.
        int32_t info = 99, height = 99, width = 99;
        flarix.GetBitmapInfo(c.path, info, height, width);
        EXPECT_EQ(info, c.info) << c.path;
        EXPECT_EQ(height, c.height) << c.path;
        EXPECT_EQ(width, c.width) << c.path;
    }
}

// --- ConvertImage / ConvertImageNoRotation -----------------------------------------------------

TEST_F(FlarixControl, ConvertWritesTheOneBitImageInTheTemporaryFolder)
{
    const std::string src = Bmp("logo.bmp", 21, 10);
    const std::string out = flarix.ConvertImage(src, kHalftoneErrorDiffusion, 3, 0, kRotate90);
    ASSERT_FALSE(out.empty());
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its path with a backslash, and a match at position 0 means out begins with
    // that folder.
    EXPECT_EQ(out.rfind(temp, 0), 0u) << out;
    EXPECT_EQ(out.substr(out.size() - 4), ".bmp");
    const std::vector<uint8_t> file = ReadAll(out);
    BmpInfo info;
    ASSERT_EQ(ReadBmpInfo(file.data(), file.size(), info), BmpError::None);
    EXPECT_EQ(info.bitCount, 1);
    // The file is read back and compared with the core's result for the same settings, so both the
    // conversion and the writing of the file are covered.
    EXPECT_EQ(ReadMono(out), Expected(src, {kHalftoneErrorDiffusion, 3, 0, kRotate90}));
    // The call without rotation must equal the full one with kRotate0.
    EXPECT_EQ(ReadMono(flarix.ConvertImageNoRotation(src, kHalftoneThreshold, 5, 1)),
              Expected(src, {kHalftoneThreshold, 5, 1, kRotate0}));
}

TEST_F(FlarixControl, EveryConversionHasItsOwnFileUntilTheControlEnds)
{
    const std::string src = Bmp("logo.bmp", 16, 16);
    std::string first, second;
    {
        // A control of its own in an inner scope, so its destructor runs before the last two
        // checks, while the test can still look for the files.
        CFlarix control(printer);
        first = control.ConvertImageNoRotation(src, kHalftoneThreshold, 5, 0);
        const std::vector<uint8_t> before = ReadAll(first);
        // Brightness 10 makes the second image differ from the first. If the control reused one
        // file, the first path would now show other bytes.
        second = control.ConvertImageNoRotation(src, kHalftoneThreshold, 10, 0);
        ASSERT_FALSE(first.empty());
        ASSERT_NE(first, second);
        EXPECT_EQ(ReadAll(first), before) << "an earlier path still shows what it showed";
        EXPECT_NE(ReadAll(second), before);
    }
    EXPECT_FALSE(FileExists(first));
    EXPECT_FALSE(FileExists(second));
}

TEST_F(FlarixControl, ConvertGivesAnEmptyPathForBadInput)
{
    const std::string good = Bmp("good.bmp", 8, 8);
    const std::string cut = Truncated("cut.bmp");
    // The first three rows pair sound settings with a path that cannot be read; the others take a
    // good bitmap and put one setting out of range. Either kind of fault must end in an empty
    // path.
    struct {
        std::string path;
        int16_t halftone, brightness, roll, rotation;
    } cases[] = {
        {folder.Path() + "\\missing.bmp", 0, 5, 0, 0}, {cut, 0, 5, 0, 0}, {"", 0, 5, 0, 0},
        {good, 3, 5, 0, 0}, {good, -1, 5, 0, 0}, {good, 0, 11, 0, 0}, {good, 0, -1, 0, 0},
        {good, 0, 5, 2, 0}, {good, 0, 5, 0, 4}, {good, 0, 5, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flarix.ConvertImage(c.path, c.halftone, c.brightness, c.roll, c.rotation), "")
            << c.path << " " << c.halftone << " " << c.brightness << " " << c.roll << " " << c.rotation;
}

TEST_F(FlarixControl, ConvertGivesAnEmptyPathWhenTheTemporaryFolderIsGone)
{
    const std::string src = Bmp("logo.bmp", 8, 8);
    char saved[MAX_PATH] = {};
    // GetTempPathA looks at TMP before other variables and does not check that the folder exists,
    // so the failure comes when the file is created. A result of 0 is treated as the variable
    // being unset.
    const DWORD had = GetEnvironmentVariableA("TMP", saved, MAX_PATH);
    SetEnvironmentVariableA("TMP", (folder.Path() + "\\no such folder").c_str());
    const std::string out = flarix.ConvertImageNoRotation(src, 0, 5, 0);
    // Put back before the check, so that later tests in the same process find their temporary
    // folder. Passing nullptr removes a variable that was not there before.
    SetEnvironmentVariableA("TMP", had ? saved : nullptr);
    EXPECT_EQ(out, "");
}

// --- UploadNvImageList -----------------------------------------------------------------------

TEST_F(FlarixControl, ListUploadDefinesEveryConvertedImageInListOrder)
{
    BmpForm b4;
    b4.bitCount = 4;
    const std::string a = Bmp("a.bmp", 13, 9);
    const std::string b = Bmp("b.bmp", 30, 17, b4);
    const std::string c = Bmp("c.bmp", 1, 1);
    // The three bitmaps differ in depth and size, down to a single dot, so a swapped order or a
    // wrong padding to whole bytes shows up when each image is compared.
    ASSERT_EQ(flarix.UploadNvImageList(0, "ORVEN KRM640", a + "|" + b + "|" + c + "|", kHalftoneIndexedOrder, 3, 0),
              kStatusSuccess);
    // One job with one define command must hold the whole list; a job for each image would fail
    // here and in the count of commands.
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].printer, "ORVEN KRM640");
    const std::vector<DecodedCommand> cmds = Decode(printer.jobs[0].bytes);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].kind, DecodedCommand::DefineNvImages);
    ASSERT_EQ(cmds[0].n, 3);
    ASSERT_EQ(cmds[0].images.size(), 3u);
    std::string why;
    const std::string paths[] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(NvImageMatches(cmds[0].images[i], Expected(paths[i], {kHalftoneIndexedOrder, 3, 0, kRotate0}), why))
            << i << ": " << why;
}

TEST_F(FlarixControl, ListUploadWithRollPaperSendsTheFullPrintableWidth)
{
    const std::string a = Bmp("a.bmp", 100, 40);
    // 100 x 40 grows to 576 wide and 40 x 5.76 = 230.4, so 230 rows. The printer's image is
    // measured in bytes: 576 / 8 = 72, and 230 / 8 = 28.75 rounds up to 29.
    ASSERT_EQ(flarix.UploadNvImageList(0, "P", a + "|", kHalftoneThreshold, 5, 1), kStatusSuccess);
    const std::vector<DecodedCommand> cmds = Decode(printer.jobs.at(0).bytes);
    ASSERT_EQ(cmds.at(0).images.size(), 1u);
    EXPECT_EQ(cmds[0].images[0].widthBytes, 72);  // 576 dots
    EXPECT_EQ(cmds[0].images[0].heightBytes, 29); // 230 dots
}

TEST_F(FlarixControl, ListUploadRefusesBadInputWithoutSending)
{
    // These strings already carry their closing bar, so they are lists of one path and can be
    // joined directly.
    const std::string good = Bmp("good.bmp", 8, 8) + "|";
    const std::string wide = Bmp("wide.bmp", 8185, 1) + "|";
    const std::string cut = Truncated("cut.bmp") + "|";
    std::string tooMany;
    // The same readable file 256 times, one above the limit; the count alone makes it wrong.
    for (int i = 0; i < 256; ++i) tooMany += good;
    // Each row spoils one thing and names the status it must give. In the missing bitmap row a
    // good file comes first, so one unreadable path has to refuse the whole list and not send the
    // part before it.
    struct {
        const char* what;
        int32_t port;
        std::string list;
        int32_t halftone, brightness, roll;
        int32_t status;
    } cases[] = {
        {"port 1", 1, good, 0, 5, 0, kStatusBadPort},
        {"port -1", -1, good, 0, 5, 0, kStatusBadPort},
        {"halftone 3", 0, good, 3, 5, 0, kStatusBadArgument},
        {"brightness 11", 0, good, 0, 11, 0, kStatusBadArgument},
        {"roll paper 2", 0, good, 0, 5, 2, kStatusBadArgument},
        {"empty list", 0, "", 0, 5, 0, kStatusBadFileList},
        {"no final bar", 0, good.substr(0, good.size() - 1), 0, 5, 0, kStatusBadFileList},
        {"empty path", 0, good + "|", 0, 5, 0, kStatusBadFileList},
        {"256 paths", 0, tooMany, 0, 5, 0, kStatusBadFileList},
        {"missing bitmap", 0, good + folder.Path() + "\\missing.bmp|", 0, 5, 0, kStatusBadBitmap},
        {"truncated bitmap", 0, cut, 0, 5, 0, kStatusBadBitmap},
        {"8185 dots wide", 0, wide, 0, 5, 0, kStatusImageOutOfRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flarix.UploadNvImageList(c.port, "P", c.list, c.halftone, c.brightness, c.roll), c.status) << c.what;
    // Checked once after all rows: a refusal at any stage must come before the printer is given a
    // job.
    EXPECT_TRUE(printer.jobs.empty());
    // Too wide to store, yet it still converts for the preview.
    EXPECT_FALSE(flarix.ConvertImageNoRotation(wide.substr(0, wide.size() - 1), 0, 5, 0).empty());
}

// The reading rule of the conversion, which the tools also apply to say why an upload could not
// read a bitmap: each file's cause, and the control refusing exactly the files the rule finds at
// fault, whether it converts, uploads a list or stores a feature image.
TEST_F(FlarixControl, TheCauseOfEachBitmapTheConversionCannotReadFollowsTheControlsOwnRule)
{
    BmpForm rle8;
    rle8.bitCount = 8;
    rle8.pixels = Pixels::Rle;
    // The form is built in a lambda called on the spot, because the bytes have to be cut before
    // they are written, which Bmp does not allow. It fills all 256 palette entries, as Bmp would.
    std::vector<uint8_t> cutRle = MakeBmp(Pattern(40, 30, kColours), [&] {
        BmpForm f = rle8;
        f.palette = kColours;
        f.palette.resize(256, kBlue);
        return f;
    }());
    cutRle.resize(cutRle.size() - 20);  // the header is sound, the run data ends early
    std::vector<uint8_t> jpeg = MakeBmp24(Pattern(4, 4, kColours));
    jpeg[30] = 4;  // compression: JPEG
    const std::string held = Bmp("held.bmp", 8, 8);
    // A file that holds more bytes than the control reads, as a sparse file.
    const std::string big = folder.Write("big.bmp", MakeBmp24(Pattern(4, 4, kColours)));
    {
        // The file is made longer by moving past its end and setting the end there, so no data
        // needs to be written. The share mode of 0 keeps others out, hence the handle must be
        // closed before the file is diagnosed as too large.
        HANDLE f = CreateFileA(big.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        end.QuadPart = (LONGLONG)kMaxBmpFileBytes + 1;
        EXPECT_TRUE(SetFilePointerEx(f, end, nullptr, FILE_BEGIN) && SetEndOfFile(f));
        CloseHandle(f);
    }
    // Some neighbours differ in little: "BM" with too few bytes is a damaged bitmap, while text
    // without that mark is no bitmap at all. The fifth row is read again by index after the loop,
    // so a row put in above it means changing that index.
    struct {
        std::string path;
        BitmapFault fault;
    } cases[] = {
        {Bmp("good.bmp", 24, 16), BitmapFault::None},
        {Bmp("good-rle.bmp", 11, 6, rle8), BitmapFault::None},
        {folder.Write("cut-rle.bmp", cutRle), BitmapFault::Damaged},
        {Truncated("cut.bmp"), BitmapFault::Damaged},
        {folder.Write("huge.bmp", MakeWhite1BitBmp(9000, 9000)), BitmapFault::TooManyPixels},
        {folder.Write("photo.bmp", jpeg), BitmapFault::Unsupported},
        {folder.Write("text.bmp", {'h', 'e', 'l', 'l', 'o'}), BitmapFault::NotBitmap},
        {folder.Path() + "\\missing.bmp", BitmapFault::Missing},
        {folder.Path() + "\\no folder\\missing.bmp", BitmapFault::Missing},
        {held, BitmapFault::InUse},
        {big, BitmapFault::FileTooLarge},
        {folder.Write("short.bmp", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), BitmapFault::Damaged},
        {folder.Path(), BitmapFault::Folder},
        {folder.Path() + "\\lo<go>.bmp", BitmapFault::BadName},
    };
    // A share mode of 0 makes every other open of held.bmp fail while this handle lives. It is
    // taken just before the loop, since the file had to be written first, and let go straight
    // after it.
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const BitmapDiagnosis d = DiagnoseBitmapFile(c.path);
        EXPECT_EQ(d.fault, c.fault);
        // The diagnosis tells the causes apart, but the uploads answer all of them with the same
        // status.
        const int32_t refused = c.fault == BitmapFault::None ? kStatusSuccess : kStatusBadBitmap;
        EXPECT_EQ(flarix.UploadNvImageList(0, "P", c.path + "|", 0, 5, 0), refused);
        // Uses roll paper and a quarter turn. The two readable files still fit that way: 24 x 16
        // becomes 576 x 864 and 11 x 6 becomes 576 x 1056, so a refusal here can be put down to
        // reading.
        EXPECT_EQ(flarix.UploadNvImage(0, "P", c.path + "|", 0, 5, 1, 1, 3, 1), refused);
        EXPECT_EQ(flarix.ConvertImage(c.path, 0, 5, 0, 0).empty(), c.fault != BitmapFault::None);
    }
    CloseHandle(holder);
    // Even when the pixel count is refused, the diagnosis carries the width the header claims, so
    // it can be shown to the user.
    EXPECT_EQ(DiagnoseBitmapFile(cases[4].path).claims.width, 9000);
    EXPECT_EQ(DiagnoseBitmapFile(big).fileBytes, (uint64_t)kMaxBmpFileBytes + 1);
    EXPECT_EQ(DiagnoseBitmapFile(held).fault, BitmapFault::None) << "let go, it reads";
    // The causes of a refused open.
    EXPECT_EQ(FaultOfOpenError(ERROR_ACCESS_DENIED), BitmapFault::NoAccess);
    EXPECT_EQ(FaultOfOpenError(ERROR_LOCK_VIOLATION), BitmapFault::InUse);
    EXPECT_EQ(FaultOfOpenError(ERROR_NOT_READY), BitmapFault::NotOpened);
    EXPECT_EQ(FaultOfOpenError(ERROR_INVALID_DRIVE), BitmapFault::NoDrive);
    EXPECT_EQ(FaultOfOpenError(ERROR_BAD_NETPATH), BitmapFault::NoDrive);
    EXPECT_EQ(FaultOfOpenError(ERROR_BAD_PATHNAME), BitmapFault::BadName);
    EXPECT_EQ(FaultOfOpenError(ERROR_INVALID_NAME), BitmapFault::BadName);
}

// Windows' own drawing of a bitmap file (StretchDIBits onto a bitmap of its colour 0): black where
// the drawing is black.
MonoImage DrawnByWindows(const std::vector<uint8_t>& file)
{
    // The file header takes 14 bytes and the bitmap header with its palette follows; the four
    // bytes at offset 10 say where the pixel data starts. Nothing is checked here, so the function
    // is for well-formed fixtures with a positive height.
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(file.data() + 14);
    const uint32_t offBits = *reinterpret_cast<const uint32_t*>(file.data() + 10);
    const int w = info->bmiHeader.biWidth, h = info->bmiHeader.biHeight;
    BITMAPINFO target = {};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = w;
    // A negative height makes the target top-down, so row y starts at pixels[y * w], as the loops
    // below expect.
    target.bmiHeader.biHeight = -h;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
    MonoImage m(w, h);
    if (!section) {
        ADD_FAILURE() << "no DIB section";
        DeleteDC(dc);
        return m;
    }
    const RGBQUAD colour0 = info->bmiColors[0];
    uint32_t* pixels = static_cast<uint32_t*>(bits);
    // Fills the target with colour 0 first, because run-length data can skip pixels and Windows
    // leaves those untouched. Without the fill they would show whatever the new section held.
    for (int i = 0; i < w * h; ++i) pixels[i] = (uint32_t)colour0.rgbRed << 16 | colour0.rgbGreen << 8 | colour0.rgbBlue;
    HGDIOBJ old = SelectObject(dc, section);
    // StretchDIBits returns the number of rows it drew, so anything but h means the drawing failed
    // or was cut short.
    EXPECT_EQ(StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, file.data() + offBits, info, DIB_RGB_COLORS, SRCCOPY), h);
    // GDI may hold drawing calls back in a batch. The flush makes sure they are done before the
    // section's memory is read directly.
    GdiFlush();
    // The mask drops the top byte, which carries no colour in a 32-bit bitmap.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.Set(x, y, (pixels[y * w + x] & 0xFFFFFF) == 0);
    // The section has to be out of the device context before it is deleted, since a selected
    // bitmap cannot be deleted properly.
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
    return m;
}

// Run-length data past a row's end or the last row: the conversion, the upload and the check the
// tools make agree with Windows' own drawing of the file; data that ends before the image does is
// refused by all three. Colour 0 is white, so the pixels the data skips show as white both ways.
TEST_F(FlarixControl, RunLengthDataPastTheImageConvertsAsWindowsDrawsIt)
{
    std::vector<Rgb> palette(256);
    // Even indices are white and odd ones black, so a dot's colour tells whether the right kind of
    // index was drawn, and index 0 matches the skipped pixels.
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = i % 2 ? kBlack : kWhite;
    for (const RleCase& c : RleBoundCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = MakeRleCaseBmp(c, palette);
        const std::string path = folder.Write(std::string(c.name) + ".bmp", file);
        // A case without stated indices is one whose data ends too early, and it must be refused.
        const bool reads = !c.indices.empty();
        EXPECT_EQ(DiagnoseBitmapFile(path).fault, reads ? BitmapFault::None : BitmapFault::Damaged);
        // The printer is shared by all cases, so old jobs are cleared to let the counts below
        // speak for this case alone.
        printer.jobs.clear();
        ASSERT_EQ(flarix.UploadNvImageList(0, "P", path + "|", kHalftoneThreshold, 5, 0),
                  reads ? kStatusSuccess : kStatusBadBitmap);
        const std::string converted = flarix.ConvertImage(path, kHalftoneThreshold, 5, 0, kRotate0);
        if (!reads) {
            EXPECT_TRUE(printer.jobs.empty());
            EXPECT_EQ(converted, "");
            continue;
        }
        // Reached for readable cases only. The drawing by Windows is the reference for both the
        // converted file and the image in the print job.
        const MonoImage drawn = DrawnByWindows(file);
        ASSERT_FALSE(converted.empty());
        EXPECT_EQ(ReadMono(converted), drawn);
        ASSERT_EQ(printer.jobs.size(), 1u);
        const std::vector<DecodedCommand> cmds = Decode(printer.jobs[0].bytes);
        ASSERT_EQ(cmds.size(), 1u);
        ASSERT_EQ(cmds[0].images.size(), 1u);
        std::string why;
        EXPECT_TRUE(NvImageMatches(cmds[0].images[0], drawn, why)) << why;
        // The indices the fixture states are those Windows draws.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(drawn.Black(x, y), c.indices[(size_t)(y * c.width + x)] % 2 == 1) << x << "," << y;
    }
}

TEST_F(FlarixControl, CommunicationStatusesOfThePrinterComeBackUnchanged)
{
    const std::string list = Bmp("a.bmp", 8, 8) + "|";
    for (int32_t s : {kStatusOpenFailed, kStatusStartFailed, kStatusWriteFailed, kStatusEndFailed}) {
        // The recording printer now answers with this status, and all five operations that send a
        // job must return it as it is. Their arguments are valid, so no earlier check can answer
        // in its place.
        printer.status = s;
        EXPECT_EQ(flarix.UploadNvImageList(0, "P", list, 0, 5, 0), s);
        EXPECT_EQ(flarix.UploadNvImage(0, "P", list, 0, 5, 0, 0, kKindTopLogo, 1), s);
        EXPECT_EQ(flarix.NvImageCommand(0, "P", 0, 0, 0), s);
        EXPECT_EQ(flarix.SaveOptions(0, "P", 1, 1, 1, 1), s);
        EXPECT_EQ(flarix.PrintSample(0, "P"), s);
    }
}

// --- UploadNvImage ---------------------------------------------------------------------------

TEST_F(FlarixControl, FeatureUploadDefinesTheKindsImageAndTheMarginOrder)
{
    const std::string a = Bmp("a.bmp", 20, 12);
    ASSERT_EQ(flarix.UploadNvImage(0, "P", a + "|", kHalftoneErrorDiffusion, 7, 0, kRotate270, kKindWaterMark, 2),
              kStatusSuccess);
    // Two commands in one job: function 1 defines the image, with the kind and a count of one, and
    // function 2 sets the margin order, here 2. The order of the two is part of what is checked.
    const std::vector<DecodedCommand> cmds = Decode(printer.jobs.at(0).bytes);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].fn, 1);
    EXPECT_EQ(cmds[0].params, (std::vector<uint8_t>{kKindWaterMark, 1}));
    std::string why;
    ASSERT_EQ(cmds[0].images.size(), 1u);
    EXPECT_TRUE(NvImageMatches(cmds[0].images[0], Expected(a, {kHalftoneErrorDiffusion, 7, 0, kRotate270}), why)) << why;
    EXPECT_EQ(cmds[1].fn, 2);
    EXPECT_EQ(cmds[1].params, (std::vector<uint8_t>{2}));
}

TEST_F(FlarixControl, MarginMessageTakesTheWholeList)
{
    const std::string a = Bmp("a.bmp", 20, 12), b = Bmp("b.bmp", 7, 30);
    ASSERT_EQ(flarix.UploadNvImage(0, "P", a + "|" + b + "|", 0, 5, 0, 0, kKindMarginMessage, 1), kStatusSuccess);
    const std::vector<DecodedCommand> cmds = Decode(printer.jobs.at(0).bytes);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].params, (std::vector<uint8_t>{kKindMarginMessage, 2}));
    ASSERT_EQ(cmds[0].images.size(), 2u);
    // 30 rows need four bytes, as 30 / 8 = 3.75 rounds up; the 12 rows of the first image would
    // need two, so this also shows that the list order is kept.
    EXPECT_EQ(cmds[0].images[1].heightBytes, 4);
}

TEST_F(FlarixControl, FeatureUploadRefusesBadInputWithoutSending)
{
    const std::string one = Bmp("a.bmp", 8, 8) + "|";
    // Order runs from 1 to 3 and kind from 0 to 3, tested just outside each range. Two paths are
    // refused for the top logo and the watermark with the file list status, though the margin
    // message accepts such a list.
    struct {
        const char* what;
        int32_t port;
        std::string list;
        int16_t rotation, kind, order;
        int32_t status;
    } cases[] = {
        {"port 3", 3, one, 0, 0, 1, kStatusBadPort},
        {"kind 4", 0, one, 0, 4, 1, kStatusBadArgument},
        {"kind -1", 0, one, 0, -1, 1, kStatusBadArgument},
        {"order 0", 0, one, 0, 0, 0, kStatusBadArgument},
        {"order 4", 0, one, 0, 3, 4, kStatusBadArgument},
        {"rotation 4", 0, one, 4, 0, 1, kStatusBadArgument},
        {"two top logos", 0, one + one, 0, kKindTopLogo, 1, kStatusBadFileList},
        {"two watermarks", 0, one + one, 0, kKindWaterMark, 1, kStatusBadFileList},
        {"empty list", 0, "", 0, kKindMarginMessage, 1, kStatusBadFileList},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flarix.UploadNvImage(c.port, "P", c.list, 0, 5, 0, c.rotation, c.kind, c.order), c.status) << c.what;
    EXPECT_TRUE(printer.jobs.empty());
}

// --- NvImageCommand, SaveOptions, PrintSample -----------------------------------------------

TEST_F(FlarixControl, DeviceCommandsSendTheirJobsToTheNamedPrinter)
{
    ASSERT_EQ(flarix.NvImageCommand(0, "ORVEN Velor #3", 2, 1, 4), kStatusSuccess);
    ASSERT_EQ(flarix.NvImageCommand(3, "ORVEN Velor #3", 0, 0, 0), kStatusSuccess);
    ASSERT_EQ(flarix.SaveOptions(0, "ORVEN Velor #3", 1, 0, 0, 1), kStatusSuccess);
    ASSERT_EQ(flarix.PrintSample(0, "ORVEN Velor #3"), kStatusSuccess);
    ASSERT_EQ(printer.jobs.size(), 4u);
    for (const auto& j : printer.jobs) EXPECT_EQ(j.printer, "ORVEN Velor #3");
    // Asking for images 2 to 4 gives three print commands in a row, each with its image number and
    // then the mode 1.
    EXPECT_EQ(printer.jobs[0].bytes, (std::vector<uint8_t>{0x1C, 'p', 2, 1, 0x1C, 'p', 3, 1, 0x1C, 'p', 4, 1}));
    // After the three command bytes come two that give the length, low byte first, and then that
    // many bytes: 3 here, 5 for the options and 1 for the sample. Adding a parameter means raising
    // the length too, or the printer would take the wrong number of bytes.
    EXPECT_EQ(printer.jobs[1].bytes, (std::vector<uint8_t>{0x1C, '(', 'V', 3, 0, 5, 0, 0}));
    EXPECT_EQ(printer.jobs[2].bytes, (std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 1, 0, 0, 1}));
    EXPECT_EQ(printer.jobs[3].bytes, (std::vector<uint8_t>{0x1C, '(', 'V', 1, 0, 4}));
}

TEST_F(FlarixControl, DeviceCommandsRefuseBadArgumentsWithoutSending)
{
    EXPECT_EQ(flarix.NvImageCommand(0, "P", -3, 0, 0), kStatusBadImageNumber);
    EXPECT_EQ(flarix.NvImageCommand(0, "P", 1, 4, 0), kStatusBadArgument);
    // The first argument is a command and not a port here: 1 is refused as a bad argument, while
    // SaveOptions answers the same value with the port status.
    EXPECT_EQ(flarix.NvImageCommand(1, "P", 1, 0, 0), kStatusBadArgument);
    EXPECT_EQ(flarix.SaveOptions(0, "P", 2, 0, 0, 0), kStatusBadArgument);
    EXPECT_EQ(flarix.SaveOptions(1, "P", 0, 0, 0, 0), kStatusBadPort);
    EXPECT_EQ(flarix.PrintSample(7, "P"), kStatusBadPort);
    EXPECT_TRUE(printer.jobs.empty());
}

} // namespace
