// Definitions of the installer's globals.
#include "globals.h"

// The dialogs leave their answers here, and the deployment, record and install code read them.
int g_nEntryCount = 0;
int g_bInstalled[kMaxEntries] = {};
int g_bInstalledBefore[kMaxEntries] = {};
int g_bSelected[kMaxEntries] = {};
int g_nOsType = 0;
int g_nCpuKind = 0;
int g_nCodePageIndex = 0;
int g_bUsbPosPort = 0;
int g_nPortKind = 0;
int g_bSetDefaultPrinter = 0;
