// The Win32 implementation of UsbSystem: each call is the platform function of the same name.
#include "usb_system.h"
#include <mmsystem.h>

namespace {

// Forwards the USB port object's platform calls to Win32, holding no state of its own. The methods
// do nothing after the system call, so the thread's last error reaches the caller untouched; a log
// line or cleanup added there could overwrite it. The leading :: is needed, because the bare name
// would find the method itself and recurse.
class CRealUsbSystem : public UsbSystem {
public:
    HMODULE LoadLibrary(LPCSTR name) override { return ::LoadLibraryA(name); }
    FARPROC GetProcAddress(HMODULE module, LPCSTR name) override { return ::GetProcAddress(module, name); }
    BOOL FreeLibrary(HMODULE module) override { return ::FreeLibrary(module); }

    BOOL GetVersionEx(OSVERSIONINFOA* info) override { return ::GetVersionExA(info); }

    HANDLE CreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                      DWORD flags, HANDLE templateFile) override
    {
        return ::CreateFileA(path, access, share, security, disposition, flags, templateFile);
    }
    BOOL CloseHandle(HANDLE handle) override { return ::CloseHandle(handle); }
    BOOL WriteFile(HANDLE device, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED ov) override
    {
        return ::WriteFile(device, data, size, written, ov);
    }
    BOOL ReadFile(HANDLE device, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED ov) override
    {
        return ::ReadFile(device, buffer, size, read, ov);
    }
    BOOL GetOverlappedResult(HANDLE device, LPOVERLAPPED ov, LPDWORD transferred, BOOL wait) override
    {
        return ::GetOverlappedResult(device, ov, transferred, wait);
    }
    // Cancels only the requests that the calling thread itself started on this handle, so call it
    // from the thread that issued the read or write.
    BOOL CancelIo(HANDLE device) override { return ::CancelIo(device); }
    BOOL PurgeComm(HANDLE device, DWORD flags) override { return ::PurgeComm(device, flags); }
    BOOL ClearCommError(HANDLE device, LPDWORD errors, LPCOMSTAT status) override
    {
        return ::ClearCommError(device, errors, status);
    }

    void Sleep(DWORD ms) override { ::Sleep(ms); }
    DWORD GetTickCount() override { return ::GetTickCount(); }
    DWORD TimeGetTime() override { return ::timeGetTime(); }
};

}  // namespace

UsbSystem& RealUsbSystem()
{
    // Built on the first call and kept until the program ends. Callers get a reference to this one
    // object and must not delete it.
    static CRealUsbSystem system;
    return system;
}
