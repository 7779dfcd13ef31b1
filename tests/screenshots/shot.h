// A picture of a window, taken by the script that runs the program: the program prints
// "shot NAME LEFT TOP WIDTH HEIGHT" (the window's rectangle on the screen) and waits for a line on
// standard input, the script's word that the picture is taken. The script cuts the rectangle out of
// the display into NAME.png (scripts/common.sh, cut_windows).
#pragma once
#include <windows.h>

namespace shot {

// Announces a picture of the window once its last changes are painted and waits until the script
// has taken it. False when the window is gone or the script does not answer.
bool Shot(const char* name, HWND wnd);

}  // namespace shot
