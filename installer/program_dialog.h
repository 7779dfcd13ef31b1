// What the main dialogs of the installer and the uninstaller share: the program icon, the About
// item of the system menu (command 16 opens the About box), the icon painted while minimised, and
// the spooler check at start.
#pragma once
#include "classlib.h"
#include "service_control.h"

class CProgramDialog : public CDialog {
public:
    explicit CProgramDialog(UINT templateId);

    HICON m_hIcon = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    // Appends the separator and the About item (string IDS_ABOUTBOX) to the system menu, and sets the
    // program icon as the dialog's big and small icon.
    void AddAboutItemAndIcon();
    // Checks that the spooler runs, starting it when it is stopped. A failed query is reported
    // and counts as running; false (after the stopped message) when it cannot be started.
    bool CheckSpooler(ServiceApi& api = RealServiceApi());

    void OnSysCommand(WPARAM id, LPARAM lp);
    void OnPaint();
    HCURSOR OnQueryDragIcon() { return (HCURSOR)m_hIcon; }
};
