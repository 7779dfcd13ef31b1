// Owner-drawn command button preparation shared by the installer's small dialogs.
#include "icon_button.h"

void PrepareIconButton(CWnd& dlg, CXPButton& button, int iconId)
{
    button.SendMessage(WM_SETFONT, (WPARAM)dlg.GetFont(), TRUE);
    button.SetIcon(iconId, 32, 32, 0, 32, 32, 0, 32, 32);
    button.SetFlat(FALSE, TRUE);
}
