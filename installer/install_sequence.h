// The install sequence, started by the main dialog's Install button.
#pragma once

class CInstallerDlg;

// Runs the whole install for the entries chosen in dlg; ends dlg when it finishes or is cancelled.
void RunInstallSequence(CInstallerDlg& dlg);
