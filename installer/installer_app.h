// The installer's application object: runs the main dialog modally as the main window.
#pragma once
#include "classlib.h"

class CInstallerApp : public CWinApp {
public:
    CInstallerApp() : CWinApp(nullptr) {}
    BOOL InitInstance() override;
    // The help command goes to the application's help handler.
    BOOL OnCmdMsg(UINT id) override { return RouteHelpCommand(id); }
};
