// The spooler's printers printed for the run commands.
#include "printer_lines.h"
#include "e2e.h"
#include <cstdio>

namespace demo {

void PrintPrinters()
{
    const auto printers = e2e::Printers();
    std::printf(printers.empty() ? "printers: none\n" : "printers:\n");
    for (const auto& p : printers)
        std::printf("  %ls (driver %ls, port %ls)\n", p.name.c_str(), p.driver.c_str(), p.port.c_str());
    std::fflush(stdout);
}

}  // namespace demo
