// Drives one removal through the uninstaller's windows: every listed printer of the family checked
// with "Select ALL" and removed, the restart question answered No. Announces a picture of each
// dialog named uninstall-... (tests/screenshots/shot.h) and prints the spooler's printers before
// and after. Used by the run command on machines without a display.
//   uninstall_demo                    the removal
//   uninstall_demo --family-printer   shows no window: exits with 0 when the spooler lists a printer
//                                     of the family (its name and its driver's one row of the
//                                     uninstaller's table), with 10 when it lists none, with 11 when
//                                     the spooler's list could not be had (any other code: the
//                                     check itself failed, as a crash ends it with its exception's
//                                     low byte)
#include "printer_lines.h"
#include "printer_table.h"
#include "shot.h"
#include "unmarvane_driver.h"
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// The exit codes of --family-printer.
enum { kFamilyPrinterListed = 0, kNoFamilyPrinter = 10, kNoPrinterList = 11 };

// Asks the spooler itself (e2e::Printers() takes a failure for an empty list): one of the codes.
int FamilyPrinterCheck()
{
    DWORD needed = 0, count = 0;
    if (EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count)) return kNoFamilyPrinter;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || !needed) {
        std::fprintf(stderr, "uninstall_demo: EnumPrinters failed with error %lu\n", GetLastError());
        return kNoPrinterList;
    }
    std::vector<BYTE> buf(needed);
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buf.data(), needed, &needed, &count)) {
        std::fprintf(stderr, "uninstall_demo: EnumPrinters failed with error %lu\n", GetLastError());
        return kNoPrinterList;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
    for (DWORD i = 0; i < count; ++i) {
        const wchar_t* wide = info[i].pPrinterName;
        const wchar_t* driver = info[i].pDriverName;
        char name[unmarvane::kNameSlot] = {};
        if (wide && driver && std::wcscmp(wide, driver) == 0 &&
            WideCharToMultiByte(CP_ACP, 0, wide, -1, name, sizeof name, nullptr, nullptr) &&
            unmarvane::MatchesTableRow(name, unmarvane::kTableRows))
            return kFamilyPrinterListed;
    }
    return kNoFamilyPrinter;
}

// Says what did not come and which messages the uninstaller shows instead; the run has failed.
int Failed(DWORD pid, const char* what)
{
    std::fprintf(stderr, "uninstall_demo: %s\n", what);
    for (HWND box : e2e::MessageBoxes(pid))
        std::fprintf(stderr, "  Unmarvane.exe shows \"%ls\"\n", e2e::MessageBoxText(box).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace unmarvane_e2e;
    if (argc == 2 && std::strcmp(argv[1], "--family-printer") == 0) return FamilyPrinterCheck();

    demo::PrintPrinters();
    e2e::Process app = e2e::Process::Start(L"Unmarvane.exe");
    HWND main = WaitReady(app.Id(), 30000);
    if (!main) return Failed(app.Id(), "no main dialog ready to use");
    shot::Shot("uninstall-main", main);
    if (!SelectAll(main)) return Failed(app.Id(), "\"Select ALL\" enabled no Uninstall");
    shot::Shot("uninstall-main-checked", main);
    e2e::Click(main, IDC_UNINSTALL);

    // When no printer at all is left, the count after the removal says so before the end.
    HWND done = nullptr, box = nullptr;
    e2e::WaitFor([&] {
        done = e2e::WaitDialog(kCompleteCaption, app.Id(), 0);
        box = e2e::WaitMessageBox(app.Id(), 0);
        return done || box;
    }, kRunTimeout);
    if (!done && box && e2e::MessageBoxText(box) == L"EnumPrinters() failed") {
        shot::Shot("uninstall-no-printer-message", box);
        e2e::AnswerMessageBox(app.Id());
        done = e2e::WaitDialog(kCompleteCaption, app.Id());
    }
    if (!done) return Failed(app.Id(), "the removal did not end with the completion dialog");
    shot::Shot("uninstall-complete", done);
    if (!ClearRebooting(done)) return Failed(app.Id(), "the box \"Rebooting\" could not be cleared");
    shot::Shot("uninstall-complete-no-restart", done);
    e2e::Click(done, IDOK);
    if (!app.WaitExit(30000)) return Failed(app.Id(), "the uninstaller did not end");
    demo::PrintPrinters();
    return 0;
}
