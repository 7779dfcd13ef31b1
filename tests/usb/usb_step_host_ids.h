// Resource ids of the USB step host's main dialog.
#pragma once

#define IDD_USB_STEP_HOST 300
#define IDC_USB_STEP_HOST_STATUS 301
