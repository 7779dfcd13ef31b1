// The IP-address, default-printer, completion and port-select dialogs in a real process under Wine.
#include "dialogs_e2e_support.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>

using namespace dialogs_e2e;

namespace {

const int kIpControl = 1044, kSetDefault = 1023;

// Starts the host on one dialog and waits for its window.
HWND Open(Host& host, const wchar_t* dialog, const wchar_t* caption)
{
    // The caller keeps the host, since it needs the process for message boxes and the results.
    // Looking only in that process keeps a window of the same caption elsewhere from being picked
    // up.
    host = StartHost(dialog);
    return e2e::WaitDialog(caption, host.process.Id());
}

TEST(IpAddressDialog, OffersTheDefaultAddressAndFormatsBlankFieldsAsZero)
{
    // The test below leaves this call out, and there OK ends in the message box and a cancelled
    // dialog.
    ASSERT_TRUE(CreateTcpIpPortsKey());
    Host host;
    HWND dlg = Open(host, L"ipaddress", kIpAddressCaption);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(ShownAddress(e2e::Item(dlg, kIpControl)), L"192.168.0.192");
    EXPECT_EQ(e2e::ItemText(dlg, 1043), L"IP Address : ");
    // Blanks all four fields. A blank field must come out as 0 in the address, not as an empty
    // part.
    SendMessageW(e2e::Item(dlg, kIpControl), IPM_CLEARADDRESS, 0, 0);
    e2e::Click(dlg, IDOK);
    auto r = Results(host);
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["address"], "0.0.0.0");
}

TEST(IpAddressDialog, MissingPortMonitorShowsTheMessageOnceAndCancels)
{
    Host host;
    HWND dlg = Open(host, L"ipaddress", kIpAddressCaption);
    ASSERT_NE(dlg, nullptr);
    SetAddress(e2e::Item(dlg, kIpControl), 10, 1, 2, 3);
    e2e::Click(dlg, IDOK);
    EXPECT_EQ(e2e::AnswerMessageBox(host.process.Id()),
              L"Standard TCP/IP Port not installed\nPlease Install Standard TCP/IP Port");
    auto r = Results(host);
    // The results are the dialog's return codes: 1 is IDOK, 2 is IDCANCEL. Here OK was clicked and
    // the dialog still returns 2.
    EXPECT_EQ(r["result"], "2");
    EXPECT_EQ(r["address"], "10.1.2.3");  // the text is kept even though the dialog cancels
}

TEST(DefaultPrinterDialog, StartsCheckedAndFollowsTheBox)
{
    Host host;
    HWND dlg = Open(host, L"defaultprinter", kDefaultPrinterCaption);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(e2e::CheckState(dlg, kSetDefault), BST_CHECKED);
    // The button type is a value in the low style bits, not a single flag, so it has to be masked
    // out before comparing.
    EXPECT_EQ(GetWindowLongW(e2e::Item(dlg, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    e2e::Click(dlg, IDOK);
    auto r = Results(host);
    EXPECT_EQ(r["result"], "1");
    EXPECT_EQ(r["setdefault"], "1");

    dlg = Open(host, L"defaultprinter", kDefaultPrinterCaption);
    ASSERT_NE(dlg, nullptr);
    e2e::Click(dlg, kSetDefault);
    // Waiting for the box to change makes sure OK is clicked with the new state in place.
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(dlg, kSetDefault) == BST_UNCHECKED; }));
    e2e::Click(dlg, IDOK);
    EXPECT_EQ(Results(host)["setdefault"], "0");

    // Escape cancels; the choice made so far stays
    dlg = Open(host, L"defaultprinter", kDefaultPrinterCaption);
    ASSERT_NE(dlg, nullptr);
    e2e::Click(dlg, kSetDefault);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(dlg, kSetDefault) == BST_UNCHECKED; }));
    e2e::Command(dlg, IDCANCEL);
    r = Results(host);
    EXPECT_EQ(r["result"], "2");
    EXPECT_EQ(r["setdefault"], "0");
}

namespace {
// Adds the id of a visible child to the vector passed through lp. Returning TRUE keeps the
// enumeration going, so hidden children are skipped without ending it.
BOOL CALLBACK CollectVisible(HWND wnd, LPARAM lp)
{
    if (IsWindowVisible(wnd)) reinterpret_cast<std::vector<int>*>(lp)->push_back(GetDlgCtrlID(wnd));
    return TRUE;
}
}

TEST(CompleteDialog, ShowsOnlyItsTextAndOk)
{
    Host host;
    HWND dlg = Open(host, L"complete", kCompleteCaption);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(e2e::ItemText(dlg, 1040), L"Installation completed !!!");
    std::vector<int> visible;
    EnumChildWindows(dlg, CollectVisible, reinterpret_cast<LPARAM>(&visible));
    // Children are enumerated in window order, which doesn't matter here, so the ids are sorted
    // before comparing.
    std::sort(visible.begin(), visible.end());
    EXPECT_EQ(visible, (std::vector<int>{IDOK, 1040, 0xFFFF}));  // OK, the text and the group box
    // These controls exist in the dialog but must be both hidden and disabled, so that neither
    // mouse nor keyboard reaches them.
    for (int id : {1020, 1041}) {
        EXPECT_FALSE(IsWindowVisible(e2e::Item(dlg, id))) << id;
        EXPECT_FALSE(e2e::IsEnabled(dlg, id)) << id;
    }
    EXPECT_EQ(GetWindowLongW(e2e::Item(dlg, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    e2e::Click(dlg, IDOK);
    EXPECT_EQ(Results(host)["result"], "1");
}

TEST(PortSelectDialog, StartsOnLpt1AndEachRadioSetsItsPortKind)
{
    // Kinds don't simply follow the ids, because 1003 is not a radio here: 1002 gives 1, but 1004
    // gives 2 and 1010 gives 8.
    const struct {
        int radio;
        const char* kind;
    } radios[] = {{1002, "1"}, {1004, "2"}, {1005, "3"}, {1006, "4"},
                  {1007, "5"}, {1008, "6"}, {1009, "7"}, {1010, "8"}};
    Host host;
    HWND dlg = Open(host, L"portselect", kPortSelectCaption);
    ASSERT_NE(dlg, nullptr);
    for (const auto& r : radios)
        EXPECT_EQ(e2e::CheckState(dlg, r.radio), r.radio == 1007 ? BST_CHECKED : BST_UNCHECKED) << r.radio;
    // OK without touching a radio must report the preselected 1007, which is kind 5.
    e2e::Click(dlg, IDOK);
    EXPECT_EQ(Results(host)["portkind"], "5");

    // OK ends the dialog, so each radio gets a newly started host. For 1007 the click changes
    // nothing and the wait succeeds at once.
    for (const auto& r : radios) {
        dlg = Open(host, L"portselect", kPortSelectCaption);
        ASSERT_NE(dlg, nullptr);
        e2e::Click(dlg, r.radio);
        ASSERT_TRUE(e2e::WaitFor([&] { return e2e::CheckState(dlg, r.radio) == BST_CHECKED; }));
        e2e::Click(dlg, IDOK);
        EXPECT_EQ(Results(host)["portkind"], r.kind) << r.radio;
    }
}

}  // namespace
