// Family install state for the uninstaller's tests.
#include "family_fixture.h"
#include "e2e.h"
#include <winspool.h>

namespace family {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORVEN Velor Printer 4.64";
const wchar_t kMonitorKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\VLPOS Port Monitor";
const wchar_t* const kDriverFiles[5] = {L"VLDRV4.GPD", L"VLDRV4.DLL", L"VLDRV4.INI", L"VLDRV4E.DLL", L"VLDRV4UI.DLL"};
namespace {
const wchar_t* const kMonitorFiles[] = {L"VLUSBMON.dll", L"VLUSBMONUI.dll"};

bool WriteString(HKEY key, const wchar_t* name, const wchar_t* value)
{
    return RegSetValueExW(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)((wcslen(value) + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool CreateKeyWith(const wchar_t* path, const wchar_t* name, const wchar_t* value, const wchar_t* name2 = nullptr,
                   const wchar_t* value2 = nullptr)
{
    HKEY key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool ok = WriteString(key, name, value) && (!name2 || WriteString(key, name2, value2));
    RegCloseKey(key);
    return ok;
}
}  // namespace

bool AddPrinter(const std::wstring& name, const std::wstring& port)
{
    return e2e::AddTestPrinter(name, name, port);
}

std::wstring DriverDirectory()
{
    wchar_t dir[MAX_PATH] = {};
    DWORD n = 0;
    GetPrinterDriverDirectoryW(nullptr, nullptr, 1, (LPBYTE)dir, sizeof dir, &n);
    return dir;
}

std::wstring SystemDirectory()
{
    wchar_t dir[MAX_PATH] = {};
    GetSystemDirectoryW(dir, MAX_PATH);
    return dir;
}

bool PlaceDriverFiles()
{
    const std::wstring dir = DriverDirectory(), version = dir + L"\\3";
    CreateDirectoryW(version.c_str(), nullptr);
    bool ok = !dir.empty();
    for (const wchar_t* f : kDriverFiles) {
        ok = e2e::WriteFileBytes(dir + L"\\" + f, "driver file") && ok;
        ok = e2e::WriteFileBytes(version + L"\\" + f, "driver file") && ok;
    }
    return ok;
}

bool WriteUninstallKey()
{
    return CreateKeyWith(kUninstallKey, L"DisplayName", L"ORVEN Velor Printer 4.64", L"UninstallString",
                         L"C:\\ORVEN Velor Printer 4.X\\Unmarvane.exe");
}

bool PlaceMonitor()
{
    bool ok = CreateKeyWith(kMonitorKey, L"Driver", L"VLUSBMON.dll");
    for (const wchar_t* f : kMonitorFiles) ok = e2e::WriteFileBytes(SystemDirectory() + L"\\" + f, "monitor") && ok;
    return ok;
}

bool PlaceAll()
{
    return PlaceDriverFiles() && WriteUninstallKey() && PlaceMonitor();
}

int DriverFilesIn(const std::wstring& folder)
{
    int n = 0;
    for (const wchar_t* f : kDriverFiles) n += e2e::FileExists(folder + L"\\" + f) ? 1 : 0;
    return n;
}

int MonitorFilesLeft()
{
    int n = 0;
    for (const wchar_t* f : kMonitorFiles) n += e2e::FileExists(SystemDirectory() + L"\\" + f) ? 1 : 0;
    return n;
}

std::vector<std::wstring> PrinterNames()
{
    std::vector<std::wstring> names;
    for (const auto& p : e2e::Printers()) names.push_back(p.name);
    return names;
}

std::vector<std::wstring> DriverNames()
{
    std::vector<std::wstring> names;
    DWORD needed = 0, count = 0;
    EnumPrinterDriversW(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
    if (!needed) return names;
    std::vector<BYTE> buf(needed);
    if (!EnumPrinterDriversW(nullptr, nullptr, 1, buf.data(), needed, &needed, &count)) return names;
    auto* info = reinterpret_cast<DRIVER_INFO_1W*>(buf.data());
    for (DWORD i = 0; i < count; ++i) names.push_back(info[i].pName);
    return names;
}

bool SetDefault(const std::wstring& name)
{
    return SetDefaultPrinterW(name.c_str()) != FALSE;
}

}  // namespace family
