// The logo tools' printer choice: the name passes and the fallback to every printer.
#include "printer_list.h"
#include "vb_round.h"
#include <gtest/gtest.h>

using Names = std::vector<std::string>;

// KRM names come first, then VTS80-II, then the Velor printers by number and not by text: a text
// sort would put "#12" before "#3". Whole vectors are compared, so an extra name fails as well as
// a wrong order.
TEST(FamilyPrintersByName, TableOrderWhateverTheSystemOrder)
{
    struct Case {
        Names installed, expected;
    } cases[] = {
        {{"ORVEN Velor #12", "ORVEN KRM640", "ORVEN Velor #3"}, {"ORVEN KRM640", "ORVEN Velor #3", "ORVEN Velor #12"}},
        {{"ORVEN VTS80-II", "ORVEN KRM520", "ORVEN Velor #200"}, {"ORVEN KRM520", "ORVEN VTS80-II", "ORVEN Velor #200"}},
        // Letter case, a missing blank, a number outside 1-200 and a leading zero do not qualify.
        {{"orven KRM520", "ORVEN krm640", "ORVEN Velor#1", "ORVEN Velor #201", "ORVEN Velor #0", "ORVEN Velor #07"}, {}},
        {{"Office", "ORVEN Velor #1 ", " ORVEN Velor #1"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FamilyPrintersByName(c.installed), c.expected);
}

TEST(ChoosePrinters, FamilyFirstSelectedElseEveryPrinterWithTheLastSelected)
{
    // The order of the first list is kept, and "Office" from the second is left out because the
    // first is not empty.
    PrinterChoice family = ChoosePrinters({"ORVEN KRM640", "ORVEN Velor #3"}, {"ORVEN Velor #3", "Office", "ORVEN KRM640"});
    EXPECT_EQ(family.names, (Names{"ORVEN KRM640", "ORVEN Velor #3"}));
    EXPECT_EQ(family.selected, 0);

    // Without a family printer the system's order stays and the last index is selected: two names
    // give 1, no names give -1, which is also a combo box's value for no selection.
    PrinterChoice others = ChoosePrinters({}, {"Office", "Label"});
    EXPECT_EQ(others.names, (Names{"Office", "Label"}));
    EXPECT_EQ(others.selected, 1);

    PrinterChoice none = ChoosePrinters({}, {});
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.selected, -1);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourAndTheRangeIsChecked)
{
    struct Case {
        double value;
        // False at both half-way points just outside the range: 2147483647.5 is refused, and so is
        // -2147483648.5, although its even neighbour -2147483648 would fit.
        bool fits;
        int32_t expected;
    } cases[] = {
        {2.5, true, 2}, {3.5, true, 4}, {-2.5, true, -2}, {-3.5, true, -4}, {1.4999, true, 1}, {1.5001, true, 2},
        {0.5, true, 0}, {-0.5, true, 0}, {7, true, 7},
        {2147483647.0, true, 2147483647}, {2147483647.4, true, 2147483647}, {2147483647.5, false, 0},
        {-2147483648.0, true, -2147483647 - 1}, {-2147483648.5, false, 0}, {1e300, false, 0},
    };
    for (const Case& c : cases) {
        int32_t out = 12345;
        EXPECT_EQ(RoundHalfEvenToInt32(c.value, out), c.fits) << c.value;
        if (c.fits) {
            EXPECT_EQ(out, c.expected) << c.value;
        }
    }
    // Size labels: totals in KiB.
    EXPECT_EQ(DivideRoundHalfEven(1536, 1024), 2);
    EXPECT_EQ(DivideRoundHalfEven(2560, 1024), 2);
    EXPECT_EQ(DivideRoundHalfEven(3584, 1024), 4);
    EXPECT_EQ(DivideRoundHalfEven(0, 1024), 0);
}
