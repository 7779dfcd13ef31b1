// CDefaultPrinterDlg: starts checked, and g_bSetDefaultPrinter follows the check box.
#include "default_printer_dlg.h"
#include "globals.h"
#include "icon_button.h"
#include "res/dialogs_ids.h"

// OnInitDialog sets the starting answer, and OnCommand passes clicks on the box to
// OnSetDefaultCheck. The answer is kept in a global rather than in the dialog, so the install
// sequence reads it there once DoModal has returned IDOK.
CDefaultPrinterDlg::CDefaultPrinterDlg(CWnd* pParent) : CDialog(IDD_DEFAULT_PRINTER_DIALOG, pParent)
{
}

CDefaultPrinterDlg::~CDefaultPrinterDlg() = default;

void CDefaultPrinterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SET_DEFAULT_CHECK, m_chkSetDefault);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CDefaultPrinterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PrepareIconButton(*this, m_btnOK, IDI_OK);
    m_chkSetDefault.SetCheck(BST_CHECKED);
    // SetCheck sends no BN_CLICKED, so OnSetDefaultCheck does not run and the global must be set
    // here to match.
    g_bSetDefaultPrinter = 1;
    return TRUE;
}

BOOL CDefaultPrinterDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (HIWORD(wp) == BN_CLICKED) {
        switch (LOWORD(wp)) {
        case IDC_SET_DEFAULT_CHECK:
            OnSetDefaultCheck();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wp, lp);
}

void CDefaultPrinterDlg::OnSetDefaultCheck()
{
    g_bSetDefaultPrinter = m_chkSetDefault.GetCheck();
}
