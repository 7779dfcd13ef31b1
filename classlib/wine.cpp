// Wine detection.
#include "wine.h"
#include <windows.h>

// Looks up an ntdll export that Windows itself does not provide.
bool AfxRunningOnWine()
{
    HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
