// The control through Wine's real print spooler: a printer whose port Wine maps to a Linux file
// receives each job; the file's bytes are decoded and checked against the conversion and the
// protocol. A printer the spooler does not know gives the communication status -1.
#include "bmp_fixture.h"
#include "core/bmp_reader.h"
#include "core/device_status.h"
#include "flarix.h"
#include "nv_decoder.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>
#include <cstdio>

using namespace flarix;
using namespace flarix_test;

namespace {

// Sends jobs through CFlarix and the real spooler of Wine, then reads what arrived from a file.
// The suite set-up maps a port to that file in the registry under this key and installs a driver
// and a printer on it; s_ready tells the tests and the tear-down that this worked. Each test holds
// a system-wide mutex and starts without an output file. What it reads back is compared with
// literal bytes, or decoded and compared with the control's own conversion.
const char kSpoolerKey[] = "Software\\Wine\\Printing\\Spooler";

// One printer for this test process, its port mapped to a file, removed at the end.
class WineSpooler : public ::testing::Test {
protected:
    // The order matters: the port is mapped before a printer uses it, and the driver exists before
    // the printer that names it. s_ready comes last, so the tests skip if a step fails an ASSERT.
    static void SetUpTestSuite()
    {
        using UnixName = char*(CDECL*)(LPCWSTR);
        // Wine's kernel32 exports this function and Windows' own does not, so the lookup also
        // tells the two apart. The step through void* avoids a compiler warning about casting
        // between unlike function types.
        const auto unixName = reinterpret_cast<UnixName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        if (!unixName) return; // not Wine: the tests skip
        // The process id goes into each name, so test processes running at once do not share a
        // printer, port or file.
        const unsigned long pid = GetCurrentProcessId();
        char buf[MAX_PATH];
        std::snprintf(buf, sizeof buf, "Flarix Spool Test %lu", pid);
        s_printer = buf;
        std::snprintf(buf, sizeof buf, "Flarix Test Driver %lu", pid);
        s_driver = buf;
        std::snprintf(buf, sizeof buf, "FLXTEST%lu:", pid);
        s_port = buf;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        std::snprintf(buf, sizeof buf, "%sflxspool%lu.prn", temp, pid);
        s_output = buf;
        wchar_t wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, s_output.c_str(), -1, wide, MAX_PATH);
        const char* unix = unixName(wide);
        ASSERT_NE(unix, nullptr);

        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSpoolerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The value is named after the port and holds the Unix path. The size of a REG_SZ value
        // includes the terminating zero, hence the + 1.
        RegSetValueExA(key, s_port.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(unix), (DWORD)strlen(unix) + 1);
        RegCloseKey(key);
        // Wine allocates the path on the process heap and leaves freeing it to the caller; the
        // registry has its own copy by now.
        HeapFree(GetProcessHeap(), 0, const_cast<char*>(unix));

        DRIVER_INFO_3A driver = {};
        driver.cVersion = 3;
        driver.pName = const_cast<LPSTR>(s_driver.c_str());
        driver.pDriverPath = const_cast<LPSTR>("FLXTEST.DLL");
        driver.pDataFile = const_cast<LPSTR>("FLXTEST.GPD");
        driver.pConfigFile = const_cast<LPSTR>("FLXTESTUI.DLL");
        ASSERT_TRUE(AddPrinterDriverA(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
        PRINTER_INFO_2A info = {};
        info.pPrinterName = const_cast<LPSTR>(s_printer.c_str());
        info.pPortName = const_cast<LPSTR>(s_port.c_str());
        info.pDriverName = const_cast<LPSTR>(s_driver.c_str());
        info.pPrintProcessor = const_cast<LPSTR>("winprint");
        // RAW jobs pass through unchanged, which the byte comparisons below rely on.
        info.pDatatype = const_cast<LPSTR>("RAW");
        HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
        ASSERT_NE(printer, nullptr);
        ClosePrinter(printer);
        s_ready = true;
    }

    // The printer goes before its driver, because a driver still used by a printer cannot be
    // deleted.
    static void TearDownTestSuite()
    {
        if (!s_ready) return;
        HANDLE printer;
        if (OpenPrinterA(const_cast<LPSTR>(s_printer.c_str()), &printer, nullptr)) {
            DeletePrinter(printer);
            ClosePrinter(printer);
        }
        DeletePrinterDriverA(nullptr, nullptr, const_cast<LPSTR>(s_driver.c_str()));
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSpoolerKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, s_port.c_str());
            RegCloseKey(key);
        }
        DeleteFileA(s_output.c_str());
    }

    // Wine names a job's spool file after a job number each process counts from 1, so jobs of
    // two test processes at once would share one spool file: the tests take turns.
    void SetUp() override
    {
        if (!s_ready) GTEST_SKIP() << "needs Wine's spooler with a port mapped to a file";
        m_turn = CreateMutexA(nullptr, FALSE, "FlarixWineSpoolerTests");
        ASSERT_NE(m_turn, nullptr);
        // An abandoned mutex counts as success: its last owner ended without releasing it, and the
        // wait still hands over ownership.
        const DWORD got = WaitForSingleObject(m_turn, 60000);
        ASSERT_TRUE(got == WAIT_OBJECT_0 || got == WAIT_ABANDONED);
        DeleteFileA(s_output.c_str());
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, where no mutex was created.
        if (m_turn) {
            ReleaseMutex(m_turn);
            CloseHandle(m_turn);
        }
    }

    // The bytes of the job the printer last received, decoded.
    std::vector<DecodedCommand> Received()
    {
        const std::vector<uint8_t> bytes = ReadAll(s_output);
        EXPECT_FALSE(bytes.empty()) << "nothing reached " << s_output;
        std::vector<DecodedCommand> cmds;
        std::string error;
        EXPECT_TRUE(DecodeNvStream(bytes, cmds, error)) << error;
        return cmds;
    }

    std::string Bmp(const std::string& name, int w, int h)
    {
        return folder.Write(name, MakeBmp24(Pattern(w, h, {kBlack, kWhite, kRed, kGreen, kBlue})));
    }

    // The control's own converted file, read back as dots.
    MonoImage Converted(const std::string& path, int16_t halftone, int16_t brightness)
    {
        // Without rotation and with the same method and brightness as the upload, so the result
        // can be compared with the NV image dot by dot.
        const std::vector<uint8_t> bytes = ReadAll(flarix.ConvertImageNoRotation(path, halftone, brightness, 0));
        GreyImage g;
        EXPECT_EQ(ReadBmpGrey(bytes.data(), bytes.size(), g), BmpError::None);
        MonoImage m(g.width, g.height);
        // Grey 0 is black and becomes a set dot; other values leave the dot clear.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) m.Set(x, y, g.At(x, y) == 0);
        return m;
    }

    static std::string s_printer, s_driver, s_port, s_output;
    static bool s_ready;
    // One handle per test object, unlike the statics above, which the whole suite shares.
    HANDLE m_turn = nullptr;
    CTestFolder folder;
    CFlarix flarix; // the real spooler
};

std::string WineSpooler::s_printer, WineSpooler::s_driver, WineSpooler::s_port, WineSpooler::s_output;
bool WineSpooler::s_ready = false;

TEST_F(WineSpooler, ListUploadReachesThePrinterAsTheConvertedImages)
{
    const std::string a = Bmp("a.bmp", 37, 20), b = Bmp("b.bmp", 8, 3);
    // The paths are joined by bars, with one after the last as well. Both images are expected in a
    // single command, in list order.
    ASSERT_EQ(flarix.UploadNvImageList(0, s_printer, a + "|" + b + "|", kHalftoneErrorDiffusion, 4, 0), kStatusSuccess);
    const std::vector<DecodedCommand> cmds = Received();
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].kind, DecodedCommand::DefineNvImages);
    ASSERT_EQ(cmds[0].images.size(), 2u);
    std::string why;
    EXPECT_TRUE(NvImageMatches(cmds[0].images[0], Converted(a, kHalftoneErrorDiffusion, 4), why)) << why;
    EXPECT_TRUE(NvImageMatches(cmds[0].images[1], Converted(b, kHalftoneErrorDiffusion, 4), why)) << why;
}

TEST_F(WineSpooler, PrintsOneARangeAndAllStoredImages)
{
    // A first number of 0 asks for all images; its list stays empty because only the count of 255
    // is checked.
    struct {
        int32_t first, size, last;
        std::vector<int> numbers;
    } cases[] = {{7, 0, 0, {7}}, {2, 3, 5, {2, 3, 4, 5}}, {0, 1, 0, {}}};
    for (const auto& c : cases) {
        // Removes the previous case's bytes, so they cannot pass for this one's.
        DeleteFileA(s_output.c_str());
        ASSERT_EQ(flarix.NvImageCommand(0, s_printer, c.first, c.size, c.last), kStatusSuccess);
        std::vector<int> numbers;
        for (const DecodedCommand& cmd : Received()) {
            ASSERT_EQ(cmd.kind, DecodedCommand::PrintNvImage);
            EXPECT_EQ(cmd.m, c.size);
            numbers.push_back(cmd.n);
        }
        if (c.first == 0)
            EXPECT_EQ(numbers.size(), 255u);
        else
            EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(WineSpooler, ErasesSavesOptionsAndPrintsTheSample)
{
    ASSERT_EQ(flarix.NvImageCommand(3, s_printer, 12, 0, 0), kStatusSuccess);
    // After the three lead bytes come two for the length, low byte first, counting what follows:
    // 3, 0 announces 5, 12, 12. The single number 12 is sent as both ends of a range.
    EXPECT_EQ(ReadAll(s_output), (std::vector<uint8_t>{0x1C, '(', 'V', 3, 0, 5, 12, 12}));
    ASSERT_EQ(flarix.SaveOptions(0, s_printer, 0, 1, 0, 1), kStatusSuccess);
    // The file is not deleted between these calls, so the comparison holds only if each job
    // replaces the one before.
    EXPECT_EQ(ReadAll(s_output), (std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 0, 1, 0, 1}));
    ASSERT_EQ(flarix.PrintSample(0, s_printer), kStatusSuccess);
    EXPECT_EQ(ReadAll(s_output), (std::vector<uint8_t>{0x1C, '(', 'V', 1, 0, 4}));
}

TEST_F(WineSpooler, MarginMessageUploadReachesThePrinter)
{
    // 40 rows fill five whole bytes per column, while 41 need a sixth that is only partly used;
    // the second image is the one compared.
    const std::string a = Bmp("a.bmp", 16, 40), b = Bmp("b.bmp", 16, 41);
    ASSERT_EQ(flarix.UploadNvImage(0, s_printer, a + "|" + b + "|", 0, 5, 0, 0, 3, 3), kStatusSuccess);
    const std::vector<DecodedCommand> cmds = Received();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].params, (std::vector<uint8_t>{3, 2}));
    ASSERT_EQ(cmds[0].images.size(), 2u);
    std::string why;
    EXPECT_TRUE(NvImageMatches(cmds[0].images[1], Converted(b, 0, 5), why)) << why;
    EXPECT_EQ(cmds[1].params, (std::vector<uint8_t>{3}));
}

TEST_F(WineSpooler, APrinterTheSpoolerDoesNotKnowIsACommunicationError)
{
    EXPECT_EQ(flarix.PrintSample(0, "No Such Printer"), kStatusOpenFailed);
    EXPECT_EQ(flarix.NvImageCommand(3, "", 0, 0, 0), kStatusOpenFailed);
    // SetUp deleted the file, so its absence shows that neither call reached the printer.
    EXPECT_FALSE(FileExists(s_output));
}

} // namespace
