// The copy phase on the file system: for each row of the copy table, which file arrived in the
// driver directory from which package folder (the placeholders name their own path), the
// code-page description, the removal of the Language folders and StdNames.gpd in the version
// folder.
#include "deploy.h"
#include "deploy_support.h"
#include "globals.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs CopyDriverFiles on a prepared package and reads the results back from disk. Since each
// placeholder contains its own path, the text of an arrived file tells which folder it came from.
// The fixture fills the version folder, sets the three selector globals and starts the copy; a
// table covers the platforms, and separate tests cover the older driver set, an existing
// StdNames.gpd and repeated runs. A run changes the package itself, so the tests depend on
// starting with a complete one.
const char* const kUnidrvFiles[] = {"UNIDRV.DLL", "UNIDRVUI.DLL", "UNIDRV.HLP", "UNIRES.DLL"};
const char* const kGpdFiles[] = {"VLDRV4.GPD", "STDNAMES.GPD"};
const char* const kDllFiles[] = {"VLDRV4.DLL", "VLDRV4E.DLL", "VLDRV4UI.DLL"};
const char* const kNt4Files[] = {"RASDD.DLL", "RASDDUI.DLL", "RASDDUI.HLP", "THERMAL.DLL"};
// Used in the table like a package folder: "3" and UNIDRV.DLL give "3\UNIDRV.DLL", the text that
// SetUp wrote. A row with it thus expects the system's own file to arrive, not one from the
// package.
const char kVersion[] = "3";   // the system's own universal driver in the version folder

}  // namespace

struct CopyCase {
    const char* label;
    // codePageIndex is either a position in kCodePageFiles or 13, which stands for 1252 and has no
    // entry there.
    int cpuKind, osType, codePageIndex;
    const char* unidrv;   // folder of UNIDRV.DLL, UNIDRVUI.DLL, UNIDRV.HLP, UNIRES.DLL
    const char* gpd;      // of VLDRV4.GPD, STDNAMES.GPD and StdNames.gpd; also the code-page folder
    const char* dll;      // of VLDRV4.DLL, VLDRV4E.DLL, VLDRV4UI.DLL
    const char* ini;      // of VLDRV4.INI
};

void PrintTo(const CopyCase& c, std::ostream* os)
{
    *os << c.label;
}

namespace {

// The order is that of the code page index: 0 is 437 and 5 is 866. A table row with another index
// than 0 to 5 or 13 would read past the end.
const char* const kCodePageFiles[] = {"VLDRV4_437.GPD", "VLDRV4_850.GPD", "VLDRV4_852.GPD", "VLDRV4_863.GPD",
                                      "VLDRV4_864.GPD", "VLDRV4_866.GPD"};

std::string Package(const std::string& relative)
{
    return std::string(kPackageFolder) + "\\" + relative;
}

}  // namespace

class CopyPhase : public ::testing::Test {
protected:
    void SetUp() override
    {
        driverDir = DriverDirectory();
        versionDir = driverDir + "\\3";
        // With an empty path the writes below would go to "\3" on the current drive. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_FALSE(driverDir.empty());
        // The system's own universal driver files; the test system's version folder has none.
        CreateDirectoryA(versionDir.c_str(), nullptr);
        for (const char* f : kUnidrvFiles) ASSERT_TRUE(WriteText(versionDir + "\\" + f, std::string(kVersion) + "\\" + f));
    }
    void RunCopyPhase(int cpuKind, int osType, int codePageIndex)
    {
        // Globals outlast a test, so all three are set before each run and no value is left over
        // from the previous one.
        g_nCpuKind = cpuKind;
        g_nOsType = osType;
        g_nCodePageIndex = codePageIndex;
        EXPECT_TRUE(CopyDriverFiles());
    }
    // Gives "<missing>" for a file that did not arrive, so a comparison fails with a readable
    // text.
    std::string Arrived(const char* file) { return ReadText(driverDir + "\\" + file); }

    std::string driverDir, versionDir;
};

class CopyTableRow : public CopyPhase, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTableRow, FilesArriveFromTheRowsFolders)
{
    const CopyCase& c = GetParam();
    // Files already in the driver directory are overwritten.
    for (const char* f : {"VLDRV4.DLL", "UNIDRV.DLL", "VLDRV4.INI"}) ASSERT_TRUE(WriteText(driverDir + "\\" + f, "stale"));
    RunCopyPhase(c.cpuKind, c.osType, c.codePageIndex);

    // Builds the expected text from folder and file: "Win64\x64" and "VLDRV4.DLL" give
    // "Win64\x64\VLDRV4.DLL".
    auto expect = [&](const char* folder, const char* file) {
        EXPECT_EQ(std::string(folder) + "\\" + file, Arrived(file)) << file;
    };
    for (const char* f : kUnidrvFiles) expect(c.unidrv, f);
    for (const char* f : kDllFiles) expect(c.dll, f);
    expect(c.ini, "VLDRV4.INI");
    expect(c.gpd, "STDNAMES.GPD");
    // The chosen code page's description replaced the folder's VLDRV4.gpd; 1252 keeps it.
    if (c.codePageIndex == 13)
        expect(c.gpd, "VLDRV4.GPD");
    else
        EXPECT_EQ(std::string(c.gpd) + "\\Language\\" + kCodePageFiles[c.codePageIndex], Arrived("VLDRV4.GPD"));
    for (const char* f : kNt4Files) EXPECT_FALSE(Exists(driverDir + "\\" + f)) << f;

    EXPECT_EQ(std::string(c.gpd) + "\\STDNAMES.GPD", ReadText(versionDir + "\\StdNames.gpd"));
    // Both Language folders must be gone, whichever of the two the row took its description from.
    EXPECT_FALSE(Exists(Package("WinXP\\Language")));
    EXPECT_FALSE(Exists(Package("Win8\\Language")));
    // The copy leaves the process in the driver directory, so relative paths used after it resolve
    // there.
    EXPECT_EQ(driverDir, CurrentDirectory());
}

// In x64_Type9_866 the UNIDRV files come from "3", the GPD files from Win8 and the rest from
// Win64\x64; index 5 makes VLDRV4.GPD read "Win8\Language\VLDRV4_866.GPD". Labels become part of
// the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyTableRow,
    ::testing::Values(
        CopyCase{"x86_Type6_866", 0, 6, 5, "WinXP", "WinXP", "WinXP", "WinXP"},
        CopyCase{"x86_Type11_866", 0, 11, 5, "WinXP", "WinXP", "WinXP", "WinXP"},
        CopyCase{"x86_Type12_1252", 0, 12, 13, "Win8", "Win8", "Win8", "Win8"},
        CopyCase{"x64_Type7_866", 1, 7, 5, "Win64\\XP", "WinXP", "Win64\\x64", "Win64\\x64"},
        CopyCase{"x64_Type8_1252", 1, 8, 13, "Win64\\2003", "WinXP", "Win64\\x64", "Win64\\x64"},
        CopyCase{"x64_Type9_866", 1, 9, 5, kVersion, "Win8", "Win64\\x64", "Win64\\x64"},
        CopyCase{"x64_Type11_1252", 1, 11, 13, kVersion, "Win8", "Win64\\x64", "Win64\\x64"},
        CopyCase{"x64_Type12_866", 1, 12, 5, kVersion, "Win8", "Win64\\Server2012", "Win64\\Server2012"},
        CopyCase{"x64_Type5_1252", 1, 5, 13, kVersion, "Win8", "Win64\\Server2012", "Win64\\Server2012"},
        CopyCase{"x64_Type6_866", 1, 6, 5, kVersion, "Win8", "Win64\\Server2012", "Win64\\Server2012"},
        CopyCase{"Itanium_Type7_1252", 2, 7, 13, "Win64\\XP", "WinXP", "Win64\\Itanium", "WinXP"},
        CopyCase{"Itanium_Type8_866", 2, 8, 5, "Win64\\2003", "WinXP", "Win64\\Itanium", "WinXP"},
        CopyCase{"Itanium_Type10_866", 2, 10, 5, kVersion, "Win8", "Win64\\Itanium", "Win8"},
        CopyCase{"Itanium_Type12_1252", 2, 12, 13, kVersion, "Win8", "Win64\\Itanium\\Win8", "Win8"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.label); });

TEST_F(CopyPhase, WindowsNT4CopiesOnlyTheOlderDriverSetAndKeepsTheLanguageFolders)
{
    // OS type 5 selects the older set only together with CPU kind 0; with kind 1 the table expects
    // the Server2012 files for the same type.
    RunCopyPhase(0, 5, 5);
    for (const char* f : kNt4Files) EXPECT_EQ(std::string("WinNT\\") + f, Arrived(f)) << f;
    for (const char* f : {"UNIDRV.DLL", "VLDRV4.GPD", "VLDRV4.DLL", "STDNAMES.GPD", "VLDRV4.INI"})
        EXPECT_FALSE(Exists(driverDir + "\\" + f)) << f;
    EXPECT_EQ(23, CountFiles(Package("WinXP\\Language")));
    EXPECT_EQ(23, CountFiles(Package("Win8\\Language")));
    // Code page index 5 was set, but on this path the package's own description is not replaced.
    EXPECT_EQ("WinXP\\VLDRV4.GPD", ReadText(Package("WinXP\\VLDRV4.GPD")));
    EXPECT_FALSE(Exists(versionDir + "\\StdNames.gpd"));
    EXPECT_FALSE(Exists(driverDir + "\\2"));
    EXPECT_EQ(driverDir, CurrentDirectory());
}

TEST_F(CopyPhase, StdNamesAlreadyInTheVersionFolderIsNotReplaced)
{
    ASSERT_TRUE(WriteText(versionDir + "\\StdNames.gpd", "the system's own"));
    RunCopyPhase(1, 11, 13);
    EXPECT_EQ("the system's own", ReadText(versionDir + "\\StdNames.gpd"));
    // Only the version folder's file is spared; the copy into the driver directory still takes
    // place.
    EXPECT_EQ("Win8\\STDNAMES.GPD", Arrived("STDNAMES.GPD"));
}

TEST_F(CopyPhase, ALaterRunKeepsTheCodePageChosenFirst)
{
    RunCopyPhase(0, 11, 5);
    RunCopyPhase(0, 11, 7);   // the Language folders are gone: 932 cannot be put in place any more
    EXPECT_EQ("WinXP\\Language\\VLDRV4_866.GPD", Arrived("VLDRV4.GPD"));
    // The first run replaced the description inside the package, so the second run copies the 866
    // text again.
    EXPECT_EQ("WinXP\\Language\\VLDRV4_866.GPD", ReadText(Package("WinXP\\VLDRV4.GPD")));
}

TEST_F(CopyPhase, TheDefaultCodePageFirstLeavesThePackagesOwnDescription)
{
    RunCopyPhase(0, 12, 13);
    // Index 0 would choose 437, but the first run removed the Language folders, so the package's
    // own file is copied again.
    RunCopyPhase(0, 12, 0);
    EXPECT_EQ("Win8\\VLDRV4.GPD", Arrived("VLDRV4.GPD"));
}
