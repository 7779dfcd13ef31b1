// Clone count parsing, installed-entry matching and the printer enumeration behind them.
#include "model_list.h"
#include <windows.h>
#include <winspool.h>
#include <climits>
#include <cstring>

// Turns the typed clone count into a number and matches the spooler's printers against a name
// table. EnumLocalPrinters supplies the list that FindInstalledEntries compares, and the row
// numbers found are what the dialog marks.
int ParseCloneCount(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Once past INT_MAX the value stops growing, so it cannot overflow long long; the
        // remaining digits are just skipped.
        if (value <= INT_MAX) value = value * 10 + (*p - '0');
    }
    // The negative limit is one larger, so "-9999999999" gives INT_MIN and "9999999999" gives
    // INT_MAX.
    if (value > INT_MAX) value = negative ? (long long)INT_MAX + 1 : INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

std::vector<int> FindInstalledEntries(const std::vector<InstalledPrinter>& printers, const char (*names)[128],
                                      int count)
{
    std::vector<int> found;
    for (const auto& printer : printers)
        for (int i = 0; i < count; ++i)
            if (printer.name == names[i] && printer.driver == names[i]) found.push_back(i);
    return found;
}

std::vector<InstalledPrinter> EnumLocalPrinters()
{
    std::vector<InstalledPrinter> out;
    DWORD needed = 0, count = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed ? needed : 1);
    // Reset so that a failing second call yields an empty list.
    count = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count);
    auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
    // The names point into buffer, so they are copied into strings before it is freed.
    for (DWORD i = 0; i < count; ++i)
        out.push_back({info[i].pPrinterName ? info[i].pPrinterName : "",
                       info[i].pDriverName ? info[i].pDriverName : ""});
    return out;
}
