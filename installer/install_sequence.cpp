// The install sequence: interface dialog, port preparation, operating-system gate, port monitor,
// driver files, then one driver, printer and configuration record per chosen entry, the uninstall
// entry, the default printer and the completion dialog.
#include "install_sequence.h"
#include "code_pages.h"
#include "complete_dlg.h"
#include "default_printer_dlg.h"
#include "deploy.h"
#include "device_config.h"
#include "globals.h"
#include "install_records.h"
#include "install_spooler.h"
#include "installer_dlg.h"
#include "interface_dlg.h"
#include "print_processor.h"
#include "printer_names.h"
#include "res/marvane_ids.h"
#include "tcpip_port.h"
#include "usb_search.h"
#include <cstring>

namespace {

// Run drives the installation from top to bottom: it asks for the interface, prepares the port,
// copies the driver files, then gives each selected name to InstallEntry, which adds the driver,
// the printer and the configuration record in that order. Choices pass between the steps through
// the globals and the main dialog's members. An entry that fails stops the run at once, and
// cancelling the interface or default-printer dialog also ends the main dialog.
enum { kIdInstall = IDC_INSTALL, kIdExit = IDC_EXIT };
const char kUsbPortName[] = "USBPOS0";
const char kForcedPort[] = "COM1:";

// One step of the progress display: status text (none: unchanged), bar position, pause after it.
struct ProgressRow {
    const char* status;
    int position;
    DWORD pauseMs;
};
const ProgressRow kCopyStarted = {"Print Driver Copy Started", 30, 500};
const ProgressRow kCopyEnded = {"Print Driver Copy Ended", 40, 500};
const ProgressRow kInstallStarted = {"Print Driver Install Started", 50, 0};
const ProgressRow kDriverAdded = {"Print Driver Install Ended", 60, 500};
const ProgressRow kAddPrinterStarted = {"Add Printer Started", 70, 0};
const ProgressRow kPrinterAdded = {"Add Printer Ended", 85, 500};
const ProgressRow kPrinterClosed = {nullptr, 90, 1500};
const ProgressRow kCompleted = {"Installation Completed!!!", 100, 500};

// Operating systems the package refuses, with their message; type 0 is refused silently.
struct Refusal {
    int osType;
    const char* message;
};
const Refusal kRefusals[] = {
    {1, "Windows NT 3.51 not Supported !!!"},
    {2, "Windows 95 not Supported !!!"},
    {3, "Windows 98 not Supported !!!"},
    {4, "Windows ME not Supported !!!"},
};

// Keeps references to the dialog and its spooler interface, so both must outlive the run.
class InstallRun {
public:
    explicit InstallRun(CInstallerDlg& dlg) : m_dlg(dlg), m_spooler(dlg.Calls().spooler) {}
    void Run();

private:
    void Show(const ProgressRow& row);
    bool RefusedOs();
    void PreparePort(CInterfaceDlg& iface, CUsbWarningDlg& warning, CUsbSearchDlg& search, bool& ended);
    bool InstallEntry(const char* name);
    bool AddDriver(const char* name);
    HANDLE AddPrinter(const char* name);
    void EndMainDialog() { m_dlg.OnCancel(); }
    void EnableButton(int id, BOOL enable) { ::EnableWindow(::GetDlgItem(m_dlg.m_hWnd, id), enable); }

    CInstallerDlg& m_dlg;
    InstallSpooler& m_spooler;
};

void InstallRun::Show(const ProgressRow& row)
{
    if (row.status) m_dlg.m_Status.SetWindowText(row.status);
    m_dlg.m_Progress.SendMessage(PBM_SETPOS, (WPARAM)row.position);
    m_dlg.InvalidateRect(nullptr, FALSE);
    // The steps do not return to a message loop in between, so the repaint is requested at once,
    // before the pause and the next long call.
    m_dlg.UpdateWindow();
    if (row.pauseMs) m_spooler.Sleep(row.pauseMs);
}

bool InstallRun::RefusedOs()
{
    if (g_nOsType == 0) return true;
    for (const auto& r : kRefusals) {
        if (r.osType != g_nOsType) continue;
        m_dlg.MessageBox(r.message, "ERROR", MB_OK);
        return true;
    }
    // Types from 5 upwards have no row and pass.
    return false;
}

void InstallRun::PreparePort(CInterfaceDlg& iface, CUsbWarningDlg& warning, CUsbSearchDlg& search, bool& ended)
{
    // Kept in the main dialog because AddPrinter needs the name again for COM and LPT ports.
    m_dlg.m_szPortName = iface.m_szPortName;
    g_nPortKind = PortKindOf(m_dlg.m_szPortName);
    switch (g_nPortKind) {
    case kPortUsb:
        // Only the USB branch writes ended, so the caller must set it to false beforehand.
        ended = RunUsbStep(m_dlg, warning, search) == UsbStepResult::MainDialogEnded;
        break;
    case kPortTcpIp:
        SetUpTcpIpPort(m_dlg.m_hWnd, iface.m_szIpAddress, m_dlg.m_szTcpIpPortName, m_dlg.m_szIpAddress,
                       m_dlg.m_szRegPath);
        break;
    default:
        break;
    }
}

bool InstallRun::AddDriver(const char* name)
{
    // The same condition as the NT 4.0 row of the copy table (processor kind 0, type 5), so the
    // record names the files that CopyDriverFiles put in place. Change both together.
    DRIVER_INFO_3A record = MakeDriverRecord(name, g_nCpuKind == 0 && g_nOsType == 5);
    if (m_spooler.AddPrinterDriver(&record)) return true;
    DWORD error = ::GetLastError();
    // A module that cannot be found is answered by copying FRAMEDYN.dll into the system folder and
    // trying once more; any other error is reported straight away.
    if (error == ERROR_MOD_NOT_FOUND) {
        RepairFramedyn();
        if (m_spooler.AddPrinterDriver(&record)) return true;
        // Read again so that the message shows the error of the second attempt.
        error = ::GetLastError();
    }
    CString text;
    text.Format("Failure to AddPrinterDriver() GetLastError()=%d", (int)error);
    AfxMessageBox(text);
    RemoveOldPrintProcessor();
    return false;
}

HANDLE InstallRun::AddPrinter(const char* name)
{
    // USB takes the fixed port name whatever name was chosen, and TCP/IP takes the name held in
    // the main dialog since PreparePort. The record only points at this text, so the dialog's
    // strings must not change before the call.
    const char* port = g_nPortKind == kPortUsb     ? kUsbPortName
                       : g_nPortKind == kPortTcpIp ? m_dlg.m_szTcpIpPortName
                                                   : m_dlg.m_szPortName.GetString();
    PRINTER_INFO_2A record = MakePrinterRecord(name, port);
    HANDLE printer = m_spooler.AddPrinter(&record);
    if (printer) return printer;
    DWORD error = ::GetLastError();
    // When the spooler does not know the port, the same record is tried once more on COM1:, and
    // the user is told to change the port later. The caller sees this as a success.
    if (error == ERROR_UNKNOWN_PORT) {
        record.pPortName = const_cast<char*>(kForcedPort);
        printer = m_spooler.AddPrinter(&record);
        if (printer) {
            AfxMessageBox("Forcibly set to COM1: port.\nafter you install the driver, change the port in the "
                          "printer's properties.");
            return printer;
        }
        error = ::GetLastError();
    }
    CString text;
    text.Format("Failure to AddPrinter GetLastError()=%d", (int)error);
    AfxMessageBox(text);
    RemoveOldPrintProcessor();
    return nullptr;
}

bool InstallRun::InstallEntry(const char* name)
{
    if (!AddDriver(name)) return false;
    // With several entries the bar steps back from 90 to 60 here for each further one.
    Show(kDriverAdded);
    Show(kAddPrinterStarted);
    HANDLE printer = AddPrinter(name);
    if (!printer) return false;
    Show(kPrinterAdded);
    // WriteDeviceConfig opens the printer by name for itself, so this handle is finished with.
    m_spooler.ClosePrinter(printer);
    Show(kPrinterClosed);
    if (g_nCpuKind == 0) WriteDeviceConfig(name);
    else WriteDeviceConfig64(name);
    return true;
}

void InstallRun::Run()
{
    EnableButton(kIdExit, FALSE);
    if (m_dlg.m_nCloneMode && m_dlg.m_nCloneCount != 0) g_nEntryCount = m_dlg.m_nCloneCount;
    m_dlg.m_nAnsiCodePage = 1252;
    if (m_dlg.CountCheckedModels() == 0) {
        EnableButton(kIdInstall, FALSE);
        EnableButton(kIdExit, TRUE);
        m_dlg.MessageBox("Please, select printer driver to install !!!");
        return;
    }
    // The default row stands if no row has the wanted code page; if several have it, the last one
    // wins. This comes before the interface dialog so that a choice made there is not overwritten.
    g_nCodePageIndex = kDefaultCodePageIndex;
    for (int i = 0; i < kCodePageCount; ++i)
        if (CodePageTable[i].nCodePage == m_dlg.m_nAnsiCodePage) g_nCodePageIndex = i;

    CInterfaceDlg iface(nullptr, m_dlg.Calls().os);
    if (iface.DoModal() != IDOK) {
        m_dlg.MessageBox("Install Canceled");
        EndMainDialog();
        return;
    }
    EnableButton(kIdInstall, FALSE);
    EnableButton(kIdExit, FALSE);
    CUsbWarningDlg warning;
    CUsbSearchDlg search;
    bool ended = false;
    PreparePort(iface, warning, search, ended);
    // The USB step has already ended the main dialog, so nothing more may be done with it.
    if (ended) return;
    m_dlg.UpdateWindow();
    if (RefusedOs()) return;

    if (g_bUsbPosPort && !IsPortMonitorInstalled()) AddUsbPortMonitor();
    Show(kCopyStarted);
    CopyDriverFiles();
    Show(kCopyEnded);
    Show(kInstallStarted);

    const char (*names)[kNameSlot] = m_dlg.ShownNameTable();
    int rows = m_dlg.m_nCloneMode ? kCloneCount : kModelCount;
    const char* last = nullptr;
    // All three limits are needed, since the entry count is set apart from the name table and the
    // flag arrays: 300 entries with 250 names would still stop at 201.
    for (int i = 0; i < g_nEntryCount && i < rows && i < kMaxEntries; ++i) {
        // Entries already installed are skipped and do not become last, so they are not offered as
        // the default printer.
        if (!g_bSelected[i] || g_bInstalled[i]) continue;
        if (!InstallEntry(names[i])) return;
        last = names[i];
    }

    if (!g_bInstalledBefore[0] && !g_bInstalledBefore[1]) {
        RegisterUninstallEntry();
        CDefaultPrinterDlg defaultPrinter;
        // Cancelling here undoes nothing: the printers and the uninstall entry stay, and only the
        // default printer and the completion dialog are skipped.
        if (defaultPrinter.DoModal() != IDOK) {
            m_dlg.MessageBox("Install Canceled");
            EndMainDialog();
            return;
        }
        // With no entry processed in this run there is no new printer: the default stays.
        if (g_bSetDefaultPrinter && last) m_spooler.SetDefaultPrinter(last);
    }
    Show(kCompleted);
    EnableButton(kIdExit, TRUE);
    CCompleteDlg complete;
    complete.DoModal();
    EndMainDialog();
}

}  // namespace

void RunInstallSequence(CInstallerDlg& dlg)
{
    InstallRun(dlg).Run();
}
