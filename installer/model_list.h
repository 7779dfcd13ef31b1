// Rules of the main dialog's model list that need no window: reading the clone count and finding
// the installed entries among the spooler's printers.
#pragma once
#include <string>
#include <vector>

// The clone count as typed: leading white space and one sign accepted, digits up to the first
// other character, 0 without digits. The whole text is read, however long, and a number beyond
// the int range saturates instead of wrapping.
int ParseCloneCount(const char* text);

struct InstalledPrinter {
    std::string name;    // pPrinterName
    std::string driver;  // pDriverName
};

// Entries 0..count-1 of names whose row equals both a printer's name and its driver's name
// (exact, case-sensitive), in the order the marking visits them (printers outer, entries inner).
std::vector<int> FindInstalledEntries(const std::vector<InstalledPrinter>& printers,
                                      const char (*names)[128], int count);

// The local printers as the spooler lists them at level 2; empty when none is listed or the
// spooler cannot list them.
std::vector<InstalledPrinter> EnumLocalPrinters();
