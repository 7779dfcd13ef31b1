// Preparation of a dialog's owner-drawn command button: the dialog's font, one 32 x 32 icon for
// every state, and the 3-D (not flat) look.
#pragma once
#include "xpbutton.h"

// Gives button the font of dlg, icon iconId as its only icon and the 3-D look, and repaints it.
void PrepareIconButton(CWnd& dlg, CXPButton& button, int iconId);
