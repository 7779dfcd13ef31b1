// The spooler's printers as the run commands print them: a line "printers:", then one line a
// printer with its driver and port; "printers: none" when the spooler lists none.
#pragma once

namespace demo {

void PrintPrinters();

}  // namespace demo
