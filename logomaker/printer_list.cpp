// The logo tools' printer choice.
#include "printer_list.h"
#include <windows.h>
#include <winspool.h>

// Asks the spooler for the installed printer names, narrows them to a fixed set of names, and
// settles what a list offers and which row starts selected; the functions share only the vectors
// their caller passes on.
const char* const kLogoModelNames[3] = {"ORVEN KRM520", "ORVEN KRM640", "ORVEN VTS80-II"};
const char kLogoCloneNamePrefix[] = "ORVEN Velor #";

std::vector<std::string> InstalledPrinterNames()
{
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    // With no buffer this call only reports the bytes needed; if the list outgrows them before the
    // second call, that one fails and the result is empty.
    EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<std::string> names;
    if (needed == 0) return names;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName) names.push_back(info[i].pPrinterName);
    return names;
}

std::vector<std::string> FamilyPrintersByName(const std::vector<std::string>& installed)
{
    std::vector<std::string> found;
    // Whole names are compared, so "#1" does not match "#10".
    auto pass = [&](const std::string& name) {
        for (const std::string& printer : installed)
            if (printer == name) found.push_back(name);
    };
    for (const char* model : kLogoModelNames) pass(model);
    for (int n = 1; n <= kLogoCloneCount; ++n) pass(kLogoCloneNamePrefix + std::to_string(n));
    return found;
}

PrinterChoice ChoosePrinters(const std::vector<std::string>& family, const std::vector<std::string>& installed)
{
    PrinterChoice choice;
    if (!family.empty()) {
        choice.names = family;
        choice.selected = 0;
    } else {
        choice.names = installed;
        // The cast comes before the subtraction: three printers give 2, none gives -1.
        choice.selected = (int)installed.size() - 1;
    }
    return choice;
}
