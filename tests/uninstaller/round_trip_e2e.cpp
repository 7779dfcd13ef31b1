// An install by Marvane.exe followed by the removal of everything by Unmarvane.exe leaves the
// spooler and the registry as they were before the install.
#include "family_fixture.h"
#include "unmarvane_driver.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

// Every key and value under a registry key, one line each ("key" or "key|value=type:bytes").
void DumpKey(HKEY root, const std::wstring& path, std::set<std::wstring>& out)
{
    // Each level puts its own path and its values into the shared set, then calls itself for the
    // subkeys. A key missing at one snapshot and present at the other therefore shows up as whole
    // lines in the difference.
    HKEY key;
    // A key that does not exist or cannot be opened adds nothing, so listing a root that a fresh
    // prefix lacks is no error.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    // The bare path gets a line of its own; without it, a key left behind empty would not show in
    // the comparison.
    out.insert(path);
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameLen = 512, type = 0, size = 0;
        // This first call passes no data buffer and asks just for the type and the size; any
        // result other than success ends the loop.
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        // The two spare bytes keep the buffer non-empty for a value that has no data.
        std::vector<BYTE> data(size + 2);
        // The call above replaced nameLen with the length found, which leaves out the terminator.
        // Without this reset the second call would have no room for the terminator and would fail.
        nameLen = 512;
        RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data.data(), &size);
        std::wostringstream line;
        line << path << L"|" << name << L"=" << type << L":";
        // The type went out in decimal before std::hex takes effect, and the bytes follow in hex
        // without padding: a REG_DWORD of 1 named v gives "path|v=4:1 0 0 0 ". A byte is promoted
        // to int here, so it prints as a number and not as a character.
        for (DWORD b = 0; b < size; ++b) line << std::hex << data[b] << L" ";
        out.insert(line.str());
    }
    // The names are gathered first so that the key can be closed before the descent; one key at a
    // time is open, however deep the tree is.
    std::vector<std::wstring> subkeys;
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameLen = 512;
        if (RegEnumKeyExW(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subkeys.push_back(name);
    }
    RegCloseKey(key);
    for (const auto& s : subkeys) DumpKey(root, path + L"\\" + s, out);
}

// The spooler's and the package's registry state and what the spooler lists.
std::set<std::wstring> Snapshot()
{
    // Being a set, the result does not depend on the order in which the registry or the spooler
    // lists things. The words "printer", "driver" and "default" keep the spooler's lines apart
    // from the registry paths.
    std::set<std::wstring> out;
    const struct {
        HKEY root;
        const wchar_t* path;
    } keys[] = {
        {HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Print"},
        {HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
        {HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Ports"},
        {HKEY_CURRENT_USER, L"Printers"},
        {HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices"},
        {HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\PrinterPorts"},
        {HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows"},
    };
    for (const auto& k : keys) DumpKey(k.root, k.path, out);
    for (const auto& p : e2e::Printers()) out.insert(L"printer " + p.name + L" " + p.driver + L" " + p.port);
    for (const auto& d : family::DriverNames()) out.insert(L"driver " + d);
    out.insert(L"default " + e2e::DefaultPrinter());
    return out;
}

// What is in a and not in b, so the order of the arguments gives the direction. A value that
// changed has a different line in each snapshot and turns up both ways, once as added and once as
// lost.
std::vector<std::wstring> Minus(const std::set<std::wstring>& a, const std::set<std::wstring>& b)
{
    std::vector<std::wstring> out;
    for (const auto& s : a)
        if (!b.count(s)) out.push_back(s);
    return out;
}

// Removes every listed printer with Unmarvane.exe and leaves the completion dialog without a restart.
void UninstallEverything(const std::vector<std::wstring>& listed)
{
    using namespace unmarvane_e2e;
    // The ASSERTs below leave this helper, not the test that calls it; the caller still goes on to
    // its final comparison.
    auto app = e2e::Process::Start(L"Unmarvane.exe");
    ASSERT_TRUE(app.Started());
    HWND main = WaitReady(app.Id());
    ASSERT_NE(nullptr, main);
    // Compares the whole list in its order, so a printer outside the family or a missing one fails
    // here, before anything is removed.
    EXPECT_EQ(listed, e2e::ListTexts(e2e::Item(main, IDC_PRINTER_LIST)));
    ASSERT_TRUE(SelectAll(main));
    e2e::Click(main, IDC_UNINSTALL);
    HWND done = e2e::WaitDialog(kCompleteCaption, app.Id(), kRunTimeout);
    ASSERT_NE(nullptr, done);
    // The box has to be cleared before OK, because OK with it checked asks for a restart.
    ASSERT_TRUE(ClearRebooting(done));
    e2e::Click(done, IDOK);
    // The snapshot that follows is meaningful only after the uninstaller has ended.
    ASSERT_TRUE(app.WaitExit(30000));
    EXPECT_TRUE(e2e::MessageBoxes(app.Id()).empty());
}

void ExpectSame(const std::set<std::wstring>& before, const std::set<std::wstring>& after)
{
    // The differences are checked instead of the sets themselves, so a failure prints just the
    // lines that differ.
    EXPECT_THAT(Minus(after, before), ::testing::IsEmpty()) << "added by the round trip";
    EXPECT_THAT(Minus(before, after), ::testing::IsEmpty()) << "lost by the round trip";
    // The snapshot holds registry and spooler entries but no files, so the files are counted
    // separately.
    EXPECT_EQ(0, family::DriverFilesIn(family::DriverDirectory()));
    EXPECT_EQ(0, family::DriverFilesIn(family::DriverDirectory() + L"\\3"));
    EXPECT_EQ(0, family::MonitorFilesLeft());
}

TEST(RoundTrip, UninstallLeavesSpoolerAndRegistryAsBeforeTheInstallState)
{
    // A printer outside the family, made the default before the first snapshot, so that its loss
    // or a changed default shows up as a difference.
    ASSERT_TRUE(e2e::AddTestPrinter(L"Office Printer", L"Office Driver", L"LPT3:"));
    ASSERT_TRUE(family::SetDefault(L"Office Printer"));
    const std::set<std::wstring> before = Snapshot();

    ASSERT_TRUE(family::AddPrinter(L"ORVEN KRM520", L"USBPOS0"));
    ASSERT_TRUE(family::AddPrinter(L"ORVEN Velor #1"));
    ASSERT_TRUE(family::PlaceAll());
    // Guards the test itself: if the laid-out install changed nothing that Snapshot sees, the
    // comparison at the end would pass without proving anything.
    ASSERT_FALSE(Minus(Snapshot(), before).empty());
    UninstallEverything({L"ORVEN KRM520", L"ORVEN Velor #1"});
    ExpectSame(before, Snapshot());
}

TEST(RoundTrip, InstallByMarvaneThenUninstallLeavesSpoolerAndRegistryAsBefore)
{
    ASSERT_TRUE(e2e::AddTestPrinter(L"Office Printer", L"Office Driver", L"LPT3:"));
    ASSERT_TRUE(family::SetDefault(L"Office Printer"));
    const std::set<std::wstring> before = Snapshot();

    // Install two models on LPT1:, without making one the default printer.
    {
        auto app = e2e::Process::Start(L"Marvane.exe");
        ASSERT_TRUE(app.Started());
        HWND main = e2e::WaitDialog(L"ORVEN Velor Printer Driver Installation Program", app.Id());
        ASSERT_NE(nullptr, main);
        HWND list = e2e::Item(main, 1019);
        // The list must be filled and button 1000 still disabled before an item is clicked; the
        // wait after the clicks then shows that they took effect.
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ListCount(list) == 3 && !e2e::IsEnabled(main, 1000); }));
        e2e::ClickListItem(list, 0);
        e2e::ClickListItem(list, 2);
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsEnabled(main, 1000); }));
        e2e::Click(main, 1000);
        HWND iface = e2e::WaitDialog(L"Select Printer's Port Infomation Dialog", app.Id());
        ASSERT_NE(nullptr, iface);
        const int parallel = 1005, ports = 1026;
        e2e::Click(iface, parallel);
        // Index 0 is chosen next, so the first entry must already be LPT1: and not one from before
        // the click.
        ASSERT_TRUE(e2e::WaitFor([&] {
            return e2e::CheckState(iface, parallel) == BST_CHECKED && e2e::ComboText(e2e::Item(iface, ports), 0) == L"LPT1:";
        }));
        e2e::ChooseComboItem(iface, ports, 0);
        e2e::Click(iface, IDOK);
        // The installer's own messages would end the run here: show which one came.
        HWND setDefault = nullptr;
        std::wstring message;
        // Both lookups have a timeout of 0, so each round just looks once; whichever window comes
        // first ends the wait of up to 60 seconds.
        e2e::WaitFor([&] {
            setDefault = e2e::WaitDialog(L"Set Default Printer Information Dialog", app.Id(), 0);
            if (HWND box = e2e::WaitMessageBox(app.Id(), 0)) message = e2e::MessageBoxText(box);
            return setDefault || !message.empty();
        }, 60000);
        ASSERT_TRUE(message.empty()) << "the installer said: " << std::string(message.begin(), message.end());
        ASSERT_NE(nullptr, setDefault);
        // Clears the box so that the office printer stays the default; otherwise the "default"
        // line would differ.
        e2e::Click(setDefault, 1023);
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(setDefault, 1023) == BST_UNCHECKED; }));
        e2e::Click(setDefault, IDOK);
        HWND done = e2e::WaitDialog(L"Installation Complete!!!", app.Id(), 30000);
        ASSERT_NE(nullptr, done);
        e2e::Click(done, IDOK);
        ASSERT_TRUE(app.WaitExit(30000));
    }
    // The office printer and the two just installed.
    ASSERT_EQ(3u, e2e::Printers().size());
    ASSERT_TRUE(e2e::RegKeyExists(HKEY_LOCAL_MACHINE, family::kUninstallKey));
    ASSERT_EQ(5, family::DriverFilesIn(family::DriverDirectory()));

    // Rows 0 and 2 of the installer's list, the two models clicked above.
    UninstallEverything({L"ORVEN KRM520", L"ORVEN VTS80-II"});

    ExpectSame(before, Snapshot());
}

}  // namespace
