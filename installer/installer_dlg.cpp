// The installer's main dialog.
#include "installer_dlg.h"
#include "globals.h"
#include "icon_button.h"
#include "install_sequence.h"
#include "model_list.h"
#include "printer_names.h"
#include "res/marvane_ids.h"
#include <cstring>

namespace {
// Shows the printer models, or in clone mode the first clone names, in a check list and starts the
// install sequence on the dialog. OnCommand routes the controls' notifications to their handlers.
// A change of mode or clone count rebuilds the list in a fixed order: clear the installed flags,
// empty the list, fill it, mark the printers already present, then pre-check the remaining clones.
// Check state 1 means chosen and 2 means already installed. The flags g_bInstalled,
// g_bInstalledBefore and g_bSelected are indexed by list row, so the rows must keep the order of
// the name table.
const int kIconInstall = IDI_INSTALL;
const int kIconExit = IDI_EXIT;
enum {
    kIdInstall = IDC_INSTALL,
    kIdExit = IDC_EXIT,
    kIdProgress = IDC_PROGRESS,
    kIdStatus = IDC_STATUS,
    kIdModelList = IDC_MODEL_LIST,
    kIdCloneCheck = IDC_CLONE_CHECK,
    kIdCloneCount = IDC_CLONE_COUNT,
};
}  // namespace

CInstallerDlg::CInstallerDlg(InstallerCalls& calls) : CProgramDialog(IDD), m_calls(calls)
{
    m_strCloneCount = "1";
}

CInstallerDlg::~CInstallerDlg() = default;

void CInstallerDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kIdModelList, m_ModelList);
    DDX_Control(dx, kIdProgress, m_Progress);
    DDX_Control(dx, kIdStatus, m_Status);
    DDX_Control(dx, kIdCloneCount, m_CloneCountEdit);
    DDX_Control(dx, kIdCloneCheck, m_CloneCheck);
    DDX_Control(dx, kIdInstall, m_InstallButton);
    DDX_Control(dx, kIdExit, m_ExitButton);
    DDX_Text(dx, kIdCloneCount, m_strCloneCount);
}

BOOL CInstallerDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case kIdInstall:
        if (code != BN_CLICKED) break;
        OnInstall();
        return TRUE;
    case kIdModelList:
        if (code != LBN_SELCHANGE) break;
        OnSelchangeModelList();
        return TRUE;
    case kIdCloneCheck:
        if (code != BN_CLICKED) break;
        OnCloneCheck();
        return TRUE;
    case kIdExit:
        if (code != BN_CLICKED) break;
        OnCancel();
        return TRUE;
    case kIdCloneCount:
        if (code != EN_CHANGE) break;
        // The text set by the first data exchange is not a change made by the user.
        if (!m_bInitialExchange) OnChangeCloneCount();
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wp, lp);
}

BOOL CInstallerDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which writes "1" into the count edit and raises
    // EN_CHANGE. The flag keeps that from rebuilding the list before the state below is set.
    m_bInitialExchange = true;
    CDialog::OnInitDialog();
    m_bInitialExchange = false;

    AddAboutItemAndIcon();

    // With a range of 0 to 100 and a step of 2, fifty steps fill the bar.
    m_Progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    m_Progress.SendMessage(PBM_SETSTEP, 2);
    m_Progress.SendMessage(PBM_SETPOS, 0);

    g_nEntryCount = 3;
    m_nCloneMode = 0;
    m_nCloneCount = 1;
    m_CloneCountEdit.EnableWindow(FALSE);
    ClearInstalledFlags();

    // When the check fails, the steps below are skipped and the list stays empty.
    if (!CheckSpooler(m_calls.services)) return TRUE;

    ListEntries(ModelNameTable, g_nEntryCount);
    MarkInstalledPrinters();
    m_InstallButton.EnableWindow(FALSE);
    PrepareIconButton(*this, m_InstallButton, kIconInstall);
    PrepareIconButton(*this, m_ExitButton, kIconExit);
    return TRUE;
}

const char (*CInstallerDlg::ShownNameTable() const)[128]
{
    // Filling and marking must use the same table, because the row numbers found in one are
    // applied to the other.
    return m_nCloneMode ? CloneNameTable : ModelNameTable;
}

void CInstallerDlg::ClearInstalledFlags()
{
    std::memset(g_bInstalled, 0, sizeof g_bInstalled);
    std::memset(g_bInstalledBefore, 0, sizeof g_bInstalledBefore);
}

void CInstallerDlg::DeleteAllItems()
{
    // Goes from the last row to the first, since deleting a row moves the later ones down and
    // would shift indices still to be visited.
    for (int i = m_ModelList.GetCount() - 1; i >= 0; --i) m_ModelList.DeleteString((UINT)i);
}

void CInstallerDlg::ListEntries(const char (*names)[128], int count)
{
    // The model table has three rows, whatever entry count an earlier clone install left.
    if (names == ModelNameTable && count > kModelCount) count = kModelCount;
    if (count > kCloneCount) count = kCloneCount;
    for (int i = 0; i < count; ++i) m_ModelList.AddString(names[i]);
}

void CInstallerDlg::MarkInstalledPrinters()
{
    std::vector<InstalledPrinter> printers = EnumLocalPrinters();
    // An empty result stands both for a spooler that could not be read and for one that lists no
    // printers, so both show this message.
    if (printers.empty()) {
        MessageBox("EnumPrinters() failed", "EnumPrinters() Error", MB_OK);
        return;
    }
    int count = m_nCloneMode ? m_nCloneCount : g_nEntryCount;
    int rows = m_nCloneMode ? kCloneCount : kModelCount;
    // FindInstalledEntries reads names[0] to names[count - 1] without a bound of its own, so the
    // count must not exceed the rows of the shown table.
    if (count > rows) count = rows;
    for (int i : FindInstalledEntries(printers, ShownNameTable(), count)) {
        g_bInstalledBefore[i] = 1;
        g_bInstalled[i] = 1;
        m_ModelList.SetCheck(i, 1);
        // State 2 sets the row apart from a chosen one: the tests for state 1 in
        // GetNextCheckedPrinter and OnSelchangeModelList pass it over.
        m_ModelList.SetCheck(i, 2);
    }
}

int CInstallerDlg::CountCheckedModels()
{
    int checked = 0;
    for (int i = 0, n = m_ModelList.GetCount(); i < n; ++i)
        if (m_ModelList.GetCheck(i) > 0) ++checked;
    return checked;
}

BOOL CInstallerDlg::GetNextCheckedPrinter()
{
    // Walks the list from the bottom up, one chosen row per call, and keeps its place in
    // m_nWalkIndex between calls.
    for (int i = m_nWalkIndex + 1; i >= 0; --i) {
        if (m_ModelList.GetCheck(i) != 1) continue;
        std::memset(m_szWalkName, 0, sizeof m_szWalkName);
        // A text of up to 127 characters fits with its terminator; a longer one leaves the name
        // empty.
        if (m_ModelList.GetTextLen(i) < (int)sizeof m_szWalkName) m_ModelList.GetText(i, m_szWalkName);
        // The next call starts at m_nWalkIndex + 1, so i - 2 makes it resume at the row above this
        // one: a hit at row 5 stores 3, and the next call begins at row 4.
        m_nWalkIndex = i - 2;
        return TRUE;
    }
    return TRUE;
}

void CInstallerDlg::OnSelchangeModelList()
{
    m_InstallButton.EnableWindow(CountCheckedModels() > 0);
    int sel = m_ModelList.GetCurSel();
    // A click may have changed the check of an installed row, so its installed mark is put back
    // and the row never becomes a choice. GetCurSel gives a negative value without a selection,
    // hence the range test before the flag is read.
    if (sel >= 0 && sel < kMaxEntries && g_bInstalled[sel]) {
        m_ModelList.SetCheck(sel, 1);
        m_ModelList.SetCheck(sel, 2);
        return;
    }
    for (int i = 0; i < kMaxEntries; ++i) g_bSelected[i] = m_ModelList.GetCheck(i) == 1 ? 1 : 0;
}

void CInstallerDlg::PreCheckClones()
{
    for (int i = 0; i < m_nCloneCount && i < kCloneCount; ++i) {
        // Relies on MarkInstalledPrinters having run for this list; otherwise clones already
        // present would be chosen again.
        if (g_bInstalled[i]) continue;
        m_ModelList.SetCheck(i, 1);
        g_bSelected[i] = 1;
    }
}

void CInstallerDlg::OnCloneCheck()
{
    // Marking only sets flags, so those of the previous list must be cleared first or they would
    // stick to unrelated rows of the new one.
    ClearInstalledFlags();
    m_nCloneMode = m_CloneCheck.GetCheck();
    if (m_nCloneMode == 0) {
        m_CloneCountEdit.EnableWindow(FALSE);
        DeleteAllItems();
        ListEntries(ModelNameTable, g_nEntryCount);
        MarkInstalledPrinters();
        m_InstallButton.EnableWindow(FALSE);
    } else {
        DeleteAllItems();
        ListEntries(CloneNameTable, m_nCloneCount);
        MarkInstalledPrinters();
        PreCheckClones();
        m_CloneCountEdit.EnableWindow(TRUE);
        m_InstallButton.EnableWindow(TRUE);
    }
}

void CInstallerDlg::OnChangeCloneCount()
{
    // The whole text is read, so a text longer than the buffer is neither cut nor misread; the
    // buffer keeps what fits.
    CString text;
    m_CloneCountEdit.GetWindowText(text);
    std::memset(m_szCloneCount, 0, sizeof m_szCloneCount);
    lstrcpynA(m_szCloneCount, text, sizeof m_szCloneCount);
    m_nCloneCount = ParseCloneCount(text);
    if (m_nCloneCount > kCloneCount) {
        m_nCloneCount = kCloneCount;
        // Replacing the text raises EN_CHANGE again, so this handler runs once more, nested,
        // before it goes on. The list is emptied below, after that, so the rows added by the
        // nested run are not doubled.
        m_CloneCountEdit.SetWindowText("200");
    }
    m_InstallButton.EnableWindow(m_nCloneCount >= 1);
    ClearInstalledFlags();
    DeleteAllItems();
    if (m_nCloneMode == 1) {
        // An empty text, zero or a negative number leaves the list empty, and the Install button
        // has been disabled above.
        if (m_nCloneCount < 1) return;
        ListEntries(CloneNameTable, m_nCloneCount);
        MarkInstalledPrinters();
        PreCheckClones();
    } else {
        ListEntries(ModelNameTable, g_nEntryCount);
        MarkInstalledPrinters();
    }
}

void CInstallerDlg::OnInstall()
{
    RunInstallSequence(*this);
}

void CInstallerDlg::OnCancel()
{
    CDialog::OnCancel();
}
