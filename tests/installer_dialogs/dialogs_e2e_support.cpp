// Helpers of the dialog end-to-end tests.
#include "dialogs_e2e_support.h"
#include "top_down_32.h"
#include <commctrl.h>
#include <winspool.h>
#include <algorithm>
#include <sstream>
#include <vector>

namespace dialogs_e2e {

// Starts the dialog host as a separate process and lets tests watch it and prepare its
// surroundings from outside. StartHost chooses a result file name and passes it on the command
// line after the dialog's name. Results is for after the dialog has been ended, because the host
// writes that file only then. The other helpers read windows and screen pixels, or change
// machine-wide registry keys that hold ports, and nothing here puts the earlier contents back.
const wchar_t kInterfaceCaption[] = L"Select Printer's Port Infomation Dialog";
const wchar_t kIpAddressCaption[] = L"Printer IP Address";
const wchar_t kDefaultPrinterCaption[] = L"Set Default Printer Information Dialog";
const wchar_t kCompleteCaption[] = L"Installation Complete!!!";
const wchar_t kPortSelectCaption[] = L"Select Port Information Dialog";

Host StartHost(const std::wstring& dialog)
{
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"dlg", 0, file);
    // GetTempFileNameW with 0 as its number creates an empty file to reserve the name. It is
    // removed so that a file found there later was written by the host.
    DeleteFileW(file);
    Host host;
    host.resultFile = file;
    host.process = e2e::Process::Start(L"installer_dialog_host.exe", dialog + L" \"" + host.resultFile + L"\"");
    return host;
}

std::map<std::string, std::string> Results(Host& host)
{
    std::map<std::string, std::string> out;
    // A host still running after 15 seconds gives an empty map, so no half-written file is read.
    if (!host.process.WaitExit(15000)) return out;
    std::istringstream lines(e2e::ReadFileBytes(host.resultFile));
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the first '=', so a value may itself contain one; a line without any is
        // skipped.
        size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

namespace {
BOOL CALLBACK CollectChild(HWND wnd, LPARAM lp)
{
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
    return TRUE;
}
}

std::wstring ShownAddress(HWND ipControl)
{
    // the four field edits, left to right
    std::vector<HWND> fields;
    EnumChildWindows(ipControl, CollectChild, reinterpret_cast<LPARAM>(&fields));
    // Child windows are enumerated in Z order, which need not be their order on screen, so the
    // left edges decide.
    std::sort(fields.begin(), fields.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    std::wstring text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) text += L".";
        text += e2e::WindowText(fields[i]);
    }
    return text;
}

void SetAddress(HWND ipControl, BYTE f0, BYTE f1, BYTE f2, BYTE f3)
{
    SendMessageW(ipControl, IPM_SETADDRESS, 0, MAKEIPADDRESS(f0, f1, f2, f3));
}

std::vector<COLORREF> CaptureScreen(const RECT& r)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return {};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bmp);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(memory, old);
    std::vector<COLORREF> pixels = ReadTopDown32(memory, bmp, w, h);
    DeleteObject(bmp);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

size_t DistinctColours(const std::vector<COLORREF>& pixels)
{
    // std::unique only joins equal neighbours, hence the sort: 5, 3, 5 becomes 3, 5, 5 and counts
    // as 2.
    std::vector<COLORREF> sorted(pixels);
    std::sort(sorted.begin(), sorted.end());
    return static_cast<size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
}

bool CreateTcpIpPortsKey()
{
    HKEY key = nullptr;
    // Opens the key when it already exists, so calling this twice succeeds.
    LONG rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                              L"SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

namespace {
const wchar_t kPortsKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Ports";
}

bool AddSpoolerPort(const std::wstring& name)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPortsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The port is the name of the registry value, so adding the same port again leaves one entry.
    LONG rc = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool RemoveSpoolerPorts()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPortsKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
    LONG rc = ERROR_SUCCESS;
    for (;;) {
        wchar_t name[256];
        DWORD length = 256;
        // Index 0 each time, because deleting a value moves the rest down; a rising index would
        // skip entries.
        rc = RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS) break;
        rc = RegDeleteValueW(key, name);
        if (rc != ERROR_SUCCESS) break;
    }
    RegCloseKey(key);
    // Running out of values is the one good ending; a failed read or delete returns false.
    return rc == ERROR_NO_MORE_ITEMS;
}

std::vector<std::wstring> SpoolerPorts()
{
    std::vector<std::wstring> names;
    DWORD needed = 0, returned = 0;
    // The first call only asks for the buffer size.
    EnumPortsW(nullptr, 1, nullptr, 0, &needed, &returned);
    std::vector<BYTE> buffer(needed ? needed : 1);
    if (needed && EnumPortsW(nullptr, 1, buffer.data(), needed, &needed, &returned)) {
        // The names point into the buffer, so they are copied into strings before it is freed.
        const auto* ports = reinterpret_cast<const PORT_INFO_1W*>(buffer.data());
        for (DWORD i = 0; i < returned; ++i) names.push_back(ports[i].pName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace dialogs_e2e
