// A program that hangs, as a driven program can when a window it waits for never comes: it starts
// a copy of itself, which shares its output, says so and then neither ends.
//   hang_probe          starts the copy, prints "copy started" and sleeps
//   hang_probe copy     sleeps
#include <windows.h>
#include <cstdio>
#include <cstring>

int main(int argc, char**)
{
    if (argc == 1) {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        wchar_t command[MAX_PATH + 16] = {};
        _snwprintf(command, MAX_PATH + 15, L"\"%ls\" copy", self);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            std::printf("the copy could not be started: error %lu\n", GetLastError());
            return 1;
        }
        std::printf("copy started\n");
        std::fflush(stdout);
    }
    Sleep(INFINITE);
    return 0;
}
