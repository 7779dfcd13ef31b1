// CPortSelectDlg: a port choice among fixed COM, LPT and USB ports, left in g_nPortKind. No
// operation of the installer opens it.
#pragma once
#include "classlib.h"

class CPortSelectDlg : public CDialog {
public:
    explicit CPortSelectDlg(CWnd* pParent = nullptr);
    ~CPortSelectDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    // Checks LPT1 and sets g_nPortKind to 5.
    void SelectDefaultPort();

    CButton m_btnOK;
    CButton m_btnExit;
};
