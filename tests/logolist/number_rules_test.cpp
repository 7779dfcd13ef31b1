// The number rules of "Logo Printout" and "Erase": one table per rule.
#include "number_rules.h"
#include <gtest/gtest.h>

using logolist::PrintoutRequest;

// Text counts as numeric when it is an optional single sign, then digits with at most one decimal
// point, and at least one digit. So ".5" and "5." pass while "." and "-." fail. Blanks are refused
// on either side, as are exponents, hex forms, thousands separators and currency signs.
TEST(NumberRules, NumericTextIsOneWholeDecimalNumber)
{
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {
        {"7", true}, {"-3", true}, {"+7", true}, {"2.5", true}, {".5", true}, {"5.", true}, {"0", true},
        {"", false}, {" 7", false}, {"7 ", false}, {"-", false}, {"+", false}, {".", false}, {"-.", false},
        {"1.2.3", false}, {"1e3", false}, {"&H10", false}, {"0x10", false}, {"1,000", false}, {"$5", false},
        {"5-", false}, {"7 8", false}, {"2-5", false}, {"--5", false}, {"abc", false},
    };
    for (const Case& c : cases) EXPECT_EQ(logolist::IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
}

// Reading stops at the first character that cannot continue the number, so "12-20" gives 12 and
// "1e5" gives 1. Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Text without a
// leading number succeeds with 0; the refused rows are the numbers outside the int32_t range.
TEST(NumberRules, LeadingNumberSkipsBlanksRoundsAndRefusesThe64BitRest)
{
    struct Case {
        const char* text;
        bool fits;
        int32_t value;
    } cases[] = {
        {"12-20", true, 12}, {"", true, 0}, {"abc", true, 0}, {"  7x", true, 7}, {"2.5", true, 2},
        {"3.5abc", true, 4}, {"-3", true, -3}, {"+5", true, 5}, {"1e5", true, 1}, {".", true, 0},
        {"-", true, 0}, {"x99999999999", true, 0}, {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"99999999999999999999999999-1", false, 0},
    };
    for (const Case& c : cases) {
        // The seed 12345 is no row's expected value, so a call that returns true without writing
        // its result fails the comparison.
        int32_t value = 12345;
        EXPECT_EQ(logolist::LeadingNumber(c.text, value), c.fits) << '"' << c.text << '"';
        // On a refusal the content of value is left unspecified; the 0 in those rows is filler.
        if (c.fits) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

// A dash after a number separates the range, while one in front is a sign: "-3" is the single
// number -3 and "3--5" runs from 3 to -5, but "-2-5" is a type mismatch. The ends keep the typed
// order, so "5-2" stays 5 to 2, and each end is rounded by itself, half to even.
TEST(NumberRules, PrintoutRangeUnderSelection)
{
    const auto S = PrintoutRequest::Single;
    const auto R = PrintoutRequest::Range;
    const auto Send = PrintoutRequest::Send;
    const auto Ask = PrintoutRequest::AskForNumber;
    const auto Bad = PrintoutRequest::TypeMismatch;
    struct Case {
        const char* text;
        PrintoutRequest::Outcome outcome;
        PrintoutRequest::Kind kind;
        int32_t first, last;
    } cases[] = {
        {"7", Send, S, 7, 0},
        {" 7 ", Send, S, 7, 0},
        {"0", Send, S, 0, 0},
        {"2-5", Send, R, 2, 5},
        {"5-2", Send, R, 5, 2},
        {"2 - 5", Send, R, 2, 5},
        {"2.5-3.5", Send, R, 2, 4},
        {"3--5", Send, R, 3, -5},
        {"-3", Send, S, -3, 0},
        {"2.5", Send, S, 2, 0},
        {"3.5", Send, S, 4, 0},
        {"+7", Send, S, 7, 0},
        {"2147483647", Send, S, 2147483647, 0},
        {"abc", Bad, S, 0, 0},
        {"-", Bad, S, 0, 0},
        {"a-3", Bad, S, 0, 0},
        {"3-b", Bad, S, 0, 0},
        {"5-", Bad, S, 0, 0},
        {"-2-5", Bad, S, 0, 0},
        {"2-5-7", Bad, S, 0, 0},
        {"7 8", Bad, S, 0, 0},
        {"1e3", Bad, S, 0, 0},
        {"2147483648", Bad, S, 0, 0},
        {"-2147483649", Bad, S, 0, 0},
        {"1-2147483648", Bad, S, 0, 0},
        {"99999999999999999999-2", Bad, S, 0, 0},
        {"", Ask, S, 0, 0},
        {"   ", Ask, S, 0, 0},
    };
    for (const Case& c : cases) {
        // All four fields are compared for the refused and empty texts too, so those must come
        // back as kind Single with both numbers 0.
        const PrintoutRequest r = logolist::ReadPrintoutRange(true, c.text);
        EXPECT_EQ(r.outcome, c.outcome) << '"' << c.text << '"';
        EXPECT_EQ(r.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(r.first, c.first) << '"' << c.text << '"';
        EXPECT_EQ(r.last, c.last) << '"' << c.text << '"';
    }
}

// With the selection flag false the text is not judged: even "abc" and "99999999999", which fail
// under a selection, yield a send with number 0.
TEST(NumberRules, AllIgnoresTheRangeBox)
{
    for (const char* text : {"", "abc", "2-5", "99999999999"}) {
        const PrintoutRequest r = logolist::ReadPrintoutRange(false, text);
        EXPECT_EQ(r.outcome, PrintoutRequest::Send) << text;
        EXPECT_EQ(r.kind, PrintoutRequest::Single) << text;
        EXPECT_EQ(r.first, 0) << text;
        int32_t number = 12345;
        EXPECT_TRUE(logolist::EraseImageNumber(false, text, number)) << text;
        EXPECT_EQ(number, 0) << text;
    }
}

// Erase takes what LeadingNumber would read, so "12-20" erases 12 and "abc" sends 0, where a
// printout would read a range or report a mismatch. Only the number too large for int32_t stops
// the send.
TEST(NumberRules, EraseSendsTheLeadingNumberWithoutACheck)
{
    struct Case {
        const char* text;
        bool send;
        int32_t number;
    } cases[] = {
        {"12-20", true, 12}, {"", true, 0}, {"abc", true, 0}, {" 7 ", true, 7}, {"3.5", true, 4},
        {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        int32_t number = 12345;
        EXPECT_EQ(logolist::EraseImageNumber(true, c.text, number), c.send) << c.text;
        if (c.send) {
            EXPECT_EQ(number, c.number) << c.text;
        }
    }
}
