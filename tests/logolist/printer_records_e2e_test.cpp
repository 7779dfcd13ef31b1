// The printer list against Wine's own spooler: printers and drivers are added in this test's
// fresh prefix, the list reads their level-2 records back.
#include "printer_records.h"
#include "e2e.h"
#include <gtest/gtest.h>

using Names = std::vector<std::string>;

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The printers as the spooler lists them (the fixture's own reading, level 2 in wide characters).
Names SpoolerOrder()
{
    Names names;
    for (const e2e::PrinterInfo& p : e2e::Printers()) names.push_back(Narrow(p.name));
    return names;
}

} // namespace

TEST(PrinterListOnTheSpooler, NamePassesThenRenamedPrintersOnFamilyDrivers)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN Velor #12", L"ORVEN Velor #12"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Office", L"Office Laser"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN Velor #3", L"ORVEN Velor #3"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Till", L"ORVEN Velor #5"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"NoBlank", L"ORVEN Velor"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Small", L"orven velor #7"));

    const PrinterChoice choice = FlarixPrinterChoice(InstalledPrinterNames());
    EXPECT_EQ(choice.names, (Names{"ORVEN Velor #3", "ORVEN Velor #12", "Till"}));
    EXPECT_EQ(choice.selected, 0);
}

TEST(PrinterListOnTheSpooler, NoFamilyPrinterListsEveryPrinterInSystemOrder)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Office", L"Office Laser"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"Label", L"orven velor #1"));

    const Names spooler = SpoolerOrder();
    ASSERT_EQ(spooler.size(), 2u);
    const PrinterChoice choice = FlarixPrinterChoice(InstalledPrinterNames());
    EXPECT_EQ(choice.names, spooler);
    EXPECT_EQ(choice.selected, 1);
}

TEST(PrinterListOnTheSpooler, NoPrinterAtAll)
{
    ASSERT_TRUE(SpoolerOrder().empty());
    const PrinterChoice choice = FlarixPrinterChoice(InstalledPrinterNames());
    EXPECT_TRUE(choice.names.empty());
    EXPECT_EQ(choice.selected, -1);
}
