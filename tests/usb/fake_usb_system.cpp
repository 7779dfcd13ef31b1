// FakeUsbSystem: the stand-in library, printer and clock.
#include "fake_usb_system.h"
#include <algorithm>
#include <cstddef>
#include <cstring>

// A made-up handle that is compared and never dereferenced; GetProcAddress and FreeLibrary
// recognise the library by it.
const HMODULE FakeUsbSystem::kLibrary = reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x5e7a0000));

namespace {

// Successful searches all return this one token, so m_openSets, not the handle, tells how many
// sets are still open.
const HDEVINFO kSet = reinterpret_cast<HDEVINFO>(static_cast<UINT_PTR>(0x5e70));
const GUID kUsbPrintInterface = {0x28d78fad, 0x5a12, 0x11d1, {0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03, 0xa8, 0xc2}};

// The SetupDi functions take no context argument, so the free functions below find their object
// here. They dereference it unchecked and may be called only while a FakeUsbSystem is registered.
std::atomic<FakeUsbSystem*> g_active{nullptr};

HDEVINFO WINAPI FakeGetClassDevs(const GUID* cls, PCSTR enumerator, HWND parent, DWORD flags)
{
    return g_active.load()->GetClassDevs(cls, enumerator, parent, flags);
}

BOOL WINAPI FakeEnumDeviceInterfaces(HDEVINFO set, PSP_DEVINFO_DATA, const GUID* cls, DWORD index,
                                     PSP_DEVICE_INTERFACE_DATA data)
{
    return g_active.load()->EnumDeviceInterfaces(set, cls, index, data);
}

BOOL WINAPI FakeGetInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data,
                                   PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD size, PDWORD required,
                                   PSP_DEVINFO_DATA)
{
    return g_active.load()->GetInterfaceDetail(set, data, detail, size, required);
}

BOOL WINAPI FakeDestroyDeviceInfoList(HDEVINFO set)
{
    return g_active.load()->DestroyDeviceInfoList(set);
}

// The entry points as the port object expects them.
const PFN_SetupDiGetClassDevsA kGetClassDevs = FakeGetClassDevs;
const PFN_SetupDiEnumDeviceInterfaces kEnumDeviceInterfaces = FakeEnumDeviceInterfaces;
const PFN_SetupDiGetDeviceInterfaceDetailA kGetInterfaceDetail = FakeGetInterfaceDetail;
const PFN_SetupDiDestroyDeviceInfoList kDestroyDeviceInfoList = FakeDestroyDeviceInfoList;

// The typed constants above let the compiler check each signature; this cast drops that type, so
// the caller must cast back to the same one before calling.
template <typename Function>
FARPROC AsFarProc(Function f)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

}  // namespace

// The newest object takes over the SetupDi calls, even while an older one still lives.
FakeUsbSystem::FakeUsbSystem()
{
    g_active = this;
}

FakeUsbSystem::~FakeUsbSystem()
{
    FakeUsbSystem* self = this;
    // Clears the pointer only if it still names this object: with A built before B, destroying A
    // leaves B active. Destroying B first leaves none active, as A is not put back.
    g_active.compare_exchange_strong(self, nullptr);
}

// Takes m_lock, which is not recursive. Methods that already hold it push to m_calls directly;
// calling Note there would deadlock.
void FakeUsbSystem::Note(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back(call);
}

// Must be called without m_lock, so that the handler, which runs on the calling thread, can use
// Writes(), QueueReply() and the other locking methods.
void FakeUsbSystem::Emit(const std::string& event)
{
    if (onEvent) onEvent(event);
}

// delayMs is simulated time: the ReadFile that starts on this reply moves the clock forward by it,
// with no real waiting.
void FakeUsbSystem::QueueReply(const std::string& bytes, DWORD delayMs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_replies.emplace_back(bytes, delayMs);
}

// A reply that was read only in part still counts as pending.
bool FakeUsbSystem::RepliesPending() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_replies.empty();
}

// Returns a copy made under the lock, as do the other list getters, so a test can walk it while
// other threads go on writing.
std::vector<FakeUsbSystem::Write> FakeUsbSystem::Writes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_writes;
}

std::vector<FakeUsbSystem::Open> FakeUsbSystem::Opens() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_opens;
}

std::vector<DWORD> FakeUsbSystem::Sleeps() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sleeps;
}

std::vector<std::string> FakeUsbSystem::Calls() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calls;
}

// Compares the whole note. Calls noted with an argument, such as "GetVersionEx " and its size, are
// not found by the function name alone.
int FakeUsbSystem::Count(const std::string& call) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return (int)std::count(m_calls.begin(), m_calls.end(), call);
}

int FakeUsbSystem::OpenHandles() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Closed handles stay in the map with the value false, so its size would count them too.
    return (int)std::count_if(m_handles.begin(), m_handles.end(), [](const auto& h) { return h.second; });
}

// Takes no lock itself; the caller must hold m_lock.
bool FakeUsbSystem::IsOpenDevice(HANDLE device) const
{
    auto it = m_handles.find(device);
    return it != m_handles.end() && it->second;
}

HMODULE FakeUsbSystem::LoadLibrary(LPCSTR name)
{
    // The name is only noted. Whether loading succeeds depends on libraryLoads alone.
    Note(std::string("LoadLibrary ") + name);
    if (!libraryLoads) {
        ::SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return kLibrary;
}

FARPROC FakeUsbSystem::GetProcAddress(HMODULE module, LPCSTR name)
{
    Note(std::string("GetProcAddress ") + name);
    const std::string entry = name;
    // missingEntryPoint makes one chosen function fail while the rest still resolve.
    if (module != kLibrary || entry == missingEntryPoint) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    if (entry == "SetupDiGetClassDevsA") return AsFarProc(kGetClassDevs);
    if (entry == "SetupDiEnumDeviceInterfaces") return AsFarProc(kEnumDeviceInterfaces);
    if (entry == "SetupDiGetDeviceInterfaceDetailA") return AsFarProc(kGetInterfaceDetail);
    if (entry == "SetupDiDestroyDeviceInfoList") return AsFarProc(kDestroyDeviceInfoList);
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

BOOL FakeUsbSystem::FreeLibrary(HMODULE module)
{
    Note("FreeLibrary");
    return module == kLibrary;
}

BOOL FakeUsbSystem::GetVersionEx(OSVERSIONINFOA* info)
{
    Note("GetVersionEx " + std::to_string(info->dwOSVersionInfoSize));
    // The caller's structure size selects the extended or the plain query. With
    // extendedVersionFails only the extended one fails, so a fallback to the plain structure can
    // be tested.
    const bool extended = info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA);
    if (versionFails || (extended && extendedVersionFails) ||
        (!extended && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA))) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Only these three fields are filled; the others keep what the caller put there.
    info->dwPlatformId = platformId;
    info->dwMajorVersion = majorVersion;
    info->dwMinorVersion = 0;
    return TRUE;
}

HANDLE FakeUsbSystem::CreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD disposition,
                                 DWORD flags, HANDLE)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back("CreateFile");
    // Noted before the path is checked, so Opens() lists failed attempts as well.
    m_opens.push_back({path, access, share, disposition, flags});
    const std::string name = path;
    const std::string suffix = "\\USB0/4";
    for (const Interface& itf : interfaces) {
        // An interface opens under its bare path or with the suffix added; the comparison is
        // exact, including case.
        const bool same = name == itf.path || name == itf.path + suffix;
        if (same && itf.opens && attached) {
            // Handle values are not reused, so a handle kept after its close is not mistaken for a
            // later one.
            HANDLE handle = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(m_nextHandle++));
            m_handles[handle] = true;
            return handle;
        }
    }
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
}

BOOL FakeUsbSystem::CloseHandle(HANDLE handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back("CloseHandle");
    // A second close of the same handle, or a close of an unknown one, fails here but is still
    // noted.
    if (!IsOpenDevice(handle)) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    m_handles[handle] = false;
    return TRUE;
}

BOOL FakeUsbSystem::WriteFile(HANDLE device, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED ov)
{
    bool open;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back("WriteFile");
        // The data is kept with the simulated time even when the write then fails, so Writes()
        // shows attempts, not deliveries.
        m_writes.push_back({std::string(static_cast<const char*>(data), size), m_now});
        // Settled before the event goes out: a handler that closes the device does not change the
        // result of this write.
        open = IsOpenDevice(device);
    }
    // Sent after the lock is released and before writeMode is read, so a handler can still choose
    // how this very write ends.
    Emit("write " + std::to_string(size));
    if (!open) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *written = 0;
    switch (writeMode.load()) {
    case WriteMode::Accept:
        *written = size;
        return TRUE;
    case WriteMode::Refuse:
        ::SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    case WriteMode::Pend:
    case WriteMode::PendForever: {
        std::lock_guard<std::mutex> lock(m_lock);
        // Operations are keyed by the address of their OVERLAPPED. Starting another one on the
        // same structure replaces the earlier entry.
        m_pending[ov] = Pending{device, m_now, size, false, false};
        ::SetLastError(ERROR_IO_PENDING);
        return FALSE;
    }
    }
    return FALSE;
}

BOOL FakeUsbSystem::ReadFile(HANDLE device, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED ov)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back("ReadFile");
    *read = 0;
    if (!IsOpenDevice(device) || readMode == ReadMode::Fail) {
        ::SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    DWORD count = 0;
    if (!m_replies.empty()) {
        auto& reply = m_replies.front();
        // The delay is spent once. For a 6-byte reply with delay 200 and a 4-byte buffer, the
        // first read moves the clock by 200 and takes 4 bytes; the second takes the other 2 at no
        // cost.
        m_now += reply.second;
        count = std::min<DWORD>(size, (DWORD)reply.first.size());
        memcpy(buffer, reply.first.data(), count);
        reply.first.erase(0, count);
        reply.second = 0;
        if (reply.first.empty()) m_replies.pop_front();
    }
    // With no reply queued, count is 0 and the read still succeeds, like a read that timed out
    // empty.
    if (readMode == ReadMode::Immediate) {
        *read = count;
        return TRUE;
    }
    // The bytes are already in the buffer and off the queue; completion only reports their count.
    // If the read is cancelled, they are not queued again.
    m_pending[ov] = Pending{device, m_now, count, false, true};
    ::SetLastError(ERROR_IO_PENDING);
    return FALSE;
}

BOOL FakeUsbSystem::GetOverlappedResult(HANDLE, LPOVERLAPPED ov, LPDWORD transferred, BOOL wait)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back(wait ? "GetOverlappedResult wait" : "GetOverlappedResult");
    *transferred = 0;
    auto it = m_pending.find(ov);
    if (it == m_pending.end()) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A copy, because erasing the entry invalidates the iterator while the fields are still
    // needed.
    Pending op = it->second;
    // Cancellation is checked first, so it wins over a write whose time is already up. The entry
    // goes with the report, and asking again gives ERROR_INVALID_PARAMETER.
    if (op.cancelled) {
        m_pending.erase(it);
        ::SetLastError(ERROR_OPERATION_ABORTED);
        return FALSE;
    }
    // A pending read ends at the first query, with or without wait, since ReadFile has already
    // advanced the clock.
    if (op.isRead) {
        m_pending.erase(it);
        if (readMode == ReadMode::PendThenFail) {
            ::SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        *transferred = op.bytes;
        return TRUE;
    }
    // Read at each query, not when the write began, so changing writeMode lets a stuck write
    // finish.
    const bool forever = writeMode == WriteMode::PendForever;
    if (!forever && (m_now - op.start >= pendMs || wait)) {
        // Waiting jumps the clock to the end of the write. With start 1000 and pendMs 300, a poll
        // at 1200 reports incomplete, while a wait at 1200 sets the clock to 1300 and succeeds.
        if (m_now - op.start < pendMs) m_now = op.start + pendMs;
        m_pending.erase(it);
        *transferred = op.bytes;
        return TRUE;
    }
    if (wait) {
        // Waiting for a write that never ends would hang; the port object never does that.
        m_calls.push_back("hang");
        m_pending.erase(it);
        ::SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    ::SetLastError(ERROR_IO_INCOMPLETE);
    // The entry stays in m_pending, so the caller can poll again after more simulated time has
    // passed.
    return FALSE;
}

BOOL FakeUsbSystem::CancelIo(HANDLE device)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back("CancelIo");
    // Only marks the operations; each entry remains until GetOverlappedResult collects it with
    // ERROR_OPERATION_ABORTED.
    for (auto& entry : m_pending)
        if (entry.second.device == device) entry.second.cancelled = true;
    return IsOpenDevice(device);
}

BOOL FakeUsbSystem::PurgeComm(HANDLE device, DWORD flags)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The flags are noted in decimal, as part of the call's text.
    m_calls.push_back("PurgeComm " + std::to_string(flags));
    return IsOpenDevice(device);
}

BOOL FakeUsbSystem::ClearCommError(HANDLE device, LPDWORD errors, LPCOMSTAT status)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back("ClearCommError");
    if (!IsOpenDevice(device)) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *errors = 0;
    *status = COMSTAT{};
    // Counts the first reply only and ignores its delay: with "abc" and "de" queued it is 3.
    status->cbInQue = m_replies.empty() ? 0 : (DWORD)m_replies.front().first.size();
    return TRUE;
}

void FakeUsbSystem::Sleep(DWORD ms)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back("Sleep");
        m_sleeps.push_back(ms);
        // The simulated clock advances by the full time, whereas the real sleep below is divided:
        // with a divisor of 10, 1000 ms take about 100 ms. A divisor of 0 only yields the thread.
        m_now += ms;
    }
    Emit("sleep " + std::to_string(ms));
    ::Sleep(realSleepDivisor ? ms / realSleepDivisor : 0);
}

HDEVINFO FakeUsbSystem::GetClassDevs(const GUID* cls, PCSTR enumerator, HWND parent, DWORD flags)
{
    // Searches are numbered from 1, which leaves 0 in attachAtSearch to mean that no search
    // attaches the printer. With 3, the first two run before it is attached by this path.
    const int search = ++m_searches;
    if (attachAtSearch != 0 && search == attachAtSearch) attached = true;
    Note("SetupDiGetClassDevsA");
    Emit("search");
    // The arguments must match exactly; an extra flag or an enumerator string is refused, and no
    // set is counted as open.
    if (!cls || *cls != kUsbPrintInterface || enumerator || parent || flags != (DIGCF_PRESENT | DIGCF_DEVICEINTERFACE)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    ++m_openSets;
    return kSet;
}

BOOL FakeUsbSystem::EnumDeviceInterfaces(HDEVINFO set, const GUID* cls, DWORD index, PSP_DEVICE_INTERFACE_DATA data)
{
    Note("SetupDiEnumDeviceInterfaces");
    if (set != kSet || !cls || *cls != kUsbPrintInterface || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // When nothing is listed, even index 0 reports the normal end of the enumeration rather than a
    // fault.
    if (!Listed() || index >= interfaces.size()) {
        ::SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    // Fails this index alone; a caller that goes on to the next one can still find an interface
    // there.
    if (interfaces[index].enumError) {
        ::SetLastError(interfaces[index].enumError);
        return FALSE;
    }
    data->InterfaceClassGuid = kUsbPrintInterface;
    data->Flags = SPINT_ACTIVE;
    // Carries the index to GetInterfaceDetail. It is stored plus one so that 0 marks a structure
    // that was not filled: index 2 is stored as 3 and read back as interfaces[2].
    data->Reserved = index + 1;
    return TRUE;
}

BOOL FakeUsbSystem::GetInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data,
                                       PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD size, PDWORD required)
{
    Note("SetupDiGetDeviceInterfaceDetailA");
    if (set != kSet || !data || data->Reserved == 0 || data->Reserved > interfaces.size()) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string& path = interfaces[data->Reserved - 1].path;
    // The 4 bytes before DevicePath, the path and its terminating null: a path of 20 characters
    // needs 25.
    const DWORD needed = (DWORD)(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + path.size() + 1);
    if (required) *required = needed;
    // The first of the usual two calls: without a buffer it fails on purpose, after handing out
    // the needed size.
    if (!detail) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // cbSize must be the size of the fixed structure, not of the allocated buffer, which comes in
    // size.
    if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) {
        ::SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    if (size < needed) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(detail->DevicePath, path.c_str(), path.size() + 1);
    return TRUE;
}

BOOL FakeUsbSystem::DestroyDeviceInfoList(HDEVINFO set)
{
    Note("SetupDiDestroyDeviceInfoList");
    if (set != kSet) return FALSE;
    // Balances the increment in GetClassDevs; a count above 0 at the end means a set was left
    // open.
    --m_openSets;
    return TRUE;
}

std::string DeviceParametersKey(const std::string& interfacePath)
{
    std::string device = interfacePath;
    std::replace(device.begin(), device.end(), '\\', '#');
    return "SYSTEM\\CurrentControlSet\\Control\\DeviceClasses\\{28d78fad-5a12-11d1-ae5b-0000f803a8c2}\\" + device +
           "\\#\\Device Parameters";
}

bool SetPortNumber(const std::string& interfacePath, DWORD number)
{
    HKEY key = nullptr;
    // Creates the key with its missing parents, or opens it if it exists, so no earlier setup is
    // needed.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, DeviceParametersKey(interfacePath).c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExA(key, "Port Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                   sizeof number) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

void RemovePortNumber(const std::string& interfacePath)
{
    HKEY key = nullptr;
    // This also creates a missing key, so afterwards the key exists without the value, unlike
    // after RemoveDeviceParametersKey.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, DeviceParametersKey(interfacePath).c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, "Port Number");
    RegCloseKey(key);
}

void RemoveDeviceParametersKey(const std::string& interfacePath)
{
    // Deletes just the last key of the path and leaves its parents. The result is ignored, so a
    // key that is already gone does no harm.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, DeviceParametersKey(interfacePath).c_str());
}
