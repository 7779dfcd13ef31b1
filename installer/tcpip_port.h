// The Standard TCP/IP port of a network printer: the port's registry key and values, written
// straight into the registry of the Standard TCP/IP Port monitor, and the restart of the LPD
// service and the print spooler through the command processor and the system's net program.
#pragma once
#include <windows.h>
#include "system_calls.h"
#include <string>

// Key of a port under HKEY_LOCAL_MACHINE; %s is the port name.
extern const char kTcpIpPortKeyFormat[];
// Longest wait for one service command; when it passes, the command is left running.
const DWORD kShellCommandTimeoutMs = 60000;

// The install sequence's buffers for a TCP/IP port: port name "IP_<address>", the 32 bytes of the
// address text, and the port's registry path.
void PrepareTcpIpPortNames(const char (&ipAddress)[32], char (&portName)[32], char (&ipText)[32],
                           char (&regPath)[1024]);

// Creates the port key (closing it again); false when it cannot be created.
bool CreateTcpIpPortKey(const char* regPath);

// Writes the port's nine values (each failed write is reported with its message and the next is
// written all the same), then runs the four service commands. owner owns the message boxes.
// Returns 1.
int ConfigureTcpIpPort(HWND owner, const char* ipText, const char* regPath,
                       SystemCalls& calls = RealSystemCalls());

// The install sequence's TCP/IP step: fills the three buffers, creates the port key and, when it
// could be created, configures the port. A key that cannot be created is not reported.
void SetUpTcpIpPort(HWND owner, const char (&ipAddress)[32], char (&portName)[32], char (&ipText)[32],
                    char (&regPath)[1024], SystemCalls& calls = RealSystemCalls());

// The command processor the service commands run in: the program path that COMSPEC names (when
// it begins with a quote, the quoted path alone, whatever follows it), or the system folder's
// cmd.exe when COMSPEC is not set or names no full path, so that no program of the current
// folder or the search path is taken for it.
std::string CommandProcessorPath();

// The verb of a service command: the system folder's net program by its full path (quoted when
// it holds a blank) and the action, such as "C:\Windows\system32\net.exe stop".
std::string NetVerb(const char* action);

// Runs "<command processor> /c <verb> <name>" hidden in a new console, the processor started by
// its path (CommandProcessorPath), and waits for its end. Returns the command's exit code (0 when
// it cannot be read), the error code of a failed start, or WAIT_TIMEOUT when the command has not
// ended within timeoutMs.
DWORD RunShellCommand(const char* verb, const char* name, DWORD timeoutMs = kShellCommandTimeoutMs);
