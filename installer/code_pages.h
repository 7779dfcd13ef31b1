// The installer's code-page table: 23 code pages with their list texts and driver description
// files. Row 13 (1252) is the default.
#pragma once

const int kCodePageCount = 23;
const int kDefaultCodePageIndex = 13;

struct CodePageRow {
    int nCodePage;        // Windows code page number
    const char* pszListText;  // text of the interface dialog's code-page list, spacing included
    char szGpdFile[64];   // driver description file of the code page, zero-padded
};

// The table, indexed 0 to 22 in the order the code-page list shows it.
extern const CodePageRow CodePageTable[kCodePageCount];
