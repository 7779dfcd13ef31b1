// The spooler and timing calls of the install sequence, behind one interface so that tests can
// make the spooler refuse with a given error. RealInstallSpooler() is the Win32 implementation;
// the sequence calls the one its main dialog was handed (see installer_calls.h).
// A failing call leaves its error as the thread's last error, as the system call does; callers
// read ::GetLastError() right after it.
#pragma once
#include <windows.h>
#include <winspool.h>

class InstallSpooler {
public:
    virtual ~InstallSpooler() = default;
    virtual BOOL AddPrinterDriver(DRIVER_INFO_3A* info) = 0;
    virtual HANDLE AddPrinter(PRINTER_INFO_2A* info) = 0;
    virtual BOOL ClosePrinter(HANDLE printer) = 0;
    virtual BOOL SetDefaultPrinter(const char* name) = 0;
    virtual void Sleep(DWORD ms) = 0;
};

InstallSpooler& RealInstallSpooler();
