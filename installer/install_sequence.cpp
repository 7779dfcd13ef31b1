// The install sequence.
#include "install_sequence.h"
#include "installer_dlg.h"

void RunInstallSequence(CInstallerDlg&)
{
}
