// MsgBox: the logo tools' message box with its title, buttons and icon (MB_YESNO,
// MB_ICONINFORMATION, MB_ICONEXCLAMATION, ...), owned by the window that shows it: the owner is
// disabled while the box is up, as VB's MsgBox is modal to its program. Forms call their own
// CForm::MsgBox, which names the form as the owner.
#pragma once
#include <windows.h>
#include <string>

// The button chosen: IDOK, IDYES, IDNO, ...
int MsgBox(HWND owner, const std::string& prompt, UINT buttonsAndIcon, const std::string& title);
