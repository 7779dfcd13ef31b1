// Helpers of the deployment tests: single-byte paths and files, the spooler's folders, registry
// values read as the installer's single-byte calls see them, and the test program's application
// title.
#pragma once
#include <windows.h>
#include <string>

extern const char kTestAppTitle[];   // caption of the application message boxes in these tests

std::string SystemFolder();
std::string DriverDirectory();
std::string CurrentDirectory();

bool Exists(const std::string& path);
// The whole file, or "<missing>" when it cannot be read.
std::string ReadText(const std::string& path);
bool WriteText(const std::string& path, const std::string& text);
int CountFiles(const std::string& folder);

// A registry value through RegQueryValueExA: its type and its bytes.
struct RegValue {
    DWORD type = REG_NONE;
    std::string data;
};
bool ReadRegValue(HKEY root, const std::string& path, const std::string& name, RegValue& out);
bool KeyExists(HKEY root, const std::string& path);
bool CreateKey(HKEY root, const std::string& path);
// Registers a monitor in the spooler's registry the way an installed monitor is listed.
bool RegisterMonitorKey(const std::string& name);
