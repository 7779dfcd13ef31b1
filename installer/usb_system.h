// UsbSystem: the platform calls behind the USB printer port object (loading the
// device-installation library, the version query, the device I/O and the clock), so that a test
// can stand in for a USB printer. RealUsbSystem() is the Win32 implementation the installer uses.
// A failing call leaves its error as the thread's last error, as the system call does; callers
// read ::GetLastError() right after it.
#pragma once
#include <windows.h>
#include <setupapi.h>

class UsbSystem {
public:
    virtual ~UsbSystem() = default;

    // Run-time loading of the device-installation library.
    virtual HMODULE LoadLibrary(LPCSTR name) = 0;
    virtual FARPROC GetProcAddress(HMODULE module, LPCSTR name) = 0;
    virtual BOOL FreeLibrary(HMODULE module) = 0;

    // The platform's version record (dwOSVersionInfoSize chooses the basic or the extended one).
    virtual BOOL GetVersionEx(OSVERSIONINFOA* info) = 0;

    // The printer device.
    virtual HANDLE CreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                              DWORD disposition, DWORD flags, HANDLE templateFile) = 0;
    virtual BOOL CloseHandle(HANDLE handle) = 0;
    virtual BOOL WriteFile(HANDLE device, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED ov) = 0;
    virtual BOOL ReadFile(HANDLE device, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED ov) = 0;
    virtual BOOL GetOverlappedResult(HANDLE device, LPOVERLAPPED ov, LPDWORD transferred, BOOL wait) = 0;
    virtual BOOL CancelIo(HANDLE device) = 0;
    virtual BOOL PurgeComm(HANDLE device, DWORD flags) = 0;
    virtual BOOL ClearCommError(HANDLE device, LPDWORD errors, LPCOMSTAT status) = 0;

    // Clock and pauses.
    virtual void Sleep(DWORD ms) = 0;
    virtual DWORD GetTickCount() = 0;
    virtual DWORD TimeGetTime() = 0;
};

// The Win32 implementation (one for the program).
UsbSystem& RealUsbSystem();

// The four entry points of the device-installation library, as the port object looks them up.
using PFN_SetupDiEnumDeviceInterfaces = BOOL(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD,
                                                      PSP_DEVICE_INTERFACE_DATA);
using PFN_SetupDiDestroyDeviceInfoList = BOOL(WINAPI*)(HDEVINFO);
using PFN_SetupDiGetClassDevsA = HDEVINFO(WINAPI*)(const GUID*, PCSTR, HWND, DWORD);
using PFN_SetupDiGetDeviceInterfaceDetailA = BOOL(WINAPI*)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                                           PSP_DEVICE_INTERFACE_DETAIL_DATA_A, DWORD, PDWORD,
                                                           PSP_DEVINFO_DATA);
