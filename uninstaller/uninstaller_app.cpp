// Start-up of the uninstaller.
#include "uninstaller_app.h"
#include "uninstaller_dlg.h"

namespace unmarvane {

// Runs the main dialog to its end, then returns FALSE so that no message loop starts.
BOOL CUninstallerApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    CUninstallerDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

}  // namespace unmarvane
