// The Standard TCP/IP port's registry values and the service restart.
#include "tcpip_port.h"
#include "app.h"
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

// Service commands (verb, service) in the order they run.
const char* const kServiceCommands[][2] = {
    {"net stop", "LPDSVC"},
    {"net stop", "spooler"},
    {"net start", "spooler"},
    {"net start", "LPDSVC"},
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

// The command processor: COMSPEC, quoted when it holds a blank, or CMD.EXE when it is not set.
std::string CommandProcessor()
{
    DWORD size = ::GetEnvironmentVariableA("COMSPEC", nullptr, 0);
    if (size == 0) return "CMD.EXE";
    std::string value(size, '\0');
    DWORD len = ::GetEnvironmentVariableA("COMSPEC", &value[0], size);
    if (len == 0 || len >= size) return "CMD.EXE";
    value.resize(len);
    if (value.find(' ') != std::string::npos && value.front() != '"') value = '"' + value + '"';
    return value;
}

}  // namespace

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
    for (const auto& command : kServiceCommands) RunShellCommand(command[0], command[1]);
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
    std::string line = CommandProcessor() + " /c " + verb + " " + name;
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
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
