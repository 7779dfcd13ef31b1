// CIPAddressDlg: asks for the network printer's IPv4 address and checks that the Standard TCP/IP
// Port monitor's port list exists. The interface dialog holds one, so the last confirmed address
// is offered again on its next run.
#pragma once
#include "classlib.h"

class CIPAddressDlg : public CDialog {
public:
    explicit CIPAddressDlg(CWnd* pParent = nullptr);
    ~CIPAddressDlg() override;

    char m_szAddress[32];  // "%d.%d.%d.%d" of the last OK; empty at construction
    int m_bHasAddress;     // 1: m_szAddress was confirmed and is shown on the next run

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CButton m_btnOK;
    CStatic m_stLabel;
    CIPAddressCtrl m_ctlAddress;
    BYTE m_nField[4];  // the address fields as last read, field 0 first
};
