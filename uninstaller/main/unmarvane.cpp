// The uninstaller's one application object.
#include "uninstaller_app.h"

unmarvane::CUninstallerApp theApp;
