// Creating the logo tools' Flarix control.
#include "flarix_host.h"
#include "msgbox.h"
#include <string>

void SayFlarixMissing(const char* appTitle)
{
    MsgBox(std::string("The Flarix control (") + kFlarixProgId +
               ") cannot be created: Flarix.ocx is missing or not registered.\r\nThe program ends.",
           MB_OK | MB_ICONEXCLAMATION, appTitle);
}

bool CreateFlarixOrSay(CDispatchCaller& control, const char* appTitle)
{
    if (SUCCEEDED(control.Create(kFlarixProgId))) return true;
    SayFlarixMissing(appTitle);
    return false;
}
