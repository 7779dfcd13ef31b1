// CPortSelectDlg: a port choice among fixed COM, LPT and USB ports, left in g_nPortKind. No
// operation of the installer opens it.
#pragma once
#include "classlib.h"
#include "globals.h"

class CPortSelectDlg : public CDialog {
public:
    explicit CPortSelectDlg(CWnd* pParent = nullptr);
    ~CPortSelectDlg() override;

    // Each radio's click: its port kind into g_nPortKind.
    void OnPortCom1() { g_nPortKind = 1; }
    void OnPortCom2() { g_nPortKind = 2; }
    void OnPortCom3() { g_nPortKind = 3; }
    void OnPortCom4() { g_nPortKind = 4; }
    void OnPortLpt1() { g_nPortKind = 5; }
    void OnPortLpt2() { g_nPortKind = 6; }
    void OnPortLpt3() { g_nPortKind = 7; }
    void OnPortUsb() { g_nPortKind = 8; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    // Checks LPT1 and sets g_nPortKind to 5.
    void SelectDefaultPort();

    CButton m_btnOK;
    CButton m_btnExit;
};
