// FakeUsbSystem: a test stand-in for the USB printer port object's platform: a device-installation
// library whose interface list the test sets, a printer that accepts, delays or refuses writes and
// answers reads from a queue, a virtual clock that Sleep advances, and a record of every call.
// The library's entry points route to the most recently constructed FakeUsbSystem.
#pragma once
#include "usb_system.h"
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeUsbSystem : public UsbSystem {
public:
    FakeUsbSystem();
    ~FakeUsbSystem() override;
    FakeUsbSystem(const FakeUsbSystem&) = delete;
    FakeUsbSystem& operator=(const FakeUsbSystem&) = delete;

    // --- What the test sets up (before the port object runs) ---
    struct Interface {
        std::string path;
        bool opens = true;       // CreateFile on it succeeds
        DWORD enumError = 0;     // enumerating this index fails with this error instead
    };
    std::vector<Interface> interfaces;
    // The interfaces are listed from this search (SetupDiGetClassDevs call, 1-based) on; 0: never.
    int attachAtSearch = 1;
    std::atomic<bool> attached{false};

    bool libraryLoads = true;
    std::string missingEntryPoint;   // an entry point the library lacks

    DWORD platformId = VER_PLATFORM_WIN32_NT;
    DWORD majorVersion = 6;
    bool extendedVersionFails = false;   // the 156-byte record is refused (old systems)
    bool versionFails = false;           // both records are refused

    enum class WriteMode { Accept, Refuse, Pend, PendForever };
    std::atomic<WriteMode> writeMode{WriteMode::Accept};
    DWORD pendMs = 0;                    // Pend: the write completes this long after it started

    enum class ReadMode { Immediate, Pend, PendThenFail, Fail };
    ReadMode readMode = ReadMode::Immediate;
    // Queues a reply of the printer; a read takes delayMs of the clock.
    void QueueReply(const std::string& bytes, DWORD delayMs = 0);
    bool RepliesPending() const;

    // Real milliseconds slept per Sleep: ms / realSleepDivisor (the clock always moves by ms).
    DWORD realSleepDivisor = 500;
    // Called (on the calling thread) with "search", "sleep <ms>" and "write <bytes>" events.
    std::function<void(const std::string&)> onEvent;

    // --- What the port object did ---
    struct Write {
        std::string bytes;
        DWORD time;
    };
    struct Open {
        std::string path;
        DWORD access, share, disposition, flags;
    };
    std::vector<Write> Writes() const;       // every WriteFile call
    std::vector<Open> Opens() const;         // every CreateFile call
    std::vector<DWORD> Sleeps() const;
    std::vector<std::string> Calls() const;  // names of every call, in order
    int Count(const std::string& call) const;
    int Searches() const { return m_searches; }
    int OpenHandles() const;                 // device handles opened and not closed
    int OpenSets() const { return m_openSets; }
    DWORD Now() const { return m_now; }

    static const HMODULE kLibrary;

    // UsbSystem
    HMODULE LoadLibrary(LPCSTR name) override;
    FARPROC GetProcAddress(HMODULE module, LPCSTR name) override;
    BOOL FreeLibrary(HMODULE module) override;
    BOOL GetVersionEx(OSVERSIONINFOA* info) override;
    HANDLE CreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                      DWORD flags, HANDLE templateFile) override;
    BOOL CloseHandle(HANDLE handle) override;
    BOOL WriteFile(HANDLE device, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED ov) override;
    BOOL ReadFile(HANDLE device, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED ov) override;
    BOOL GetOverlappedResult(HANDLE device, LPOVERLAPPED ov, LPDWORD transferred, BOOL wait) override;
    BOOL CancelIo(HANDLE device) override;
    BOOL PurgeComm(HANDLE device, DWORD flags) override;
    BOOL ClearCommError(HANDLE device, LPDWORD errors, LPCOMSTAT status) override;
    void Sleep(DWORD ms) override;
    DWORD GetTickCount() override { return m_now; }
    DWORD TimeGetTime() override { return m_now; }

    // The library's entry points.
    HDEVINFO GetClassDevs(const GUID* cls, PCSTR enumerator, HWND parent, DWORD flags);
    BOOL EnumDeviceInterfaces(HDEVINFO set, const GUID* cls, DWORD index, PSP_DEVICE_INTERFACE_DATA data);
    BOOL GetInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                            DWORD size, PDWORD required);
    BOOL DestroyDeviceInfoList(HDEVINFO set);

private:
    struct Pending {
        HANDLE device;
        DWORD start;
        DWORD bytes;
        bool cancelled;
        bool isRead;
    };
    void Note(const std::string& call);
    void Emit(const std::string& event);
    bool IsOpenDevice(HANDLE device) const;
    bool Listed() const { return attached; }

    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
    std::vector<Write> m_writes;
    std::vector<Open> m_opens;
    std::vector<DWORD> m_sleeps;
    std::map<HANDLE, bool> m_handles;   // issued device handles: open or closed
    std::map<LPOVERLAPPED, Pending> m_pending;
    std::deque<std::pair<std::string, DWORD>> m_replies;
    std::atomic<DWORD> m_now{100000};
    std::atomic<int> m_searches{0};
    std::atomic<int> m_openSets{0};
    int m_nextHandle = 0x7000;
};

// The registry key where Windows keeps the "Port Number" of the device with this interface path.
std::string DeviceParametersKey(const std::string& interfacePath);
// Writes the device's "Port Number" (creating its key); false on failure.
bool SetPortNumber(const std::string& interfacePath, DWORD number);
// Removes the value "Port Number" (the key stays) or the whole key.
void RemovePortNumber(const std::string& interfacePath);
void RemoveDeviceParametersKey(const std::string& interfacePath);
