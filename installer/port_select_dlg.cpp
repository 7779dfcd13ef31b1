// CPortSelectDlg: each radio sets its port kind.
#include "port_select_dlg.h"
#include "globals.h"
#include "res/dialogs_ids.h"

namespace {
// Radio -> g_nPortKind.
const struct {
    int radio;
    int portKind;
} kPortRadios[] = {
    {IDC_PORT_COM1, 1}, {IDC_PORT_COM2, 2}, {IDC_PORT_COM3, 3}, {IDC_PORT_COM4, 4},
    {IDC_PORT_LPT1, 5}, {IDC_PORT_LPT2, 6}, {IDC_PORT_LPT3, 7}, {IDC_PORT_USB, 8},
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
    g_nPortKind = 5;
}

BOOL CPortSelectDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (HIWORD(wp) == BN_CLICKED) {
        for (const auto& row : kPortRadios) {
            if (row.radio == LOWORD(wp)) {
                g_nPortKind = row.portKind;
                return TRUE;
            }
        }
    }
    return CDialog::OnCommand(wp, lp);
}
