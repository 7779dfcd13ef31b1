// CUsbPrinterPort: search, open and close; the paced write, the read, the status reader and the
// reconnect worker.
#include "usb_port.h"
#include <process.h>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

// Locates a printer among the present USB printer interfaces, opens it, and exchanges bytes with
// it under timing control. FindUsbPort drives the search: it loads the device-installation
// library, probes interfaces, reopens the chosen path for overlapped I/O, and derives a registry
// key and port name from it. Both write methods share one windowed loop, and a failed piece can
// hand the device to a worker thread that reopens it. A second thread may poll status replies
// through ReadPort. The threads meet in the atomic members m_hDevice, m_bConnected and m_bOnline;
// CloseUsbPort ends both threads before it closes the handle.
CUsbPrinterPort g_UsbPort;

const char CUsbPrinterPort::kInterfacePrefix[] = "\\\\?\\usb#vid_0525&pid_a700";
const char CUsbPrinterPort::kDeviceSuffix[] = "\\USB0/4";

namespace {

// The USB printer device-interface class.
const GUID kUsbPrintInterface = {0x28d78fad, 0x5a12, 0x11d1, {0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03, 0xa8, 0xc2}};
// The %s takes the interface path with its backslashes already turned into '#', because a
// backslash would split it into several registry keys.
const char kParamKeyFormat[] =
    "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\{28d78fad-5a12-11d1-ae5b-0000f803a8c2}\\%s"
    "\\#\\Device Parameters";

const DWORD kWriteTimeoutPerByte = 0;    // ms per byte of the whole write
const DWORD kWriteTimeoutFixed = 500;    // ms
const DWORD kWindowMs = 500;
const DWORD kPieceMax = 64;
const DWORD kSlowPieceMax = 1024;
const DWORD kSlowPause = 1000;
const DWORD kPieceGap = 10;
const DWORD kReaderPass = 500;
const DWORD kSlowReadMs = 50;
const int kReaderBuffer = 1024;
const BYTE kIdentify[3] = {0x1D, 0x49, 0x31};   // GS I 1: transmit printer identification
const DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

// The library's entry points, one set for the program.
PFN_SetupDiEnumDeviceInterfaces g_pfnEnumDeviceInterfaces = nullptr;
PFN_SetupDiDestroyDeviceInfoList g_pfnDestroyDeviceInfoList = nullptr;
PFN_SetupDiGetClassDevsA g_pfnGetClassDevs = nullptr;
PFN_SetupDiGetDeviceInterfaceDetailA g_pfnGetInterfaceDetail = nullptr;

bool EntryPointsKnown()
{
    return g_pfnEnumDeviceInterfaces && g_pfnDestroyDeviceInfoList && g_pfnGetClassDevs && g_pfnGetInterfaceDetail;
}

// An event handle closed with its scope.
struct CScopedEvent {
    HANDLE handle;
    CScopedEvent(BOOL manualReset) : handle(::CreateEventA(nullptr, manualReset, FALSE, nullptr)) {}
    ~CScopedEvent()
    {
        if (handle) ::CloseHandle(handle);
    }
    CScopedEvent(const CScopedEvent&) = delete;
    CScopedEvent& operator=(const CScopedEvent&) = delete;
};

// The reset to null matters as much as the close: a null m_hReaderDone or m_hWorkerDone is how the
// class knows that no thread needs ending.
void CloseAndClear(HANDLE& handle)
{
    if (handle) ::CloseHandle(handle);
    handle = nullptr;
}

}  // namespace

CUsbPrinterPort::CUsbPrinterPort(UsbSystem& system) : m_system(&system) {}

CUsbPrinterPort::~CUsbPrinterPort() = default;

int CUsbPrinterPort::GetLegacyPlatform()
{
    OSVERSIONINFOEXA ex{};
    auto* info = reinterpret_cast<OSVERSIONINFOA*>(&ex);
    ex.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    // The larger structure is tried first; a system that rejects its size is asked again with the
    // smaller OSVERSIONINFOA, whose fields lie at the start of the larger one. If both calls fail,
    // the result is 0, the same as for a current system.
    if (!m_system->GetVersionEx(info)) {
        info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!m_system->GetVersionEx(info)) return 0;
    }
    if (info->dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return 1;
    if (info->dwPlatformId == VER_PLATFORM_WIN32_NT && info->dwMajorVersion <= 4) return 2;
    return 0;
}

// The library's function name with its own type (through void(*)(), which matches every type).
template <typename Function>
Function CUsbPrinterPort::EntryPoint(HMODULE library, LPCSTR name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(m_system->GetProcAddress(library, name)));
}

bool CUsbPrinterPort::LoadSetupApi()
{
    // A repeated search reuses the loaded library, so LoadLibrary is not called again until
    // ReleaseSetupApi has cleared the handle.
    if (m_hLibrary && EntryPointsKnown()) return true;
    const HMODULE library = m_system->LoadLibrary("SETUPAPI.DLL");
    m_hLibrary = library;
    if (!library) return false;
    g_pfnEnumDeviceInterfaces = EntryPoint<PFN_SetupDiEnumDeviceInterfaces>(library, "SetupDiEnumDeviceInterfaces");
    g_pfnDestroyDeviceInfoList = EntryPoint<PFN_SetupDiDestroyDeviceInfoList>(library, "SetupDiDestroyDeviceInfoList");
    g_pfnGetClassDevs = EntryPoint<PFN_SetupDiGetClassDevsA>(library, "SetupDiGetClassDevsA");
    g_pfnGetInterfaceDetail =
        EntryPoint<PFN_SetupDiGetDeviceInterfaceDetailA>(library, "SetupDiGetDeviceInterfaceDetailA");
    return EntryPointsKnown();
}

// Sends the one zero byte; the library is unloaded only when that write went out.
int CUsbPrinterPort::ReleaseSetupApi()
{
    if (const HMODULE library = m_hLibrary) {
        const BYTE zero = 0;
        if (WritePort(&zero, 1)) m_system->FreeLibrary(library);
        m_hLibrary = nullptr;
    }
    return 1;
}

// Fetches the interface's path into path and opens it when it qualifies. A path that would not
// fit in path together with the device suffix is skipped, never cut.
HANDLE CUsbPrinterPort::TryInterface(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA interfaceData, char* path,
                                     size_t pathSize)
{
    const size_t fixedPart = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    DWORD required = 0;
    // This call has no buffer and is expected to fail; it serves to fetch the required size, so
    // its return value is not looked at.
    g_pfnGetInterfaceDetail(set, interfaceData, nullptr, 0, &required, nullptr);
    if (required < fixedPart) return INVALID_HANDLE_VALUE;
    auto* detail = static_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_A>(::operator new(required, std::nothrow));
    if (!detail) return INVALID_HANDLE_VALUE;
    // SetupAPI wants the size of the fixed structure here, not the allocated size; with another
    // value the detail call is refused.
    detail->cbSize = fixedPart;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (g_pfnGetInterfaceDetail(set, interfaceData, detail, required, nullptr, nullptr)) {
        const size_t pathChars = required - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
        const size_t length = strnlen(detail->DevicePath, pathChars);
        const size_t suffix = sizeof kDeviceSuffix - 1;
        // The first test proves that a terminator was found inside the buffer. The second leaves
        // room for the suffix that OpenDevice appends: with a 256-byte path and the 7 characters
        // of kDeviceSuffix, the longest accepted path has 248 characters, since 248 + 7 = 255
        // leaves one byte for the terminator.
        if (length < pathChars && length + suffix < pathSize) {
            memcpy(path, detail->DevicePath, length + 1);
            const bool legacy = GetLegacyPlatform() != 0;
            const bool family = strncmp(path, kInterfacePrefix, sizeof kInterfacePrefix - 1) == 0;
            // A legacy platform accepts whatever interface can be opened; elsewhere the path must
            // begin with kInterfacePrefix, compared with case.
            if (legacy || family) {
                handle = m_system->CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                              nullptr);
            }
            // Stored without the suffix, because FindUsbPort builds the registry key from the bare
            // interface path.
            if (!legacy && family) memcpy(m_szDevicePath, path, length + 1);
        }
    }
    ::operator delete(detail);
    return handle;
}

// Walks the interfaces by index until TryInterface returns an open handle or the list ends. path
// is meaningful only on true: TryInterface copies a candidate into it before deciding whether it
// qualifies.
bool CUsbPrinterPort::FindPrinterInterface(char* path, size_t pathSize)
{
    // Both checks are needed: ReleaseSetupApi clears the library handle but leaves the function
    // pointers at their old values, so non-null pointers alone do not show that the library is
    // loaded.
    if (!m_hLibrary || !EntryPointsKnown()) return false;
    HDEVINFO set = g_pfnGetClassDevs(&kUsbPrintInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE || !set) return false;
    HANDLE match = INVALID_HANDLE_VALUE;
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof data;
        if (!g_pfnEnumDeviceInterfaces(set, nullptr, &kUsbPrintInterface, index, &data)) {
            if (::GetLastError() == ERROR_NO_MORE_ITEMS) break;
            continue;
        }
        match = TryInterface(set, &data, path, pathSize);
        if (match != INVALID_HANDLE_VALUE) break;
    }
    g_pfnDestroyDeviceInfoList(set);
    if (match == INVALID_HANDLE_VALUE) return false;
    // The handle merely proved that the device can be opened. It was opened with share mode 0, so
    // it is given up before OpenDevice opens the device for overlapped I/O.
    m_system->CloseHandle(match);
    return true;
}

int CUsbPrinterPort::OpenDevice()
{
    char path[kPathBufferSize] = {};
    if (!FindPrinterInterface(path, sizeof path)) return 0;
    strcat(path, kDeviceSuffix);
    // Taking the handle out with exchange gives it a single owner, so two threads cannot close the
    // same one. The old handle goes before the new open because the device is opened without
    // sharing.
    HANDLE old = m_hDevice.exchange(nullptr);
    if (old) m_system->CloseHandle(old);
    HANDLE device = m_system->CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_OVERLAPPED, nullptr);
    // CreateFile reports failure as INVALID_HANDLE_VALUE, while m_hDevice uses null for "no
    // device", so the failed value must not be stored.
    if (device == INVALID_HANDLE_VALUE) return 0;
    m_hDevice = device;
    return 1;
}

int CUsbPrinterPort::FindUsbPort(LPCSTR)
{
    if (LoadSetupApi() && !OpenDevice()) {
        ReleaseSetupApi();
        return 0;
    }
    m_bConnected = 1;
    // A repeated search replaces the event of the earlier one; without this close each search
    // would leak a handle.
    if (m_readOv.hEvent) ::CloseHandle(m_readOv.hEvent);
    m_readOv = OVERLAPPED{};
    m_readOv.hEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);

    for (char* p = m_szDevicePath; *p; ++p)
        if (*p == '\\') *p = '#';
    snprintf(m_szParamKey, sizeof m_szParamKey, kParamKeyFormat, m_szDevicePath);
    // The result is still 1 when the number cannot be read; m_szPortName then keeps its earlier
    // content.
    ReadPortNumber();
    return 1;
}

// Turns the device's "Port Number" into the port name "USB%03d".
void CUsbPrinterPort::ReadPortNumber()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_szParamKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        char text[64];
        snprintf(text, sizeof text, "RegOpenKeyEx() Fail : GetLastError() =%d", (int)::GetLastError());
        ::OutputDebugStringA(text);
        return;
    }
    DWORD number = 0;
    DWORD size = sizeof number;
    if (::RegQueryValueExA(key, "Port Number", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size) !=
        ERROR_SUCCESS) {
        ::MessageBoxA(nullptr, "Fail to Read USB Port Number", "RegQueryValueEx", MB_OK);
    } else {
        memset(m_szPortName, 0, sizeof m_szPortName);
        // Number 3 gives "USB003"; a number above 999 is written with all its digits.
        snprintf(m_szPortName, sizeof m_szPortName, "USB%03d", (int)number);
        ::OutputDebugStringA("Connected USB Port Name");
        ::OutputDebugStringA(m_szPortName);
    }
    ::RegCloseKey(key);
}

// The order of the steps matters: the farewell byte needs a connected port, the threads must end
// before the handle they use is closed, and the read event goes last because ReadPort uses it.
void CUsbPrinterPort::CloseUsbPort()
{
    // Must precede the clearing of m_bConnected, since WritePort sends nothing once that is 0.
    ReleaseSetupApi();
    if (m_bConnected == 0 && !m_hReaderDone && !WorkerStarted()) return;
    // From here new reads and writes return 0 at once, and a failing write no longer starts a
    // worker.
    m_bConnected = 0;
    StopStatusReader();
    // A worker runs while the device is closed, so it is ended also when no device is open.
    if (m_hDevice || WorkerStarted()) {
        // RunReconnect loops while this flag is 0, so it must be set before EndReconnectWorker,
        // whose wait has no time limit.
        m_bOnline = 1;
        if (HANDLE device = m_hDevice) m_system->PurgeComm(device, kPurgeAll);
        EndReconnectWorker();
        m_bConnected = 0;   // the worker's last attempt may have reopened the device
        HANDLE device = m_hDevice.exchange(nullptr);
        if (device) m_system->CloseHandle(device);
    }
    CloseAndClear(m_readOv.hEvent);
    m_readOv = OVERLAPPED{};
}

int CUsbPrinterPort::WritePort(const void* data, int length)
{
    return WriteInWindows(data, length, kPieceMax, 0);
}

int CUsbPrinterPort::WritePortSlow(const void* data, int length)
{
    return WriteInWindows(data, length, kSlowPieceMax, kSlowPause);
}

// The paced write: windows of 500 ms, pieces of at most pieceMax bytes 10 ms apart, and
// pauseAfterWindow after every window that ended without a failure.
int CUsbPrinterPort::WriteInWindows(const void* data, int length, DWORD pieceMax, DWORD pauseAfterWindow)
{
    // The connection is tested before the length, so an empty write succeeds on a connected port
    // but returns 0 on a closed one.
    if (m_bConnected == 0) return 0;
    if (length <= 0) return 1;
    const BYTE* next = static_cast<const BYTE*>(data);
    DWORD left = (DWORD)length;
    for (;;) {
        CScopedEvent event(FALSE);
        OVERLAPPED ov{};
        ov.hEvent = event.handle;
        // Ticks are compared by unsigned subtraction, which stays correct when the counter wraps
        // to 0.
        const DWORD windowStart = m_system->GetTickCount();
        DWORD done = 0;
        bool failed = false;
        do {
            ::ResetEvent(event.handle);
            // With WritePort, 200 bytes go out as pieces of 64, 64, 64 and 8. The last one makes
            // done equal to left and leaves the loop without a further pause.
            const DWORD piece = left - done < pieceMax ? left - done : pieceMax;
            DWORD written = 0;
            const bool ok = WritePiece(next + done, piece, ov, length, written);
            if (!ok) {
                // A failure does not end the window: done stays put, so the same bytes are tried
                // again until the 500 ms are over. The call then returns 0 even if a later try
                // succeeded, and part of the data may already have reached the printer.
                failed = true;
                StartReconnectAfterFailure();
            }
            done += written;
            if (ok && done == left) break;
            m_system->Sleep(kPieceGap);
        } while (m_system->GetTickCount() - windowStart < kWindowMs);
        if (failed) return 0;
        next += done;
        left -= done;
        // Comes before the test for the end, so WritePortSlow also pauses 1,000 ms after its last
        // window, even for a single byte.
        if (pauseAfterWindow) m_system->Sleep(pauseAfterWindow);
        if (left == 0) return 1;
    }
}

// One WriteFile, polled while pending and cancelled after the write time-out.
bool CUsbPrinterPort::WritePiece(const BYTE* piece, DWORD size, OVERLAPPED& ov, int length, DWORD& written)
{
    const DWORD start = m_system->GetTickCount();
    // Read once, so that polling and cancelling address the handle the write was started on even
    // if another thread replaces m_hDevice meanwhile.
    const HANDLE device = m_hDevice;
    written = 0;
    if (m_system->WriteFile(device, piece, size, &written, &ov)) return true;
    written = 0;
    if (::GetLastError() != ERROR_IO_PENDING) return false;
    for (;;) {
        if (m_system->GetOverlappedResult(device, &ov, &written, FALSE)) return true;
        if (::GetLastError() != ERROR_IO_INCOMPLETE) break;
        // With the per-byte part at 0 the limit is 500 ms for a write of whatever length.
        if (m_system->GetTickCount() - start > kWriteTimeoutPerByte * (DWORD)length + kWriteTimeoutFixed) {
            m_system->CancelIo(device);
            // The cancelled write still owns the record until it has finished.
            DWORD ignored = 0;
            m_system->GetOverlappedResult(device, &ov, &ignored, TRUE);
            break;
        }
        m_system->Sleep(kPieceGap);
    }
    // A piece that completed just as it was cancelled counts as not written, so its bytes may be
    // sent twice.
    written = 0;
    return false;
}

// After a failed write of a connected, online printer: close the device and start the worker
// that reopens it. Only one thread can win the online flag, so only one worker starts.
void CUsbPrinterPort::StartReconnectAfterFailure()
{
    if (m_bConnected != 1 || m_bOnline != 1) return;
    std::lock_guard<std::mutex> lock(m_workerLock);
    EndWorkerLocked();   // a worker that brought the port online ends while the flag stays set
    int online = 1;
    // Tested again under the lock, because the state may have changed while this thread waited for
    // it or for the old worker.
    if (m_bConnected != 1 || !m_bOnline.compare_exchange_strong(online, 0)) return;
    HANDLE device = m_hDevice.exchange(nullptr);
    if (device) m_system->CloseHandle(device);
    // Created before the thread, which signals it as its last step.
    m_hWorkerDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hWorkerThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ReconnectProc, this, 0, nullptr));
    if (!m_hWorkerThread) {
        // Undoes the start: without the event WorkerStarted reports false, and with the online
        // flag back at 1 the next failed write can try again.
        CloseAndClear(m_hWorkerDone);
        m_bOnline = 1;
    }
}

// Waits until the reconnect worker (if one was started) has ended and releases its handles.
void CUsbPrinterPort::EndReconnectWorker()
{
    std::lock_guard<std::mutex> lock(m_workerLock);
    EndWorkerLocked();
}

// The caller must hold m_workerLock. The waits run under that lock, so the worker itself must not
// take it; RunReconnect and the methods it calls do not.
void CUsbPrinterPort::EndWorkerLocked()
{
    if (!m_hWorkerDone) return;
    ::WaitForSingleObject(m_hWorkerDone, INFINITE);
    CloseAndClear(m_hWorkerDone);
    if (m_hWorkerThread) ::WaitForSingleObject(m_hWorkerThread, INFINITE);
    CloseAndClear(m_hWorkerThread);
}

// Stays true after the worker has finished its job, until EndWorkerLocked has released the
// handles; CloseUsbPort relies on this to clean up.
bool CUsbPrinterPort::WorkerStarted()
{
    std::lock_guard<std::mutex> lock(m_workerLock);
    return m_hWorkerDone != nullptr;
}

int CUsbPrinterPort::ReadPort(void* buffer, int size)
{
    if (m_bConnected == 0) return 0;
    const HANDLE device = m_hDevice;
    DWORD errors = 0;
    COMSTAT status{};
    // An empty queue returns at once, which lets the polling threads call this without blocking.
    if (!m_system->ClearCommError(device, &errors, &status) || status.cbInQue == 0) return 0;
    DWORD read = 0;
    if (m_system->ReadFile(device, buffer, (DWORD)size, &read, &m_readOv)) return (int)read;
    if (::GetLastError() != ERROR_IO_PENDING) {
        m_system->ClearCommError(device, &errors, &status);
        return 0;
    }
    for (;;) {
        // The TRUE makes this call wait for the read to finish, so the loop does not spin.
        if (m_system->GetOverlappedResult(device, &m_readOv, &read, TRUE)) return (int)read;
        if (::GetLastError() != ERROR_IO_INCOMPLETE) {
            m_system->ClearCommError(device, &errors, &status);
            return (int)read;
        }
    }
}

bool CUsbPrinterPort::StartStatusReader()
{
    if (m_hReaderDone) return false;
    // A previous StopStatusReader left the flag at 1; unless it is cleared before the start, the
    // new thread would end immediately.
    m_bReaderStop = 0;
    m_hReaderDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_hReaderDone) return false;
    m_hReaderThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, StatusReaderProc, this, 0, nullptr));
    if (!m_hReaderThread) {
        CloseAndClear(m_hReaderDone);
        return false;
    }
    return true;
}

// Asks the status reader (if one runs) to end and waits until it has.
void CUsbPrinterPort::StopStatusReader()
{
    // The reader looks at the flag between passes, so the wait below can last for its 500 ms sleep
    // and the work that follows.
    m_bReaderStop = 1;
    if (!m_hReaderDone) return;
    ::WaitForSingleObject(m_hReaderDone, INFINITE);
    CloseAndClear(m_hReaderDone);
    if (m_hReaderThread) ::WaitForSingleObject(m_hReaderThread, INFINITE);
    CloseAndClear(m_hReaderThread);
}

unsigned __stdcall CUsbPrinterPort::StatusReaderProc(void* port)
{
    auto* self = static_cast<CUsbPrinterPort*>(port);
    self->RunStatusReader();
    ::SetEvent(self->m_hReaderDone);
    return 0;
}

void CUsbPrinterPort::RunStatusReader()
{
    BYTE buffer[kReaderBuffer];
    int slowReads = 0;
    while (!m_bReaderStop) {
        m_system->Sleep(kReaderPass);
        const DWORD start = m_system->TimeGetTime();
        memset(buffer, 0, sizeof buffer);
        const int read = ReadPort(buffer, kReaderBuffer);
        if (m_system->TimeGetTime() - start >= kSlowReadMs) {
            // Two slow reads in a row are needed: 60 ms then 70 ms set the flag, while 60, 20 and
            // 70 ms do not, because the quick read resets the count.
            if (++slowReads == 2) {
                m_bSlowReply = 1;
                slowReads = 0;
            }
        } else {
            slowReads = 0;
        }
        // ApplyStatusReply examines three bytes, so a shorter reply is dropped.
        if (read < 3) continue;
        // A completely filled buffer is not taken as a status reply. The printer is asked for its
        // identification instead, and what the second read brings is discarded.
        if (read == kReaderBuffer) {
            WritePort(kIdentify, sizeof kIdentify);
            m_system->Sleep(kPieceGap);
            m_bIdRequested = 1;
            ReadPort(buffer, kReaderBuffer);
            continue;
        }
        ApplyStatusReply(buffer);
    }
}

// A status reply 15h, then "0" with the state, or "1".
void CUsbPrinterPort::ApplyStatusReply(const BYTE* reply)
{
    if (reply[0] != 0x15) return;
    // Here the third byte is ignored. For instance, 15h '1' sets the first flag, whereas 15h '0'
    // '5' goes on to the switch and sets m_bStatus[2], which StatusFlag(3) returns.
    if (reply[1] == '1') {
        m_bStatus[0] = 1;
        return;
    }
    if (reply[1] != '0') return;
    // The state may arrive as a binary value or as its ASCII digit; both forms share a case, and
    // other values change nothing.
    switch (reply[2]) {
    case 0x00:
    case '0':
        m_bStatus[0] = 0;
        m_bStatus[1] = 0;
        m_bStatus[3] = 0;
        break;
    case 0x05:
    case '5':
        m_bStatus[2] = 1;
        break;
    case 0x06:
    case '6':
        m_bStatus[1] = 1;
        break;
    case 0x07:
    case '7':
        m_bStatus[3] = 1;
        break;
    default:
        break;
    }
}

unsigned __stdcall CUsbPrinterPort::ReconnectProc(void* port)
{
    auto* self = static_cast<CUsbPrinterPort*>(port);
    self->RunReconnect();
    ::SetEvent(self->m_hWorkerDone);
    return 0;
}

// Tries to reopen the device about twice a second until it succeeds or CloseUsbPort sets the
// online flag.
void CUsbPrinterPort::RunReconnect()
{
    while (m_bOnline == 0) {
        BYTE buffer[256] = {};
        ReadPort(buffer, sizeof buffer);
        m_system->Sleep(kReaderPass);
        const int opened = OpenDevice();
        // Follows each attempt, so after a failed one writes return 0 at once instead of using a
        // missing device.
        m_bConnected = opened;
        if (opened) {
            m_bIdRequested = 0;
            // Set last: it ends the loop and allows a new worker, so the connected flag must
            // already be in place.
            m_bOnline = 1;
        }
    }
}
