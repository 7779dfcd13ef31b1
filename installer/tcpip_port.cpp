// The Standard TCP/IP port's registry values and the service restart.
#include "tcpip_port.h"
#include "app.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

const char kTcpIpPortKeyFormat[] =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\%s";

namespace {

const char kCommunity[] = "kelmor";

enum class PortData { Number, Empty, IpText, Community };

struct PortValue {
    const char* name;
    DWORD type;
    PortData data;
    DWORD number;
    const char* failure;   // message of a failed write
};

// The port's values in the order they are written. The first failure is an application message
// box with the error code; the others are boxes of the owner captioned "RegQueryValueEx".
const PortValue kPortValues[] = {
    {"PortNumber", REG_DWORD, PortData::Number, 9100, "Fail to Write PortNumber GetLastError=%d"},
    {"Protocol", REG_DWORD, PortData::Number, 1, "Fail to Write Protocol"},
    {"SNMP Enabled", REG_DWORD, PortData::Number, 0, "Fail to Read SNMP Enabled"},
    {"SNMP Index", REG_DWORD, PortData::Number, 1, "Fail to Write SNMP Index"},
    {"Version", REG_DWORD, PortData::Number, 1, "Fail to Write Version"},
    {"HostName", REG_SZ, PortData::Empty, 0, "Fail to Write HostName"},
    {"HWAddress", REG_SZ, PortData::Empty, 0, "Fail to Write HWAddress"},
    {"IPAddress", REG_SZ, PortData::IpText, 0, "Fail to Write IPAddress"},
    {"SNMP Community", REG_SZ, PortData::Community, 0, "Fail to Write SNMP Community"},
};

// Service commands (action of the system's net program, service) in the order they run.
const char* const kServiceCommands[][2] = {
    {"stop", "LPDSVC"},
    {"stop", "spooler"},
    {"start", "spooler"},
    {"start", "LPDSVC"},
};

// Writes one value; strings are written without their terminating zero.
LONG WritePortValue(SystemCalls& calls, HKEY key, const PortValue& v, const char* ipText)
{
    const char* text = "";
    switch (v.data) {
    case PortData::Number:
        return calls.RegSetValueEx(key, v.name, v.type, reinterpret_cast<const BYTE*>(&v.number), sizeof v.number);
    case PortData::Empty:
        break;
    case PortData::IpText:
        text = ipText;
        break;
    case PortData::Community:
        text = kCommunity;
        break;
    }
    return calls.RegSetValueEx(key, v.name, v.type, reinterpret_cast<const BYTE*>(text), (DWORD)std::strlen(text));
}

void ReportFailedWrite(HWND owner, const PortValue& v, LONG result)
{
    if (&v == &kPortValues[0]) {
        // The code shown is the write's own result: registry calls do not set the thread's error.
        char text[128];
        std::snprintf(text, sizeof text, v.failure, (int)result);
        AfxMessageBox(text);
    } else {
        ::MessageBoxA(owner, v.failure, "RegQueryValueEx", MB_OK);
    }
}

std::string SystemFolderFile(const char* file)
{
    char folder[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return file;
    return std::string(folder) + "\\" + file;
}

// A path that names its drive and root folder, or a network share: nothing is looked up in the
// current folder or along the search path for it.
bool IsFullPath(const std::string& path)
{
    const bool drive = path.size() >= 3 && std::isalpha((unsigned char)path[0]) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    return drive || path.compare(0, 2, "\\\\") == 0;
}

// A path as the first word of a command line: quoted when it holds a blank.
std::string CommandWord(const std::string& path)
{
    return path.find(' ') == std::string::npos ? path : '"' + path + '"';
}

}  // namespace

std::string CommandProcessorPath()
{
    std::string value;
    const DWORD size = ::GetEnvironmentVariableA("COMSPEC", nullptr, 0);
    if (size > 0) {
        value.assign(size, '\0');
        const DWORD len = ::GetEnvironmentVariableA("COMSPEC", &value[0], size);
        value.resize(len < size ? len : 0);
    }
    if (!value.empty() && value.front() == '"') value = value.substr(1, value.find('"', 1) - 1);
    return IsFullPath(value) ? value : SystemFolderFile("cmd.exe");
}

std::string NetVerb(const char* action)
{
    return CommandWord(SystemFolderFile("net.exe")) + " " + action;
}

void PrepareTcpIpPortNames(const char (&ipAddress)[32], char (&portName)[32], char (&ipText)[32],
                           char (&regPath)[1024])
{
    std::memcpy(ipText, ipAddress, sizeof ipText);
    ipText[sizeof ipText - 1] = '\0';
    std::snprintf(portName, sizeof portName, "IP_%s", ipText);
    std::snprintf(regPath, sizeof regPath, kTcpIpPortKeyFormat, portName);
}

bool CreateTcpIpPortKey(const char* regPath)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, regPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

int ConfigureTcpIpPort(HWND owner, const char* ipText, const char* regPath, SystemCalls& calls)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, regPath, 0, KEY_WRITE | KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        for (const PortValue& v : kPortValues) {
            LONG result = WritePortValue(calls, key, v, ipText);
            if (result != ERROR_SUCCESS) ReportFailedWrite(owner, v, result);
        }
        ::RegCloseKey(key);
    }
    for (const auto& command : kServiceCommands) RunShellCommand(NetVerb(command[0]).c_str(), command[1]);
    return 1;
}

void SetUpTcpIpPort(HWND owner, const char (&ipAddress)[32], char (&portName)[32], char (&ipText)[32],
                    char (&regPath)[1024], SystemCalls& calls)
{
    PrepareTcpIpPortNames(ipAddress, portName, ipText, regPath);
    if (CreateTcpIpPortKey(regPath)) ConfigureTcpIpPort(owner, ipText, regPath, calls);
}

DWORD RunShellCommand(const char* verb, const char* name, DWORD timeoutMs)
{
    const std::string program = CommandProcessorPath();
    std::string line = CommandWord(program) + " /c " + verb + " " + name;
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                          nullptr, &startup, &process))
        return ::GetLastError();

    DWORD code = 0;
    switch (::WaitForSingleObject(process.hProcess, timeoutMs)) {
    case WAIT_OBJECT_0:
        if (!::GetExitCodeProcess(process.hProcess, &code)) code = 0;
        break;
    case WAIT_TIMEOUT:
        code = WAIT_TIMEOUT;   // the command goes on by itself; the next one is not held up further
        break;
    default:
        code = ::GetLastError();
        break;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}
