// Win32 implementation of the install sequence's spooler calls.
#include "install_spooler.h"
#include "wine.h"

namespace {
class Win32InstallSpooler : public InstallSpooler {
public:
    BOOL AddPrinterDriver(DRIVER_INFO_3A* info) override { return ::AddPrinterDriverA(nullptr, 3, (LPBYTE)info); }
    HANDLE AddPrinter(PRINTER_INFO_2A* info) override
    {
        // Windows takes a printer without a data type (it gets the driver's default, "RAW"); Wine's
        // spooler creates it but then cannot open it, so there the default is named.
        PRINTER_INFO_2A record = *info;
        if (!record.pDatatype && AfxRunningOnWine()) record.pDatatype = const_cast<char*>("RAW");
        return ::AddPrinterA(nullptr, 2, (LPBYTE)&record);
    }
    BOOL ClosePrinter(HANDLE printer) override { return ::ClosePrinter(printer); }
    BOOL SetDefaultPrinter(const char* name) override { return ::SetDefaultPrinterA(name); }
    void Sleep(DWORD ms) override { ::Sleep(ms); }
};
}  // namespace

InstallSpooler& RealInstallSpooler()
{
    static Win32InstallSpooler spooler;
    return spooler;
}

