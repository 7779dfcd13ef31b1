// Printer-name table contents; the clone rows are built at compile time.
#include "printer_table.h"
#include <cstring>

namespace unmarvane {

namespace {
// The array is wrapped in a struct because a function cannot return a bare array.
struct Rows {
    char rows[kTableRows][kNameSlot];
};

// Writes no terminator and relies on the slot being zeroed beforehand.
constexpr void Put(char* slot, const char* text)
{
    for (int i = 0; text[i]; ++i) slot[i] = text[i];
}

constexpr Rows MakeRows()
{
    Rows t{};
    Put(t.rows[0], "ORVEN KRM520");
    Put(t.rows[1], "ORVEN KRM640");
    Put(t.rows[2], "ORVEN VTS80-II");
    for (int r = 3; r < kTableRows; ++r) {
        Put(t.rows[r], "ORVEN Velor #");
        int n = 13;  // length of "ORVEN Velor #"
        char digits[4] = {};
        int d = 0;
        // Digits come out last first, so 12 is stored as "2", "1" and the next loop writes them
        // back in reverse. Row 3 becomes "ORVEN Velor #1".
        for (int number = r - 2; number > 0; number /= 10) digits[d++] = static_cast<char>('0' + number % 10);
        while (d > 0) t.rows[r][n++] = digits[--d];
    }
    return t;
}

constexpr Rows kRows = MakeRows();
}  // namespace

const char (&PrinterNameTable)[kTableRows][kNameSlot] = kRows.rows;

bool MatchesTableRow(const char* name, int rows)
{
    // The second bound stops a too large rows value from reading past the table.
    for (int r = 0; r < rows && r < kTableRows; ++r)
        if (std::strcmp(PrinterNameTable[r], name) == 0) return true;
    return false;
}

}  // namespace unmarvane
