// The uninstaller's rules that need no window: the name table, version and processor detection,
// the default-printer queries, the free copy number, the file lists, the printer-UI commands, the
// port-monitor removal and the restart, played through the recording stand-in.
#include "debug_output.h"
#include "driver_files.h"
#include "fake_calls.h"
#include "port_monitor_removal.h"
#include "printer_queries.h"
#include "printer_table.h"
#include "restart.h"
#include "uninstall_os.h"
#include "uninstaller_dlg.h"
#include "uninstaller_globals.h"
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <cstring>

using namespace unmarvane;
using unmarvane_test::FakeCalls;
using unmarvane_test::FakeOs;
using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::ElementsAreArray;

namespace {

// Asks Windows for the real system folder, so the expected paths follow the machine the tests run
// on instead of assuming a drive. The buffer starts zeroed, so a failed call gives an empty string
// and not stack garbage.
std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

// Builds one spooler listing entry. The defaults keep the rows short: a test names a port only
// where the port decides the outcome, and a processor only where "WinPrint" must not match.
PrinterEntry Printer(const char* name, const char* driver, const char* port = "LPT1:",
                     const char* processor = "WinPrint")
{
    return {name, driver, port, processor};
}

// Row r from 3 on holds clone number r - 2: row 3 is #1, row 12 is #10 and row 202 is #200. The
// spot checks pin the literal texts, while the loop checks the numbering and the padding.
TEST(PrinterNameTable, ModelsThenTwoHundredClonesInZeroPaddedSlots)
{
    EXPECT_STREQ("ORVEN KRM520", PrinterNameTable[0]);
    EXPECT_STREQ("ORVEN KRM640", PrinterNameTable[1]);
    EXPECT_STREQ("ORVEN VTS80-II", PrinterNameTable[2]);
    EXPECT_STREQ("ORVEN Velor #1", PrinterNameTable[3]);
    EXPECT_STREQ("ORVEN Velor #10", PrinterNameTable[12]);
    EXPECT_STREQ("ORVEN Velor #200", PrinterNameTable[202]);
    for (int r = 0; r < kTableRows; ++r) {
        const size_t length = std::strlen(PrinterNameTable[r]);
        // Looks at each byte from the terminator to the end of the slot, so leftovers behind a
        // short name would show even though string comparisons stop before them.
        for (size_t i = length; i < (size_t)kNameSlot; ++i) {
            ASSERT_EQ(0, PrinterNameTable[r][i]) << r;
        }
        if (r >= 3) {
            EXPECT_EQ("ORVEN Velor #" + std::to_string(r - 2), PrinterNameTable[r]);
        }
    }
}

// "ORVEN Velor #200" sits at index 202, so a count of 203 just reaches it and 202 just misses it.
// "ORVEN KRM52" shows that the beginning of a row is not enough for a match.
TEST(PrinterNameTable, MatchesWholeRowsCaseSensitivelyWithinTheRowCount)
{
    EXPECT_TRUE(MatchesTableRow("ORVEN Velor #200", 203));
    EXPECT_FALSE(MatchesTableRow("ORVEN Velor #200", 202));  // rows beyond the count are not looked at
    EXPECT_FALSE(MatchesTableRow("ORVEN KRM520", 0));
    EXPECT_FALSE(MatchesTableRow("orven krm520", 203));
    EXPECT_FALSE(MatchesTableRow("ORVEN KRM52", 203));
    EXPECT_FALSE(MatchesTableRow("ORVEN Velor #201", 203));
    EXPECT_FALSE(MatchesTableRow("", 203));
}

// One simulated machine and what detection must leave behind. In osType and cpuKind the value 99
// means the global keeps what it held before the call. In cpuKind 0 stands for x86, 1 for x64 and
// 2 for Itanium.
struct OsCase {
    const char* what;
    DWORD platform, major, minor;
    BYTE productType;
    WORD suite;
    int serverR2;
    WORD architecture;
    DWORD productInfo;
    int osType, cpuKind, result;
};

// Detection answers through two globals plus a return value. The result is 1 even when the version
// leaves the type unchanged; -1 comes back for an unknown platform, and there the processor kind
// is still written.
TEST(DetectOsAndCpu, FollowsTheInstallersRuleWithoutType12)
{
    const WORD x86 = PROCESSOR_ARCHITECTURE_INTEL, x64 = PROCESSOR_ARCHITECTURE_AMD64,
               ia64 = PROCESSOR_ARCHITECTURE_IA64;
    const BYTE ws = VER_NT_WORKSTATION, srv = VER_NT_SERVER;
    // Version 5.2 is the least obvious group: with a workstation product type on x64 it gives 7,
    // but a set serverR2 or the storage suite bit turns the same record into 8. Product info 0x0F
    // makes a 6.0 server Itanium although its architecture reads x64, and the same value at 6.1
    // changes nothing.
    const OsCase cases[] = {
        {"Windows 95", 1, 4, 0, 0, 0, 0, x86, 0, 2, 0, 1},
        {"Windows 98", 1, 4, 10, 0, 0, 0, x86, 0, 3, 0, 1},
        {"Windows ME", 1, 4, 90, 0, 0, 0, x86, 0, 4, 0, 1},
        {"other 9x keeps the type", 1, 4, 20, 0, 0, 0, x86, 0, 99, 0, 1},
        {"Win32s keeps the type", 0, 3, 1, 0, 0, 0, x86, 0, 99, 0, 1},
        {"unknown platform", 3, 6, 1, ws, 0, 0, x64, 0, 99, 1, -1},
        {"NT 3.51", 2, 3, 51, ws, 0, 0, x86, 0, 1, 0, 1},
        {"NT 4.0", 2, 4, 0, ws, 0, 0, x86, 0, 5, 0, 1},
        {"Windows 2000", 2, 5, 0, ws, 0, 0, x86, 0, 6, 0, 1},
        {"Windows XP", 2, 5, 1, ws, 0, 0, x86, 0, 7, 0, 1},
        {"64-bit XP", 2, 5, 2, ws, 0, 0, x64, 0, 7, 1, 1},
        {"Server 2003 R2", 2, 5, 2, ws, 0, 1, x64, 0, 8, 1, 1},
        {"Storage server", 2, 5, 2, ws, 0x2000, 0, x64, 0, 8, 1, 1},
        {"Server 2003", 2, 5, 2, srv, 0, 0, x86, 0, 8, 0, 1},
        {"NT 5.3 keeps the type", 2, 5, 3, ws, 0, 0, x86, 0, 99, 0, 1},
        {"Vista", 2, 6, 0, ws, 0, 0, x64, 0, 9, 1, 1},
        {"Server 2008", 2, 6, 0, srv, 0, 0, x64, 0, 10, 1, 1},
        {"Itanium server 2008", 2, 6, 0, srv, 0, 0, x64, 0x0F, 10, 2, 1},
        {"Windows 7", 2, 6, 1, ws, 0, 0, x86, 0, 11, 0, 1},
        {"Server 2008 R2", 2, 6, 1, srv, 0, 0, ia64, 0, 10, 2, 1},
        {"Windows 8 and later", 2, 6, 2, ws, 0, 0, x64, 0, 11, 1, 1},
        {"Server 2012 and later", 2, 6, 3, srv, 0, 0, x64, 0, 10, 1, 1},
        {"a reported 10.0", 2, 10, 0, ws, 0, 0, x64, 0, 9, 1, 1},
        {"product type only counts for 6.0", 2, 6, 1, ws, 0, 0, x64, 0x0F, 11, 1, 1},
    };
    for (const OsCase& c : cases) {
        FakeOs os;
        os.platform = c.platform;
        os.major = c.major;
        os.minor = c.minor;
        os.productType = c.productType;
        os.suiteMask = c.suite;
        os.serverR2 = c.serverR2;
        os.architecture = c.architecture;
        os.productInfo = c.productInfo;
        // No row expects 99 as a detected value, so it marks a global that was not written. It has
        // to be set again on every pass because the globals outlive the call.
        g_nOsType = 99;
        g_nCpuKind = 99;
        EXPECT_EQ(c.result, unmarvane::DetectOsAndCpu(os)) << c.what;
        EXPECT_EQ(c.osType, g_nOsType) << c.what;
        EXPECT_EQ(c.cpuKind, g_nCpuKind) << c.what;
    }
}

TEST(DetectOsAndCpu, FallsBackToTheBasicRecordAndChangesNothingWhenNoneCanBeRead)
{
    FakeOs os;
    os.extendedReadable = false;  // the product type then reads 0: not a workstation
    g_nOsType = g_nCpuKind = 0;
    EXPECT_EQ(1, unmarvane::DetectOsAndCpu(os));
    // The order matters: the larger extended record is asked for first, and the basic one only
    // after that was refused.
    EXPECT_THAT(os.versionSizes, ElementsAre(sizeof(OSVERSIONINFOEXA), sizeof(OSVERSIONINFOA)));
    EXPECT_EQ(10, g_nOsType);

    FakeOs unreadable;
    unreadable.versionReadable = false;
    // Values other than the starting zeros, so a write before the early return would show. Unlike
    // the unknown platform, an unreadable version leaves the processor kind alone as well.
    g_nOsType = 4;
    g_nCpuKind = 2;
    EXPECT_EQ(-1, unmarvane::DetectOsAndCpu(unreadable));
    EXPECT_EQ(4, g_nOsType);
    EXPECT_EQ(2, g_nCpuKind);

    FakeOs noNative;
    noNative.hasNativeInfo = false;  // GetSystemInfo of the stand-in reports x86
    // The processor kind still holds 2 from the block above, so reading 0 afterwards proves that
    // the fallback query wrote it.
    EXPECT_EQ(1, unmarvane::DetectOsAndCpu(noNative));
    EXPECT_EQ(0, g_nCpuKind);
}

// This numbering is separate from g_nOsType: Windows XP is kind 6 here and type 7 there, and
// Windows 2000 and 7 share kind 6 too. The results come back through the reference parameters, and
// the return value is an error code with 0 for success.
TEST(GetWindowsVersionKind, KindsAndServicePacksFromTheBasicRecord)
{
    // The service pack is read from the text behind the twelve characters of "Service Pack". " 12"
    // gives 12. In the last row those three characters are all blanks and the 7 lies beyond them,
    // so the number is 0. Text that ends at the twelfth character gives -1, as do the rows for
    // platforms 0 and 1 whatever their text.
    const struct {
        DWORD platform, major, minor;
        const char* csd;
        int kind, servicePack;
    } cases[] = {
        {0, 3, 1, "", 1, -1},
        {1, 4, 0, "", 2, -1},
        {1, 4, 10, " A ", 3, -1},
        {1, 4, 90, "", 4, -1},
        {2, 4, 0, "Service Pack 6", 5, 6},
        {2, 5, 1, "Service Pack 3", 6, 3},
        {2, 6, 1, "Service Pack 12", 6, 12},
        {2, 5, 0, "Service Pack", 6, -1},
        {2, 6, 1, "", 6, 0},
        {2, 5, 2, "Service Pack   7", 6, 0},  // only three characters after the twelfth are read
    };
    for (const auto& c : cases) {
        FakeOs os;
        os.platform = c.platform;
        os.major = c.major;
        os.minor = c.minor;
        os.servicePack = c.csd;
        // No row expects kind -7, so a call that returned 0 without setting the kind would be
        // caught.
        int kind = -7, major = 0, minor = 0, servicePack = 0;
        EXPECT_EQ(0, GetWindowsVersionKind(kind, major, minor, servicePack, os)) << c.csd;
        EXPECT_EQ(c.kind, kind) << c.platform << " " << c.major << "." << c.minor;
        EXPECT_EQ(c.servicePack, servicePack) << c.csd;
        EXPECT_EQ((int)c.major, major);
        EXPECT_EQ((int)c.minor, minor);
        // A single query with the basic size: this function does not try the extended record
        // first, as DetectOsAndCpu does.
        EXPECT_THAT(os.versionSizes, ElementsAre(sizeof(OSVERSIONINFOA)));
    }
    FakeOs unreadable;
    unreadable.versionReadable = false;
    int kind = 0, major = 0, minor = 0, servicePack = 0;
    // An unreadable version is reported as 606, and GetDefaultPrinterName hands the same code on
    // to its own caller.
    EXPECT_EQ(606, GetWindowsVersionKind(kind, major, minor, servicePack, unreadable));
}

// The Windows version selects the source of the name: the spooler's default-printer call from 2000
// on, the profile entry on NT 4.0, and an enumeration on the 9x family. The size parameter goes in
// as the capacity and can come back changed.
TEST(GetDefaultPrinterName, ByWindowsFamily)
{
    // The size is what the call is told, not the real capacity: the buffer below has 64 bytes, so
    // the short sizes test the limit without endangering memory.
    struct Case {
        const char* what;
        DWORD platform, major, minor;
        std::function<void(FakeCalls&)> setUp;
        DWORD size;
        int result;
        const char* name;
        DWORD sizeAfter;
    };
    // Sizes count the terminator: "Front Desk" needs 10 + 1 = 11, "Back Office" 12 and "Till 2" 7.
    // A name that does not fit gives 121 in all three families, but only NT 4.0 and 9x then report
    // the needed size; from 2000 on the size stays as passed. A missing default printer is 633 on
    // 2000 and 635 on Windows ME, and another spooler error such as 1722 is passed through
    // unchanged.
    const Case cases[] = {
        {"2000 and later", 2, 6, 1, [](FakeCalls& f) { f.defaultPrinter = "Front Desk"; }, 64, 0, "Front Desk", 11},
        {"name too long", 2, 6, 1, [](FakeCalls& f) { f.defaultPrinter = "Front Desk"; }, 10, 121, "", 10},
        {"no default printer", 2, 5, 0, [](FakeCalls&) {}, 64, 633, "", 64},
        {"other spooler error", 2, 5, 1, [](FakeCalls& f) { f.defaultPrinterError = 1722; }, 64, 1722, "", 64},
        {"NT 4.0 profile", 2, 4, 0, [](FakeCalls& f) { f.profileDevice = "Back Office,winspool,LPT1:"; }, 64, 0,
         "Back Office", 12},
        {"NT 4.0 profile too long", 2, 4, 0, [](FakeCalls& f) { f.profileDevice = "Back Office,winspool,LPT1:"; },
         11, 121, "", 12},
        {"NT 4.0 nothing read", 2, 4, 0, [](FakeCalls&) {}, 64, 0, "", 64},
        {"Windows 98", 1, 4, 10,
         [](FakeCalls& f) {
             // Makes the enumeration answer from the list below, so the printers installed on the
             // test machine play no part.
             f.realEnumeration = false;
             f.printers = {Printer("Till 2", "Generic")};
         },
         64, 0, "Till 2", 7},
        {"Windows 95 name too long", 1, 4, 0,
         [](FakeCalls& f) {
             f.realEnumeration = false;
             f.printers = {Printer("Till 2", "Generic")};
         },
         6, 121, "", 7},
        {"Windows ME without a default printer", 1, 4, 90,
         [](FakeCalls& f) {
             f.realEnumeration = false;
             f.enumResult = FALSE;
         },
         64, 635, "", 64},
        {"Win32s", 0, 3, 1, [](FakeCalls&) {}, 64, 0, "", 64},
    };
    for (const Case& c : cases) {
        FakeCalls calls;
        // The default printer comes from the fields the row sets, not from the machine running the
        // test.
        calls.realDefaultPrinter = false;
        calls.os.platform = c.platform;
        calls.os.major = c.major;
        calls.os.minor = c.minor;
        c.setUp(calls);
        // Cleared for each row, so the name check also proves that a refused name leaves no
        // partial text behind.
        char buffer[64] = {};
        DWORD size = c.size;
        EXPECT_EQ(c.result, GetDefaultPrinterName(buffer, size, calls)) << c.what;
        EXPECT_STREQ(c.name, buffer) << c.what;
        EXPECT_EQ(c.sizeAfter, size) << c.what;
    }

    // The results above do not show how the source was asked, so the two older families are run
    // again to pin the exact query. For NT 4.0 the name is the part of the entry before the first
    // comma: "Back Office,winspool,LPT1:" gives "Back Office".
    FakeCalls nt4;
    nt4.os.major = 4;
    nt4.os.minor = 0;
    char buffer[64] = {};
    DWORD size = 64;
    GetDefaultPrinterName(buffer, size, nt4);
    EXPECT_THAT(nt4.EventsStartingWith("GetProfileString"), ElementsAre("GetProfileString windows device ,,, 250"));
    FakeCalls win9x;
    win9x.realEnumeration = false;
    win9x.os.platform = 1;
    win9x.os.major = 4;
    win9x.os.minor = 10;
    GetDefaultPrinterName(buffer, size, win9x);
    EXPECT_THAT(win9x.EventsStartingWith("EnumPrinters"), ElementsAre("EnumPrinters 1 0"));  // PRINTER_ENUM_DEFAULT

    FakeCalls unreadable;
    unreadable.os.versionReadable = false;
    // The version is read before any printer query, so its error code comes back as the result.
    EXPECT_EQ(606, GetDefaultPrinterName(buffer, size, unreadable));
}

// The name is read into 256 bytes: a longer one is refused with ERROR_INSUFFICIENT_BUFFER, leaves
// the name empty and counts as outside the family, also right after a family default was read.
TEST(CheckDefaultPrinter, NameBeyondTheBufferCountsAsOutsideTheFamily)
{
    // This is the last row of the name table, so it counts as family only when the whole table is
    // searched.
    const std::string family = "ORVEN Velor #200";
    const struct {
        const char* what;
        std::string name;
        int isFamily;
        std::string read;
    } cases[] = {
        {"family name", family, 1, family},
        {"longest name that fits", std::string(255, 'F'), 0, std::string(255, 'F')},
        {"one character too long", std::string(256, 'F'), 0, ""},
        {"family name with a long tail", family + std::string(250, 'F'), 0, ""},
        {"no default printer", "", 0, ""},
    };
    // The search stops at this global count. With fewer rows "ORVEN Velor #200" at index 202 would
    // not be reached and the first case would fail.
    g_nTableRows = kTableRows;
    FakeCalls calls;
    calls.realDefaultPrinter = false;
    // One dialog serves all the cases on purpose, since the test is about what an earlier check
    // leaves in its members.
    CUninstallerDlg dlg(calls);
    for (const auto& c : cases) {
        // Each case first puts the dialog into the family state. Without that, a flag or a name
        // left over from an earlier read could not be told from a correct result.
        calls.defaultPrinter = "ORVEN KRM520";
        dlg.CheckDefaultPrinter();
        ASSERT_EQ(1, dlg.m_bDefaultIsFamily) << c.what;
        calls.defaultPrinter = c.name;
        // The return value is 0 for a refused name too, so the answer has to be taken from the
        // flag and the stored name.
        EXPECT_EQ(0, dlg.CheckDefaultPrinter()) << c.what;
        EXPECT_EQ(c.isFamily, dlg.m_bDefaultIsFamily) << c.what;
        EXPECT_EQ(c.read, dlg.m_szDefaultPrinter) << c.what;
    }
}

// The result is an index into the list passed in, or -1 when no printer is left to choose. A
// printer of the family may be chosen, as long as it is not the one to avoid.
TEST(ChooseNewDefaultPrinter, FirstPrinterNotNamedAsTheOneToAvoid)
{
    const std::vector<PrinterEntry> printers = {Printer("ORVEN KRM520", "ORVEN KRM520"),
                                                Printer("ORVEN Velor #3", "ORVEN Velor #3"), Printer("Fax", "Fax")};
    // In this mode the name to avoid is "ORVEN KRM520" and the last argument plays no part: "Fax"
    // is passed, yet index 1 comes back because only index 0 was skipped.
    EXPECT_EQ(1, ChooseNewDefaultPrinter(printers, kMoveOffFirstModel, "Fax"));
    EXPECT_EQ(0, ChooseNewDefaultPrinter(printers, kMoveOffCurrentDefault, "ORVEN Velor #3"));
    // The list is shortened to put the avoided printer first, so the search has to step over it
    // and reach "Fax" at index 1.
    EXPECT_EQ(1, ChooseNewDefaultPrinter({printers[1], printers[2]}, kMoveOffCurrentDefault, "ORVEN Velor #3"));
    EXPECT_EQ(0, ChooseNewDefaultPrinter({printers[1]}, kMoveOffCurrentDefault, ""));
    EXPECT_EQ(-1, ChooseNewDefaultPrinter({printers[0]}, kMoveOffFirstModel, ""));
    EXPECT_EQ(-1, ChooseNewDefaultPrinter({}, kMoveOffFirstModel, ""));
}

// The number depends on how often the row is listed and on which candidate names are in use. A
// printer uses a name only if its driver is the row's own and its print processor is WinPrint.
TEST(FindFreeCopyNumber, CandidatesTakenOnlyWithTheRowsDriverAndWinPrint)
{
    // With one listing the plain name is the only candidate: taken gives 1, otherwise 0. With two,
    // the plain name is taken and "(COPY 1)" decides: free gives 1, taken gives 2. The copy name
    // has no blank before the bracket. When the enumeration fails, the listed count itself comes
    // back, here 2.
    const struct {
        const char* what;
        int listed;
        std::vector<PrinterEntry> printers;
        BOOL enumerated;
        int result;
    } cases[] = {
        {"listed once, WinPrint", 1, {Printer("ORVEN KRM520", "ORVEN KRM520")}, TRUE, 1},
        {"listed once, another print processor", 1, {Printer("ORVEN KRM520", "ORVEN KRM520", "LPT1:", "VLDRV4PP")},
         TRUE, 0},
        {"another driver", 1, {Printer("ORVEN KRM520", "Generic")}, TRUE, 0},
        {"copy 1 free", 2, {Printer("ORVEN KRM520", "ORVEN KRM520")}, TRUE, 1},
        {"copy 1 taken",
         2,
         {Printer("ORVEN KRM520", "ORVEN KRM520"), Printer("ORVEN KRM520(COPY 1)", "ORVEN KRM520")},
         TRUE,
         2},
        {"copy name with a blank is another name",
         2,
         {Printer("ORVEN KRM520", "ORVEN KRM520"), Printer("ORVEN KRM520 (COPY 1)", "ORVEN KRM520")},
         TRUE,
         1},
        {"enumeration failed", 2, {}, FALSE, 2},
        {"not listed", 0, {}, TRUE, 0},
    };
    for (const auto& c : cases) {
        FakeCalls calls;
        calls.realEnumeration = false;
        calls.printers = c.printers;
        calls.enumResult = c.enumerated;
        // The counts are global and other rows may hold values from earlier work, so all are
        // cleared before row 0, "ORVEN KRM520", gets the count of the case.
        std::memset(g_nRowListed, 0, sizeof g_nRowListed);
        g_nRowListed[0] = c.listed;
        EXPECT_EQ(c.result, FindFreeCopyNumber(0, calls)) << c.what;
        // The spooler is asked exactly once in every case, even when the row is not listed at all.
        EXPECT_THAT(calls.events, ElementsAre("EnumPrinters 6 16384")) << c.what;  // local and connections
    }
}

// The list is always ten paths long: five files in the driver folder itself, then the same five
// names in the version folder.
TEST(DriverFilePaths, FiveFilesThenTheVersionFolderByType)
{
    const std::string dir = "C:\\windows\\system32\\spool\\drivers\\w32x86";
    EXPECT_THAT(DriverFilePaths(dir, 11),
                ElementsAre(dir + "\\VLDRV4.GPD", dir + "\\VLDRV4.DLL", dir + "\\VLDRV4.INI", dir + "\\VLDRV4E.DLL",
                            dir + "\\VLDRV4UI.DLL", dir + "\\3\\VLDRV4.GPD", dir + "\\3\\VLDRV4.DLL",
                            dir + "\\3\\VLDRV4.INI", dir + "\\3\\VLDRV4E.DLL", dir + "\\3\\VLDRV4UI.DLL"));
    // Type 5 uses folder 2, and the tested types from 6 to 11 use folder 3. For the others no
    // folder is added, so the second five paths repeat the first five; the list does not get
    // shorter.
    const struct {
        int osType;
        const char* second;
    } cases[] = {{0, ""}, {1, ""}, {4, ""}, {5, "\\2"}, {6, "\\3"}, {9, "\\3"}, {11, "\\3"}, {12, ""}};
    for (const auto& c : cases) {
        auto paths = DriverFilePaths(dir, c.osType);
        // Must hold before the indexing below: entries 5 and 9 are the first and last of the
        // second group.
        ASSERT_EQ(10u, paths.size());
        EXPECT_EQ(dir + "\\VLDRV4.GPD", paths[0]) << c.osType;
        EXPECT_EQ(dir + c.second + "\\VLDRV4.GPD", paths[5]) << c.osType;
        EXPECT_EQ(dir + c.second + "\\VLDRV4UI.DLL", paths[9]) << c.osType;
    }
}

// The file names depend on the type: type 5 has its own pair, types 1 and 4 have no files, and the
// remaining tested types, 0 and 12 among them, share the later pair.
TEST(PrintProcessorFiles, PathsByOperatingSystemType)
{
    const std::string sys = "C:\\windows\\system32";
    const std::vector<std::string> nt4 = {sys + "\\spool\\prtprocs\\w32x86\\Thermal.ini",
                                          sys + "\\spool\\prtprocs\\w32x86\\genprint.dll"};
    const std::vector<std::string> later = {sys + "\\spool\\prtprocs\\w32x86\\VLDRV4A.ini",
                                            sys + "\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll"};
    const struct {
        int osType;
        std::vector<std::string> paths;
    } cases[] = {{0, later}, {1, {}}, {4, {}}, {5, nt4}, {6, later}, {11, later}, {12, later}};
    for (const auto& c : cases) EXPECT_EQ(c.paths, PrintProcessorFilePaths(sys, c.osType)) << c.osType;
    EXPECT_TRUE(PrintProcessorFilePaths("", 11).empty());

    FakeCalls calls;
    // Set before the call because the paths point into the real system folder: the deletions are
    // then only recorded.
    calls.realFileDeletion = false;
    g_nOsType = 5;
    EXPECT_EQ(1, DeletePrintProcessorFiles(calls));
    EXPECT_THAT(calls.events, ElementsAre("DeleteFile " + SystemFolder() + "\\spool\\prtprocs\\w32x86\\Thermal.ini",
                                          "DeleteFile " + SystemFolder() + "\\spool\\prtprocs\\w32x86\\genprint.dll"));
    // A type without print processor files: no deletion is attempted, and the result is still 1.
    g_nOsType = 3;
    FakeCalls none;
    EXPECT_EQ(1, DeletePrintProcessorFiles(none));
    EXPECT_TRUE(none.events.empty());
}

// Pins the path choice of further print processor operations: the x64 and IA64 deletions and the
// sources and destinations of the copies.
TEST(PrintProcessorFiles, OperationsNoStepCalls)
{
    const std::string sys = SystemFolder();
    FakeCalls x64;
    x64.realFileDeletion = false;
    EXPECT_EQ(1, DeleteX64PrintProcessorFiles(x64));
    EXPECT_THAT(x64.events, ElementsAre("DeleteFile " + sys + "\\spool\\prtprocs\\x64\\VLDRV4A.ini",
                                        "DeleteFile " + sys + "\\spool\\prtprocs\\x64\\VLDRV4PP64.dll"));
    // Types 7 and 11 use the IA64 folder, while 6, 12 and 0 use w32x86. Only the folder changes:
    // the two file names are the same in both.
    const struct {
        int osType;
        const char* folder;
    } ia64[] = {{7, "IA64"}, {11, "IA64"}, {6, "w32x86"}, {12, "w32x86"}, {0, "w32x86"}};
    for (const auto& c : ia64) {
        FakeCalls calls;
        calls.realFileDeletion = false;
        g_nOsType = c.osType;
        EXPECT_EQ(1, DeleteIa64PrintProcessorFiles(calls));
        const std::string folder = sys + "\\spool\\prtprocs\\" + c.folder;
        EXPECT_THAT(calls.events, ElementsAre("DeleteFile " + folder + "\\VLDRV4A.ini",
                                              "DeleteFile " + folder + "\\VLDRV4PP64.dll"))
            << c.osType;
    }

    // A null dll or ini means that the type has no print processor file to copy. That holds for 4,
    // 9 and 12, which still have a port monitor source, the one in the drv folder.
    const struct {
        int osType;
        const char* pjl;
        const char* dll;
        const char* ini;
    } copies[] = {
        {5, ".\\WinNT\\vpjlmon.dll", "\\WinNT\\genprint.dll", "\\WinNT\\Thermal.ini"},
        {6, ".\\WinXP\\vpjlmon.dll", "\\WinXP\\VLDRV4PP32.dll", "\\WinXP\\VLDRV4A.ini"},
        {8, ".\\WinXP\\vpjlmon.dll", "\\WinXP\\VLDRV4PP32.dll", "\\WinXP\\VLDRV4A.ini"},
        {9, ".\\drv\\pjlmon.dll", nullptr, nullptr},
        {12, ".\\drv\\pjlmon.dll", nullptr, nullptr},
        {4, ".\\drv\\pjlmon.dll", nullptr, nullptr},
    };
    for (const auto& c : copies) {
        EXPECT_STREQ(c.pjl, PjlMonitorSource(c.osType)) << c.osType;
        const char* dll = PrintProcessorDllCopy(c.osType).source;
        const char* ini = PrintProcessorIniCopy(c.osType).source;
        // EXPECT_STREQ treats a null pointer and an empty string as different, so both sides are
        // mapped to an empty string before they are compared.
        EXPECT_STREQ(c.dll ? c.dll : "", dll ? dll : "") << c.osType;
        EXPECT_STREQ(c.ini ? c.ini : "", ini ? ini : "") << c.osType;
    }
    EXPECT_STREQ("\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll", PrintProcessorDllCopy(5).destination);
    EXPECT_STREQ("\\spool\\prtprocs\\w32x86\\Thermal.ini", PrintProcessorIniCopy(5).destination);
    EXPECT_STREQ("\\spool\\prtprocs\\w32x86\\VLDRV4A.ini", PrintProcessorIniCopy(7).destination);
    g_nOsType = 9;
    // Type 9 has no source for either file, so the copy reports failure.
    EXPECT_FALSE(CopyPrintProcessorFiles());
}

// The command is one line of text in which the name and the port stand between quotes. A name that
// could break out of its quotes, or that does not fit, is refused as a whole; it is neither
// shortened nor escaped.
TEST(BuildPrintUiCommand, QuotesTheNameOrRefusesIt)
{
    char command[kPrintUiCommandSize];
    ASSERT_TRUE(BuildPrintUiCommand("ORVEN Velor #200", "LPT1:", command));
    EXPECT_STREQ("rundll32 printui.dll,PrintUIEntry /Xs /n \"ORVEN Velor #200\" PortName \"LPT1:\"", command);

    // The fixed text and "LPT1:" take 60 bytes, so a name of 179 characters is the longest that
    // fits the 240-byte buffer with its terminator.
    const std::string longest(179, 'P');
    ASSERT_TRUE(BuildPrintUiCommand(longest.c_str(), "LPT1:", command));
    // 60 + 179 = 239 characters, which leaves exactly one of the 240 bytes for the terminator.
    EXPECT_EQ(239u, std::strlen(command));

    const struct {
        std::string name;
        const char* why;
    } refused[] = {
        {std::string(180, 'P'), "does not fit"},
        {"Till \"2\"", "a quote ends the argument"},
        {"Till\" /Xg \"x", "a quote would add arguments"},
        {"Share\\", "a backslash would escape the closing quote"},
    };
    for (const auto& r : refused) {
        // Filled with a visible character, so the zero checks on the first and last byte prove
        // that a refusal clears the buffer; a caller cannot pick up part of a command.
        std::memset(command, 'x', sizeof command);
        EXPECT_FALSE(BuildPrintUiCommand(r.name.c_str(), "LPT1:", command)) << r.why;
        EXPECT_EQ(0, command[0]) << r.why;
        EXPECT_EQ(0, command[kPrintUiCommandSize - 1]) << r.why;
    }
    EXPECT_TRUE(BuildPrintUiCommand("A\\B", "LPT1:", command));  // a backslash inside the name is plain text
    // The port stands between quotes as well, so a quote in it is refused just like one in the
    // name.
    EXPECT_FALSE(BuildPrintUiCommand("Till 2", "LPT\"1:", command));
}

// The printers on "USBPOS0" as the spooler lists them, moved one after the other.
TEST(ResetUsbPosPrinterPorts, MovesEveryPrinterOnTheUsbPortInOrder)
{
    FakeCalls calls;
    calls.realEnumeration = false;
    // The port decides, compared exactly: "usbpos0" differs in case and "USBPOS01" is longer, so
    // both stay. The driver does not matter, as "Generic Text" is moved too. That leaves two of
    // the five printers.
    calls.printers = {Printer("ORVEN KRM640", "Generic Text", "USBPOS0"), Printer("Kitchen", "Generic", "LPT1:"),
                      Printer("Other POS", "Other POS", "USBPOS0"), Printer("Lower", "Lower", "usbpos0"),
                      Printer("Longer", "Longer", "USBPOS01")};
    EXPECT_EQ(UsbPosPrinters::Found, ResetUsbPosPrinterPorts(calls));
    EXPECT_EQ(2, g_nUsbPosPrinterCount);
    EXPECT_THAT(calls.EventsStartingWith("Run"),
                ElementsAre("Run rundll32 printui.dll,PrintUIEntry /Xs /n \"ORVEN KRM640\" PortName \"LPT1:\"",
                            "Run rundll32 printui.dll,PrintUIEntry /Xs /n \"Other POS\" PortName \"LPT1:\""));
    // The system's own DLL runner, by its full path: never one found beside the program.
    const std::string runner = SystemFolder() + "\\rundll32.exe";
    EXPECT_EQ(runner, PrintUiRunnerPath());
    // The program to start is passed apart from the command line, so the "rundll32" at the start
    // of the command does not decide which file runs.
    EXPECT_THAT(calls.runPrograms, ElementsAre(runner, runner));

    FakeCalls none;
    none.realEnumeration = false;
    none.printers = {Printer("Kitchen", "Generic", "LPT1:")};
    EXPECT_EQ(UsbPosPrinters::None, ResetUsbPosPrinterPorts(none));
    // The count is global and was 2 after the first half, so this shows that every call starts its
    // collection afresh.
    EXPECT_EQ(0, g_nUsbPosPrinterCount);
    EXPECT_TRUE(none.EventsStartingWith("Run").empty());
}

// Two limits apply at different stages: the fifty slots while printers are collected, and the
// rules for the command while they are moved.
TEST(ResetUsbPosPrinterPorts, UnsafeNamesAreSkippedAndAtMostFiftyStored)
{
    FakeCalls calls;
    calls.realEnumeration = false;
    calls.printers = {Printer("A \"quoted\" POS", "x", "USBPOS0"), Printer(std::string(200, 'L').c_str(), "x", "USBPOS0"),
                      Printer("Plain", "x", "USBPOS0")};
    EXPECT_EQ(UsbPosPrinters::Found, ResetUsbPosPrinterPorts(calls));
    // All three names are stored and counted; the two unusable ones drop out only when their
    // command is built. The long one would need 60 + 200 characters. Since "Plain" comes last and
    // is still moved, a refused name does not end the loop.
    EXPECT_EQ(3, g_nUsbPosPrinterCount);
    EXPECT_THAT(calls.EventsStartingWith("Run"),
                ElementsAre("Run rundll32 printui.dll,PrintUIEntry /Xs /n \"Plain\" PortName \"LPT1:\""));

    FakeCalls many;
    many.realEnumeration = false;
    // 55 printers for 50 slots: "POS 0" to "POS 49" are kept and the last five are left out, yet
    // the result is still Found.
    for (int i = 0; i < 55; ++i) many.printers.push_back(Printer(("POS " + std::to_string(i)).c_str(), "x", "USBPOS0"));
    EXPECT_EQ(UsbPosPrinters::Found, ResetUsbPosPrinterPorts(many));
    EXPECT_EQ(50, g_nUsbPosPrinterCount);
    auto runs = many.EventsStartingWith("Run");
    ASSERT_EQ(50u, runs.size());
    EXPECT_EQ("Run rundll32 printui.dll,PrintUIEntry /Xs /n \"POS 49\" PortName \"LPT1:\"", runs.back());
}

// A failed start ends the loop, unlike a name that is merely refused: "Second" is never tried and
// the result is false.
TEST(SetPrinterPortWithPrintUi, StopsWhenAProcessCannotStart)
{
    FakeCalls calls;
    calls.runResult = FALSE;
    // The count and the names are the input of this function, so they are filled by hand here
    // instead of by a listing.
    g_nUsbPosPrinterCount = 2;
    g_UsbPosPrinterNames[0] = "First";
    g_UsbPosPrinterNames[1] = "Second";
    EXPECT_FALSE(SetPrinterPortWithPrintUi("COM2:", calls));
    EXPECT_THAT(calls.events, ElementsAre("Run rundll32 printui.dll,PrintUIEntry /Xs /n \"First\" PortName \"COM2:\""));
}

class PortMonitorKey : public ::testing::Test {
protected:
    const char* kKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\VLPOS Port Monitor";
    // Also called by hand inside the loops, since a successful removal deletes the key and the
    // next case needs it back. Creating a key that already exists just opens it, so the extra
    // first call does no harm.
    void SetUp() override
    {
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                 &key, nullptr));
        RegCloseKey(key);
    }
    // Any failure to open counts as absent, not only a missing key. The handle is closed at once
    // so that it does not hold up a later deletion.
    bool KeyExists() const
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
    // The result is ignored on purpose: after a successful removal the key is already gone, and
    // only the tests that keep the monitor leave it behind.
    void TearDown() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey); }

    // Makes calls play these printers, with the monitor registered, on a processor of this kind;
    // no file is deleted.
    static void Play(FakeCalls& calls, std::vector<PrinterEntry> printers, int cpuKind)
    {
        calls.realEnumeration = false;
        calls.realFileDeletion = false;
        calls.printers = std::move(printers);
        calls.monitorInstalled = 1;
        g_nCpuKind = cpuKind;
    }
    // Runs the monitor removal; the messages it gives.
    static std::vector<std::string> Remove(FakeCalls& calls)
    {
        std::vector<std::string> told;
        // The callback writes into a local list, so the messages are those given during this call,
        // in their order.
        RemoveUsbPortMonitor(calls, [&](const char* text) { told.push_back(text); });
        return told;
    }

    // The deletions of the monitor's two files from the system folder, as the events log them.
    const std::string mon = "DeleteFile " + SystemFolder() + "\\VLUSBMON.dll";
    const std::string ui = "DeleteFile " + SystemFolder() + "\\VLUSBMONUI.dll";
};

// The monitor goes first, then its two files, then the key. Kinds 1 and 2 delete the files a
// second time with file system redirection off: in a 32-bit process on 64-bit Windows the same
// path then means the other system folder.
TEST_F(PortMonitorKey, RemovalOrderByProcessorKind)
{
    // DeleteMonitor is called only when the monitor is registered. Kind 3 touches neither monitor
    // nor files, yet the key is removed there as well, since the check for the key is the same for
    // every row.
    const struct {
        int cpuKind;
        int monitorInstalled;
        std::vector<std::string> events;
    } cases[] = {
        {0, 1, {"DeleteMonitor VLPOS Port Monitor", mon, ui}},
        {0, 0, {mon, ui}},
        {1, 1, {"DeleteMonitor VLPOS Port Monitor", mon, ui, "DisableFsRedirection", mon, ui}},
        {2, 0, {mon, ui, "DisableFsRedirection", mon, ui}},
        {3, 0, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        FakeCalls calls;
        Play(calls, {}, c.cpuKind);
        // Has to follow Play, which sets the monitor as registered.
        calls.monitorInstalled = c.monitorInstalled;
        calls.deleteMonitorResult = FALSE;  // a refusal changes nothing that follows
        EXPECT_TRUE(Remove(calls).empty()) << c.cpuKind;
        std::vector<std::string> changes;
        // The listings are left out because only the order of the changes matters here; rfind from
        // position 0 tests whether the event starts with that word.
        for (const auto& e : calls.events)
            if (e.rfind("EnumPrinters", 0) != 0) changes.push_back(e);
        EXPECT_EQ(c.events, changes) << c.cpuKind;
        EXPECT_FALSE(KeyExists()) << c.cpuKind;
    }
}

// The port moves end at the first printer-UI process that cannot start; the spooler moves the
// printers still on the port, and then the monitor, its files and its key are removed.
TEST_F(PortMonitorKey, ProcessThatCannotStartLeavesTheMovesToTheSpooler)
{
    FakeCalls calls;
    Play(calls, {Printer("ORVEN KRM640", "Generic Text", "USBPOS0"), Printer("Other POS", "Other POS", "USBPOS0")}, 1);
    calls.runResult = FALSE;
    // Created before the removal so that it catches the lines written during it.
    DebugOutputLog log;
    const std::vector<std::string> told = Remove(calls);
    // The 2 in the listing asks for local printers only. The second listing finds both printers
    // still on the port, so the one whose process failed to start is moved by the spooler along
    // with the one never tried.
    EXPECT_THAT(calls.events,
                ElementsAre("EnumPrinters 2 0",
                            "Run rundll32 printui.dll,PrintUIEntry /Xs /n \"ORVEN KRM640\" PortName \"LPT1:\"",
                            "EnumPrinters 2 0", "SetPrinterPort ORVEN KRM640 LPT1:", "SetPrinterPort Other POS LPT1:",
                            "DeleteMonitor VLPOS Port Monitor", mon, ui, "DisableFsRedirection", mon, ui));
    EXPECT_THAT(log.Lines(), ElementsAre("ERROR: Cannot launch child process", "DeleteMonitor() Success !!!"));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(KeyExists());
}

// Printers the printer UI leaves on "USBPOS0" (names its command cannot carry, printers beyond the
// fifty slots, or a printer UI that accepts the command and changes nothing) are moved through the
// spooler; no printer is left on the port when the monitor goes.
TEST_F(PortMonitorKey, PrintersThePrinterUiLeavesAreMovedByTheSpoolerBeforeTheMonitorGoes)
{
    const struct {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"a quote", {"Till \"2\""}},
        {"a closing backslash", {"Share\\"}},
        {"180 characters", {std::string(180, 'L')}},
        {"a plain name the printer UI did not move", {"Plain"}},
        {"fifty-one printers", [] {
             std::vector<std::string> many;
             for (int i = 0; i < 51; ++i) many.push_back("POS " + std::to_string(i));
             return many;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<PrinterEntry> printers;
        for (const std::string& name : c.names) printers.push_back(Printer(name.c_str(), "x", "USBPOS0"));
        // A printer on another port, to show that the spooler moves only those on "USBPOS0".
        printers.push_back(Printer("Kitchen", "Kitchen", "LPT2:"));
        FakeCalls calls;
        Play(calls, printers, 0);
        const std::vector<std::string> told = Remove(calls);
        std::vector<std::string> moves;
        for (const std::string& name : c.names) moves.push_back("SetPrinterPort " + name + " LPT1:");
        EXPECT_EQ(moves, calls.EventsStartingWith("SetPrinterPort"));
        // Checks the ports as they stand at the end, not just the recorded calls.
        for (const PrinterEntry& p : calls.printers) EXPECT_NE("USBPOS0", p.port) << p.name;
        EXPECT_THAT(calls.EventsStartingWith("Delete"), ElementsAre("DeleteMonitor VLPOS Port Monitor", mon, ui));
        EXPECT_TRUE(told.empty());
        EXPECT_FALSE(KeyExists());
    }
}

// A printer that the spooler cannot move either keeps the port, and so the monitor stays with its
// files and its key; the message names every printer that kept the port.
TEST_F(PortMonitorKey, APrinterThatCannotBeMovedKeepsTheMonitorAndIsNamed)
{
    FakeCalls calls;
    // Kind 1 is chosen because a removal that went on would also switch off redirection, which
    // gives one more event whose absence can be checked.
    Play(calls,
         {Printer("Till \"2\"", "x", "USBPOS0"), Printer("Plain", "x", "USBPOS0"), Printer("Locked POS", "x", "USBPOS0")},
         1);
    calls.setPortError = {{"Till \"2\"", ERROR_ACCESS_DENIED}, {"Locked POS", ERROR_ACCESS_DENIED}};
    DebugOutputLog log;
    const std::vector<std::string> told = Remove(calls);
    // A printer that cannot be moved does not stop the others: "Plain" and "Locked POS" are still
    // tried after the first failure.
    EXPECT_THAT(calls.EventsStartingWith("SetPrinterPort"),
                ElementsAre("SetPrinterPort Till \"2\" LPT1:", "SetPrinterPort Plain LPT1:",
                            "SetPrinterPort Locked POS LPT1:"));
    // The prefix covers both DeleteMonitor and DeleteFile, so one check shows that monitor and
    // files are untouched.
    EXPECT_TRUE(calls.EventsStartingWith("Delete").empty());
    EXPECT_TRUE(calls.EventsStartingWith("DisableFsRedirection").empty());
    EXPECT_TRUE(KeyExists());
    // One line for each printer that kept the port, in listing order. "Plain" was moved and must
    // not be named.
    EXPECT_THAT(told, ElementsAre("The port monitor \"VLPOS Port Monitor\" was not removed: these printers still use "
                                  "its port USBPOS0:\nTill \"2\"\nLocked POS"));
    EXPECT_THAT(log.Lines(), Contains("Printers still on USBPOS0; the port monitor is kept"));
}

// A listing of the printers that fails tells nothing about the port: whether it is the one before
// the printer-UI moves or the one after them, the monitor stays with its files and its key, and
// the message says that the printers could not be listed.
TEST_F(PortMonitorKey, AListingThatFailsKeepsTheMonitorAndSaysSo)
{
    const std::string run = "Run rundll32 printui.dll,PrintUIEntry /Xs /n \"ORVEN KRM640\" PortName \"LPT1:\"";
    const struct {
        const char* what;
        // Counts the listings from 1: the first comes before the printer-UI moves, the second
        // after them.
        int failingListing;
        std::vector<std::string> events;
    } cases[] = {
        {"the first listing", 1, {"EnumPrinters 2 0"}},
        {"the listing after the printer-UI moves", 2, {"EnumPrinters 2 0", run, "EnumPrinters 2 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FakeCalls calls;
        Play(calls, {Printer("ORVEN KRM640", "x", "USBPOS0"), Printer("Kitchen", "Kitchen", "LPT2:")}, 1);
        calls.failingEnumerations = {c.failingListing};
        DebugOutputLog log;
        const std::vector<std::string> told = Remove(calls);
        // The full event list is compared, so the first case also shows that no printer-UI process
        // starts without a listing.
        EXPECT_EQ(c.events, calls.events);  // no spooler move, no DeleteMonitor, no file deleted
        EXPECT_TRUE(KeyExists());
        EXPECT_THAT(told, ElementsAre("The port monitor \"VLPOS Port Monitor\" was not removed: the printers on its "
                                      "port USBPOS0 could not be listed."));
        EXPECT_THAT(log.Lines(), ElementsAre("Printers on USBPOS0 could not be listed; the port monitor is kept"));
    }
}

TEST_F(PortMonitorKey, ParentKeyThatCannotBeOpenedIsLeftAlone)
{
    // Deletes the key that SetUp made. The result is 0 here and again below, so it does not tell
    // whether there was a key.
    EXPECT_EQ(0, DeletePortMonitorKey());
    EXPECT_FALSE(KeyExists());
    EXPECT_EQ(0, DeletePortMonitorKey());  // nothing left to delete: still 0, nothing reported
}

TEST(RemoveUninstallEntry, DeletesTheKeyWhenItIsThere)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    RegSetValueExA(key, "DisplayName", 0, REG_SZ, (const BYTE*)"ORVEN Velor Printer 4.64", 24);
    // Closed before the removal, because Windows keeps a deleted key until its last handle is
    // closed.
    RegCloseKey(key);
    RemoveUninstallEntry();
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key));
    RemoveUninstallEntry();  // no key: nothing happens
}

// The four steps run in a fixed order, and a failed one is reported but does not stop the rest.
// The restart is therefore requested even without a token or the privilege, and each failure gives
// its own message.
TEST(RestartWindows, EnablesTheShutdownPrivilegeAndReportsEachFailureInOrder)
{
    const std::string open = "OpenProcessToken 40";  // TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY
    const std::string lookup = "LookupPrivilegeValue SeShutdownPrivilege";
    const std::string adjust = "AdjustTokenPrivileges 1 19 2";  // one privilege, enabled
    const std::string restart = "ExitWindowsEx 6 0";              // EWX_REBOOT | EWX_FORCE
    // AdjustTokenPrivileges can return TRUE and still not grant the privilege; only the last
    // error, ERROR_NOT_ALL_ASSIGNED, tells. The second row covers this: the call succeeds, yet its
    // failure has to be reported.
    const struct {
        const char* what;
        BOOL openOk;
        BOOL adjustOk;
        DWORD adjustError;
        BOOL exitOk;
        std::vector<std::string> reports;
    } cases[] = {
        {"all succeed", TRUE, TRUE, 0, TRUE, {}},
        {"privilege not held", TRUE, TRUE, ERROR_NOT_ALL_ASSIGNED, FALSE,
         {"AdjustTokenPrivileges failed", "ExitWindowsEx failed"}},
        {"no token", FALSE, FALSE, ERROR_INVALID_HANDLE, FALSE,
         {"OpenProcessToken failed", "AdjustTokenPrivileges failed", "ExitWindowsEx failed"}},
        {"restart refused", TRUE, TRUE, 0, FALSE, {"ExitWindowsEx failed"}},
    };
    for (const auto& c : cases) {
        FakeCalls calls;
        calls.openTokenResult = c.openOk;
        // Set for every row, although it matters only where opening the token fails.
        calls.openTokenError = ERROR_ACCESS_DENIED;
        calls.adjustResult = c.adjustOk;
        calls.adjustError = c.adjustError;
        calls.exitWindowsResult = c.exitOk;
        std::vector<std::string> reports;
        RestartWindows(calls, [&](const char* text) { reports.push_back(text); });
        EXPECT_EQ(c.reports, reports) << c.what;
        // The same four events are expected in every row, also after failures, which proves that
        // no step is skipped.
        EXPECT_THAT(calls.events, ElementsAre(open, lookup, adjust, restart)) << c.what;
    }
}

}  // namespace
