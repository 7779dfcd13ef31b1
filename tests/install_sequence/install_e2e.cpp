// Whole installs in Wine: drivers, printers and records in the spooler, the uninstall entry, the
// default printer, the progress shown, and every way a run can end.
#include "install_driver.h"
#include "dialogs_e2e_support.h"
#include "device_config.h"
#include <gtest/gtest.h>
#include <winspool.h>
#include <algorithm>

namespace {

using namespace install_e2e;
using Strings = std::vector<std::string>;

// Runs the installer in Wine and checks what a run leaves in the spooler and the registry. The
// fixture adds one foreign printer, then a test starts the program, drives its windows in the
// order a user meets them, and looks at the result once the program has ended or stopped. Runs of
// the scripted installer can also be judged by its log, which keeps the order of spooler calls,
// progress positions and status texts. Throughout, list entries 0, 1 and 2 are ORVEN KRM520, ORVEN
// KRM640 and ORVEN VTS80-II.
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORVEN Velor Printer 4.64";
// Each TCP/IP port is looked up as a subkey of this key, named after the port, with its address in
// the IPAddress value.
const wchar_t kTcpIpPorts[] = L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports";

// The result points into the caller's vector, so a test that reads the printer's fields keeps the
// vector in a variable. Passing a temporary list is fine only for a comparison with nullptr.
const e2e::PrinterInfo* FindPrinter(const std::vector<e2e::PrinterInfo>& printers, const std::wstring& name)
{
    for (const auto& p : printers)
        if (p.name == name) return &p;
    return nullptr;
}

// The printer's "TTY DeviceConfig" value, empty when it has none.
std::vector<BYTE> DeviceConfig(const std::wstring& printer)
{
    HANDLE h = nullptr;
    std::vector<BYTE> data;
    if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &h, nullptr)) return data;
    DWORD type = 0, needed = 0;
    // This first call has no buffer and only asks for the size. When the value is missing, needed
    // stays 0, the second call is skipped and the result is empty.
    GetPrinterDataW(h, const_cast<wchar_t*>(L"TTY DeviceConfig"), &type, nullptr, 0, &needed);
    data.resize(needed);
    // A failed read must not pass for a record of zero bytes, so the resized buffer is emptied
    // again.
    if (needed && GetPrinterDataW(h, const_cast<wchar_t*>(L"TTY DeviceConfig"), &type, data.data(), needed, &needed) != ERROR_SUCCESS)
        data.clear();
    ClosePrinter(h);
    return data;
}

// The record a printer should carry when nobody touches the code page list. No test here calls
// ChooseCodePage, so a changed default in the installer makes the comparisons with this record
// fail.
std::vector<BYTE> ExpectedRecord()
{
    static BYTE record[kDeviceConfigSize];
    BuildDeviceConfig(1252, record);
    return std::vector<BYTE>(record, record + kDeviceConfigSize);
}

// Waits, while the process runs, until one of the dialogs shows; returns its caption (empty when
// none showed before the process ended or the time ran out).
std::wstring FirstDialogShown(const e2e::Process& app, std::initializer_list<const wchar_t*> captions,
                              DWORD timeoutMs = 60000)
{
    std::wstring seen;
    e2e::WaitFor([&] {
        // The captions are tried in the order given, so the earlier one wins if two dialogs are up
        // at once. They are looked for before the process is checked, and the zero timeout keeps
        // one caption from delaying the others.
        for (const wchar_t* caption : captions)
            if (e2e::WaitDialog(caption, app.Id(), 0)) {
                seen = caption;
                return true;
            }
        // A process that has ended also stops the wait, with seen still empty. An empty result
        // therefore does not tell an ended program from a timeout, and a caller that cares checks
        // Ended() afterwards.
        return !app.IsRunning();
    }, timeoutMs);
    return seen;
}

// Answers every message box the installer shows until none comes for quietMs; returns their texts.
std::vector<std::wstring> AnswerAllMessages(DWORD pid, DWORD firstTimeoutMs = 30000, DWORD quietMs = 2000)
{
    std::vector<std::wstring> texts;
    // Only the first box gets the long wait, as the install has to reach it. With three boxes the
    // waits are 30000, 2000 and 2000 ms, then a last 2000 ms that finds nothing and ends the loop.
    DWORD timeout = firstTimeoutMs;
    while (HWND box = e2e::WaitMessageBox(pid, timeout)) {
        texts.push_back(e2e::MessageBoxText(box));
        // Posting returns at once, whereas sending would block this loop if the installer opened
        // its next box while handling the click.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
        // Without this wait the next turn could find the same box again and record its text twice.
        e2e::WaitGone(box, 5000);
        timeout = quietMs;
    }
    return texts;
}

class Install : public ::testing::Test {
protected:
    // Every test starts with this one printer in the spooler, so it is part of any count: 1 means
    // nothing was installed, and 3 means two models were.
    void SetUp() override
    {
        // A printer of another make, so the list is not reported empty, on a port the installs don't use.
        ASSERT_TRUE(e2e::AddTestPrinter(L"Office Printer", L"Office Driver", L"LPT3:"));
    }
    // Googletest builds a new fixture for each test, so no test sees another's Installer. It stays
    // unused where a test loops over cases and starts a program for each.
    Installer run;
};

// Both models share one port and each gets a driver of its own name. The model installed last,
// VTS80-II, becomes the default printer, and the unchecked KRM640 must not appear.
TEST_F(Install, TwoModelsOnLpt1WithTheUninstallEntryAndTheDefaultPrinter)
{
    run.Start();
    run.InstallOn({0, 2}, kParallel, 0);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());

    auto printers = e2e::Printers();
    ASSERT_EQ(3u, printers.size());
    for (const wchar_t* name : {L"ORVEN KRM520", L"ORVEN VTS80-II"}) {
        const auto* p = FindPrinter(printers, name);
        ASSERT_NE(nullptr, p) << name;
        EXPECT_EQ(name, p->driver);
        EXPECT_EQ(L"LPT1:", p->port);
        EXPECT_EQ(ExpectedRecord(), DeviceConfig(name)) << name;
    }
    EXPECT_EQ(nullptr, FindPrinter(printers, L"ORVEN KRM640"));
    EXPECT_EQ(L"ORVEN VTS80-II", e2e::DefaultPrinter());

    std::wstring value;
    ASSERT_TRUE(e2e::RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName", value));
    EXPECT_EQ(L"ORVEN Velor Printer 4.64", value);
    ASSERT_TRUE(e2e::RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString", value));
    EXPECT_EQ(L"C:\\ORVEN Velor Printer 4.X\\Unmarvane.exe", value);
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key));
    // The class is a string attached to the key itself, not the type of one of its values. Its
    // length goes in as a count of characters, hence 64 and not the size in bytes.
    wchar_t cls[64] = {};
    DWORD clsLen = 64;
    RegQueryInfoKeyW(key, cls, &clsLen, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    EXPECT_STREQ(L"REG_BINARY", cls);
}

// KRM640 is present before the run and only KRM520 is installed, which is enough to suppress both
// the uninstall entry and the offer.
TEST_F(Install, AnInstalledSecondModelMeansNoUninstallEntryAndNoDefaultPrinterOffer)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"ORVEN KRM640", L"ORVEN KRM640", L"LPT2:"));
    // Read after the extra printer is added, so that any change that addition makes to the default
    // is not blamed on the installer.
    std::wstring before = e2e::DefaultPrinter();
    run.Start();
    run.InstallOn({0}, kSerial, 0);
    // The completion comes with no default printer offer before it.
    EXPECT_EQ(kCompleteCaption, FirstDialogShown(run.App(), {kDefaultPrinterCaption, kCompleteCaption}));
    run.FinishWithoutDefaultPrinter();
    ASSERT_TRUE(run.Ended());
    auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM520");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(L"COM1:", p->port);
    EXPECT_FALSE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_EQ(before, e2e::DefaultPrinter());
}

// Two clicks on the same entry leave nothing checked. The refusal is no end of the run: the
// program stays open with Exit enabled, so the user can go on.
TEST_F(Install, NothingCheckedIsRefused)
{
    run.Start();
    e2e::ClickListItem(e2e::Item(run.Main(), kList), 0);
    e2e::ClickListItem(e2e::Item(run.Main(), kList), 0);  // checked and cleared: Install stays enabled
    ASSERT_TRUE(e2e::WaitFor([&] { return !e2e::IsEnabled(run.Main(), kInstall); }));
    e2e::Command(run.Main(), kInstall);
    EXPECT_EQ(L"Please, select printer driver to install !!!", e2e::AnswerMessageBox(run.Pid()));
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(run.Main(), kExit); }));
    EXPECT_FALSE(e2e::IsEnabled(run.Main(), kInstall));
    EXPECT_TRUE(run.App().IsRunning());
}

// Cancelling here comes before any printer is made, so only the fixture's printer is left.
TEST_F(Install, CancelledInterfaceDialogEndsTheProgram)
{
    run.Start();
    run.CheckEntry(0);
    HWND iface = run.ClickInstall();
    e2e::Click(iface, IDCANCEL);
    EXPECT_EQ(L"Install Canceled", e2e::AnswerMessageBox(run.Pid()));
    ASSERT_TRUE(run.Ended());
    EXPECT_EQ(1u, e2e::Printers().size());
}

// By the time this dialog shows, the printer and the uninstall entry exist already. Cancelling
// skips the completion dialog but takes neither of them back. Port item 1 of the parallel ports is
// LPT2:.
TEST_F(Install, CancelledDefaultPrinterDialogKeepsWhatWasInstalled)
{
    run.Start();
    run.InstallOn({1}, kParallel, 1);
    HWND dlg = e2e::WaitDialog(kDefaultPrinterCaption, run.Pid(), 60000);
    ASSERT_NE(nullptr, dlg);
    e2e::Command(dlg, IDCANCEL);
    EXPECT_EQ(L"Install Canceled", e2e::AnswerMessageBox(run.Pid()));
    // The program ends with no completion dialog (one shown would keep it running).
    EXPECT_EQ(L"", FirstDialogShown(run.App(), {kCompleteCaption}, 30000));
    ASSERT_TRUE(run.Ended());
    auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM640");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(L"LPT2:", p->port);
    EXPECT_TRUE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

TEST_F(Install, ClearedDefaultBoxLeavesTheDefaultPrinter)
{
    std::wstring before = e2e::DefaultPrinter();
    run.Start();
    run.InstallOn({0}, kParallel, 0);
    run.FinishWithDefaultPrinter(false);
    ASSERT_TRUE(run.Ended());
    EXPECT_EQ(before, e2e::DefaultPrinter());
    EXPECT_NE(nullptr, FindPrinter(e2e::Printers(), L"ORVEN KRM520"));
}

TEST_F(Install, UninstallKeyPresentIsLeftAsItIs)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    // The size is in bytes and includes the terminating null: 7 characters and the null, at 2
    // bytes each, make 16.
    RegSetValueExW(key, L"DisplayName", 0, REG_SZ, (const BYTE*)L"earlier", 16);
    RegCloseKey(key);
    run.Start();
    run.InstallOn({0}, kParallel, 0);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    std::wstring value;
    ASSERT_TRUE(e2e::RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName", value));
    EXPECT_EQ(L"earlier", value);
    // The key was made with DisplayName alone, so a missing UninstallString proves that the
    // installer added nothing to a key it found.
    EXPECT_FALSE(e2e::RegReadString(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString", value));
}

TEST_F(Install, TcpIpPrinterGetsItsPort)
{
    // The key for TCP/IP ports has to exist before the installer starts, because the port's record
    // is looked for beneath it at the end.
    ASSERT_TRUE(dialogs_e2e::CreateTcpIpPortsKey());
    run.Start();
    run.CheckEntry(0);
    HWND iface = run.ClickInstall();
    e2e::Click(iface, kEthernet);
    HWND ip = e2e::WaitDialog(dialogs_e2e::kIpAddressCaption, run.Pid());
    ASSERT_NE(nullptr, ip);
    dialogs_e2e::SetAddress(e2e::Item(ip, 1044), 10, 0, 0, 7);
    e2e::Click(ip, IDOK);
    // The interface dialog is confirmed only after the address dialog has closed, so the address
    // is taken over first.
    ASSERT_TRUE(e2e::WaitGone(ip));
    run.Confirm(iface);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended(90000));
    auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM520");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(L"IP_10.0.0.7", p->port);
    std::wstring host;
    EXPECT_TRUE(e2e::RegReadString(HKEY_LOCAL_MACHINE, std::wstring(kTcpIpPorts) + L"\\IP_10.0.0.7", L"IPAddress", host));
    EXPECT_EQ(L"10.0.0.7", host);
}

// Stand-ins named as the system's command processor and net program lie beside the installer, in
// the folder it runs in, and COMSPEC is not set: none of them runs, and the port is made.
TEST_F(Install, TcpIpServiceRestartRunsNoProgramOfTheInstallersFolder)
{
    ASSERT_TRUE(dialogs_e2e::CreateTcpIpPortsKey());
    const std::wstring folder = L"C:\\pkg";
    // Creation fails if the folder exists, so the test needs a system where no earlier run left
    // it.
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW((e2e::BinDir() + L"\\Marvane.exe").c_str(), (folder + L"\\Marvane.exe").c_str(), FALSE));
    // One recorder program is copied under four names, covering the command processor and the
    // three extensions under which a bare "net" could be found.
    for (const wchar_t* name : {L"CMD.EXE", L"net.exe", L"net.com", L"net.bat"})
        ASSERT_TRUE(CopyFileW((e2e::BinDir() + L"\\install_shell_recorder.exe").c_str(), (folder + L"\\" + name).c_str(),
                              FALSE)) << name;
    // Both variables are set before Start, since a process receives its environment when it is
    // created.
    SetEnvironmentVariableW(L"COMSPEC", nullptr);
    SetEnvironmentVariableW(L"VELOR_RECORDER_LOG", L"C:\\recorder.log");

    run.Start(false, L"", folder + L"\\Marvane.exe");
    run.CheckEntry(0);
    HWND iface = run.ClickInstall();
    e2e::Click(iface, kEthernet);
    HWND ip = e2e::WaitDialog(dialogs_e2e::kIpAddressCaption, run.Pid());
    ASSERT_NE(nullptr, ip);
    dialogs_e2e::SetAddress(e2e::Item(ip, 1044), 10, 0, 0, 9);
    e2e::Click(ip, IDOK);
    ASSERT_TRUE(e2e::WaitGone(ip));
    run.Confirm(iface);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended(90000));
    const auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM520");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(L"IP_10.0.0.9", p->port);
    EXPECT_FALSE(e2e::FileExists(L"C:\\recorder.log")) << e2e::ReadFileBytes(L"C:\\recorder.log");
}

// A port whose name is longer than 31 characters, beside a port named with its first 31: the
// printer goes on the port chosen, not on the shorter one.
TEST_F(Install, ALongPortNameIsThePrintersPortNotAShorterOneItBeginsWith)
{
    // The shorter name has exactly 31 characters and the chosen one 40, so a name cut at 31 would
    // match the wrong port, and that port really exists.
    const std::wstring shorter = L"COM_VIRTUAL_SERIAL_BRIDGE_PORT_", chosen = shorter + L"NUMBER_1:";
    ASSERT_TRUE(dialogs_e2e::AddSpoolerPort(shorter));
    ASSERT_TRUE(dialogs_e2e::AddSpoolerPort(chosen));
    run.Start();
    run.CheckEntry(0);
    HWND iface = run.ClickInstall();
    ASSERT_NE(nullptr, iface);
    e2e::Click(iface, kSerial);
    std::vector<std::wstring> ports;
    // The list is read again until the chosen port is in it. The last reading stays in ports, and
    // the index is worked out from that reading.
    ASSERT_TRUE(e2e::WaitFor([&] {
        ports = e2e::ComboTexts(e2e::Item(iface, kPortList));
        return std::find(ports.begin(), ports.end(), chosen) != ports.end();
    }));
    run.ChoosePort(iface, kSerial, (int)(std::find(ports.begin(), ports.end(), chosen) - ports.begin()));
    run.Confirm(iface);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    const auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM520");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(chosen, p->port);
}

// No USB printer is found in this run, so the warning appears. Closing it with IDCANCEL does not
// cancel the install, unlike the same command in the interface or default-printer dialog.
TEST_F(Install, UsbWarningClosedWithoutOkStillInstallsOnUsbPos0)
{
    run.Start();
    run.CheckEntry(0);
    HWND iface = run.ClickInstall();
    run.Confirm(iface);  // USB is preselected
    HWND warning = e2e::WaitDialog(kUsbWarningCaption, run.Pid(), 30000);
    ASSERT_NE(nullptr, warning);
    e2e::Command(warning, IDCANCEL);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM520");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(L"USBPOS0", p->port);
}

// With the scripted installer.

TEST_F(Install, UsbPrinterFoundGetsUsbPos0WhateverItsPortNumber)
{
    // The scripted bus gives the printer port number 7, so a port name made from that number would
    // differ from the expected USBPOS0.
    run.Start(true, L"usb=attached");
    run.CheckEntry(0);
    HWND iface = run.ClickInstall();
    run.Confirm(iface);
    // The printer was found: no USB warning before the default printer offer.
    EXPECT_EQ(kDefaultPrinterCaption, FirstDialogShown(run.App(), {kUsbWarningCaption, kDefaultPrinterCaption}));
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM520");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(L"USBPOS0", p->port);
    auto log = run.Log();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "printer ORVEN KRM520 USBPOS0"));
    // One search found it; closing the port sent its one byte before the driver was added.
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "usb search"));
    auto write = std::find(log.begin(), log.end(), "usb write 1");
    auto driver = std::find(log.begin(), log.end(), "driver 3 ORVEN KRM520 UNIDRV.DLL");
    // Both entries must be found before their positions are compared, as an end iterator would
    // make the distance meaningless.
    ASSERT_NE(log.end(), write);
    ASSERT_NE(log.end(), driver);
    EXPECT_LT(write - log.begin(), driver - log.begin());
}

TEST_F(Install, ProgressOfTwoEntriesAndTheirOrder)
{
    run.Start(true);
    run.InstallOn({0, 2}, kParallel, 0);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    // Positions 30, 40 and 50 come once for the whole install, 60, 70, 85 and 90 once per entry,
    // and 100 at the end. A third entry would add another group of four.
    EXPECT_EQ((std::vector<int>{30, 40, 50, 60, 70, 85, 90, 60, 70, 85, 90, 100}), run.Positions());
    Strings calls;
    for (const auto& line : run.Log())
        if (line.rfind("driver ", 0) == 0 || line.rfind("printer ", 0) == 0 || line.rfind("default ", 0) == 0)
            calls.push_back(line);
    EXPECT_EQ((Strings{"driver 3 ORVEN KRM520 UNIDRV.DLL", "printer ORVEN KRM520 LPT1:",
                       "driver 3 ORVEN VTS80-II UNIDRV.DLL", "printer ORVEN VTS80-II LPT1:", "default ORVEN VTS80-II"}),
              calls);
    Strings statuses;
    for (const auto& line : run.Log())
        if (line.rfind("status ", 0) == 0) statuses.push_back(line.substr(7));
    // The copy texts and "Print Driver Install Started" appear once, while the three texts from
    // "Print Driver Install Ended" on repeat for each entry.
    EXPECT_EQ((Strings{"Print Driver Copy Started", "Print Driver Copy Ended", "Print Driver Install Started",
                       "Print Driver Install Ended", "Add Printer Started", "Add Printer Ended",
                       "Print Driver Install Ended", "Add Printer Started", "Add Printer Ended",
                       "Installation Completed!!!"}),
              statuses);
}

// A clone count of 3 gives printers numbered from 1 to 3, each with a driver of the same name, and
// the last one becomes the default.
TEST_F(Install, ThreeClonesInOrder)
{
    run.Start(true);
    run.CloneMode(3);
    HWND iface = run.ClickInstall();
    run.ChoosePort(iface, kParallel, 0);
    run.Confirm(iface);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    Strings printers;
    for (const auto& line : run.Log())
        if (line.rfind("printer ", 0) == 0) printers.push_back(line);
    EXPECT_EQ((Strings{"printer ORVEN Velor #1 LPT1:", "printer ORVEN Velor #2 LPT1:", "printer ORVEN Velor #3 LPT1:"}),
              printers);
    EXPECT_EQ(L"ORVEN Velor #3", e2e::DefaultPrinter());
    EXPECT_TRUE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    for (const wchar_t* name : {L"ORVEN Velor #1", L"ORVEN Velor #2", L"ORVEN Velor #3"}) {
        auto all = e2e::Printers();
    const auto* p = FindPrinter(all, name);
        ASSERT_NE(nullptr, p) << name;
        EXPECT_EQ(name, p->driver);
    }
}

TEST_F(Install, DriverMissingModuleIsRepairedAndRetriedSilently)
{
    // One scripted error fails the first driver call. The list is then empty, so the second call
    // reaches the real spooler, which explains the count of 2. No message box is answered on the
    // way.
    run.Start(true, L"driver-errors=126");
    run.InstallOn({0}, kParallel, 0);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    auto log = run.Log();
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "driver 3 ORVEN KRM520 UNIDRV.DLL"));
    EXPECT_NE(nullptr, FindPrinter(e2e::Printers(), L"ORVEN KRM520"));
}

// A refused driver or printer stops the install with the error, both buttons disabled, after the
// old print processor was cleaned up (its two files are absent here, so both deletions report).
TEST_F(Install, RefusedDriverOrPrinterStopsWithTheErrorAndBothButtonsDisabled)
{
    // The last field counts AddPrinter calls. A refused driver never gets that far, so it is 0.
    // Error 126 is retried once and a second 126 is final. Error 1796 is also followed by one more
    // try, so 1796,87 makes two calls and reports 87.
    const struct {
        const wchar_t* script;
        const wchar_t* message;
        int printerCalls;
    } cases[] = {
        {L"driver-errors=5", L"Failure to AddPrinterDriver() GetLastError()=5", 0},
        {L"driver-errors=126,126", L"Failure to AddPrinterDriver() GetLastError()=126", 0},
        {L"printer-errors=5", L"Failure to AddPrinter GetLastError()=5", 1},
        {L"printer-errors=1796,87", L"Failure to AddPrinter GetLastError()=87", 2},
    };
    const std::wstring cleanUp = L"Failure to DeletePrintProcessorFile GetLastError()=";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case needs its own program, because a refused install leaves no enabled button to
        // go on with.
        Installer attempt;
        attempt.Start(true, c.script);
        attempt.InstallOn({0}, kParallel, 0);
        auto texts = AnswerAllMessages(attempt.Pid());
        // Exactly three boxes also means that the COM1: notice was not shown in the 1796,87 case:
        // it comes only when the second try succeeds.
        ASSERT_EQ(3u, texts.size());
        EXPECT_EQ(c.message, texts[0]);
        // Only the beginning is compared, since the error number that follows is not what is
        // tested.
        EXPECT_EQ(0u, texts[1].rfind(cleanUp, 0));
        EXPECT_EQ(0u, texts[2].rfind(cleanUp, 0));
        EXPECT_TRUE(attempt.App().IsRunning());
        EXPECT_FALSE(e2e::IsEnabled(attempt.Main(), kInstall));
        EXPECT_FALSE(e2e::IsEnabled(attempt.Main(), kExit));
        EXPECT_EQ(nullptr, FindPrinter(e2e::Printers(), L"ORVEN KRM520"));
        auto log = attempt.Log();
        EXPECT_EQ(c.printerCalls,
                  std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("printer ", 0) == 0; }));
        // With Exit disabled the program cannot be closed by its buttons, so the test ends it.
        attempt.App().Kill();
    }
}

// Only the first AddPrinter call fails. The retry on COM1: succeeds, and the notice must be
// answered before the default printer is offered.
TEST_F(Install, UnknownPortFallsBackToCom1)
{
    run.Start(true, L"printer-errors=1796");
    run.InstallOn({0}, kParallel, 0);
    EXPECT_EQ(L"Forcibly set to COM1: port.\nafter you install the driver, change the port in the printer's properties.",
              e2e::AnswerMessageBox(run.Pid(), IDOK, 30000));
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    auto all = e2e::Printers();
    const auto* p = FindPrinter(all, L"ORVEN KRM520");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(L"COM1:", p->port);
}

TEST_F(Install, Windows98IsRefusedBeforeAnythingIsCopied)
{
    run.Start(true, L"os=win98");
    run.InstallOn({0}, kParallel, 0);
    HWND box = e2e::WaitMessageBox(run.Pid(), 30000);
    ASSERT_NE(nullptr, box);
    // Text and caption are read while the box is still open, because answering closes it.
    EXPECT_EQ(L"Windows 98 not Supported !!!", e2e::MessageBoxText(box));
    EXPECT_EQ(L"ERROR", e2e::WindowText(box));
    e2e::AnswerMessageBox(run.Pid());
    EXPECT_TRUE(run.App().IsRunning());
    auto positions = run.Positions();
    // A normal run reports 30 as its first position, so its absence shows that the install stopped
    // before that step.
    EXPECT_TRUE(std::find(positions.begin(), positions.end(), 30) == positions.end());
    wchar_t dir[MAX_PATH] = {};
    DWORD n = 0;
    GetPrinterDriverDirectoryW(nullptr, nullptr, 1, (LPBYTE)dir, sizeof dir, &n);
    EXPECT_FALSE(e2e::FileExists(std::wstring(dir) + L"\\VLDRV4.GPD"));
    EXPECT_FALSE(e2e::IsEnabled(run.Main(), kInstall));
    EXPECT_FALSE(e2e::IsEnabled(run.Main(), kExit));
}

TEST_F(Install, WindowsNt4OnX86UsesTheVersion2Driver)
{
    run.Start(true, L"os=nt4-x86");
    run.InstallOn({0}, kParallel, 0);
    // Any of the three outcomes will do, as the driver call is logged before the spooler handles
    // it, and the log line is all this test needs.
    e2e::WaitFor([&] { return !run.App().IsRunning() || e2e::WaitDialog(kDefaultPrinterCaption, run.Pid(), 100) ||
                              !e2e::MessageBoxes(run.Pid()).empty(); }, 60000);
    auto log = run.Log();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "driver 2 ORVEN KRM520 RASDD.DLL"));
}

TEST_F(Install, X86PathStoresTheSameRecord)
{
    // ChooseOs has no branch for this name, so the scripted defaults apply: version 6.1 on an
    // Intel processor.
    run.Start(true, L"os=win7-x86");
    run.InstallOn({0}, kParallel, 0);
    run.FinishWithDefaultPrinter(true);
    ASSERT_TRUE(run.Ended());
    EXPECT_EQ(ExpectedRecord(), DeviceConfig(L"ORVEN KRM520"));
}

TEST_F(Install, SpoolerCheckFailuresAreReportedAndAStoppedSpoolerLeavesTheListEmpty)
{
    // The first three scripts fail one service call with error 5, which leaves the spooler's state
    // unknown, and the models are still listed. "stopped" matches no failing call, so the query
    // reports a stopped service, starting it fails, and the list stays empty.
    const struct {
        const wchar_t* script;
        const wchar_t* message;
        bool listed;
    } cases[] = {
        {L"no-manager", L"OpenSCManager() failed !!! ErrorCode=5", true},
        {L"no-service", L"OpenService() failed !!! ErrorCode=5", true},
        {L"no-status", L"QueryServiceStatus() failed !!! ErrorCode=5", true},
        {L"stopped", L"Print Spooler is stopped !!!.\nPlease reinstall the printer driver\nafter spooler starts", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The message comes before the main dialog, so the process is started directly, the box is
        // answered, and only then is the dialog awaited.
        auto app = e2e::Process::Start(e2e::BinDir() + L"\\scripted\\Marvane.exe", std::wstring(L"spooler=") + c.script);
        ASSERT_TRUE(app.Started());
        HWND box = e2e::WaitMessageBox(app.Id(), 30000);
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(c.message, e2e::MessageBoxText(box));
        EXPECT_EQ(L"Marvane", e2e::WindowText(box));
        e2e::AnswerMessageBox(app.Id());
        HWND dlg = e2e::WaitDialog(kMainCaption, app.Id());
        ASSERT_NE(nullptr, dlg);
        HWND list = e2e::Item(dlg, kList);
        if (c.listed) {
            // Three models with none checked leave Install disabled, whereas the empty list of a
            // stopped spooler leaves both buttons enabled.
            EXPECT_TRUE(e2e::WaitFor([&] { return e2e::ListCount(list) == 3 && !e2e::IsEnabled(dlg, kInstall); }));
        } else {
            EXPECT_EQ(0, e2e::ListCount(list));
            EXPECT_TRUE(e2e::IsEnabled(dlg, kInstall));
            EXPECT_TRUE(e2e::IsEnabled(dlg, kExit));
        }
        EXPECT_TRUE(e2e::MessageBoxes(app.Id()).empty());
        e2e::Click(dlg, kExit);
        EXPECT_TRUE(app.WaitExit(30000));
    }
}

}  // namespace
