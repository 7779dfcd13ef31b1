// Control ids of the logo list tool's main window frmFlarix: stable, so that tests and accessibility
// tools find each control. Arrays take consecutive ids from their base: the id of member Index is
// base + Index. The window icon is IDI_LOGO_TOOL, as in the image maker (tessle_ids.h); the
// preview and progress windows keep their own ids there.
#pragma once

// String resources: the texts of the "About" frame.
#define IDS_ABOUT_PRODUCT 101
#define IDS_ABOUT_NOTICE 102

// On the window.
#define IDC_FLX_SSTAB 2001
#define IDC_FLX_CMDCLOSE 2002

// On the tab "Logo Upload using Printer Driver".
#define IDC_FLX_LISTVIEW_0 2100
#define IDC_FLX_CMDSEARCH 2101
#define IDC_FLX_CMDREMOVE 2102
#define IDC_FLX_CMDRESET 2103
#define IDC_FLX_LBLFILES_0 2104
#define IDC_FLX_LBLSIZE_0 2105
#define IDC_FLX_LBLHEIGHT 2106
#define IDC_FLX_LBLWIDTH 2107
#define IDC_FLX_LBLCOPYRIGHT 2108  // + 0..1
#define IDC_FLX_LBLORIGIN 2110
#define IDC_FLX_PICTURE1 2111
#define IDC_FLX_IMGLOGO 2112
#define IDC_FLX_LBLPRINT 2113
#define IDC_FLX_PICTURE2 2114
#define IDC_FLX_IMGLOGO1 2115
#define IDC_FLX_FRAME4 2116
#define IDC_FLX_OPTIMAGEMODE 2120  // + 0..2
#define IDC_FLX_FRAME2 2123
#define IDC_FLX_LABEL12 2124
#define IDC_FLX_LABEL11 2125
#define IDC_FLX_SLIDER1 2126
#define IDC_FLX_CHECK1 2127
#define IDC_FLX_CMDPREVIEW 2128
#define IDC_FLX_OPTRANGE 2130      // + 0..1
#define IDC_FLX_TXTRANGE 2132
#define IDC_FLX_OPTMODE 2140       // + 0..3
#define IDC_FLX_CMDPRINT 2144
#define IDC_FLX_LABEL1 2150        // + 1, 9, 10
#define IDC_FLX_CBOPRINTER 2161
#define IDC_FLX_CMDUPLOAD 2162
#define IDC_FLX_CMD_ERASE 2163
#define IDC_FLX_FRAME1 2170        // + 4, 5, 6, 9, 10, 11
