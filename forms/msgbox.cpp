// MsgBox.
#include "msgbox.h"

// Hands both strings to MessageBoxA and returns its button code, 0 on failure.
int MsgBox(HWND owner, const std::string& prompt, UINT buttonsAndIcon, const std::string& title)
{
    return ::MessageBoxA(owner, prompt.c_str(), title.c_str(), buttonsAndIcon);
}
