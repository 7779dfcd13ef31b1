// The uninstaller's application object: runs the main dialog modally as the main window.
#pragma once
#include "classlib.h"

namespace unmarvane {

class CUninstallerApp : public CWinApp {
public:
    CUninstallerApp() : CWinApp(nullptr) {}
    BOOL InitInstance() override;
    // The help command goes to the application's help handler.
    BOOL OnCmdMsg(UINT id) override { return RouteHelpCommand(id); }
};

}  // namespace unmarvane
