// The removal sequence of the main dialog: the checked printers with their data keys and drivers,
// the driver files and the uninstall entry when every listed printer goes, the port monitor when
// no family printer is left, then the completion dialog and the restart on request.
#include "uninstaller_dlg.h"
#include "driver_files.h"
#include "os_detect.h"
#include "port_monitor_removal.h"
#include "printer_queries.h"
#include "restart.h"
#include "uninstall_complete_dlg.h"
#include "uninstall_os.h"
#include "uninstaller_globals.h"

namespace unmarvane {

namespace {
const DWORD kStepPause = 500;
}

void CUninstallerDlg::ReportStep(const char* text, int position)
{
    m_Status.SetWindowText(text);
    m_Progress.SendMessage(PBM_SETPOS, (WPARAM)position);
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
}

void CUninstallerDlg::Pause()
{
    m_calls.Sleep(kStepPause);
}

void CUninstallerDlg::FailSequence(const char* text)
{
    AfxMessageBox(text);
    m_ExitButton.EnableWindow(TRUE);
}

void CUninstallerDlg::OnUninstall()
{
    if (OnSelchangePrinterList() == 0) {
        MessageBox("Select to uninstall Printer Driver !!!", "Select Printer Driver Error", MB_OK);
        return;
    }
    unmarvane::DetectOsAndCpu(m_calls.Os());

    if (g_nCpuKind == kCpuX64 || g_nCpuKind == kCpuItanium) MoveDefaultPrinter(kMoveOffFirstModel);
    else if (g_nCpuKind == kCpuX86 && m_bDefaultIsFamily == 1) MoveDefaultPrinter(kMoveOffCurrentDefault);

    for (int r = g_nTableRows - 1; r >= 0; --r) {
        while (g_nRowToRemove[r]-- > 0) {
            if (!RemoveOnePrinter()) return;
        }
    }

    if (FillInstalledPrinterList() == 0) RemoveUsbPortMonitor(m_calls, [this](const char* text) { MessageBox(text); });
    m_ExitButton.EnableWindow(TRUE);
    CloseAfterRemoval();
}

// The steps of one printer's removal, walked in order: a step shows its start row (and pauses
// when asked), runs its action, then shows its end row and pauses. A step marked for the last
// printer runs only when this printer is the last of a run that removes every listed printer.
struct CUninstallerDlg::RemovalStep {
    const char* startText;  // none: no start row
    int startPosition;
    bool pauseAfterStart;
    bool (CUninstallerDlg::*action)(HANDLE& printer);  // false: a failure ended the sequence
    const char* endText;    // none: no end row
    int endPosition;
    bool onlyForTheLast;
};

const CUninstallerDlg::RemovalStep CUninstallerDlg::kRemovalSteps[] = {
    {nullptr, 0, false, &CUninstallerDlg::TakeNextPrinter, "Enum Printer Drivers Ended", 20, false},
    {"Open Exist Printer Started", 30, true, &CUninstallerDlg::OpenCurrentPrinter, "Open Exist Printer Ended", 40, false},
    {"Delete Printer Key Started", 50, false, &CUninstallerDlg::DeleteCurrentPrinterKey, "Delete Printer Key Ended", 60, false},
    {"Delete Printer Started", 65, false, &CUninstallerDlg::DeleteCurrentPrinter, "Delete Printer Ended", 70, false},
    {"Delete Printer Driver Started", 80, false, &CUninstallerDlg::DeleteCurrentDriver, "Delete Printer Driver Ended", 85, false},
    {"Delete Printer Processor Started", 90, true, &CUninstallerDlg::RemoveSharedFiles, nullptr, 0, true},
    {nullptr, 0, false, nullptr, "Delete Completed!!!", 100, false},
};

bool CUninstallerDlg::RemoveOnePrinter()
{
    HANDLE printer = nullptr;
    for (const RemovalStep& step : kRemovalSteps) {
        if (step.onlyForTheLast && !(g_nRemaining == 0 && g_nSelectedTotal == g_nListedTotal)) continue;
        if (step.startText) {
            ReportStep(step.startText, step.startPosition);
            if (step.pauseAfterStart) Pause();
        }
        if (step.action && !(this->*step.action)(printer)) return false;
        if (step.endText) {
            ReportStep(step.endText, step.endPosition);
            Pause();
        }
    }
    return true;
}

bool CUninstallerDlg::TakeNextPrinter(HANDLE&)
{
    --g_nRemaining;
    m_ExitButton.EnableWindow(FALSE);
    GetNextCheckedPrinter();
    return true;
}

bool CUninstallerDlg::OpenCurrentPrinter(HANDLE& printer)
{
    char rawType[] = "RAW";
    PRINTER_DEFAULTSA defaults = {rawType, nullptr, PRINTER_ALL_ACCESS};
    if (m_calls.OpenPrinter(g_szCurrentPrinter, &printer, &defaults)) return true;
    const DWORD error = ::GetLastError();
    CString text;
    text.Format("Failure to OpenPrinter GetLastError()=%d %s", (int)error, g_szCurrentPrinter);
    FailSequence(text);
    return false;
}

bool CUninstallerDlg::DeleteCurrentPrinterKey(HANDLE& printer)
{
    // A printer without a data key of its own name is the usual case, not a failure.
    const DWORD keyResult = m_calls.DeletePrinterKey(printer, g_szCurrentPrinter);
    if (keyResult == ERROR_SUCCESS || keyResult == ERROR_FILE_NOT_FOUND) return true;
    CString text;
    text.Format("Failure to DeletePrinterKey GetLastError()=%d", (int)keyResult);
    m_calls.ClosePrinter(printer);
    FailSequence(text);
    return false;
}

bool CUninstallerDlg::DeleteCurrentPrinter(HANDLE& printer)
{
    if (!m_calls.DeletePrinter(printer)) {
        const DWORD error = ::GetLastError();  // before the printer is closed
        CString text;
        text.Format("Failure to DeletePrinter GetLastError()=%d", (int)error);
        m_calls.ClosePrinter(printer);
        FailSequence(text);
        return false;
    }
    m_calls.ClosePrinter(printer);
    return true;
}

bool CUninstallerDlg::DeleteCurrentDriver(HANDLE&)
{
    if (m_calls.DeletePrinterDriver(g_szCurrentPrinter)) return true;
    const DWORD error = ::GetLastError();
    // Another printer still uses the driver: it stays, and the run goes on.
    if (error == ERROR_PRINTER_DRIVER_IN_USE) return true;
    CString text;
    text.Format("Failure to DeletePrinterDriverEx GetLastError()=%d", (int)error);
    FailSequence(text);
    DeletePrintProcessorFiles(m_calls);
    return false;
}

bool CUninstallerDlg::RemoveSharedFiles(HANDLE&)
{
    RemoveUninstallEntry();
    DeleteDriverFiles(m_calls);
    return true;
}

// Makes another local printer the default printer (see ChooseNewDefaultPrinter). Returns 1.
int CUninstallerDlg::MoveDefaultPrinter(int mode)
{
    std::vector<PrinterEntry> printers;
    m_calls.EnumPrinters(PRINTER_ENUM_LOCAL, 0, printers);
    if (printers.empty()) MessageBox("EnumPrinters() failed", "EnumPrinters() Error", MB_OK);
    const int chosen = ChooseNewDefaultPrinter(printers, mode, m_szDefaultPrinter);
    if (chosen >= 0) m_calls.SetDefaultPrinter(printers[(size_t)chosen].name.c_str());
    return 1;
}

void CUninstallerDlg::CloseAfterRemoval()
{
    CUninstallCompleteDlg complete;
    if (complete.DoModal() == IDOK) {
        if (g_bReboot != 0) RestartWindows(m_calls, [this](const char* text) { MessageBox(text); });
    } else {
        MessageBox("Uninstallation Complete !!!");
    }
    CDialog::OnCancel();
}

}  // namespace unmarvane
