// CPortSelectDlg: each radio sets its port kind.
#include "port_select_dlg.h"
#include "globals.h"
#include "res/dialogs_ids.h"

namespace {
// Radio -> its click handler.
const struct {
    // Both fields are needed for a radio to work: a row pairs the control id that arrives in
    // WM_COMMAND with the member that OnCommand calls for it.
    int radio;
    void (CPortSelectDlg::*handler)();
} kPortRadios[] = {
    {IDC_PORT_COM1, &CPortSelectDlg::OnPortCom1}, {IDC_PORT_COM2, &CPortSelectDlg::OnPortCom2},
    {IDC_PORT_COM3, &CPortSelectDlg::OnPortCom3}, {IDC_PORT_COM4, &CPortSelectDlg::OnPortCom4},
    {IDC_PORT_LPT1, &CPortSelectDlg::OnPortLpt1}, {IDC_PORT_LPT2, &CPortSelectDlg::OnPortLpt2},
    {IDC_PORT_LPT3, &CPortSelectDlg::OnPortLpt3}, {IDC_PORT_USB, &CPortSelectDlg::OnPortUsb},
};
}

CPortSelectDlg::CPortSelectDlg(CWnd* pParent) : CDialog(IDD_PORT_SELECT_DIALOG, pParent)
{
}

CPortSelectDlg::~CPortSelectDlg() = default;

void CPortSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnExit);
}

BOOL CPortSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SelectDefaultPort();
    return TRUE;
}

void CPortSelectDlg::SelectDefaultPort()
{
    ::CheckRadioButton(m_hWnd, IDC_PORT_COM1, IDC_PORT_USB, IDC_PORT_LPT1);
    // CheckRadioButton sends no BN_CLICKED, so OnPortLpt1 does not run and its value 5 is stored
    // here; otherwise the checked radio and g_nPortKind could disagree until the first click.
    g_nPortKind = 5;
}

BOOL CPortSelectDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    // BN_CLICKED is 0, the code menu commands carry too, so the id comparison below is what
    // singles out the radios; OK and Cancel match no row and reach the base class.
    if (HIWORD(wp) == BN_CLICKED) {
        for (const auto& row : kPortRadios) {
            if (row.radio == LOWORD(wp)) {
                (this->*row.handler)();
                return TRUE;
            }
        }
    }
    return CDialog::OnCommand(wp, lp);
}
