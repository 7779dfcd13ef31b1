// CUsbPrinterPort: the family's printer on a USB connection. It finds the printer among the
// present USB printer device interfaces (the device-installation library is loaded at run time),
// opens it for overlapped I/O, reads the port number Windows gave it, writes to it in paced
// pieces, and can run a status reader and a reconnect worker. g_UsbPort is the installer's one
// instance. Every platform call goes through UsbSystem.
#pragma once
#include <windows.h>
#include <atomic>
#include <mutex>
#include "usb_system.h"

class CUsbPrinterPort {
public:
    explicit CUsbPrinterPort(UsbSystem& system = RealUsbSystem());
    // Neither closes the device nor unloads the library (CloseUsbPort does).
    virtual ~CUsbPrinterPort();
    CUsbPrinterPort(const CUsbPrinterPort&) = delete;
    CUsbPrinterPort& operator=(const CUsbPrinterPort&) = delete;

    // Looks for the printer and opens it; 1 when found (or when the library cannot be used), else 0.
    // The argument is not used.
    int FindUsbPort(LPCSTR portText);
    // Sends one zero byte to a connected printer, unloads the library, ends the status reader and
    // the reconnect worker, purges and closes the device. Safe when nothing is open.
    void CloseUsbPort();
    // Writes length bytes in pieces of 64 with 10 ms between them; 1 when all were written.
    int WritePort(const void* data, int length);
    // The same in pieces of 1,024 bytes with 1,000 ms after every window.
    int WritePortSlow(const void* data, int length);
    // Reads what waits in the device's input queue; the number of bytes read.
    int ReadPort(void* buffer, int size);

    // Starts the status reader on its own thread; false when one runs already or it cannot start.
    bool StartStatusReader();
    // Thread procedures; port is the object. Both end by signalling their done event.
    static unsigned __stdcall StatusReaderProc(void* port);
    static unsigned __stdcall ReconnectProc(void* port);

    // 1 on Windows 95/98/ME, 2 on Windows NT 4.0 and earlier, else 0.
    int GetLegacyPlatform();

    // State, for the install sequence's debugger output and for diagnostics.
    LPCSTR PortName() const { return m_szPortName; }
    LPCSTR DevicePath() const { return m_szDevicePath; }
    LPCSTR ParameterKeyPath() const { return m_szParamKey; }
    int Connected() const { return m_bConnected; }
    int Online() const { return m_bOnline; }
    int SlowReply() const { return m_bSlowReply; }
    int IdentificationRequested() const { return m_bIdRequested; }
    // Status flag n, 1 to 4.
    int StatusFlag(int n) const { return m_bStatus[n - 1]; }

    // The platform calls; a program may hand the object another implementation while it is idle.
    UsbSystem& System() const { return *m_system; }
    void SetSystem(UsbSystem& system) { m_system = &system; }

    static const char kInterfacePrefix[];   // "\\?\usb#vid_0525&pid_a700"
    static const char kDeviceSuffix[];      // "\USB0/4"
    static const int kPathBufferSize = 256;

private:
    template <typename Function>
    Function EntryPoint(HMODULE library, LPCSTR name);
    bool LoadSetupApi();
    int ReleaseSetupApi();
    int OpenDevice();
    bool FindPrinterInterface(char* path, size_t pathSize);
    HANDLE TryInterface(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData, char* path, size_t pathSize);
    void ReadPortNumber();

    int WriteInWindows(const void* data, int length, DWORD pieceMax, DWORD pauseAfterWindow);
    bool WritePiece(const BYTE* piece, DWORD size, OVERLAPPED& ov, int length, DWORD& written);
    void StartReconnectAfterFailure();
    void EndReconnectWorker();
    void EndWorkerLocked();
    bool WorkerStarted();
    void StopStatusReader();
    void RunStatusReader();
    void ApplyStatusReply(const BYTE* reply);
    void RunReconnect();

    UsbSystem* m_system;

    std::atomic<HMODULE> m_hLibrary{nullptr};
    std::atomic<HANDLE> m_hDevice{nullptr};
    std::atomic<int> m_bConnected{0};
    std::atomic<int> m_bSlowReply{0};
    OVERLAPPED m_readOv{};
    HANDLE m_hReaderDone = nullptr;
    std::atomic<int> m_bReaderStop{0};
    HANDLE m_hWorkerDone = nullptr;
    HANDLE m_hWorkerThread = nullptr;
    std::atomic<int> m_bOnline{0};
    std::atomic<int> m_bStatus[4]{};
    std::atomic<int> m_bIdRequested{0};
    char m_szDevicePath[1024] = {};
    char m_szParamKey[1024] = {};
    char m_szPortName[32] = {};

    HANDLE m_hReaderThread = nullptr;
    std::mutex m_workerLock;   // starting and ending the reconnect worker
};

extern CUsbPrinterPort g_UsbPort;
