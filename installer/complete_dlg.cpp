// CCompleteDlg: only its text and the OK button show.
#include "complete_dlg.h"
#include "icon_button.h"
#include "res/dialogs_ids.h"

// Runs a dialog whose controls are bound to members during data exchange, which the base
// initialisation triggers, and routes check box clicks to a handler.
CCompleteDlg::CCompleteDlg(CWnd* pParent) : CDialog(IDD_COMPLETE_DIALOG, pParent)
{
}

// Any template passed here needs the four control IDs that DoDataExchange binds.
CCompleteDlg::CCompleteDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
}

CCompleteDlg::~CCompleteDlg() = default;

void CCompleteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESTART_TEXT, m_stNote);
    DDX_Control(pDX, IDC_COMPLETE_TEXT, m_stMessage);
    DDX_Control(pDX, IDC_REBOOT_CHECK, m_chkReboot);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CCompleteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must follow the base call, which attaches m_btnOK to its window.
    PrepareIconButton(*this, m_btnOK, IDI_OK);
    return TRUE;
}

BOOL CCompleteDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (HIWORD(wp) == BN_CLICKED) {
        switch (LOWORD(wp)) {
        case IDC_REBOOT_CHECK:
            OnRebootingCheck();
            return TRUE;
        default:
            break;
        }
    }
    // OK lands here, so the base class closes the dialog.
    return CDialog::OnCommand(wp, lp);
}
