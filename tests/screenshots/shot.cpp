// A picture of a window, announced to the script that runs the program.
#include "shot.h"
#include <cstdio>

namespace shot {

bool Shot(const char* name, HWND wnd)
{
    // Time for the last changes to be painted.
    Sleep(1500);
    RECT r{};
    if (!GetWindowRect(wnd, &r)) return false;
    std::printf("shot %s %ld %ld %ld %ld\n", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
    std::fflush(stdout);
    char answer[16];
    return std::fgets(answer, sizeof answer, stdin) != nullptr;
}

}  // namespace shot
