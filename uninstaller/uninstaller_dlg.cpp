// The uninstaller's main dialog: start-up, the installed-printer list and the selection.
#include "uninstaller_dlg.h"
#include "icon_button.h"
#include "printer_table.h"
#include "res/unmarvane_ids.h"
#include "service_control.h"
#include "uninstaller_globals.h"
#include <cstring>

namespace unmarvane {

// Lists the installed family printers and turns the user's check marks into the counters that
// drive the removal. Start-up checks the spooler, sets the table size and fills the list; a
// selection change or Select All then recounts. The removal recounts once more and takes one
// checked printer per pass from GetNextCheckedPrinter. These steps share globals, so their order
// matters: the fill sets g_nListedTotal, the count relies on it and sets g_nWalkIndex, and the
// walk starts from there.
CUninstallerDlg::CUninstallerDlg(UninstallerCalls& calls) : CProgramDialog(IDD), m_calls(calls)
{
}

CUninstallerDlg::~CUninstallerDlg() = default;

void CUninstallerDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SELECT_ALL, m_SelectAllButton);
    DDX_Control(dx, IDC_MODEL_NAME, m_ModelName);
    DDX_Control(dx, IDC_PROGRESS_LABEL, m_ProgressLabel);
    DDX_Control(dx, IDC_MODEL_NAME_LABEL, m_ModelNameLabel);
    DDX_Control(dx, IDC_MODEL_GROUP, m_ModelGroup);
    DDX_Control(dx, IDC_INSTALLER_VERSION_LABEL, m_InstallerVersionLabel);
    DDX_Control(dx, IDC_DRIVER_VERSION_LABEL, m_DriverVersionLabel);
    DDX_Control(dx, IDC_EXIT, m_ExitButton);
    DDX_Control(dx, IDC_UNINSTALL, m_UninstallButton);
    DDX_Control(dx, IDC_PRINTER_LIST, m_PrinterList);
    DDX_Control(dx, IDC_STATUS, m_Status);
    DDX_Control(dx, IDC_PROGRESS, m_Progress);
}

BOOL CUninstallerDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case IDC_UNINSTALL:
        if (code != BN_CLICKED) break;
        OnUninstall();
        return TRUE;
    case IDC_PRINTER_LIST:
        if (code != LBN_SELCHANGE) break;
        OnSelchangePrinterList();
        return TRUE;
    case IDC_EXIT:
        if (code != BN_CLICKED) break;
        OnCancel();
        return TRUE;
    case IDC_SELECT_ALL:
        if (code != BN_CLICKED) break;
        OnSelectAll();
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wp, lp);
}

BOOL CUninstallerDlg::OnInitDialog()
{
    // This call runs DoDataExchange, which attaches the control members, so they can be used only
    // after it.
    CDialog::OnInitDialog();

    AddAboutItemAndIcon();

    m_nAnsiCodePage = 1252;
    // ReportStep sends absolute positions in this range, up to 100 for a completed printer.
    m_Progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    m_Progress.SendMessage(PBM_SETSTEP, 2);
    m_Progress.SendMessage(PBM_SETPOS, 0);

    if (!CheckSpooler(m_calls.Services())) return TRUE;

    // Must come before the fill: this number bounds the row search there and in
    // CheckDefaultPrinter, and with 0 no printer would match.
    g_nTableRows = kTableRows;
    if (FillInstalledPrinterList() == 0) {
        MessageBox("Installed Printer Driver not exist", "Uninstallation Error", MB_OK);
        // The dialog closes only after this handler returns, so the lines below still work on
        // existing buttons.
        CDialog::OnCancel();
    }
    // Stays disabled until CountCheckedPrinters finds a checked printer.
    m_UninstallButton.EnableWindow(FALSE);
    PrepareIconButton(*this, m_UninstallButton, IDI_UNINSTALL);
    PrepareIconButton(*this, m_ExitButton, IDI_EXIT);
    return TRUE;
}

// Lists every local printer whose printer name and driver name equal a table row (appending to
// the items already there) and recounts g_bRowFound, g_nRowListed and g_nListedTotal. Returns the
// number of rows of which a printer was found.
int CUninstallerDlg::FillInstalledPrinterList()
{
    CheckDefaultPrinter();
    std::memset(g_bRowFound, 0, sizeof g_bRowFound);
    std::memset(g_nRowListed, 0, sizeof g_nRowListed);
    g_nListedTotal = 0;

    std::vector<PrinterEntry> printers;
    m_calls.EnumPrinters(PRINTER_ENUM_LOCAL, 0, printers);
    if (printers.empty()) MessageBox("EnumPrinters() failed", "EnumPrinters() Error", MB_OK);
    for (const PrinterEntry& printer : printers) {
        for (int r = 0; r < g_nTableRows && r < kTableRows; ++r) {
            // Both names must equal the same row, because the removal uses the one listed name to
            // open the printer, delete its key and delete its driver. A printer and driver both
            // named "ORVEN Velor #5" match row 7 and raise g_nRowListed[7].
            if (printer.name != PrinterNameTable[r] || printer.driver != PrinterNameTable[r]) continue;
            m_PrinterList.AddString(printer.name.c_str());
            ++g_nRowListed[r];
            g_bRowFound[r] = 1;
        }
    }

    int rowsFound = 0;
    for (int r = 0; r < kTableRows; ++r) {
        g_nListedTotal += g_nRowListed[r];
        rowsFound += g_bRowFound[r];
    }
    return rowsFound;
}

// Reads the default printer's name and sets the default-is-family flag. Returns 0.
int CUninstallerDlg::CheckDefaultPrinter()
{
    m_bDefaultIsFamily = 0;
    std::memset(m_szDefaultPrinter, 0, sizeof m_szDefaultPrinter);
    // The call overwrites the size, so the full capacity is set again each time.
    m_dwDefaultPrinterSize = sizeof m_szDefaultPrinter;
    if (!m_calls.GetDefaultPrinter(m_szDefaultPrinter, &m_dwDefaultPrinterSize))
        std::memset(m_szDefaultPrinter, 0, sizeof m_szDefaultPrinter);
    m_bDefaultIsFamily = MatchesTableRow(m_szDefaultPrinter, g_nTableRows) ? 1 : 0;
    return 0;
}

int CUninstallerDlg::CountCheckedPrinters(bool checkAll)
{
    g_nSelectedTotal = 0;
    std::memset(g_nRowChecked, 0, sizeof g_nRowChecked);
    for (int i = 0; i < g_nListedTotal; ++i) {
        // Checking the item before its state is read lets the same loop count it at once.
        if (checkAll) m_PrinterList.SetCheck(i, 1);
        if (m_PrinterList.GetCheck(i) != 1) continue;
        CString text;
        m_PrinterList.GetText(i, text);
        for (int r = 0; r < g_nTableRows && r < kTableRows; ++r)
            if (text == PrinterNameTable[r]) ++g_nRowChecked[r];
    }
    for (int r = 0; r < kTableRows; ++r) g_nSelectedTotal += g_nRowChecked[r];
    m_UninstallButton.EnableWindow(g_nSelectedTotal > 0);
    // OnUninstall counts this copy down, which leaves g_nRowChecked intact.
    std::memcpy(g_nRowToRemove, g_nRowChecked, sizeof g_nRowToRemove);
    g_nWalkIndex = g_nListedTotal - 1;
    // Starts at the listed total, not the checked one, and drops by one per removed printer. With
    // 5 listed and 2 checked it ends at 3; with all 5 checked it reaches 0 on the last, and only
    // then are the shared files removed.
    g_nRemaining = g_nListedTotal;
    return g_nSelectedTotal;
}

// Counts the checked family printers, enables Uninstall when there are any and prepares the
// removal counters. Returns g_nSelectedTotal.
int CUninstallerDlg::OnSelchangePrinterList()
{
    return CountCheckedPrinters(false);
}

void CUninstallerDlg::OnSelectAll()
{
    CountCheckedPrinters(true);
}

// Puts the next checked item's text, walking up from g_nWalkIndex, into g_szCurrentPrinter; with
// none left both keep their values. Returns TRUE.
BOOL CUninstallerDlg::GetNextCheckedPrinter()
{
    // The row counters in OnUninstall fix only the number of passes; this walk picks the printer.
    // With items 1 and 3 of 0 to 4 checked, the first call takes 3 and leaves the index at 2, the
    // second takes 1 and leaves it at 0.
    for (int i = g_nWalkIndex; i >= 0; --i) {
        if (m_PrinterList.GetCheck(i) != 1) continue;
        CString text;
        m_PrinterList.GetText(i, text);
        // Copies at most the buffer's size, terminator included, and cuts a longer name.
        lstrcpynA(g_szCurrentPrinter, text, sizeof g_szCurrentPrinter);
        g_nWalkIndex = i - 1;
        break;
    }
    return TRUE;
}

void CUninstallerDlg::OnCancel()
{
    CDialog::OnCancel();
}

}  // namespace unmarvane
