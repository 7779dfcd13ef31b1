// MsgBox.
#include "msgbox.h"

int MsgBox(const std::string& prompt, UINT buttonsAndIcon, const std::string& title)
{
    return ::MessageBoxA(::GetActiveWindow(), prompt.c_str(), title.c_str(), buttonsAndIcon);
}
