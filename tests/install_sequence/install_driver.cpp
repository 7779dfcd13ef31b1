// Drives one install through the installer's windows.
#include "install_driver.h"
#include <gtest/gtest.h>
#include <sstream>

namespace install_e2e {

// The dialogs are looked up by these captions, so they must match the installer's windows letter
// for letter, spelling and punctuation included.
const wchar_t kMainCaption[] = L"ORVEN Velor Printer Driver Installation Program";
const wchar_t kInterfaceCaption[] = L"Select Printer's Port Infomation Dialog";
const wchar_t kDefaultPrinterCaption[] = L"Set Default Printer Information Dialog";
const wchar_t kCompleteCaption[] = L"Installation Complete!!!";
const wchar_t kUsbWarningCaption[] = L"USB Connection Warning";

void Installer::Start(bool scripted, const std::wstring& args, const std::wstring& copy)
{
    // A scripted run uses its own program and ignores copy; otherwise copy is taken if given, and
    // plain Marvane.exe if not.
    std::wstring exe = scripted ? e2e::BinDir() + L"\\scripted\\Marvane.exe" : copy.empty() ? L"Marvane.exe" : copy;
    std::wstring all = args;
    if (scripted) {
        // Named after the test: every test's prefix starts its processes with the same ids.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        m_log = e2e::ArtifactDir() + L"\\" + std::wstring(name.begin(), name.end()) + L".log";
        // The quotes keep a log path with spaces together as one argument; the caller's arguments
        // follow it.
        all = L"\"log=" + m_log + L"\" " + args;
    }
    m_app = e2e::Process::Start(exe, all);
    ASSERT_TRUE(m_app.Started());
    m_main = e2e::WaitDialog(kMainCaption, m_app.Id());
    ASSERT_NE(nullptr, m_main);
    HWND list = e2e::Item(m_main, kList);
    // Waits for the starting state: all three entries listed and Install still disabled, as no
    // entry has been chosen.
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ListCount(list) == 3 && !e2e::IsEnabled(m_main, kInstall); }));
}

void Installer::CheckEntry(int i)
{
    HWND list = e2e::Item(m_main, kList);
    e2e::ClickListItem(list, i);
    // Only the low two bits of the item data are compared, and they must be 1 after the click.
    // Data of 5 would pass too, as 5 & 3 = 1.
    ASSERT_EQ(1, (int)(e2e::ListItemData(list, i) & 3)) << i;
}

void Installer::CloneMode(int count)
{
    e2e::Click(m_main, kCloneCheck);
    HWND list = e2e::Item(m_main, kList);
    // The list must have shrunk to its single row before the number is entered, so that the count
    // checked at the end comes from that number.
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ListCount(list) == 1; }));
    e2e::SetItemText(m_main, kCloneCount, std::to_wstring(count).c_str());
    ASSERT_EQ(count, e2e::ListCount(list));
}

HWND Installer::ClickInstall()
{
    e2e::Click(m_main, kInstall);
    HWND iface = e2e::WaitDialog(kInterfaceCaption, m_app.Id());
    // EXPECT and not ASSERT, which needs a void function. Null can therefore be returned, and the
    // caller has to check for it.
    EXPECT_NE(nullptr, iface);
    return iface;
}

void Installer::ChoosePort(HWND iface, int radio, int portIndex)
{
    e2e::Click(iface, radio);
    HWND ports = e2e::Item(iface, kPortList);
    // Picking an entry makes sense only once the radio button is checked and the port list has
    // entries, so both are awaited. portIndex counts from 0.
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(iface, radio) == BST_CHECKED && e2e::ComboCount(ports) > 0; }));
    e2e::ChooseComboItem(iface, kPortList, portIndex);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ComboCurSel(ports) == portIndex; }));
}

void Installer::InstallOn(std::initializer_list<int> entries, int radio, int portIndex)
{
    // All entries are checked before Install is clicked. The method returns after confirming the
    // port; the dialogs that follow are left to the Finish methods.
    for (int i : entries) CheckEntry(i);
    HWND iface = ClickInstall();
    ASSERT_NE(nullptr, iface);
    ChoosePort(iface, radio, portIndex);
    Confirm(iface);
}

void Installer::ChooseCodePage(HWND iface, int index)
{
    e2e::ChooseComboItem(iface, kCodePageList, index);
}

void Installer::FinishWithDefaultPrinter(bool setDefault)
{
    HWND dlg = e2e::WaitDialog(kDefaultPrinterCaption, m_app.Id(), 60000);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(BST_CHECKED, e2e::CheckState(dlg, kSetDefaultCheck));
    // The box comes up checked, so it is clicked only to turn it off. A click in the other case
    // would clear it.
    if (!setDefault) e2e::Click(dlg, kSetDefaultCheck);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(dlg, kSetDefaultCheck) == (setDefault ? BST_CHECKED : BST_UNCHECKED); }));
    e2e::Click(dlg, IDOK);
    FinishWithoutDefaultPrinter();
}

void Installer::FinishWithoutDefaultPrinter()
{
    // Up to a minute is allowed, since the installation itself may still be running when this is
    // called.
    HWND done = e2e::WaitDialog(kCompleteCaption, m_app.Id(), 60000);
    ASSERT_NE(nullptr, done);
    EXPECT_TRUE(e2e::IsEnabled(m_main, kExit));
    e2e::Click(done, IDOK);
}

std::vector<std::string> Installer::Log() const
{
    std::vector<std::string> lines;
    std::istringstream in(e2e::ReadFileBytes(m_log));
    std::string line;
    while (std::getline(in, line)) {
        // The file is read as raw bytes, so lines ending in CR LF keep their CR after getline; it
        // is dropped here so that lines compare equal to plain text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<int> Installer::Positions() const
{
    std::vector<int> positions;
    bool ready = false;
    for (const auto& line : Log()) {
        // Positions logged before the first "ready" are skipped. After it, "pos 42" gives 42: the
        // first four characters are cut off and the rest is read as a number.
        if (line == "ready") ready = true;
        else if (ready && line.rfind("pos ", 0) == 0) positions.push_back(std::stoi(line.substr(4)));
    }
    return positions;
}

}  // namespace install_e2e
