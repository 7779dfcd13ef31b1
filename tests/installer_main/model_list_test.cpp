// The clone count as typed, and which entries count as installed.
#include "model_list.h"
#include "printer_names.h"
#include <gtest/gtest.h>

namespace {

struct CountCase {
    const char* text;
    int expected;
};

TEST(ParseCloneCount, ReadsTheLeadingSignedNumber)
{
    // Leading blanks and tabs are skipped, then one optional sign, then digits up to the first
    // other character, so "12abc" gives 12. A second sign or a blank after the sign leaves no
    // digits and gives 0, the same result as a typed "0".
    const CountCase cases[] = {
        {"1", 1},        {"12", 12},       {"12abc", 12},   {"  7", 7},      {"\t+9", 9},
        {"-5", -5},      {"0", 0},         {"", 0},         {"abc", 0},      {"300", 300},
        {"+-3", 0},      {"--3", 0},       {" - 3", 0},     {"007", 7},
    };
    // The quotes in the failure message make the empty text and the leading blanks visible.
    for (const auto& c : cases) EXPECT_EQ(c.expected, ParseCloneCount(c.text)) << '"' << c.text << '"';
}

TEST(ParseCloneCount, LongTextsAreReadWholeAndSaturate)
{
    // Longer than the 64-byte buffer: leading zeros do not push the digits out of reach.
    std::string zeros(70, '0');
    // The text is 72 characters long, and its only significant digits are the last two.
    EXPECT_EQ(12, ParseCloneCount((zeros + "12").c_str()));
    // The value is too large even for 64 bits, so it must be clamped to the limit and not wrap
    // round.
    EXPECT_EQ(INT_MAX, ParseCloneCount("99999999999999999999999"));
    EXPECT_EQ(INT_MIN, ParseCloneCount("-99999999999999999999999"));
}

TEST(FindInstalledEntries, NeedsPrinterAndDriverOfTheEntrysNameExactly)
{
    std::vector<InstalledPrinter> printers = {
        {"ORVEN KRM640", "Other Driver"},        // driver differs
        {"orven krm520", "orven krm520"},        // case differs
        {"ORVEN VTS80-II", "ORVEN VTS80-II"},    // match, entry 2
        {"ORVEN KRM520", "ORVEN KRM520"},        // match, entry 0
        {"ORVEN KRM520 ", "ORVEN KRM520 "},      // trailing blank
    };
    // The result follows the order of the printers, not of the table: the VTS80-II comes first in
    // the list, so 2 stands before 0.
    EXPECT_EQ((std::vector<int>{2, 0}), FindInstalledEntries(printers, ModelNameTable, 3));
    // Only the shown entries are looked at.
    EXPECT_EQ((std::vector<int>{0}), FindInstalledEntries(printers, ModelNameTable, 2));
    EXPECT_TRUE(FindInstalledEntries(printers, ModelNameTable, 0).empty());
}

TEST(FindInstalledEntries, ClonesByNumber)
{
    std::vector<InstalledPrinter> printers = {
        {"ORVEN Velor #2", "ORVEN Velor #2"},
        {"ORVEN Velor #200", "ORVEN Velor #200"},
        {"ORVEN Velor #20", "ORVEN Velor #2"},
    };
    // Indexes are one below the clone number. With three entries only #1 to #3 are looked at, so
    // "#2" gives 1 and "#200" is not found; the third printer fails because its name and driver
    // differ.
    EXPECT_EQ((std::vector<int>{1}), FindInstalledEntries(printers, CloneNameTable, 3));
    EXPECT_EQ((std::vector<int>{1, 199}), FindInstalledEntries(printers, CloneNameTable, 200));
}

TEST(PrinterNameTables, HoldTheFamilysNames)
{
    EXPECT_STREQ("ORVEN KRM520", ModelNameTable[0]);
    EXPECT_STREQ("ORVEN KRM640", ModelNameTable[1]);
    EXPECT_STREQ("ORVEN VTS80-II", ModelNameTable[2]);
    EXPECT_STREQ("ORVEN Velor #1", CloneNameTable[0]);
    EXPECT_STREQ("ORVEN Velor #10", CloneNameTable[9]);
    EXPECT_STREQ("ORVEN Velor #200", CloneNameTable[199]);
    // A zero in the last byte of each slot means that no clone name can run on into the next one.
    for (int i = 0; i < kCloneCount; ++i) EXPECT_EQ('\0', CloneNameTable[i][kNameSlot - 1]);
}

}  // namespace
