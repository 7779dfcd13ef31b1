// The Flarix control as a logo tool's main window hosts it: one instance, created by its ProgID
// when the window loads, reached only through IDispatch.
#pragma once
#include "dispatch_caller.h"

constexpr char kFlarixProgId[] = "FLARIXLib.Flarix";

// Tells the user that the control cannot be created (Flarix.ocx missing or not registered) and that
// the program ends, in a message owned by the window and titled appTitle.
void SayFlarixMissing(HWND owner, const char* appTitle);

// Creates the window's instance. When the control cannot be created (Flarix.ocx missing or not
// registered) it says so in a message titled appTitle and returns false; the window then unloads,
// which ends the program before anything was loaded or changed.
bool CreateFlarixOrSay(CDispatchCaller& control, HWND owner, const char* appTitle);
