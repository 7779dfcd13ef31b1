// The uninstaller's Windows version and processor detection: its own form of the installer's rule
// (no type 12: from version 6 on, every minor version but 0 counts as Windows 7 or Server 2008),
// and the Windows version query by family that the default-printer query uses.
#pragma once
#include "os_detect.h"

namespace unmarvane {

// Sets g_nOsType and g_nCpuKind by the installer's rule without type 12. Returns 1, or -1 when
// the version record cannot be read (nothing changes) or the platform is none of Win32s, the 95
// family and NT.
int DetectOsAndCpu(OsInfo& os);

// Result codes of GetWindowsVersionKind.
const int kVersionUnreadable = 606;

// Windows family by the basic version record: kind 1 Win32s, 2 Windows 95, 3 Windows 98,
// 4 Windows ME, 5 NT 4.0 or earlier, 6 Windows 2000 and later; servicePack -1, or the number of
// the service-pack text on NT. Returns 0, or 606 when the version cannot be read.
int GetWindowsVersionKind(int& kind, int& majorVersion, int& minorVersion, int& servicePack, OsInfo& os);

}  // namespace unmarvane
