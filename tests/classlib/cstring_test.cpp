// CString formatting and slicing.
#include "cstring.h"
#include <gtest/gtest.h>

// Checks that CString formats text of any tested length, here 5001 characters, and that slices and
// searches beyond the text give defined results.
TEST(CString, FormatHasNoLengthLimit)
{
    CString s;
    s.Format("Failure to AddPrinter GetLastError()=%d", 1796);
    EXPECT_STREQ("Failure to AddPrinter GetLastError()=1796", s);
    std::string big(5000, 'x');
    s.Format("%s!", big.c_str());
    EXPECT_EQ(5001, s.GetLength());
}

TEST(CString, SlicesClampToTheText)
{
    CString s("ORVEN Velor #12");
    EXPECT_STREQ("ORVEN", s.Left(5));
    EXPECT_STREQ("#12", s.Right(3));
    EXPECT_STREQ("Velor #12", s.Mid(6));
    // The text has 15 characters, so a start of 99 leaves nothing.
    EXPECT_STREQ("", s.Mid(99));
    EXPECT_STREQ("ORVEN Velor #12", s.Left(99));
    EXPECT_EQ(12, s.Find('#') + 0);
    EXPECT_EQ(-1, s.Find("zz"));
    EXPECT_EQ(" a " , CString(" ") + "a" + CString(" "));
}
