// The logo tools' printer choice: the installed printers as the system lists them, and the
// family's printers among them by name, the three models first, then the clones by number.
#pragma once
#include <string>
#include <vector>

// The model names of the printer-name table, in table order.
extern const char* const kLogoModelNames[3];
// The clone names are this text followed by 1 to 200 in decimal.
extern const char kLogoCloneNamePrefix[];
constexpr int kLogoCloneCount = 200;

// Names of the installed printers (local and connected), in the order the system lists them;
// empty when there are none or the spooler cannot be asked.
std::vector<std::string> InstalledPrinterNames();

// One pass over the installed printers for each table name, models in table order, then
// "ORVEN Velor #1" to "ORVEN Velor #200": each printer whose name equals the table name exactly
// (letter case included) adds that name once.
std::vector<std::string> FamilyPrintersByName(const std::vector<std::string>& installed);

// What the printer list offers: the family's printers with the first selected, or, when there are
// none, every installed printer with the last selected; selected is -1 for an empty list.
struct PrinterChoice {
    std::vector<std::string> names;
    int selected = -1;
};
PrinterChoice ChoosePrinters(const std::vector<std::string>& family, const std::vector<std::string>& installed);
