// The causes of an unreadable bitmap that a path, a folder or the process's memory give: each has
// its own sentence, none reads as a missing file or as no fault at all.
#include "bitmap_fault_text.h"
#include <gtest/gtest.h>

using flarix::BitmapDiagnosis;
using flarix::BitmapFault;

namespace {

BitmapDiagnosis Fault(BitmapFault f, uint32_t systemError = 0)
{
    BitmapDiagnosis d;
    d.fault = f;
    d.systemError = systemError;
    return d;
}

TEST(BitmapFaultText, APathAFolderAndMemoryEachHaveTheirCause)
{
    const struct {
        BitmapDiagnosis read;
        const char* text;
    } cases[] = {
        {Fault(BitmapFault::BadName, 123), "It cannot be opened: this path is not a valid file name."},
        {Fault(BitmapFault::NoDrive, 15),
         "It cannot be opened: the drive or network share of this path cannot be found."},
        {Fault(BitmapFault::Folder, 5), "It is a folder, not a bitmap file."},
        {Fault(BitmapFault::OutOfMemory), "There is not enough memory to check it."},
    };
    for (const auto& c : cases) EXPECT_EQ(BitmapFaultText(c.read), c.text);
    EXPECT_EQ(BitmapFaultText(Fault(BitmapFault::None)), "");
}

} // namespace
