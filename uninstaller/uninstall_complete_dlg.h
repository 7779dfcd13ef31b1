// CUninstallCompleteDlg: the last dialog of the removal sequence. Its "&Rebooting" box is checked
// when it opens, and g_bReboot follows the box; OK with the box checked restarts Windows. It has
// the members, construction and destruction of the installer's completion dialog.
#pragma once
#include "complete_dlg.h"
#include "res/unmarvane_ids.h"

namespace unmarvane {

class CUninstallCompleteDlg : public CCompleteDlg {
public:
    enum { IDD = IDD_UNINSTALL_COMPLETE };
    explicit CUninstallCompleteDlg(CWnd* parent = nullptr);
    ~CUninstallCompleteDlg() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnRebootCheck();
};

}  // namespace unmarvane
