// The driver configuration record: its field table, its construction and its storage.
#include "device_config.h"
#include "app.h"
#include "code_pages.h"
#include "globals.h"
#include <winspool.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

const char kDeviceConfigValueName[] = "TTY DeviceConfig";

namespace {

// A text slot: 100 bytes of text padded with zeros, then a 32-bit count of its characters.
const int kSlotSize = 104;
const int kSlotTextSize = 100;

struct NumberField {
    int offset;
    int32_t value;
};

// The record's non-zero numbers (little-endian 32-bit words) other than the code page and the
// eight image entries; every byte not listed here or below is zero.
const NumberField kNumbers[] = {
    {0, 8},      {8, 1},
    {1184, 1},   {1192, 1},
    {1216, 150}, {1220, 150}, {1224, 150}, {1228, 150},
    {1676, 1},   {1680, 800}, {1684, 2970}, {1692, -1},
    {4144, 1},   {4148, 1},   {4152, 1},   {4160, 2}, {4164, 2}, {4168, 1},
    {4380, 100}, {4384, 100},
};
const int kCodePageOffset = 4;

// Eight entries of six numbers from offset 1,472: entry i holds i, 3, 162, 0, 0, 0.
const int kImageEntriesOffset = 1472;
const int kImageEntrySize = 24;
const int kImageEntryCount = 8;

const int kSerialSlotOffset = 4272;
const char kSerialText[] = "5820461937";

// The command table: 127 text slots from offset 4,392. Slot 60 stays empty.
const int kCommandTableOffset = 4392;
struct CommandSlot {
    int slot;
    const char* text;   // hexadecimal bytes of FS p n 0 (print NV bit image n)
};
const CommandSlot kCommands[] = {
    {39, "1C700100"}, {40, "1C700200"}, {41, "1C700300"}, {42, "1C700400"}, {43, "1C700500"},
    {59, "1C700100"}, {61, "1C700200"}, {62, "1C700300"}, {63, "1C700400"}, {64, "1C700500"},
};

void PutNumber(BYTE* record, int offset, int32_t value)
{
    uint32_t bits = (uint32_t)value;
    for (int i = 0; i < 4; ++i) record[offset + i] = (BYTE)(bits >> (8 * i));
}

void PutText(BYTE* record, int slotOffset, const char* text)
{
    size_t len = std::strlen(text);
    if (len > (size_t)kSlotTextSize) len = kSlotTextSize;
    std::memcpy(record + slotOffset, text, len);
    PutNumber(record, slotOffset + kSlotTextSize, (int32_t)len);
}

// The code page of row g_nCodePageIndex; an index outside the table counts as the default row.
int ChosenCodePage()
{
    int index = g_nCodePageIndex;
    if (index < 0 || index >= kCodePageCount) index = kDefaultCodePageIndex;
    return CodePageTable[index].nCodePage;
}

}  // namespace

void BuildDeviceConfig(int codePage, BYTE (&record)[kDeviceConfigSize])
{
    std::memset(record, 0, sizeof record);
    for (const NumberField& f : kNumbers) PutNumber(record, f.offset, f.value);
    PutNumber(record, kCodePageOffset, codePage);
    for (int i = 0; i < kImageEntryCount; ++i) {
        int entry = kImageEntriesOffset + i * kImageEntrySize;
        PutNumber(record, entry, i);
        PutNumber(record, entry + 4, 3);
        PutNumber(record, entry + 8, 162);
    }
    PutText(record, kSerialSlotOffset, kSerialText);
    for (const CommandSlot& c : kCommands) PutText(record, kCommandTableOffset + c.slot * kSlotSize, c.text);
}

int WriteDeviceConfig(const char* printerName)
{
    using Record = BYTE[kDeviceConfigSize];
    std::unique_ptr<Record[]> record(new (std::nothrow) Record[1]);
    if (!record) return 0;
    BuildDeviceConfig(ChosenCodePage(), record[0]);

    PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!::OpenPrinterA(const_cast<char*>(printerName), &printer, &defaults)) {
        char text[512];
        std::snprintf(text, sizeof text, "Failure to OpenPrinter GetLastError()=%d Printer Name=%s",
                      (int)::GetLastError(), printerName);
        AfxMessageBox(text, MB_OK);
        return 0;
    }
    ::SetPrinterDataA(printer, const_cast<char*>(kDeviceConfigValueName), REG_BINARY, record[0], kDeviceConfigSize);
    ::ClosePrinter(printer);
    return 1;
}

int WriteDeviceConfig64(const char* printerName)
{
    return WriteDeviceConfig(printerName);
}
