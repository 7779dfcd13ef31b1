// The program the wrappers' test runs through them: a test case that passes, and one that prints a
// failure and then ends the process with 0 before GoogleTest prints its summary, as a program that
// crashes under Wine can. The failure text quotes the summary line, but not at a line's start.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>

TEST(WrapperProbe, Passes)
{
    SUCCEED();
}

TEST(WrapperProbe, FailsThenEndsWithZero)
{
    ADD_FAILURE() << "this failure is not followed by \"[  PASSED  ] 1 test.\"";
    std::fflush(stdout);
    ExitProcess(0);
}
