// Resource ids of the interface dialog, the IP-address, default-printer, completion and
// port-select dialogs, their button icons and the interface pictures.
#pragma once

// Gives the dialog templates and the code that handles them one set of numbers for dialogs, icons,
// bitmaps and controls. Control ids need to be unique only inside their own dialog, so values
// repeat between groups: 1002 is a radio of both the interface and the port-select dialog. A
// number changed here must change wherever the resources are compiled from it.
#define IDD_INTERFACE_DIALOG 129
#define IDD_PORT_SELECT_DIALOG 130
#define IDD_COMPLETE_DIALOG 138
#define IDD_DEFAULT_PRINTER_DIALOG 140
#define IDD_IP_ADDRESS_DIALOG 143

#define IDI_INTERFACE_EXIT 147
#define IDI_OK 148

#define IDB_BLUETOOTH 149
#define IDB_ETHERNET 150
#define IDB_PARALLEL 151
#define IDB_SERIAL 152
#define IDB_USB 153
#define IDB_WIFI 154

// Interface dialog.
#define IDC_IFACE_SERIAL 1002
#define IDC_IFACE_BLUETOOTH 1004
#define IDC_IFACE_PARALLEL 1005
#define IDC_IFACE_USB 1006
#define IDC_IFACE_ETHERNET 1007
#define IDC_IFACE_WIFI 1008
#define IDC_HIDDEN_WINXP 1009
#define IDC_HIDDEN_WIN2003 1010
#define IDC_IFACE_PICTURE 1016
#define IDC_HIDDEN_VISTA 1024
#define IDC_CODE_PAGE_LIST 1025
#define IDC_PORT_LIST 1026
#define IDC_CPU_LIST 1027
#define IDC_CODE_PAGE_LABEL 1029
#define IDC_IFACE_GROUP 1030
#define IDC_CPU_LABEL 1031
#define IDC_PORT_LABEL 1042
#define IDC_HIDDEN_WIN2008 1045
#define IDC_HIDDEN_WIN7 1046
#define IDC_HIDDEN_WIN8 1047
#define IDC_HIDDEN_WIN2012 1048

// IP-address dialog.
#define IDC_IP_LABEL 1043
#define IDC_IP_ADDRESS 1044

// Default-printer dialog.
#define IDC_SET_DEFAULT_CHECK 1023

// Completion dialog.
#define IDC_REBOOT_CHECK 1020
#define IDC_COMPLETE_TEXT 1040
#define IDC_RESTART_TEXT 1041

// Port-select dialog.
#define IDC_PORT_COM1 1002
#define IDC_PORT_COM2 1004
#define IDC_PORT_COM3 1005
#define IDC_PORT_COM4 1006
#define IDC_PORT_LPT1 1007
#define IDC_PORT_LPT2 1008
#define IDC_PORT_LPT3 1009
// CheckRadioButton is given COM1 to USB as its range, so the port radios must stay within 1002 to
// 1010 with COM1 lowest and USB highest.
#define IDC_PORT_USB 1010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
