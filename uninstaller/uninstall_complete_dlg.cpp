// The uninstaller's completion dialog.
#include "uninstall_complete_dlg.h"
#include "icon_button.h"
#include "res/unmarvane_ids.h"
#include "uninstaller_globals.h"

namespace unmarvane {

// Asks at the end of a removal whether to restart and keeps the answer in g_bReboot, which the
// caller reads once DoModal has returned and the controls are gone.
CUninstallCompleteDlg::CUninstallCompleteDlg(CWnd* parent) : CCompleteDlg(IDD, parent)
{
}

CUninstallCompleteDlg::~CUninstallCompleteDlg() = default;

void CUninstallCompleteDlg::DoDataExchange(CDataExchange* dx)
{
    // Goes to CDialog directly, past CCompleteDlg, since the inherited members are bound here to
    // this dialog's own control ids.
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RESTART_HINT, m_stNote);
    DDX_Control(dx, IDC_RESTART_NOTE, m_stMessage);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDC_REBOOTING, m_chkReboot);
}

BOOL CUninstallCompleteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PrepareIconButton(*this, m_btnOK, IDI_COMPLETE_OK);
    m_chkReboot.SetCheck(BST_CHECKED);
    // SetCheck sends no BN_CLICKED, so OnRebootCheck does not run and the flag is set here.
    g_bReboot = 1;
    return TRUE;
}

BOOL CUninstallCompleteDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    switch (LOWORD(wp)) {
    case IDC_REBOOTING:
        if (HIWORD(wp) != BN_CLICKED) break;
        OnRebootCheck();
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wp, lp);
}

// g_bReboot := the box's state.
void CUninstallCompleteDlg::OnRebootCheck()
{
    g_bReboot = m_chkReboot.GetCheck();
}

}  // namespace unmarvane
