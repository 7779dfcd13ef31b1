// The printer-name tables of the installer: the three models and the 200 clone names, each row a
// 128-byte zero-padded slot. Printer name, driver name and list entry are the same text.
#pragma once

const int kNameSlot = 128;
const int kModelCount = 3;
const int kCloneCount = 200;

extern const char ModelNameTable[kModelCount][kNameSlot];
// "ORVEN Velor #1" to "ORVEN Velor #200": row i holds the number i + 1.
extern const char (&CloneNameTable)[kCloneCount][kNameSlot];
