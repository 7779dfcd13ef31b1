// Saving the logo file list at the unload of a logo tool's main window.
#include "logo_list_unload.h"
#include "msgbox.h"

void SaveLogoListAtUnload(std::unique_ptr<clsFiles>& list, HWND owner, const std::string& appTitle)
{
    if (!list) return;
    const LogoListSave save = list->Save();
    if (!save.saved) {
        MsgBox(owner, LogoListNotSavedText(list->ListPath(), save, list->Changed()), MB_OK | MB_ICONEXCLAMATION,
               appTitle);
    }
    list.reset();
}
