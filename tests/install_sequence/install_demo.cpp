// Drives one install of "ORVEN KRM520" on "LPT1:" through the installer's windows, announcing a
// picture of each dialog (tests/screenshots/shot.h), then prints the spooler's printers. Used by
// the run command on machines without a display.
#include "install_driver.h"
#include "shot.h"
#include <cstdio>

int main()
{
    using namespace install_e2e;
    e2e::Process app = e2e::Process::Start(L"Marvane.exe");
    HWND main = e2e::WaitDialog(kMainCaption, app.Id(), 30000);
    if (!main) {
        // A machine without printers: the installer says so first.
        if (HWND box = e2e::WaitMessageBox(app.Id(), 1000)) {
            shot::Shot("no-printer-message", box);
            e2e::AnswerMessageBox(app.Id());
            main = e2e::WaitDialog(kMainCaption, app.Id(), 30000);
        }
        if (!main) return 1;
    }
    HWND list = e2e::Item(main, kList);
    e2e::WaitFor([&] { return e2e::ListCount(list) == 3; });
    shot::Shot("main", main);
    e2e::ClickListItem(list, 0);
    shot::Shot("main-checked", main);
    e2e::Click(main, kInstall);
    HWND iface = e2e::WaitDialog(kInterfaceCaption, app.Id(), 30000);
    if (!iface) return 1;
    shot::Shot("interface", iface);
    e2e::Click(iface, kParallel);
    e2e::WaitFor([&] { return e2e::ComboCount(e2e::Item(iface, kPortList)) > 0; });
    e2e::ChooseComboItem(iface, kPortList, 0);
    shot::Shot("interface-lpt1", iface);
    e2e::Click(iface, IDOK);
    HWND def = e2e::WaitDialog(kDefaultPrinterCaption, app.Id(), 60000);
    if (def) {
        shot::Shot("default-printer", def);
        e2e::Click(def, IDOK);
    }
    HWND done = e2e::WaitDialog(kCompleteCaption, app.Id(), 60000);
    if (done) {
        shot::Shot("complete", done);
        e2e::Click(done, IDOK);
    }
    app.WaitExit(30000);
    std::printf("printers:\n");
    for (const auto& p : e2e::Printers())
        std::printf("  %ls (driver %ls, port %ls)\n", p.name.c_str(), p.driver.c_str(), p.port.c_str());
    return done ? 0 : 1;
}
