// CIPAddressDlg: the remembered address, reading the fields and the TCP/IP port monitor check.
#include <winsock2.h>
#include "ip_address_dlg.h"
#include "res/dialogs_ids.h"
#include <cstdio>

namespace {
// Offers the last confirmed address or a default one and, on OK, turns the four fields into dotted
// text. It then tries to open the port monitor's registry key. If that fails, the dialog ends as
// cancelled, so its owner sees IDOK only when the key could be opened.
const char kTcpIpPortsKey[] = "SYSTEM\\ControlSet001\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports";
// KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | READ_CONTROL
const REGSAM kTcpIpPortsAccess = 0x20007;
}

CIPAddressDlg::CIPAddressDlg(CWnd* pParent)
    : CDialog(IDD_IP_ADDRESS_DIALOG, pParent), m_szAddress{}, m_bHasAddress(0), m_nField{}
{
}

CIPAddressDlg::~CIPAddressDlg() = default;

void CIPAddressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_IP_LABEL, m_stLabel);
    DDX_Control(pDX, IDC_IP_ADDRESS, m_ctlAddress);
}

BOOL CIPAddressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bHasAddress)
        m_ctlAddress.SetAddress(ntohl(inet_addr(m_szAddress)));
    else
        m_ctlAddress.SetAddress(192, 168, 0, 192);
    return TRUE;
}

void CIPAddressDlg::OnOK()
{
    m_ctlAddress.GetAddress(m_nField[0], m_nField[1], m_nField[2], m_nField[3]);
    // Written before the check below, so the text changes even when the dialog then ends as
    // cancelled.
    std::snprintf(m_szAddress, sizeof m_szAddress, "%d.%d.%d.%d", m_nField[0], m_nField[1], m_nField[2],
                  m_nField[3]);

    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kTcpIpPortsKey, 0, kTcpIpPortsAccess, &key) != ERROR_SUCCESS) {
        AfxMessageBox("Standard TCP/IP Port not installed\nPlease Install Standard TCP/IP Port");
        CDialog::OnCancel();
        return;
    }
    ::RegCloseKey(key);
    CDialog::OnOK();
}
