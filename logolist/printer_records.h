// The logo list tool's printer list: the family's printers by name (the three models, then the
// clones by number), then the printers whose driver name begins with the family prefix
// "ORVEN Velor " (read from each printer's level-2 record), or every printer when there are none.
#pragma once
#include "printer_list.h"
#include <windows.h>
#include <winspool.h>
#include <cstdint>
#include <string>
#include <vector>

// The family prefix of driver names, with its trailing blank; compared exactly, letter case included.
extern const char kFamilyDriverPrefix[];

// The spooler calls of the driver pass; tests put a spooler that refuses in its place.
class IPrinterRecordCalls {
public:
    virtual ~IPrinterRecordCalls() = default;
    virtual BOOL OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults) = 0;
    virtual BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) = 0;
    virtual BOOL ClosePrinter(HANDLE printer) = 0;
};
// The Windows spooler.
IPrinterRecordCalls& SpoolerPrinterRecordCalls();

// The text at address lpString up to its first NUL, at most lMaxLength characters; empty when the
// address is 0, the count is not positive, or the memory there cannot be read as such a text.
std::string StringFromPointer(INT_PTR lpString, int32_t lMaxLength);

// Takes a name and a data string and does nothing with them.
void PrintData(const std::string& Name, const std::string& Data);

// Driver pass: for each installed printer in system order, its level-2 record (OpenPrinterA,
// GetPrinterA with a size query, ClosePrinter); the printer name of each whose driver name begins
// with kFamilyDriverPrefix. A printer whose record cannot be read is skipped.
std::vector<std::string> FamilyPrintersByDriver(const std::vector<std::string>& installed,
                                                IPrinterRecordCalls& calls = SpoolerPrinterRecordCalls());

// The whole list: the name passes, then the driver pass's printers that the name passes did not
// list already (each printer is listed once), with the first selected; or every installed printer
// with the last selected; selected -1 when there is no printer.
PrinterChoice FlarixPrinterChoice(const std::vector<std::string>& installed,
                                  IPrinterRecordCalls& calls = SpoolerPrinterRecordCalls());
