// The interface dialog in a real process under Wine: its start-up state, the spooler's ports per
// interface, the code page, the printer address asked for Ethernet and Wi-Fi, and the pictures.
#include "dialog_host_messages.h"
#include "dialogs_e2e_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>

using namespace dialogs_e2e;
using Strings = std::vector<std::wstring>;

namespace {

// Drives the interface dialog from another process: it finds the window by caption and process id,
// clicks its controls, and checks both what the windows show and what the host reports after
// closing. The fixture's Open comes first, and OK or Cancel must end the dialog before Results can
// read anything. Ethernet and Wi-Fi bring up a second dialog for the address, which is closed
// before the test goes on. Several tests change the registry's ports or the TCP/IP key and none
// restores them, so expectations such as "LPT1:" rely on each test starting from an unchanged
// registry.
const int kSerial = 1002, kBluetooth = 1004, kParallel = 1005, kUsb = 1006, kEthernet = 1007, kWifi = 1008;
const int kPicture = 1016, kCodePages = 1025, kPorts = 1026, kProcessors = 1027;
// These radios exist in the dialog but must stay invisible.
const int kHiddenRadios[] = {1009, 1010, 1024, 1045, 1046, 1047, 1048};
const int kIpControl = 1044;

// Holds one running host and its dialog. A test may call Open again, which replaces both members,
// so the earlier dialog has to be ended and its results read before that.
class InterfaceDialog : public ::testing::Test {
protected:
    // Starts the host on the interface dialog and waits for it.
    void Open()
    {
        m_host = StartHost(L"interface");
        m_dlg = e2e::WaitDialog(kInterfaceCaption, m_host.process.Id());
        // A fatal assertion inside a helper leaves only the helper; a caller that must stop as
        // well wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(m_dlg, nullptr);
    }
    // Clicks an interface radio and waits until the port list shows expected item 0.
    void ChooseInterface(int radio, const std::wstring& firstPort)
    {
        e2e::Click(m_dlg, radio);
        // The first port alone would not tell Serial from Bluetooth, as both start with "COM1:",
        // so the radio's state is part of the condition. An empty list never satisfies it, so this
        // helper suits only interfaces that have ports.
        ASSERT_TRUE(e2e::WaitFor([&] {
            HWND ports = e2e::Item(m_dlg, kPorts);
            return e2e::ComboCount(ports) > 0 && e2e::ComboText(ports, 0) == firstPort &&
                   e2e::CheckState(m_dlg, radio) == BST_CHECKED;
        })) << radio;
    }
    // Clicks Ethernet or Wi-Fi and waits for the IP-address dialog.
    HWND AskAddress(int radio)
    {
        // The caller has to close the returned dialog, and must check it for null in case none
        // appeared.
        e2e::Click(m_dlg, radio);
        return e2e::WaitDialog(kIpAddressCaption, m_host.process.Id());
    }
    std::map<std::string, std::string> Confirm()
    {
        // Ends the dialog, so m_dlg must not be used after this until the next Open.
        e2e::Click(m_dlg, IDOK);
        return Results(m_host);
    }

    Host m_host;
    HWND m_dlg = nullptr;
};

TEST_F(InterfaceDialog, OpensWithUsbTheDefaultCodePageAndTheDetectedProcessorLocked)
{
    Open();
    for (int radio : {kSerial, kBluetooth, kParallel, kEthernet, kWifi})
        EXPECT_EQ(e2e::CheckState(m_dlg, radio), BST_UNCHECKED) << radio;
    EXPECT_EQ(e2e::CheckState(m_dlg, kUsb), BST_CHECKED);
    for (int radio : kHiddenRadios) EXPECT_FALSE(IsWindowVisible(e2e::Item(m_dlg, radio))) << radio;

    HWND ports = e2e::Item(m_dlg, kPorts);
    EXPECT_EQ(e2e::ComboTexts(ports), Strings{L"USB"});
    EXPECT_EQ(e2e::ComboCurSel(ports), 0);

    HWND pages = e2e::Item(m_dlg, kCodePages);
    // Order matters as much as the names, because the host reports the code page as an index into
    // this list. Counting from 0, 13 is "US (ANSI) (1252)" and 19 is "Vietnamese(1258)".
    const Strings expectedPages = {
        L"United States (437)", L"Multilingual - Latin 1 (850)", L"Slavic - Latin 2 (852)",
        L"Canadian French  (863)", L"Arabic  (864)", L"Russian (866)", L"Thai    (874)", L"Japanese (932)",
        L"Simplified Chinese (936)", L"Korean  (949)", L"Traditional Chinese (950)",
        L"Eastern European   (1250)", L"Cyrillic  (1251)", L"US (ANSI) (1252)", L"Greek     (1253)",
        L"Turkish   (1254)", L"Hebrew    (1255)", L"Arabic    (1256)", L"Baltic    (1257)", L"Vietnamese(1258)",
        L"Greek   (737)", L"IBM Turkish   (857)", L"Multilingual Latin I + Euro(858)"};
    EXPECT_EQ(e2e::ComboTexts(pages), expectedPages);
    EXPECT_EQ(e2e::ComboCurSel(pages), 13);

    // Wine's native system information reports AMD64
    HWND cpus = e2e::Item(m_dlg, kProcessors);
    EXPECT_EQ(e2e::ComboTexts(cpus), (Strings{L"32-Bit OS", L"64-Bit OS", L"Itanium"}));
    EXPECT_EQ(e2e::ComboCurSel(cpus), 1);
    EXPECT_FALSE(e2e::IsEnabled(m_dlg, kProcessors));

    // the picture control has taken the frame's place
    HWND picture = e2e::Item(m_dlg, kPicture);
    ASSERT_NE(picture, nullptr);
    wchar_t cls[64] = {};
    GetClassNameW(picture, cls, 64);
    // The control keeps its id when it is replaced, so the window class is what tells the new one
    // from the template's frame.
    EXPECT_STRNE(cls, L"Static");
    EXPECT_TRUE(IsWindowVisible(picture));

    // both command buttons are owner-drawn
    for (int id : {IDOK, IDCANCEL})
        EXPECT_EQ(GetWindowLongW(e2e::Item(m_dlg, id), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << id;

    auto r = Confirm();
    // The result is the id of the command that ended the dialog: IDOK is 1, IDCANCEL is 2.
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["port"], "USB");
    EXPECT_EQ(r["ip"], "");
    EXPECT_EQ(r["codepage"], "13");
    EXPECT_EQ(r["usbpos"], "1");
    EXPECT_EQ(r["cpukind"], "1");
    EXPECT_EQ(r["ostype"], "11");  // Wine reports Windows 7 unless told otherwise
}

TEST_F(InterfaceDialog, SerialAndBluetoothListTheComPortsSortedParallelTheLptPorts)
{
    ASSERT_TRUE(AddSpoolerPort(L"COM10:"));
    // In lower case on purpose: the dialog matches "COM" by case, so this port must not turn up in
    // the lists below.
    ASSERT_TRUE(AddSpoolerPort(L"com7:"));
    Open();
    // The order is that of text, not of numbers, so "COM10:" stands before "COM2:". It is not
    // plain character code order either, which would put "COM10:" before "COM1:" because '0' is
    // lower than ':'.
    const Strings comPorts = {L"COM1:", L"COM10:", L"COM2:", L"COM3:", L"COM4:"};
    HWND ports = e2e::Item(m_dlg, kPorts);

    ChooseInterface(kSerial, L"COM1:");
    EXPECT_EQ(e2e::ComboTexts(ports), comPorts);
    EXPECT_EQ(e2e::ComboCurSel(ports), 0);
    EXPECT_EQ(e2e::CheckState(m_dlg, kUsb), BST_UNCHECKED);

    ChooseInterface(kParallel, L"LPT1:");
    EXPECT_EQ(e2e::ComboTexts(ports), (Strings{L"LPT1:", L"LPT2:", L"LPT3:"}));

    // Coming from Parallel, the first item has to change from "LPT1:" to "COM1:", which shows that
    // the list was filled anew. Straight after Serial it would have matched already.
    ChooseInterface(kBluetooth, L"COM1:");
    EXPECT_EQ(e2e::ComboTexts(ports), comPorts);
    EXPECT_EQ(e2e::CheckState(m_dlg, kSerial), BST_UNCHECKED);

    auto r = Confirm();
    EXPECT_EQ(r["port"], "COM1:");
}

TEST_F(InterfaceDialog, WithoutComOrLptPortsTheListAndThePortNameStayEmpty)
{
    // only ports whose names do not begin with "COM" or "LPT" as written
    ASSERT_TRUE(RemoveSpoolerPorts());
    // Written in character code order, capitals before small letters, because SpoolerPorts returns
    // its names sorted that way and the check below compares the whole list.
    const Strings others = {L"FILE:", L"XCOM1:", L"com1:", L"lpt1:"};
    for (const auto& name : others) ASSERT_TRUE(AddSpoolerPort(name));
    ASSERT_EQ(SpoolerPorts(), others);

    const struct {
        // The kind is the number the host passes to FillPortList when asked by message, while the
        // radio is the control id to click.
        int radio, kind;
    } cases[] = {{kSerial, 0}, {kBluetooth, 1}, {kParallel, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        // Every case needs a new host, since Confirm ends the dialog.
        ASSERT_NO_FATAL_FAILURE(Open());
        HWND ports = e2e::Item(m_dlg, kPorts);
        e2e::Click(m_dlg, c.radio);
        // ChooseInterface cannot be used here because it waits for a first port, and this list
        // stays empty. The radio's state is the sign that the click was handled.
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(m_dlg, c.radio) == BST_CHECKED; }));
        EXPECT_EQ(e2e::ComboTexts(ports), Strings{});  // "USB" of the start is gone too
        EXPECT_EQ(e2e::ComboCurSel(ports), CB_ERR);
        EXPECT_EQ(e2e::WindowText(ports), L"");
        // Calls FillPortList directly inside the host. It returns 0 when no port fits, and the
        // count after it shows that the second filling added nothing.
        EXPECT_EQ(SendMessageW(m_dlg, dialog_host::kAskFillPortList, c.kind, 0), 0);
        EXPECT_EQ(e2e::ComboCount(ports), 0);

        auto r = Confirm();
        // Looked at before the port, because a key missing from the results would also read as an
        // empty string.
        EXPECT_EQ(r["result"], "1");
        EXPECT_EQ(r["port"], "");
    }
}

TEST_F(InterfaceDialog, ChosenPortAndCodePageAreKept)
{
    Open();
    ChooseInterface(kParallel, L"LPT1:");
    // Items count from 0, so 2 is "LPT3:" and differs from the first item that was selected on
    // filling.
    e2e::ChooseComboItem(m_dlg, kPorts, 2);
    e2e::ChooseComboItem(m_dlg, kCodePages, 19);  // "Vietnamese(1258)"
    auto r = Confirm();
    EXPECT_EQ(r["port"], "LPT3:");
    EXPECT_EQ(r["codepage"], "19");
}

TEST_F(InterfaceDialog, LongPortNamesAreTakenWholeNotCutToAnotherPort)
{
    // Each name begins with the shorter ones, so a name cut to 31 characters is another port.
    const std::wstring prefix = L"COM_VIRTUAL_SERIAL_BRIDGE_PORT_";  // 31 characters
    // Guards the literal against edits: with another length, a cut at 31 characters would no
    // longer give exactly the first name.
    ASSERT_EQ(31u, prefix.size());
    // The lengths are 31, 32, 33, 40 and 231 characters. Cut to 31, the last four would all turn
    // into the first, which is a real port in the list, so the mistake would otherwise look like a
    // valid choice.
    const std::wstring names[] = {prefix, prefix + L"N", prefix + L"NU", prefix + L"NUMBER_1:",
                                  prefix + std::wstring(200, L'X')};
    for (const auto& name : names) ASSERT_TRUE(AddSpoolerPort(name));
    for (const auto& name : names) {
        SCOPED_TRACE(name.size());
        Open();
        e2e::Click(m_dlg, kSerial);
        Strings ports;
        auto at = ports.end();
        ASSERT_TRUE(e2e::WaitFor([&] {
            // Each poll replaces the vector and with it any iterator into it, so the position is
            // searched again in the same step. Once the wait succeeds, both belong together and
            // their distance is the item's index.
            ports = e2e::ComboTexts(e2e::Item(m_dlg, kPorts));
            at = std::find(ports.begin(), ports.end(), name);
            return at != ports.end();
        }));
        e2e::ChooseComboItem(m_dlg, kPorts, (int)(at - ports.begin()));
        auto r = Confirm();
        EXPECT_EQ(r["result"], "1");
        // Copying character by character into a narrow string is enough because the names are
        // plain ASCII.
        EXPECT_EQ(r["port"], std::string(name.begin(), name.end()));
    }
}

TEST_F(InterfaceDialog, EthernetThenWifiKeepsExactlyTheLastAddress)
{
    // Without this key the address dialog refuses the address on OK.
    ASSERT_TRUE(CreateTcpIpPortsKey());
    Open();
    HWND ip = AskAddress(kEthernet);
    ASSERT_NE(ip, nullptr);
    EXPECT_EQ(ShownAddress(e2e::Item(ip, kIpControl)), L"192.168.0.192");
    // The port list already reads "TCP/IP" while the address dialog is still open.
    EXPECT_EQ(e2e::ComboTexts(e2e::Item(m_dlg, kPorts)), Strings{L"TCP/IP"});
    // Fifteen characters long, so that the eight characters of the second address would leave a
    // visible rest if the buffer were not cleared.
    SetAddress(e2e::Item(ip, kIpControl), 192, 168, 100, 200);
    e2e::Click(ip, IDOK);
    ASSERT_TRUE(e2e::WaitGone(ip));

    ip = AskAddress(kWifi);
    ASSERT_NE(ip, nullptr);
    // An accepted address becomes the starting value the next time, also across the two
    // interfaces.
    EXPECT_EQ(ShownAddress(e2e::Item(ip, kIpControl)), L"192.168.100.200");
    SetAddress(e2e::Item(ip, kIpControl), 10, 0, 0, 1);
    e2e::Click(ip, IDOK);
    ASSERT_TRUE(e2e::WaitGone(ip));

    auto r = Confirm();
    EXPECT_EQ(r["port"], "TCP/IP");
    // The bytes checked next cover the whole buffer of 32: 8 characters give 16 hex digits, and 24
    // zero bytes give the other 48.
    EXPECT_EQ(r["ip"], "10.0.0.1");
    // "10.0.0.1" and nothing of the longer first address behind its zero
    EXPECT_EQ(r["ip_bytes"], "31302e302e302e31" + std::string(48, '0'));
    EXPECT_EQ(r["usbpos"], "1");  // set at open, never cleared
}

TEST_F(InterfaceDialog, CancelledAddressLeavesNoneAndThePortTcpIp)
{
    ASSERT_TRUE(CreateTcpIpPortsKey());
    Open();
    HWND ip = AskAddress(kEthernet);
    ASSERT_NE(ip, nullptr);
    e2e::Command(ip, IDCANCEL);
    ASSERT_TRUE(e2e::WaitGone(ip));
    // Cancelling the address does not take back the choice of interface.
    EXPECT_EQ(e2e::CheckState(m_dlg, kEthernet), BST_CHECKED);
    auto r = Confirm();
    EXPECT_EQ(r["port"], "TCP/IP");
    EXPECT_EQ(r["ip"], "");
}

TEST_F(InterfaceDialog, MissingTcpIpPortMonitorRefusesTheAddress)
{
    Open();  // Wine's registry has no ControlSet001
    HWND ip = AskAddress(kEthernet);
    ASSERT_NE(ip, nullptr);
    // Differs from the default address, so that seeing the default on the second asking proves
    // this one was dropped.
    SetAddress(e2e::Item(ip, kIpControl), 10, 1, 2, 3);
    e2e::Click(ip, IDOK);
    HWND box = e2e::WaitMessageBox(m_host.process.Id());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(e2e::WindowText(box), L"installer_dialog_host");
    EXPECT_EQ(e2e::MessageBoxText(box), L"Standard TCP/IP Port not installed\nPlease Install Standard TCP/IP Port");
    e2e::Click(box, IDOK);
    // Answering the message box also ends the address dialog; it needs no click of its own.
    ASSERT_TRUE(e2e::WaitGone(ip));
    EXPECT_TRUE(e2e::MessageBoxes(m_host.process.Id()).empty());

    // not taken, so the next run starts from the default address again
    ip = AskAddress(kWifi);
    ASSERT_NE(ip, nullptr);
    EXPECT_EQ(ShownAddress(e2e::Item(ip, kIpControl)), L"192.168.0.192");
    e2e::Command(ip, IDCANCEL);
    ASSERT_TRUE(e2e::WaitGone(ip));

    auto r = Confirm();
    EXPECT_EQ(r["ip"], "");
    EXPECT_EQ(r["port"], "TCP/IP");
}

TEST_F(InterfaceDialog, ExitAndEscapeCancel)
{
    Open();
    e2e::Click(m_dlg, IDCANCEL);
    EXPECT_EQ(Results(m_host)["result"], "2");

    Open();
    // Windows turns Escape in a dialog into the IDCANCEL command, which is sent here directly.
    e2e::Command(m_dlg, IDCANCEL);
    EXPECT_EQ(Results(m_host)["result"], "2");
}

TEST_F(InterfaceDialog, ShowsThePictureOfTheChosenInterface)
{
    ASSERT_TRUE(CreateTcpIpPortsKey());
    Open();
    HWND picture = e2e::Item(m_dlg, kPicture);
    ASSERT_NE(picture, nullptr);
    // Forces a repaint before capturing, so the pixels are not left over from an earlier picture.
    // The control is looked up on every call because a change of picture may have replaced its
    // window.
    auto shown = [&] {
        RedrawWindow(m_dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r;
        GetWindowRect(e2e::Item(m_dlg, kPicture), &r);
        return CaptureScreen(r);
    };
    // a picture of many colours where the template had a black frame
    std::vector<COLORREF> usb;
    // Painting may lag behind the dialog's appearance, so this polls; more than 20 colours rules
    // out a plain frame. The last capture stays in usb for the comparisons below.
    ASSERT_TRUE(e2e::WaitFor([&] { usb = shown(); return DistinctColours(usb) > 20; }));

    std::vector<COLORREF> serial;
    ChooseInterface(kSerial, L"COM1:");
    ASSERT_TRUE(e2e::WaitFor([&] { serial = shown(); return serial != usb && DistinctColours(serial) > 20; }));

    HWND ip = AskAddress(kWifi);
    ASSERT_NE(ip, nullptr);
    // The address dialog is closed before the next capture, which takes whatever is on the screen
    // and would include a window lying over the picture.
    e2e::Command(ip, IDCANCEL);
    ASSERT_TRUE(e2e::WaitGone(ip));
    std::vector<COLORREF> wifi;
    ASSERT_TRUE(e2e::WaitFor([&] { wifi = shown(); return wifi != serial && wifi != usb; }));

    // each picture re-creates the control in the frame's place, with its id
    RECT first, now;
    GetWindowRect(picture, &first);
    HWND current = e2e::Item(m_dlg, kPicture);
    ASSERT_NE(current, nullptr);
    GetWindowRect(current, &now);
    // Either the control from the start is still there in the same place, or it has been destroyed
    // and another window now carries its id.
    EXPECT_TRUE(EqualRect(&first, &now) || !IsWindow(picture));
    e2e::Click(m_dlg, IDOK);
    EXPECT_EQ(Results(m_host)["result"], "1");
}

TEST_F(InterfaceDialog, EachInterfaceShowsTheBitmapOfItsOwnResource)
{
    const int bitmaps[] = {149, 150, 151, 152, 153, 154};
    // which bitmap resources the picture control holds right now
    auto held = [&] {
        std::vector<int> ids;
        // All six are asked about each time, so a result of exactly one id also shows that no
        // other resource has the same size and pixels.
        for (int id : bitmaps)
            if (SendMessageW(m_dlg, dialog_host::kAskPictureIs, id, 0) == 1) ids.push_back(id);
        return ids;
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(held(), std::vector<int>{153});  // USB, chosen at the start

    // USB comes last because the dialog opens with it; only choosing it after another interface
    // shows that its picture is put back.
    const struct {
        int radio, bitmap;
    } cases[] = {{kSerial, 152}, {kBluetooth, 149}, {kParallel, 151}, {kEthernet, 150}, {kWifi, 154}, {kUsb, 153}};
    for (const auto& c : cases) {
        if (c.radio == kEthernet || c.radio == kWifi) {
            HWND ip = AskAddress(c.radio);
            ASSERT_NE(ip, nullptr) << c.radio;
            e2e::Command(ip, IDCANCEL);
            ASSERT_TRUE(e2e::WaitGone(ip)) << c.radio;
        } else {
            e2e::Click(m_dlg, c.radio);
        }
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(m_dlg, c.radio) == BST_CHECKED; })) << c.radio;
        EXPECT_EQ(held(), std::vector<int>{c.bitmap}) << c.radio;
    }
    EXPECT_EQ(Confirm()["result"], "1");
}

}  // namespace
