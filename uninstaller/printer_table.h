// The uninstaller's printer-name table: the three models and "ORVEN Velor #1" to
// "ORVEN Velor #200" as one constant table of 203 zero-padded 128-byte rows. Printer name and
// driver name of every printer the package creates equal one row.
#pragma once

namespace unmarvane {

const int kTableRows = 203;
const int kNameSlot = 128;

// Rows 0-2 the models; row r from 3 on holds the clone number r - 2.
extern const char (&PrinterNameTable)[kTableRows][kNameSlot];

// True when name equals one of rows 0 to rows - 1 byte for byte (case-sensitive).
bool MatchesTableRow(const char* name, int rows);

}  // namespace unmarvane
