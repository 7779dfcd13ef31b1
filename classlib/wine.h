// Whether the program runs on Wine, whose spooler differs from Windows' in a few documented ways.
#pragma once

// True when ntdll exports wine_get_version.
bool AfxRunningOnWine();
