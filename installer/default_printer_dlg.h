// CDefaultPrinterDlg: asks whether the printer just installed becomes the default printer; the
// answer is left in g_bSetDefaultPrinter.
#pragma once
#include "classlib.h"
#include "xpbutton.h"

class CDefaultPrinterDlg : public CDialog {
public:
    explicit CDefaultPrinterDlg(CWnd* pParent = nullptr);
    ~CDefaultPrinterDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    // g_bSetDefaultPrinter follows the check box.
    void OnSetDefaultCheck();

    CButton m_chkSetDefault;
    CXPButton m_btnOK;
};
