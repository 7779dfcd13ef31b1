// MsgBox: the logo tools' message box with its title, buttons and icon (MB_YESNO,
// MB_ICONINFORMATION, MB_ICONEXCLAMATION, ...), owned by the active window of the thread.
#pragma once
#include <windows.h>
#include <string>

// The button chosen: IDOK, IDYES, IDNO, ...
int MsgBox(const std::string& prompt, UINT buttonsAndIcon, const std::string& title);
