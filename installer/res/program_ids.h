// Resource ids both dialog programs (installer and uninstaller) give the same resources: the About
// box, its string and system-menu command, and the program icon. Their own ids headers include
// this one, and the shared main-dialog code uses it.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDR_MAINFRAME 128

#define IDM_ABOUTBOX 0x0010
