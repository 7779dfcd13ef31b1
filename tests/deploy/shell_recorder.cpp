// A stand-in command processor for the tests of the service commands: appends one line to the
// file named by VELOR_RECORDER_LOG with its own program path, its command line and how it was
// asked to show its window (tab-separated), waits VELOR_RECORDER_SLEEP_MS milliseconds when that
// is set, and ends with the exit code VELOR_RECORDER_EXIT (0 when not set).
#include <windows.h>
#include <cstdio>
#include <cstdlib>

namespace {

DWORD EnvNumber(const char* name)
{
    char value[32] = {};
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return (n > 0 && n < sizeof value) ? (DWORD)std::strtoul(value, nullptr, 10) : 0;
}

}  // namespace

int main()
{
    char log[MAX_PATH] = {};
    if (GetEnvironmentVariableA("VELOR_RECORDER_LOG", log, MAX_PATH) > 0) {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        GetStartupInfoA(&startup);
        if (FILE* f = std::fopen(log, "ab")) {
            std::fprintf(f, "%s\t%s\t%lu\t%u\n", self, GetCommandLineA(), startup.dwFlags & STARTF_USESHOWWINDOW,
                         startup.wShowWindow);
            std::fclose(f);
        }
    }
    if (DWORD ms = EnvNumber("VELOR_RECORDER_SLEEP_MS")) Sleep(ms);
    return (int)EnvNumber("VELOR_RECORDER_EXIT");
}
