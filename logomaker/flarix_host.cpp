// Creating the logo tools' Flarix control.
#include "flarix_host.h"
#include "msgbox.h"
#include <string>

void SayFlarixMissing(HWND owner, const char* appTitle)
{
    MsgBox(owner, std::string("The Flarix control (") + kFlarixProgId +
               ") cannot be created: Flarix.ocx is missing or not registered.\r\nThe program ends.",
           MB_OK | MB_ICONEXCLAMATION, appTitle);
}

// Any success code from Create counts as created. On failure the message is shown first, and the
// false return leaves it to the caller to unload its window.
bool CreateFlarixOrSay(CDispatchCaller& control, HWND owner, const char* appTitle)
{
    if (SUCCEEDED(control.Create(kFlarixProgId))) return true;
    SayFlarixMissing(owner, appTitle);
    return false;
}
