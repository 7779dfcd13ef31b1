// Resource ids of the owner-drawn button's tests.
#pragma once

#define IDD_XPB_PAIR 101  // default OK button, Exit button, an edit
#define IDC_XPB_EXIT 1012
#define IDC_XPB_EDIT 1013
#define IDR_XPB_POPUP 201
#define ID_XPB_FIRST 40001
#define ID_XPB_SECOND 40002
#define IDR_XPB_MISSING 999  // no resource has this id
#define IDI_XPB_ICON 300     // a 32 x 32 icon
