// Drives one install through the installer's windows as a user does.
#pragma once
#include "e2e.h"
#include <initializer_list>
#include <string>
#include <vector>

namespace install_e2e {

extern const wchar_t kMainCaption[];
extern const wchar_t kInterfaceCaption[];
extern const wchar_t kDefaultPrinterCaption[];
extern const wchar_t kCompleteCaption[];
extern const wchar_t kUsbWarningCaption[];

enum { kInstall = 1000, kExit = 1012, kList = 1019, kCloneCheck = 1047, kCloneCount = 1048 };
enum { kSerial = 1002, kParallel = 1005, kUsb = 1006, kEthernet = 1007, kPortList = 1026, kCodePageList = 1025 };
enum { kSetDefaultCheck = 1023 };

class Installer {
public:
    // Starts the real installer, or the scripted one with the given arguments (log= is added).
    // exe: another copy of the real installer to start (its folder is the current folder).
    void Start(bool scripted = false, const std::wstring& args = L"", const std::wstring& exe = L"");
    HWND Main() const { return m_main; }
    DWORD Pid() const { return m_app.Id(); }
    e2e::Process& App() { return m_app; }

    void CheckEntry(int i);
    void CloneMode(int count);
    // Clicks Install and waits for the interface dialog.
    HWND ClickInstall();
    // Chooses an interface radio and then port item portIndex.
    void ChoosePort(HWND iface, int radio, int portIndex = 0);
    void ChooseCodePage(HWND iface, int index);
    void Confirm(HWND dlg) { e2e::Click(dlg, IDOK); }
    // Checks the entries, clicks Install, chooses a port of the interface (radio, port item) and
    // confirms the interface dialog.
    void InstallOn(std::initializer_list<int> entries, int radio, int portIndex = 0);
    // Answers the default-printer dialog (keeping or clearing its box) and the completion dialog.
    void FinishWithDefaultPrinter(bool setDefault);
    void FinishWithoutDefaultPrinter();
    // True when the program has ended.
    bool Ended(DWORD timeoutMs = 30000) { return m_app.WaitExit(timeoutMs); }
    // The scripted installer's log lines.
    std::vector<std::string> Log() const;
    // The progress positions the log shows after the main dialog was ready.
    std::vector<int> Positions() const;

private:
    e2e::Process m_app;
    HWND m_main = nullptr;
    std::wstring m_log;
};

}  // namespace install_e2e
