// Start-up of the installer.
#include "installer_app.h"
#include "installer_dlg.h"

// Runs the main dialog modally, then returns FALSE so that no message loop starts.
BOOL CInstallerApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    CInstallerDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
