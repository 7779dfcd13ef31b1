// Port kinds, driver and printer records of the install sequence.
#include "install_records.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the plain functions that sort ports into kinds and fill the driver and printer records,
// with no spooler involved. Dependent file names come as one block of null-terminated strings
// closed by an empty one, which is split into a vector so that names and order can be compared at
// once.
std::vector<std::string> MultiSz(const char* p)
{
    std::vector<std::string> out;
    // Each step skips the string and its null: after "RASDDUI.dll" p moves 11 + 1 characters.
    for (; *p; p += out.back().size() + 1) out.emplace_back(p);
    return out;
}

// The whole prefix must match: "TCP/IP" gives 9 but "TCP/" gives 1, the kind of everything
// unrecognised, including the empty name and lower-case spellings.
TEST(PortKindOf, ByPrefixCaseSensitively)
{
    const struct { const char* port; int kind; } cases[] = {
        {"COM1:", 1}, {"COM12:", 1}, {"LPT1:", 5}, {"LPT3:", 5}, {"USB", 8}, {"USB001", 8},
        {"TCP/IP", 9}, {"TCP/", 1}, {"FILE:", 1}, {"", 1}, {"lpt1:", 1}, {"usb", 1}, {"IP_10.0.0.7", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kind, PortKindOf(c.port)) << c.port;
}

// The file names are compared with their exact mixed case, so a change of case alone fails the
// test.
TEST(MakeDriverRecord, UniversalDriverRecord)
{
    DRIVER_INFO_3A r = MakeDriverRecord("ORVEN KRM520", false);
    EXPECT_EQ(3u, r.cVersion);
    EXPECT_STREQ("ORVEN KRM520", r.pName);
    EXPECT_EQ(nullptr, r.pEnvironment);
    EXPECT_STREQ("UNIDRV.DLL", r.pDriverPath);
    EXPECT_STREQ("VLDRV4.GPD", r.pDataFile);
    EXPECT_STREQ("UNIDRVUI.DLL", r.pConfigFile);
    EXPECT_STREQ("UNIDRV.HLP", r.pHelpFile);
    EXPECT_EQ((std::vector<std::string>{"VLDRV4.Dll", "VLDRV4.GPD", "STDNAMES.GPD", "UNIRES.Dll", "unidrvui.dll",
                                        "VLDRV4E.DLL", "VLDRV4UI.DLL", "VLDRV4.INI", "unidrv.hlp"}),
              MultiSz(r.pDependentFiles));
    EXPECT_EQ(nullptr, r.pMonitorName);
    EXPECT_STREQ("RAW", r.pDefaultDataType);
}

// The flag switches the version and the whole set of files, not just the driver.
TEST(MakeDriverRecord, WindowsNt4Record)
{
    DRIVER_INFO_3A r = MakeDriverRecord("ORVEN Velor #3", true);
    EXPECT_EQ(2u, r.cVersion);
    EXPECT_STREQ("RASDD.DLL", r.pDriverPath);
    EXPECT_STREQ("THERMAL.DLL", r.pDataFile);
    EXPECT_STREQ("RASDDUI.DLL", r.pConfigFile);
    EXPECT_STREQ("RASDDUI.HLP", r.pHelpFile);
    EXPECT_EQ((std::vector<std::string>{"THERMAL.Dll", "RASDDUI.dll", "RASDDUI.hlp"}), MultiSz(r.pDependentFiles));
    EXPECT_STREQ("RAW", r.pDefaultDataType);
}

// One name serves as both printer and driver, so the driver must be installed under it first.
TEST(MakePrinterRecord, NameDriverPortAndAttributes)
{
    PRINTER_INFO_2A r = MakePrinterRecord("ORVEN VTS80-II", "LPT1:");
    EXPECT_STREQ("ORVEN VTS80-II", r.pPrinterName);
    EXPECT_STREQ("ORVEN VTS80-II", r.pDriverName);
    EXPECT_STREQ("LPT1:", r.pPortName);
    EXPECT_STREQ("WinPrint", r.pPrintProcessor);
    EXPECT_EQ(0xA00u, r.Attributes);
    EXPECT_EQ(nullptr, r.pServerName);
    EXPECT_EQ(nullptr, r.pShareName);
    EXPECT_EQ(nullptr, r.pDatatype);
    EXPECT_EQ(0u, r.Priority);
}

}  // namespace
