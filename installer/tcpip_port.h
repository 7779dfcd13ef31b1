// The Standard TCP/IP port of a network printer: the port's registry key and values, written
// straight into the registry of the Standard TCP/IP Port monitor, and the restart of the LPD
// service and the print spooler through the command processor.
#pragma once
#include <windows.h>
#include "system_calls.h"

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

// Runs "<COMSPEC> /c <verb> <name>" hidden in a new console and waits for its end. Returns the
// command's exit code (0 when it cannot be read), the error code of a failed start, or
// WAIT_TIMEOUT when the command has not ended within timeoutMs.
DWORD RunShellCommand(const char* verb, const char* name, DWORD timeoutMs = kShellCommandTimeoutMs);
