// The driver configuration record stored in printers of the spooler and read back.
#include "box_answerer.h"
#include "deploy_support.h"
#include "device_config.h"
#include "e2e.h"
#include "globals.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <vector>

namespace {

// The printer data value "TTY DeviceConfig" of a printer; type receives its type.
std::vector<BYTE> StoredRecord(const char* printer, DWORD& type)
{
    HANDLE h = nullptr;
    // A printer that cannot be opened gives the same empty result as one without a stored value,
    // so callers check separately that the printer exists.
    if (!OpenPrinterA(const_cast<char*>(printer), &h, nullptr)) return {};
    DWORD needed = 0;
    // Asks only for the size. If the value does not exist the second call fails too, and the
    // result is an empty vector.
    GetPrinterDataA(h, const_cast<char*>("TTY DeviceConfig"), &type, nullptr, 0, &needed);
    std::vector<BYTE> data(needed);
    if (GetPrinterDataA(h, const_cast<char*>("TTY DeviceConfig"), &type, data.data(), needed, &needed) != ERROR_SUCCESS)
        data.clear();
    ClosePrinter(h);
    return data;
}

std::vector<BYTE> Record(int codePage)
{
    BYTE record[kDeviceConfigSize];
    BuildDeviceConfig(codePage, record);
    return std::vector<BYTE>(record, record + kDeviceConfigSize);
}

}  // namespace

TEST(DeviceConfigE2E, StoresTheRecordOfTheChosenCodePageInEachPrinter)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM520", L"ORVEN KRM520"));
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN VTS80-II", L"ORVEN VTS80-II"));
    g_nCodePageIndex = 5;   // 866
    // Started before the calls, because a message box would otherwise block this thread for good;
    // the empty list afterwards proves that none appeared.
    BoxAnswerer boxes;
    EXPECT_EQ(1, WriteDeviceConfig("ORVEN KRM520"));
    EXPECT_EQ(1, WriteDeviceConfig("ORVEN VTS80-II"));
    EXPECT_TRUE(boxes.Boxes().empty());

    for (const char* printer : {"ORVEN KRM520", "ORVEN VTS80-II"}) {
        SCOPED_TRACE(printer);
        DWORD type = 0;
        std::vector<BYTE> stored = StoredRecord(printer, type);
        EXPECT_EQ((DWORD)REG_BINARY, type);
        ASSERT_EQ(17616u, stored.size());
        // Both printers must hold the same bytes, so the record depends on the code page and not
        // on the printer's name.
        EXPECT_TRUE(stored == Record(866));
    }
}

TEST(DeviceConfigE2E, DefaultCodePageIndexStores1252)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM640", L"ORVEN KRM640"));
    g_nCodePageIndex = 13;
    EXPECT_EQ(1, WriteDeviceConfig("ORVEN KRM640"));
    DWORD type = 0;
    std::vector<BYTE> stored = StoredRecord("ORVEN KRM640", type);
    ASSERT_EQ(17616u, stored.size());
    // Bytes 4 to 7 hold the code page, lowest byte first: 0x04E4 is 4 * 256 + 228 = 1252.
    EXPECT_EQ((std::vector<BYTE>{0xE4, 0x04, 0, 0}), std::vector<BYTE>(stored.begin() + 4, stored.begin() + 8));
    EXPECT_TRUE(stored == Record(1252));
}

TEST(DeviceConfigE2E, UnknownPrinterIsReportedAndGetsNoRecord)
{
    // A real printer is present so that the end of the test can show that the failed call did not
    // write to it instead.
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM520", L"ORVEN KRM520"));
    g_nCodePageIndex = 13;
    BoxAnswerer answerer;
    // Returns only after the worker has answered the box with OK.
    EXPECT_EQ(0, WriteDeviceConfig("ORVEN KRM999"));
    // Stops the worker, so this must come after the call that shows the box.
    std::vector<ShownBox> boxes = answerer.Boxes();
    ASSERT_EQ(1u, boxes.size());
    // 1801 is the system's error code for an invalid printer name.
    EXPECT_EQ("Failure to OpenPrinter GetLastError()=1801 Printer Name=ORVEN KRM999", boxes[0].text);
    EXPECT_EQ(kTestAppTitle, boxes[0].caption);
    EXPECT_TRUE(boxes[0].exclamation);

    DWORD type = 0;
    EXPECT_TRUE(StoredRecord("ORVEN KRM520", type).empty());
    // The failed call added no printer; the count also needs printers of earlier tests to be gone.
    EXPECT_EQ(1u, e2e::Printers().size());
}
