// Printer-name table contents; the clone rows are built at compile time.
#include "printer_names.h"

// Holds the model names as literals and has a constexpr function write the numbered clone names,
// so both tables are constants that need no start-up code.
const char ModelNameTable[kModelCount][kNameSlot] = {
    "ORVEN KRM520",
    "ORVEN KRM640",
    "ORVEN VTS80-II",
};

namespace {
struct CloneRows {
    char rows[kCloneCount][kNameSlot];
};

constexpr CloneRows MakeCloneRows()
{
    // Zero-filling supplies each terminator: the longest name, number 200, takes 16 of the 128
    // bytes.
    CloneRows t{};
    constexpr char prefix[] = "ORVEN Velor #";
    for (int i = 0; i < kCloneCount; ++i) {
        int n = 0;
        for (; prefix[n]; ++n) t.rows[i][n] = prefix[n];
        int number = i + 1;
        char digits[4] = {};
        int d = 0;
        while (number > 0) {
            // Digits come out lowest first, 120 as 0, 2, 1, so the loop below copies them
            // backwards.
            digits[d++] = static_cast<char>('0' + number % 10);
            number /= 10;
        }
        while (d > 0) t.rows[i][n++] = digits[--d];
    }
    return t;
}

constexpr CloneRows kCloneRows = MakeCloneRows();
}  // namespace

const char (&CloneNameTable)[kCloneCount][kNameSlot] = kCloneRows.rows;
