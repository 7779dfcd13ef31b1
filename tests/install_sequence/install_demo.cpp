// Drives one install of "ORVEN KRM520" on "LPT1:" through the installer's windows, announcing a
// picture of each dialog named install-... (tests/screenshots/shot.h), then prints the spooler's
// printers. Used by the run commands on machines without a display, and by the uninstaller's to
// give it a printer to remove.
#include "install_driver.h"
#include "printer_lines.h"
#include "shot.h"
#include <cstdio>

namespace {

// Says what did not come and which messages the installer shows instead; the run has failed.
int Failed(DWORD pid, const char* what)
{
    std::fprintf(stderr, "install_demo: %s\n", what);
    for (HWND box : e2e::MessageBoxes(pid))
        std::fprintf(stderr, "  Marvane.exe shows \"%ls\"\n", e2e::MessageBoxText(box).c_str());
    return 1;
}

}  // namespace

int main()
{
    using namespace install_e2e;
    e2e::Process app = e2e::Process::Start(L"Marvane.exe");
    // A machine without printers (a fresh prefix) gets "EnumPrinters() failed" before the main
    // dialog: whichever of the two comes first is answered.
    HWND main = nullptr, box = nullptr;
    e2e::WaitFor([&] {
        main = e2e::WaitDialog(kMainCaption, app.Id(), 0);
        box = e2e::WaitMessageBox(app.Id(), 0);
        return main || box;
    }, 30000);
    if (box) {
        if (e2e::MessageBoxText(box) != L"EnumPrinters() failed") return Failed(app.Id(), "a message before the main dialog");
        shot::Shot("install-no-printer-message", box);
        e2e::AnswerMessageBox(app.Id());
        main = e2e::WaitDialog(kMainCaption, app.Id(), 30000);
    }
    if (!main) return Failed(app.Id(), "no main dialog");
    HWND list = e2e::Item(main, kList);
    e2e::WaitFor([&] { return e2e::ListCount(list) == 3; });
    shot::Shot("install-main", main);
    e2e::ClickListItem(list, 0);
    shot::Shot("install-main-checked", main);
    e2e::Click(main, kInstall);
    HWND iface = e2e::WaitDialog(kInterfaceCaption, app.Id(), 30000);
    if (!iface) return Failed(app.Id(), "no interface dialog");
    shot::Shot("install-interface", iface);
    e2e::Click(iface, kParallel);
    e2e::WaitFor([&] { return e2e::ComboCount(e2e::Item(iface, kPortList)) > 0; });
    e2e::ChooseComboItem(iface, kPortList, 0);
    shot::Shot("install-interface-lpt1", iface);
    e2e::Click(iface, IDOK);
    HWND def = e2e::WaitDialog(kDefaultPrinterCaption, app.Id(), 60000);
    if (def) {
        shot::Shot("install-default-printer", def);
        e2e::Click(def, IDOK);
    }
    HWND done = e2e::WaitDialog(kCompleteCaption, app.Id(), 60000);
    if (done) {
        shot::Shot("install-complete", done);
        e2e::Click(done, IDOK);
    }
    app.WaitExit(30000);
    demo::PrintPrinters();
    return done ? 0 : 1;
}
