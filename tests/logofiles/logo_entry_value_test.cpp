// The list file's entry text: its keys, its five fields, and the values that are dropped.
#include "logo_entry_value.h"
#include <gtest/gtest.h>

namespace {

TEST(LogoEntryValue, KeysNumberFromOneWithoutLeadingZeros)
{
    EXPECT_EQ(LogoFileKey(1), "Logofile1");
    EXPECT_EQ(LogoFileKey(12), "Logofile12");
    EXPECT_EQ(LogoFileKey(255), "Logofile255");
}

TEST(LogoEntryValue, WritesTheFiveFieldsJoinedByBars)
{
    EXPECT_EQ(FormatLogoEntryValue({"C:\\Logos\\shop.bmp", "shop.bmp", 7200, 48, 1200}),
              "C:\\Logos\\shop.bmp|shop.bmp|7200|48|1200");
    // An empty title still gets its bar, so the numbers after it keep their positions.
    EXPECT_EQ(FormatLogoEntryValue({"a", "", -5, 0, 2147483647}), "a||-5|0|2147483647");
}

TEST(LogoEntryValue, ReadsValuesOfFiveOrMoreParts)
{
    // Parts after the fifth are ignored, even an empty one as in "1|2|3|". Numbers are decimal
    // whatever zeros lead them: "08" is 8, not a broken octal.
    const struct {
        const char* value;
        LogoEntryFields fields;
    } cases[] = {
        {"C:\\Logos\\shop.bmp|shop.bmp|7200|48|1200", {"C:\\Logos\\shop.bmp", "shop.bmp", 7200, 48, 1200}},
        {"C:\\a.bmp|a.bmp|832|60|100|extra|more", {"C:\\a.bmp", "a.bmp", 832, 60, 100}},
        {"C:\\a.bmp|a.bmp|1|2|3|", {"C:\\a.bmp", "a.bmp", 1, 2, 3}},
        {"||0|0|0", {"", "", 0, 0, 0}},
        {"p|t|-2147483648|2147483647|-1", {"p", "t", INT32_MIN, INT32_MAX, -1}},
        {"p|t|007|08|0", {"p", "t", 7, 8, 0}},
    };
    for (const auto& c : cases) {
        LogoEntryFields f;
        EXPECT_TRUE(ParseLogoEntryValue(c.value, f)) << c.value;
        EXPECT_EQ(f, c.fields) << c.value;
    }
}

TEST(LogoEntryValue, DropsFewerThanFivePartsAndNumbersThatAreNot)
{
    // A number is an optional minus and digits that fit 32 bits, with nothing else around them.
    // "p|t|1|1|" does have five parts, but the last is empty and so not a number; 2147483648 is
    // one past the upper limit.
    for (const char* value : {"", "C:\\a.bmp", "C:\\a.bmp|a.bmp|832|60", "p|t|x|1|1", "p|t|1|1|", "p|t|1| 2|3",
                              "p|t|1.5|1|1", "p|t|+1|1|1", "p|t|-|1|1", "p|t|2147483648|1|1",
                              "p|t|1|-2147483649|1", "p|t|99999999999999999999|1|1", "p|t|&H10|1|1"}) {
        // The fields are filled beforehand to show that a failed parse writes none of them. In
        // "p|t|1|-2147483649|1" the first three parts are good, yet the name must still be "keep"
        // afterwards.
        LogoEntryFields f{"keep", "keep", 1, 2, 3};
        EXPECT_FALSE(ParseLogoEntryValue(value, f)) << value;
        EXPECT_EQ(f, (LogoEntryFields{"keep", "keep", 1, 2, 3})) << value;
    }
}

} // namespace
