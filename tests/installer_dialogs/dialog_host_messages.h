// Questions the end-to-end tests send to the interface dialog the dialog host runs. They are
// answered inside the host's process, where the dialog's members and the program's resources are.
#pragma once
#include <windows.h>

namespace dialog_host {

// wParam: an interface kind (0 Serial, 1 Bluetooth, 2 Parallel, 3 USB, 4 Ethernet, 5 Wi-Fi).
// Result: what the dialog's FillPortList returns for that kind (it refills the port list).
const UINT kAskFillPortList = WM_APP + 1;
// wParam: a bitmap resource id. Result: 1 when the picture control holds a bitmap of the same size
// and pixels as that bitmap resource of the host program, else 0.
const UINT kAskPictureIs = WM_APP + 2;

}  // namespace dialog_host
