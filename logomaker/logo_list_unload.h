// The logo tools' list at the unload of their main window: saved once, or the user told that it
// could not be.
#pragma once
#include "cls_files.h"
#include <windows.h>
#include <memory>
#include <string>

// Saves the list file and releases the list, which then writes nothing more. A list that cannot be
// saved is told before the end, in a message box owned by owner and titled appTitle, which names
// the file, says why when that is known, and where the new list was kept or whether changes of
// this session are lost.
void SaveLogoListAtUnload(std::unique_ptr<clsFiles>& list, HWND owner, const std::string& appTitle);
