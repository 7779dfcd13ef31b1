// Resource ids of the USB search dialog and the USB connection warning.
#pragma once

#define IDD_USB_SEARCH 141
#define IDD_USB_WARNING 142

#define IDC_USB_SEARCH_PROGRESS 1026
#define IDC_USB_SEARCH_TEXT 1028
#define IDC_USB_WARNING_STEP1 1037
#define IDC_USB_WARNING_STEP2 1038
#define IDC_USB_WARNING_STEP3 1039
