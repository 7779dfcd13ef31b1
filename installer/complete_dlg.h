// CCompleteDlg: tells the user that the installation is complete. Its members, construction and
// destruction are also those of the uninstaller's completion dialog, which derives from it.
#pragma once
#include "classlib.h"
#include "xpbutton.h"

class CCompleteDlg : public CDialog {
public:
    explicit CCompleteDlg(CWnd* pParent = nullptr);
    ~CCompleteDlg() override;

protected:
    // For a completion dialog of another template with the same members.
    CCompleteDlg(UINT nIDTemplate, CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    // The hidden "&Rebooting" box: nothing to do.
    void OnRebootingCheck() {}

    // Constructed in this order and destroyed in the reverse one, the owner-drawn button first.
    CStatic m_stNote;      // the restart line (hidden)
    CStatic m_stMessage;   // "Installation completed !!!"
    CButton m_chkReboot;   // "&Rebooting" (hidden)
    CXPButton m_btnOK;
};
