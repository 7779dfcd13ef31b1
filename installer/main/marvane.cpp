// The installer's one application object.
#include "installer_app.h"

CInstallerApp theApp;
