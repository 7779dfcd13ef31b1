// InstallerCalls: the platform calls of the installer's main dialog, its interface dialog and its
// install sequence, in one place. The main dialog is handed them when it is made (the real Win32
// calls unless a test hands it others) and passes them on. A failing call of any of them leaves
// its error as the thread's last error, as the system call does.
#pragma once
#include "install_spooler.h"
#include "os_detect.h"
#include "service_control.h"

struct InstallerCalls {
    ServiceApi& services;     // the spooler service check
    InstallSpooler& spooler;  // drivers, printers and the default printer
    OsInfo& os;              // the operating system and processor detection
};

// The real calls.
InstallerCalls& RealInstallerCalls();
