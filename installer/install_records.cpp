// Driver and printer records, port kinds and the uninstall entry.
#include "install_records.h"
#include <cstring>

namespace {
// Turns the installer's choices into the structures and registry values that Windows expects.
// Constant tables supply the port prefixes and the two driver file sets; PortKindOf and the two
// Make functions only look up and fill in, while RegisterUninstallEntry writes to the registry
// itself. The returned records hold pointers and no copies, so the name and port strings passed in
// must outlive the use of the record.
struct PortPrefix {
    const char* prefix;
    int kind;
};
const PortPrefix kPortPrefixes[] = {
    {"COM", kPortCom},
    {"LPT", kPortLpt},
    {"USB", kPortUsb},
    {"TCP/IP", kPortTcpIp},
};

struct DriverFiles {
    DWORD version;
    const char* driver;
    const char* data;
    const char* config;
    const char* help;
    const char* dependents;  // zero-separated, ended by an empty name
};

// Each name carries its own \0, and the zero that ends the literal itself supplies the empty name
// that closes the list.
const char kDependents[] =
    "VLDRV4.Dll\0VLDRV4.GPD\0STDNAMES.GPD\0UNIRES.Dll\0unidrvui.dll\0VLDRV4E.DLL\0VLDRV4UI.DLL\0VLDRV4.INI\0"
    "unidrv.hlp\0";
const char kNt4Dependents[] = "THERMAL.Dll\0RASDDUI.dll\0RASDDUI.hlp\0";

const DriverFiles kUniversalDriver = {3, "UNIDRV.DLL", "VLDRV4.GPD", "UNIDRVUI.DLL", "UNIDRV.HLP", kDependents};
const DriverFiles kNt4Driver = {2, "RASDD.DLL", "THERMAL.DLL", "RASDDUI.DLL", "RASDDUI.HLP", kNt4Dependents};
}  // namespace

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORVEN Velor Printer 4.64";
const char kUninstallDisplayName[] = "ORVEN Velor Printer 4.64";
const char kUninstallString[] = "C:\\ORVEN Velor Printer 4.X\\Unmarvane.exe";

int PortKindOf(const char* portName)
{
    // The match is case-sensitive and looks at the start only: "COM3:" gives 1 and "LPT2:" gives
    // 5, so the port's number does not show in the kind.
    for (const auto& p : kPortPrefixes)
        if (std::strncmp(portName, p.prefix, std::strlen(p.prefix)) == 0) return p.kind;
    return kPortCom;
}

DRIVER_INFO_3A MakeDriverRecord(const char* name, bool nt4)
{
    const DriverFiles& files = nt4 ? kNt4Driver : kUniversalDriver;
    DRIVER_INFO_3A record;
    // pEnvironment stays null, which the spooler takes as the current environment.
    std::memset(&record, 0, sizeof record);
    record.cVersion = files.version;
    record.pName = const_cast<char*>(name);
    record.pDriverPath = const_cast<char*>(files.driver);
    record.pDataFile = const_cast<char*>(files.data);
    record.pConfigFile = const_cast<char*>(files.config);
    record.pHelpFile = const_cast<char*>(files.help);
    record.pDependentFiles = const_cast<char*>(files.dependents);
    record.pDefaultDataType = const_cast<char*>("RAW");
    return record;
}

PRINTER_INFO_2A MakePrinterRecord(const char* name, const char* port)
{
    PRINTER_INFO_2A record;
    std::memset(&record, 0, sizeof record);
    record.pPrinterName = const_cast<char*>(name);
    record.pPortName = const_cast<char*>(port);
    // Driver and printer share one name, so the driver record for this name must be added before
    // the printer.
    record.pDriverName = const_cast<char*>(name);
    record.pPrintProcessor = const_cast<char*>("WinPrint");
    record.Attributes = PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST | PRINTER_ATTRIBUTE_ENABLE_BIDI;
    return record;
}

void RegisterUninstallEntry()
{
    HKEY key = nullptr;
    // Any failure to open, not just a missing key, goes on to the create call below.
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        ::RegCloseKey(key);
        return;
    }
    DWORD disposition = 0;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, const_cast<char*>("REG_BINARY"),
                          REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return;
    // Byte counts are the character counts, without the terminating zero.
    if (::RegSetValueExA(key, "DisplayName", 0, REG_SZ, (const BYTE*)kUninstallDisplayName,
                         (DWORD)std::strlen(kUninstallDisplayName)) == ERROR_SUCCESS)
        ::RegSetValueExA(key, "UninstallString", 0, REG_SZ, (const BYTE*)kUninstallString,
                         (DWORD)std::strlen(kUninstallString));
    ::RegCloseKey(key);
}
