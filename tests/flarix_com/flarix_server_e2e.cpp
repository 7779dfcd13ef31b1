// Flarix.ocx as the programs meet it, in a fresh Wine prefix whose template registered it:
// regsvr32 adds and removes its keys; a C++ client creates it by ProgID and calls every dispatch
// id with the argument types the logo tools pass; Wine's script host calls it from VBScript and
// JScript. Device operations go to a printer whose port Wine maps to a file; the file's bytes are
// decoded with the decoder written from the protocol document.
#include "bmp_fixture.h"
#include "core/bmp_reader.h"
#include "dispatch_caller.h"
#include "e2e.h"
#include "flarix_class.h"
#include "logo_list_lines.h"
#include "nv_decoder.h"
#include "raw_call.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

using namespace flarix_test;

namespace {

// The same name in both widths: the wide one sets up the printer and goes into script command
// lines, the narrow one goes into the dispatch calls. They must stay equal, or the calls would
// name a printer that SetUp never added.
const wchar_t kPrinterW[] = L"Flarix Control Printer";
const char kPrinter[] = "Flarix Control Printer";
const wchar_t kClsidKey[] = L"CLSID\\{60AC447B-8595-4F18-B01E-DAB667038E78}";

// Converted bitmaps made with halftone 2 ("Threshold") at brightness 5 keep black pixels as
// dots and white pixels as paper: the expected dots follow from the picture alone.
constexpr int16_t kThreshold = 2;
constexpr int16_t kNeutral = 5;

// The length -1 makes the call convert the terminating zero too, so the 1024-byte buffer has room
// for 1023 bytes of text.
std::string Narrow(const std::wstring& wide)
{
    char buffer[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

std::wstring Widen(const std::string& ansi)
{
    // The size passed below counts wide characters, not bytes, unlike the sizeof in Narrow.
    wchar_t buffer[1024] = {};
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, buffer, 1024);
    return buffer;
}

// The black-and-white picture of a bitmap the tests write, and the dots it converts to.
Picture BlackAndWhite(int width, int height) { return Pattern(width, height, {kBlack, kWhite, kWhite}); }

// Builds the expected dots straight from the source picture, so the control's output is compared
// with something it did not compute. A turned 37 x 20 picture becomes 20 wide and 37 high: new (0,
// 0) comes from old (0, 19), the bottom left, and new (19, 0) from old (0, 0).
flarix::MonoImage Dots(const Picture& picture, bool quarterTurn = false)
{
    flarix::MonoImage m(quarterTurn ? picture.height : picture.width, quarterTurn ? picture.width : picture.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // Turned clockwise: the new (x, y) is the old (y, height - 1 - x).
            const Rgb& p = quarterTurn ? picture.At(y, picture.height - 1 - x) : picture.At(x, y);
            m.Set(x, y, p == kBlack);
        }
    return m;
}

// Runs a command line with its output going to a file; waits for its end (at most two minutes).
struct RunResult {
    // Stays false when the output file cannot be made, the process does not start or the wait runs
    // out. Check it before exitCode, whose initial 0 would otherwise read as success.
    bool ended = false;
    DWORD exitCode = 0;
    std::string output;
};

RunResult RunCaptured(const std::wstring& commandLine, const std::wstring& outputFile)
{
    RunResult r;
    // The handle must be inheritable, and CreateProcessW must be told to inherit handles; without
    // both the child could not write to the file.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // CREATE_ALWAYS empties the file first, so a second run with the same name, as in the regsvr32
    // test, does not return the first run's text.
    HANDLE out = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return r;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = out;
    // STARTF_USESTDHANDLES applies to all three standard handles, so input has to be filled in as
    // well.
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line it is given, so it gets a writable copy and
    // not the caller's const string.
    std::wstring line = commandLine;
    const BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    // The child holds its own inherited handle by now. Closing ours before looking at started
    // covers the failed start too.
    CloseHandle(out);
    if (!started) return r;
    r.ended = WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0;
    // Termination is only requested here, so the exit code read next may be 1 or still the
    // "running" value; ended remains false and is what tells a timeout apart.
    if (!r.ended) TerminateProcess(pi.hProcess, 1);
    GetExitCodeProcess(pi.hProcess, &r.exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    r.output = e2e::ReadFileBytes(outputFile);
    return r;
}

// The value of the line "name=value" in a script's output; "(none)" when there is no such line.
std::string Line(const std::string& output, const std::string& name)
{
    // The "=" belongs to the key, so asking for "info" does not match a line that starts with
    // "information". The first matching line wins: "source=24 20 37" gives "24 20 37".
    const std::string key = name + "=";
    for (const std::string& line : logo_list_test::FileLines(output))
        if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
    return "(none)";
}

// Gives the full path, so the program started does not depend on the search path. Callers put it
// in quotes because the path may contain spaces.
std::wstring SystemExe(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    GetSystemDirectoryW(dir, MAX_PATH);
    return std::wstring(dir) + L"\\" + name;
}

class FlarixServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A single-threaded apartment fits the "Apartment" threading model the control registers,
        // so COM can create it directly on this thread. Expecting exactly S_OK also catches a
        // thread that is already initialised, which would answer S_FALSE; TearDown keeps the calls
        // balanced.
        ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        m_output = Widen(folder.Path()) + L"\\printer.prn";
        using UnixName = char*(CDECL*)(LPCWSTR);
        // Wine's kernel32 exports this function and Windows' does not, so a null pointer here
        // means the test is not running under Wine. The port mapping needs the Unix name of the
        // output file.
        const auto unixName = reinterpret_cast<UnixName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        ASSERT_NE(nullptr, unixName) << "these tests run under Wine";
        char* unixPath = unixName(m_output.c_str());
        ASSERT_NE(nullptr, unixPath);
        const std::wstring unixWide = Widen(unixPath);
        // The returned string is allocated on the process heap and belongs to the caller; it is
        // freed once Widen has copied it.
        HeapFree(GetProcessHeap(), 0, unixPath);
        ASSERT_TRUE(e2e::MapPortToFile(L"LPT1:", unixWide));
        ASSERT_TRUE(e2e::AddTestPrinter(kPrinterW, L"Flarix Control Test Driver", L"LPT1:"));
    }
    void TearDown() override { CoUninitialize(); }

    // The bytes of the one job the printer received since the last look, decoded.
    std::vector<DecodedCommand> TakeJob()
    {
        const std::string raw = e2e::ReadFileBytes(m_output);
        // Deleting the file makes the next look see just what was sent after this one. A test that
        // skips a look would find an earlier operation's output in its comparison.
        DeleteFileW(m_output.c_str());
        EXPECT_FALSE(raw.empty()) << "no job reached the printer";
        std::vector<DecodedCommand> commands;
        std::string error;
        // Expectations are used because gtest's fatal assertions need a function returning void. A
        // failed decode therefore still returns to the test, which must check the number of
        // commands before indexing.
        EXPECT_TRUE(DecodeNvStream(std::vector<uint8_t>(raw.begin(), raw.end()), commands, error)) << error;
        return commands;
    }
    // Unlike TakeJob, this accepts an empty result, so tests can also use it to show that nothing
    // was sent.
    std::vector<uint8_t> TakeBytes()
    {
        const std::string raw = e2e::ReadFileBytes(m_output);
        DeleteFileW(m_output.c_str());
        return std::vector<uint8_t>(raw.begin(), raw.end());
    }

    std::string Bitmap(const std::string& name, const Picture& picture)
    {
        return folder.Write(name, MakeBmp24(picture));
    }

    // Runs a script of this folder's scripts/ with cscript, with the bitmap and the printer name.
    RunResult RunScript(const wchar_t* script, const std::string& bitmap)
    {
        const std::wstring source = e2e::SourceDir();
        EXPECT_FALSE(source.empty()) << "VELOR_SOURCE_DIR is not set";
        // Paths and the printer name, which contains spaces, are quoted to arrive as single
        // arguments: the bitmap first, the printer second. //nologo keeps the host's banner out of
        // the captured output.
        const std::wstring line = L"\"" + SystemExe(L"cscript.exe") + L"\" //nologo \"" + source +
                                  L"\\tests\\flarix_com\\scripts\\" + script + L"\" \"" + Widen(bitmap) + L"\" \"" +
                                  kPrinterW + L"\"";
        RunResult r = RunCaptured(line, Widen(folder.Path()) + L"\\script.out");
        EXPECT_TRUE(r.ended) << "cscript did not end";
        EXPECT_EQ(0u, r.exitCode) << r.output;
        return r;
    }

    // gtest builds a new fixture for each test, so bitmaps, captured output and the printer file
    // are not shared between tests through this object.
    CTestFolder folder;
    std::wstring m_output;
};

// A null name means the key's default value, which the registry addresses with an empty name; it
// is replaced because a std::wstring must not be built from a null pointer.
bool RegString(const std::wstring& key, const wchar_t* name, std::wstring& value)
{
    return e2e::RegReadString(HKEY_CLASSES_ROOT, key, name ? name : L"", value);
}

// Goes from registered to removed and back, checking the registry and a real creation by ProgID at
// both later stages. The order matters: it finishes with the control registered again, as the
// other tests that create it by ProgID need.
TEST_F(FlarixServer, Regsvr32RegistersAndRemovesTheProgIdAndClass)
{
    const std::wstring ocx = e2e::BinDir() + L"\\Flarix.ocx";
    // /s suppresses the message boxes, which would otherwise hold the process until RunCaptured's
    // time limit.
    const std::wstring regsvr32 = L"\"" + SystemExe(L"regsvr32.exe") + L"\" /s ";
    const std::wstring log = Widen(folder.Path()) + L"\\regsvr32.out";

    // The template prefix registered it for the programs.
    std::wstring value;
    ASSERT_TRUE(RegString(L"FLARIXLib.Flarix\\CLSID", nullptr, value));
    EXPECT_EQ(flarix_com::kClsidText, value);

    RunResult removed = RunCaptured(regsvr32 + L"/u \"" + ocx + L"\"", log);
    ASSERT_TRUE(removed.ended);
    EXPECT_EQ(0u, removed.exitCode);
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_CLASSES_ROOT, L"FLARIXLib.Flarix"));
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    CDispatchCaller unregistered;
    // This is the answer for a ProgID that cannot be resolved to a class, so the failure comes
    // from the lookup and not from loading the DLL.
    EXPECT_EQ(CO_E_CLASSSTRING, unregistered.Create("FLARIXLib.Flarix"));

    RunResult added = RunCaptured(regsvr32 + L"\"" + ocx + L"\"", log);
    ASSERT_TRUE(added.ended);
    EXPECT_EQ(0u, added.exitCode);
    ASSERT_TRUE(RegString(L"FLARIXLib.Flarix\\CLSID", nullptr, value));
    EXPECT_EQ(flarix_com::kClsidText, value);
    ASSERT_TRUE(RegString(kClsidKey, nullptr, value));
    EXPECT_EQ(L"Flarix Control", value);
    ASSERT_TRUE(RegString(std::wstring(kClsidKey) + L"\\ProgID", nullptr, value));
    EXPECT_EQ(L"FLARIXLib.Flarix", value);
    ASSERT_TRUE(RegString(std::wstring(kClsidKey) + L"\\InprocServer32", nullptr, value));
    // The comparison ignores case (the final TRUE), since Windows paths that differ only in case
    // name the same file.
    EXPECT_EQ(CSTR_EQUAL, CompareStringOrdinal(ocx.c_str(), -1, value.c_str(), -1, TRUE)) << Narrow(value);
    ASSERT_TRUE(RegString(std::wstring(kClsidKey) + L"\\InprocServer32", L"ThreadingModel", value));
    EXPECT_EQ(L"Apartment", value);
    CDispatchCaller registered;
    EXPECT_EQ(S_OK, registered.Create("FLARIXLib.Flarix"));
}

// Another control registered under the same ProgID keeps it when ours is removed.
TEST_F(FlarixServer, UnregisteringLeavesTheProgIdOfAnotherClass)
{
    const wchar_t other[] = L"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
    HKEY key;
    // Opens the existing key or creates it, then points the ProgID at a different class while our
    // own class key stays as it was.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"FLARIXLib.Flarix\\CLSID", 0, nullptr, 0, KEY_SET_VALUE,
                                             nullptr, &key, nullptr));
    // The size is in bytes and must include the terminating zero: 38 characters plus one, at two
    // bytes each, make 78.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(other),
                                            sizeof other));
    RegCloseKey(key);

    const RunResult removed = RunCaptured(L"\"" + SystemExe(L"regsvr32.exe") + L"\" /s /u \"" + e2e::BinDir() +
                                              L"\\Flarix.ocx\"",
                                          Widen(folder.Path()) + L"\\regsvr32.out");
    ASSERT_TRUE(removed.ended);
    EXPECT_EQ(0u, removed.exitCode);
    // Our class key must go although the ProgID survives, so the removal has to treat the two
    // separately.
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    std::wstring value;
    ASSERT_TRUE(RegString(L"FLARIXLib.Flarix\\CLSID", nullptr, value));
    EXPECT_EQ(other, value);
}

// Drives one object through all eight ids. Each device operation is followed by TakeJob or
// TakeBytes before the next one, so that each comparison sees the output of a single call.
TEST_F(FlarixServer, EveryOperationByDispatchIdWithTheToolsArgumentTypes)
{
    // Neither side of either picture is a multiple of 8 (37 = 4 * 8 + 5, 17 = 2 * 8 + 1), so
    // partly filled bytes are covered. Width and height also differ, which exposes a swap.
    const Picture picture = BlackAndWhite(37, 20);
    const Picture second = BlackAndWhite(9, 17);
    const std::string a = Bitmap("a.bmp", picture), b = Bitmap("b.bmp", second);
    CDispatchCaller flarix;
    ASSERT_EQ(S_OK, flarix.Create("FLARIXLib.Flarix"));
    std::string printer = kPrinter;

    // 1: path by value, info, height and width written back.
    int32_t info = 0, height = 0, width = 0;
    // The written-back order is info, height, width, not width first. All three start at 0, so a
    // reference left unwritten fails the checks.
    ASSERT_EQ(S_OK, flarix.Call(1, {CDispatchArg::Bstr(a), CDispatchArg::I4Ref(info), CDispatchArg::I4Ref(height),
                                    CDispatchArg::I4Ref(width)}));
    EXPECT_EQ(24, info);
    EXPECT_EQ(20, height);
    EXPECT_EQ(37, width);

    // 3 and 5: the converted bitmap's path; the file holds the converted dots.
    std::string path = a, converted, rotated;
    ASSERT_EQ(S_OK, flarix.CallBstr(3, {CDispatchArg::BstrRef(path), CDispatchArg::I2(kThreshold),
                                        CDispatchArg::I2(kNeutral), CDispatchArg::I2(0)},
                                    converted));
    ASSERT_EQ(S_OK, flarix.CallBstr(5, {CDispatchArg::BstrRef(path), CDispatchArg::I2(kThreshold),
                                        CDispatchArg::I2(kNeutral), CDispatchArg::I2(0), CDispatchArg::I2(1)},
                                    rotated));
    // The path went in by reference twice and must come back unchanged.
    EXPECT_EQ(a, path);
    for (const auto& [file, expected] : {std::make_pair(converted, Dots(picture)), std::make_pair(rotated, Dots(picture, true))}) {
        const std::string bytes = e2e::ReadFileBytes(Widen(file));
        flarix::GreyImage grey;
        ASSERT_EQ(flarix::BmpError::None,
                  flarix::ReadBmpGrey(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), grey))
            << file;
        // Rebuilds dots from the grey values, counting 0 as a dot, so that the file can be
        // compared with the picture whatever its row padding or palette layout.
        flarix::MonoImage dots(grey.width, grey.height);
        for (int32_t y = 0; y < grey.height; ++y)
            for (int32_t x = 0; x < grey.width; ++x) dots.Set(x, y, grey.At(x, y) == 0);
        EXPECT_TRUE(dots == expected) << file;
    }

    // 4: everything by reference, the settings as 32-bit values.
    int32_t port = 0, halftone = kThreshold, brightness = kNeutral, rollPaper = 0;
    // Each path is ended by "|", the last one too. The two paths must give two images in the same
    // order.
    std::string list = a + "|" + b + "|";
    // Starts at a value no check expects, so a call that returns S_OK without delivering a status
    // does not pass for 0.
    int32_t status = 99;
    ASSERT_EQ(S_OK, flarix.CallI4(4, {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(printer), CDispatchArg::BstrRef(list),
                                      CDispatchArg::I4Ref(halftone), CDispatchArg::I4Ref(brightness),
                                      CDispatchArg::I4Ref(rollPaper)},
                                  status));
    EXPECT_EQ(0, status);
    std::vector<DecodedCommand> job = TakeJob();
    // The sizes are asserted before job[0] and its images are indexed; a missing job would
    // otherwise crash the test instead of failing it.
    ASSERT_EQ(1u, job.size());
    EXPECT_EQ(DecodedCommand::DefineNvImages, job[0].kind);
    ASSERT_EQ(2u, job[0].images.size());
    std::string why;
    EXPECT_TRUE(NvImageMatches(job[0].images[0], Dots(picture), why)) << why;
    EXPECT_TRUE(NvImageMatches(job[0].images[1], Dots(second), why)) << why;

    // 2: print a range (all by reference), print one (last 0 by value), erase (command by value).
    int32_t command = 0, first = 2, size = 1, last = 4;
    ASSERT_EQ(S_OK, flarix.CallI4(2, {CDispatchArg::I4Ref(command), CDispatchArg::BstrRef(printer), CDispatchArg::I4Ref(first),
                                      CDispatchArg::I4Ref(size), CDispatchArg::I4Ref(last)},
                                  status));
    EXPECT_EQ(0, status);
    // First 2 and last 4 give one four-byte command per number, 2, 3 and 4, each ending with the
    // size, 1.
    EXPECT_EQ((std::vector<uint8_t>{0x1C, 0x70, 2, 1, 0x1C, 0x70, 3, 1, 0x1C, 0x70, 4, 1}), TakeBytes());
    first = 7;
    ASSERT_EQ(S_OK, flarix.CallI4(2, {CDispatchArg::I4Ref(command), CDispatchArg::BstrRef(printer), CDispatchArg::I4Ref(first),
                                      CDispatchArg::I4Ref(size), CDispatchArg::I4(0)},
                                  status));
    // With last 0 the range shrinks to the first number: a single command for 7.
    EXPECT_EQ((std::vector<uint8_t>{0x1C, 0x70, 7, 1}), TakeBytes());
    ASSERT_EQ(S_OK, flarix.CallI4(2, {CDispatchArg::I4(3), CDispatchArg::BstrRef(printer), CDispatchArg::I4Ref(first),
                                      CDispatchArg::I4Ref(size), CDispatchArg::I4(0)},
                                  status));
    // The 3, 0 after 'V' is the length, low byte first, of the three bytes that follow. First 7
    // with last 0 comes out as the range 7 to 7.
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 3, 0, 5, 7, 7}), TakeBytes());

    // 6: the margin message of two images, turned a quarter, printed left first.
    ASSERT_EQ(S_OK, flarix.CallI4(6, {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(printer), CDispatchArg::BstrRef(list),
                                      CDispatchArg::I2(kThreshold), CDispatchArg::I2(kNeutral), CDispatchArg::I2(0),
                                      CDispatchArg::I2(1), CDispatchArg::I2(3), CDispatchArg::I2(2)},
                                  status));
    EXPECT_EQ(0, status);
    job = TakeJob();
    // One call produces two commands in a fixed order: the turned images are defined first, and
    // the command with fn 2 follows.
    ASSERT_EQ(2u, job.size());
    EXPECT_EQ(1, job[0].fn);
    ASSERT_EQ(2u, job[0].images.size());
    EXPECT_TRUE(NvImageMatches(job[0].images[0], Dots(picture, true), why)) << why;
    EXPECT_TRUE(NvImageMatches(job[0].images[1], Dots(second, true), why)) << why;
    EXPECT_EQ(2, job[1].fn);
    EXPECT_EQ((std::vector<uint8_t>{2}), job[1].params);

    // 7 and 8.
    ASSERT_EQ(S_OK, flarix.CallI4(7, {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(printer), CDispatchArg::I2(1),
                                      CDispatchArg::I2(0), CDispatchArg::I2(0), CDispatchArg::I2(1)},
                                  status));
    EXPECT_EQ(0, status);
    // The length is 5 here: a 3, then the four 16-bit arguments 1, 0, 0, 1 in call order, one byte
    // each.
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 5, 0, 3, 1, 0, 0, 1}), TakeBytes());
    ASSERT_EQ(S_OK, flarix.CallI4(8, {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(printer)}, status));
    EXPECT_EQ(0, status);
    EXPECT_EQ((std::vector<uint8_t>{0x1C, '(', 'V', 1, 0, 4}), TakeBytes());

    // A printer the spooler does not know: the communication status, nothing sent.
    std::string unknown = "No Such Printer";
    // The HRESULT only says that the call was dispatched, so it stays S_OK; the printer failure is
    // reported in the returned status.
    ASSERT_EQ(S_OK, flarix.CallI4(8, {CDispatchArg::I4Ref(port), CDispatchArg::BstrRef(unknown)}, status));
    EXPECT_EQ(-1, status);
    EXPECT_TRUE(TakeBytes().empty());
}

// Builds the arguments with CRawCall because the calls are deliberately malformed. Id 8 takes two
// arguments, so one is too few and a null in place of the printer name has the wrong type.
TEST_F(FlarixServer, BadCallsToTheRegisteredControlGiveDispatchErrors)
{
    CLSID clsid;
    ASSERT_EQ(S_OK, CLSIDFromProgID(flarix_com::kProgId, &clsid));
    IDispatch* object = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                     reinterpret_cast<void**>(&object)));
    VARIANT result;
    VariantInit(&result);
    // Starts with all bits set, so the 0 expected below proves that the index was written.
    UINT argError = ~0u;
    {
        flarix_com_test::CRawCall call;
        call.I4(0);
        EXPECT_EQ(DISP_E_BADPARAMCOUNT, call.Invoke(object, 8, &result, &argError));
    }
    {
        flarix_com_test::CRawCall call;
        call.I4(0).Null();
        EXPECT_EQ(DISP_E_TYPEMISMATCH, call.Invoke(object, 8, &result, &argError));
        // Arguments are handed over last first, so index 0 is the null, the last argument in call
        // order.
        EXPECT_EQ(0u, argError);
    }
    {
        flarix_com_test::CRawCall call;
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, call.Invoke(object, 9, &result, &argError));
    }
    // None of the three refused calls may leave a value in the result they share.
    EXPECT_EQ(VT_EMPTY, result.vt);
    object->Release();
    EXPECT_TRUE(TakeBytes().empty());
}

TEST_F(FlarixServer, VBScriptCallsTheControlWithItsVariablesAndLiterals)
{
    const Picture picture = BlackAndWhite(37, 20);
    const std::string bitmap = Bitmap("logo.bmp", picture);
    const RunResult r = RunScript(L"flarix_calls.vbs", bitmap);
    EXPECT_EQ("24 20 37", Line(r.output, "source")) << r.output;
    EXPECT_EQ("1 20 37", Line(r.output, "converted")) << r.output;
    // Info, height and width again, so the quarter turn shows as 37 and 20 changing places against
    // the converted line.
    EXPECT_EQ("1 37 20", Line(r.output, "rotated")) << r.output;
    EXPECT_EQ("0", Line(r.output, "upload")) << r.output;
    const std::vector<DecodedCommand> job = TakeJob();
    ASSERT_EQ(1u, job.size());
    EXPECT_EQ(DecodedCommand::DefineNvImages, job[0].kind);
    ASSERT_EQ(1u, job[0].images.size());
    std::string why;
    EXPECT_TRUE(NvImageMatches(job[0].images[0], Dots(picture), why)) << why;
}

TEST_F(FlarixServer, JScriptCallsTheControlWithNumbersByValue)
{
    const std::string bitmap = Bitmap("logo.bmp", BlackAndWhite(16, 8));
    const RunResult r = RunScript(L"flarix_calls.js", bitmap);
    // JScript passes its numbers by value and cannot receive what the control writes back, so this
    // line can show no sizes, unlike the VBScript one.
    EXPECT_EQ("called", Line(r.output, "info")) << r.output;
    EXPECT_EQ("true", Line(r.output, "converted")) << r.output;
    EXPECT_EQ("true", Line(r.output, "rotated")) << r.output;
    EXPECT_EQ("[]", Line(r.output, "refused")) << r.output;
    EXPECT_EQ("0", Line(r.output, "printout")) << r.output;
    // The same bytes as for the range 2 to 4 in the dispatch id test, so the script's by-value
    // numbers must lead to the same commands.
    EXPECT_EQ((std::vector<uint8_t>{0x1C, 0x70, 2, 1, 0x1C, 0x70, 3, 1, 0x1C, 0x70, 4, 1}), TakeBytes());
}

}  // namespace
