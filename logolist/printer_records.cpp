// The logo list tool's printer list: the driver pass over the spooler's level-2 records.
#include "printer_records.h"
#include <algorithm>
#include <cstring>

// Builds the printer list of the logo list tool in two passes. Printers recognised by name come
// first; then each installed printer is opened through the spooler interface and its level-2
// record is read for the driver name. The record travels as a raw byte buffer whose string
// pointers are copied out before the buffer goes. The results are merged without duplicates and
// handed to ChoosePrinters.
const char kFamilyDriverPrefix[] = "ORVEN Velor ";

namespace {

class CSpoolerPrinterRecordCalls : public IPrinterRecordCalls {
public:
    BOOL OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults) override
    {
        return ::OpenPrinterA(name, printer, defaults);
    }
    BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) override
    {
        return ::GetPrinterA(printer, level, buffer, size, needed);
    }
    BOOL ClosePrinter(HANDLE printer) override { return ::ClosePrinter(printer); }
};

// The level-2 record of the named printer in record (a buffer of at least the size the spooler
// asks for); false when the printer cannot be opened or its record cannot be read.
bool ReadLevel2Record(IPrinterRecordCalls& calls, const std::string& name, std::vector<BYTE>& record)
{
    // OpenPrinterA takes a writable LPSTR, so the name goes into a buffer of its own with a
    // closing NUL.
    std::vector<char> nameText(name.begin(), name.end());
    nameText.push_back('\0');
    HANDLE printer = nullptr;
    if (!calls.OpenPrinterA(nameText.data(), &printer, nullptr)) return false;
    DWORD needed = 0;
    // This size query has no buffer and is expected to fail; only needed counts, and it stays 0 if
    // the spooler reports no size.
    calls.GetPrinterA(printer, 2, nullptr, 0, &needed);
    bool read = false;
    // A smaller size could not hold the fixed part of the structure, which the caller reads
    // through a cast.
    if (needed >= sizeof(PRINTER_INFO_2A)) {
        record.assign(needed, 0);
        read = calls.GetPrinterA(printer, 2, record.data(), needed, &needed) != FALSE;
    }
    // Reached whether or not the record was read, so an opened handle is closed on both paths.
    calls.ClosePrinter(printer);
    return read;
}

} // namespace

IPrinterRecordCalls& SpoolerPrinterRecordCalls()
{
    static CSpoolerPrinterRecordCalls calls;
    return calls;
}

std::string StringFromPointer(INT_PTR lpString, int32_t lMaxLength)
{
    const char* text = reinterpret_cast<const char*>(lpString);
    if (text == nullptr || lMaxLength <= 0) return std::string();
    if (IsBadStringPtrA(text, (UINT_PTR)lMaxLength)) return std::string();
    size_t length = 0;
    while (length < (size_t)lMaxLength && text[length] != '\0') ++length;
    return std::string(text, length);
}

void PrintData(const std::string& Name, const std::string& Data)
{
    (void)Name;
    (void)Data.size();
}

std::vector<std::string> FamilyPrintersByDriver(const std::vector<std::string>& installed, IPrinterRecordCalls& calls)
{
    const size_t prefixLength = std::strlen(kFamilyDriverPrefix);
    std::vector<std::string> found;
    for (const std::string& name : installed) {
        std::vector<BYTE> record;
        if (!ReadLevel2Record(calls, name, record)) continue;  // a record that cannot be read: skipped
        const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(record.data());
        const std::string driver = StringFromPointer((INT_PTR)info->pDriverName, 255);
        // A driver name shorter than the prefix compares unequal: "ORVEN Velor" has 11 characters
        // against the prefix's 12 and is skipped.
        if (driver.compare(0, prefixLength, kFamilyDriverPrefix) != 0) continue;
        const std::string printerName = StringFromPointer((INT_PTR)info->pPrinterName, 255);
        if (!printerName.empty()) found.push_back(printerName);
    }
    return found;
}

PrinterChoice FlarixPrinterChoice(const std::vector<std::string>& installed, IPrinterRecordCalls& calls)
{
    std::vector<std::string> family = FamilyPrintersByName(installed);
    // The search covers names added in this loop too, so a name that the driver pass gives twice
    // is added once.
    for (const std::string& name : FamilyPrintersByDriver(installed, calls))
        if (std::find(family.begin(), family.end(), name) == family.end()) family.push_back(name);
    return ChoosePrinters(family, installed);
}
