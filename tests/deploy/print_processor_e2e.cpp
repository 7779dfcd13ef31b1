// The print-processor clean-up after a failed install, and the module's copies, removals and
// look-ups that the install does not use.
#include "box_answerer.h"
#include "deploy.h"
#include "deploy_support.h"
#include "e2e.h"
#include "globals.h"
#include "print_processor.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs the print-processor functions against real folders, registry keys and printers, then checks
// what is left on disk, in the registry and in the message boxes shown. The functions take no OS
// type as an argument but read g_nOsType, so a test that depends on it sets the global before the
// call. A BoxAnswerer has to exist before a call whose boxes are counted. Files and keys made by a
// test largely stay behind, while several tests expect absence at the start, so they rely on not
// seeing one another's leftovers.
const char kProcessorsKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Print Processors";

std::string W32x86()
{
    return SystemFolder() + "\\spool\\prtprocs\\w32x86";
}

// CreateDirectoryA makes a single level, so the parents are created one by one, outermost first.
// The path must be absolute with a drive letter. Results are ignored because existing folders fail
// harmlessly; a real failure shows up only in the caller's later checks.
void MakeFolders(const std::string& path)
{
    // Searching from index 3 skips "C:\". For "C:\a\b" the first backslash found is at 4, which
    // creates "C:\a".
    for (size_t p = path.find('\\', 3); p != std::string::npos; p = path.find('\\', p + 1))
        CreateDirectoryA(path.substr(0, p).c_str(), nullptr);
    // No backslash follows the last component, so the loop does not reach it.
    CreateDirectoryA(path.c_str(), nullptr);
}

}  // namespace

// Both arrays must be filled with two names: the test joins each entry to a path, and a null
// pointer there would be undefined behaviour.
struct LeftoverCase {
    int osType;
    const char* removed[2];
    const char* kept[2];
};

// GoogleTest finds this by argument-dependent lookup and prints it in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const LeftoverCase& c, std::ostream* os)
{
    *os << "OS type " << c.osType;
}

class RemoveLeftovers : public ::testing::TestWithParam<LeftoverCase> {};

TEST(RemoveOldPrintProcessor, WithoutLeftoversReportsBothDeletionsWithCode2)
{
    g_nOsType = 7;
    // The folder matters for the code expected below: deleting in a missing folder would give 3
    // (path not found), not 2 (file not found).
    MakeFolders(W32x86());   // the 32-bit print-processor folder that Windows always has
    BoxAnswerer answerer;
    // The result is 1 although both deletions fail; the failures are visible only through the
    // boxes.
    EXPECT_EQ(1, RemoveOldPrintProcessor());
    std::vector<ShownBox> boxes = answerer.Boxes();
    // Asserting the count first keeps the loop from passing without having checked a box.
    ASSERT_EQ(2u, boxes.size());
    for (const ShownBox& box : boxes) {
        EXPECT_EQ("Failure to DeletePrintProcessorFile GetLastError()=2", box.text);
        EXPECT_EQ(kTestAppTitle, box.caption);
        EXPECT_TRUE(box.exclamation);
    }
}

TEST_P(RemoveLeftovers, RemovesTheKeyAndTheFilesOfTheOsType)
{
    const LeftoverCase& c = GetParam();
    g_nOsType = c.osType;
    MakeFolders(W32x86());
    // The files of both families are planted for every OS type, so the kept list proves that the
    // choice by type was made and not everything deleted.
    for (const char* f : {"VLDRV4A.ini", "VLDRV4PP32.dll", "Thermal.ini", "genprint.dll"})
        ASSERT_TRUE(WriteText(W32x86() + "\\" + f, f));
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, std::string(kProcessorsKey) + "\\VLDRV4PP"));
    // A neighbouring key that must survive: only VLDRV4PP may go, not the whole Print Processors
    // branch.
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, std::string(kProcessorsKey) + "\\WinPrint"));

    BoxAnswerer answerer;
    EXPECT_EQ(1, RemoveOldPrintProcessor());
    EXPECT_TRUE(answerer.Boxes().empty());
    for (const char* f : c.removed) EXPECT_FALSE(Exists(W32x86() + "\\" + f)) << f;
    for (const char* f : c.kept) EXPECT_TRUE(Exists(W32x86() + "\\" + f)) << f;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kProcessorsKey) + "\\VLDRV4PP"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kProcessorsKey) + "\\WinPrint"));
}

// Type 5 selects Thermal.ini and genprint.dll; types 7 and 12 select the VLDRV4 pair. The removed
// and kept lists are therefore mirror images.
INSTANTIATE_TEST_SUITE_P(OsTypes, RemoveLeftovers,
                         ::testing::Values(LeftoverCase{5, {"Thermal.ini", "genprint.dll"}, {"VLDRV4A.ini", "VLDRV4PP32.dll"}},
                                           LeftoverCase{7, {"VLDRV4A.ini", "VLDRV4PP32.dll"}, {"Thermal.ini", "genprint.dll"}},
                                           LeftoverCase{12, {"VLDRV4A.ini", "VLDRV4PP32.dll"}, {"Thermal.ini", "genprint.dll"}}),
                         [](const ::testing::TestParamInfo<LeftoverCase>& info) {
                             return "Type" + std::to_string(info.param.osType);
                         });

TEST(DeletePrintProcessorFiles, ReturnsTheSecondDeletionsResult)
{
    // Type 7 selects VLDRV4A.ini and VLDRV4PP32.dll. Only the DLL is written, so the first
    // deletion fails with one box and the second succeeds. A nonzero result shows that the earlier
    // failure is not carried into the return value.
    g_nOsType = 7;
    MakeFolders(W32x86());
    ASSERT_TRUE(WriteText(W32x86() + "\\VLDRV4PP32.dll", "dll"));
    BoxAnswerer answerer;
    EXPECT_NE(0, DeletePrintProcessorFiles());   // the INI file is missing, the DLL is deleted
    std::vector<ShownBox> boxes = answerer.Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Failure to DeletePrintProcessorFile GetLastError()=2", boxes[0].text);
}

// One of the print-processor copies: the operation, the OS type, and what arrives where (paths
// under the system folder, contents naming the package file).
struct ProcessorCopyCase {
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    BOOL (*copy)();
    int osType;
    // The first string starts with a backslash, since it is appended directly to SystemFolder().
    // The second is the whole expected content.
    std::vector<std::pair<std::string, std::string>> arrived;
    // Compared for equality, so a nonzero result other than TRUE would fail.
    BOOL result;
};

void PrintTo(const ProcessorCopyCase& c, std::ostream* os)
{
    *os << c.label;
}

// Every file the print-processor copies can put under the system folder.
const char* const kProcessorTargets[] = {
    "\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll", "\\spool\\prtprocs\\w32x86\\VLDRV4A.ini",
    "\\spool\\prtprocs\\w32x86\\Thermal.ini",    "\\spool\\prtprocs\\x64\\VLDRV4PP64.dll",
    "\\spool\\prtprocs\\x64\\VLDRV4A.ini",       "\\spool\\prtprocs\\IA64\\VLDRV4PP64.dll",
    "\\spool\\prtprocs\\IA64\\VLDRV4A.ini",
};

// CopyPrintProcessorFiles has no result.
static BOOL CopyX86()
{
    // Wrapped to fit the signature in ProcessorCopyCase. The constant TRUE says nothing about
    // success: X86_Type4 expects TRUE while no file arrives, so the file checks carry these cases.
    CopyPrintProcessorFiles();
    return TRUE;
}

class ProcessorCopies : public ::testing::TestWithParam<ProcessorCopyCase> {};

TEST_P(ProcessorCopies, CopyFromTheOsTypesFolders)
{
    const ProcessorCopyCase& c = GetParam();
    g_nOsType = c.osType;
    // All three architecture folders are made in every case, so that a file sent to the wrong one
    // can land there and be noticed.
    for (const char* folder : {"w32x86", "x64", "IA64"}) MakeFolders(SystemFolder() + "\\spool\\prtprocs\\" + folder);
    EXPECT_EQ(c.result, c.copy());
    // The package files contain their own relative path, so the content tells which package folder
    // the copy came from.
    for (const auto& file : c.arrived) EXPECT_EQ(file.second, ReadText(SystemFolder() + file.first)) << file.first;
    // Nothing else arrives.
    for (const char* target : kProcessorTargets) {
        bool expected = false;
        // file.first is a std::string, so this compares text and not pointers. For X86_Type5 only
        // Thermal.ini is expected and the other six targets must be absent. A destination missing
        // from kProcessorTargets would go unchecked, so new ones must be added there.
        for (const auto& file : c.arrived) expected = expected || file.first == target;
        if (!expected) {
            EXPECT_FALSE(Exists(SystemFolder() + target)) << target;
        }
    }
}

// Bluetooth rows take the DLL from a Bluetooth subfolder but the INI from the plain one. In the
// 64-bit rows the DLL's folder follows the architecture, while the INI follows the OS type: WinXP
// for 7 and 8, Win8 for 6 and 12.
INSTANTIATE_TEST_SUITE_P(
    Operations, ProcessorCopies,
    ::testing::Values(
        ProcessorCopyCase{"X86_Type4", CopyX86, 4, {}, TRUE},
        ProcessorCopyCase{"X86_Type5", CopyX86, 5, {{"\\spool\\prtprocs\\w32x86\\Thermal.ini", "WinNT\\Thermal.ini"}}, TRUE},
        ProcessorCopyCase{"X86_Type8", CopyX86, 8,
                          {{"\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll", "WinXP\\VLDRV4PP32.dll"},
                           {"\\spool\\prtprocs\\w32x86\\VLDRV4A.ini", "WinXP\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"X86_Type0", CopyX86, 0,
                          {{"\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll", "Win8\\VLDRV4PP32.dll"},
                           {"\\spool\\prtprocs\\w32x86\\VLDRV4A.ini", "Win8\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"Bluetooth_Type4", CopyBluetoothPrintProcessorFiles, 4, {}, FALSE},
        ProcessorCopyCase{"Bluetooth_Type6", CopyBluetoothPrintProcessorFiles, 6,
                          {{"\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll", "WinXP\\Bluetooth\\VLDRV4PP32.dll"},
                           {"\\spool\\prtprocs\\w32x86\\VLDRV4A.ini", "WinXP\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"Bluetooth_Type9", CopyBluetoothPrintProcessorFiles, 9,
                          {{"\\spool\\prtprocs\\w32x86\\VLDRV4PP32.dll", "Win8\\Bluetooth\\VLDRV4PP32.dll"},
                           {"\\spool\\prtprocs\\w32x86\\VLDRV4A.ini", "Win8\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"X64_Type6", CopyX64PrintProcessorFiles, 6,
                          {{"\\spool\\prtprocs\\x64\\VLDRV4PP64.dll", "Win64\\x64\\VLDRV4PP64.dll"},
                           {"\\spool\\prtprocs\\x64\\VLDRV4A.ini", "Win8\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"X64_Type7", CopyX64PrintProcessorFiles, 7,
                          {{"\\spool\\prtprocs\\x64\\VLDRV4PP64.dll", "Win64\\x64\\VLDRV4PP64.dll"},
                           {"\\spool\\prtprocs\\x64\\VLDRV4A.ini", "WinXP\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"X64Bluetooth_Type8", CopyX64BluetoothPrintProcessorFiles, 8,
                          {{"\\spool\\prtprocs\\x64\\VLDRV4PP64.dll", "Win64\\x64\\Bluetooth\\VLDRV4PP64.dll"},
                           {"\\spool\\prtprocs\\x64\\VLDRV4A.ini", "WinXP\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"Ia64_Type12", CopyIa64PrintProcessorFiles, 12,
                          {{"\\spool\\prtprocs\\IA64\\VLDRV4PP64.dll", "Win64\\Itanium\\VLDRV4PP64.dll"},
                           {"\\spool\\prtprocs\\IA64\\VLDRV4A.ini", "Win8\\VLDRV4A.ini"}}, TRUE},
        ProcessorCopyCase{"Ia64Bluetooth_Type7", CopyIa64BluetoothPrintProcessorFiles, 7,
                          {{"\\spool\\prtprocs\\IA64\\VLDRV4PP64.dll", "Win64\\Itanium\\Bluetooth\\VLDRV4PP64.dll"},
                           {"\\spool\\prtprocs\\IA64\\VLDRV4A.ini", "WinXP\\VLDRV4A.ini"}}, TRUE}),
    [](const ::testing::TestParamInfo<ProcessorCopyCase>& info) { return std::string(info.param.label); });

TEST(PjlMonitorFile, CopiedByOsTypeFromTheCurrentFolderAndDeleted)
{
    struct { int osType; const char* source; } cases[] = {
        {5, "WinNT\\vpjlmon.dll"}, {6, "WinXP\\vpjlmon.dll"}, {9, "WinXP\\vpjlmon.dll"}, {10, "drv\\pjlmon.dll"}, {0, "drv\\pjlmon.dll"},
    };
    // The copy's sources are relative paths, so the package folder must be current before the
    // loop.
    ASSERT_TRUE(SetCurrentDirectoryA(kPackageFolder));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.osType);
        g_nOsType = c.osType;
        // Each round writes to the same target, so the copy has to replace the file of the round
        // before: type 6 must overwrite the WinNT content left by type 5.
        EXPECT_TRUE(CopyPjlMonitorFile());
        EXPECT_EQ(c.source, ReadText(SystemFolder() + "\\pjlmon.dll"));
    }
    EXPECT_TRUE(DeletePjlMonitorFile());
    EXPECT_FALSE(Exists(SystemFolder() + "\\pjlmon.dll"));
}

TEST(LanguageMonitor, LookUpAndKeyRemovalByExactName)
{
    EXPECT_FALSE(IsLanguageMonitorInstalled());
    ASSERT_TRUE(RegisterMonitorKey("VENDOR THERMAL LANGUAGE MONITOR"));
    EXPECT_FALSE(IsLanguageMonitorInstalled());
    // The key must go before the next registration. Creating it in another spelling would merely
    // open the existing key, which keeps its old name, and the exact match would still fail.
    ASSERT_EQ(ERROR_SUCCESS, DeleteLanguageMonitorKey());   // keys are named without regard to case
    ASSERT_TRUE(RegisterMonitorKey("VENDOR THERMAL Language Monitor"));
    EXPECT_TRUE(IsLanguageMonitorInstalled());
    EXPECT_EQ(ERROR_SUCCESS, DeleteLanguageMonitorKey());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\VENDOR THERMAL Language Monitor"));
    EXPECT_FALSE(IsLanguageMonitorInstalled());
}

TEST(IsVldPxxDriverPresent, NoneWithoutThatDriver)
{
    EXPECT_EQ(0, IsVldPxxDriverPresent());
    // A driver is now present, so this 0 comes from the name comparison and not from an empty
    // printer list.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Other", L"vld-pxx"));   // letter case differs
    EXPECT_EQ(0, IsVldPxxDriverPresent());
}

TEST(IsVldPxxDriverPresent, TheExactDriverNameCounts)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Receipts", L"VLD-PXX"));
    EXPECT_EQ(1, IsVldPxxDriverPresent());
}
