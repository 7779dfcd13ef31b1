// The entry of every dialog program: hands over to the class library.
#include "app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow)
{
    return AfxWinMain(instance, cmdShow);
}
