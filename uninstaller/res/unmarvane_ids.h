// Resource ids of the uninstaller: its main dialog, About box, completion dialog, icons and strings.
#pragma once
#include "../../installer/res/program_ids.h"  // About box, its string and command, program icon

#define IDD_UNMARVANE_DIALOG 102
#define IDD_UNINSTALL_COMPLETE 138
#define IDI_UNINSTALL 141
#define IDI_EXIT 142
#define IDI_COMPLETE_OK 144

// Main dialog.
#define IDC_EXIT 1012
#define IDC_PROGRESS 1013
#define IDC_STATUS 1015
#define IDC_UNINSTALL 1017
#define IDC_PRINTER_LIST 1019
#define IDC_MODEL_GROUP 1024
#define IDC_MODEL_NAME_LABEL 1025
#define IDC_INSTALLER_VERSION_LABEL 1026
#define IDC_DRIVER_VERSION_LABEL 1027
#define IDC_MODEL_NAME 1028
#define IDC_PROGRESS_LABEL 1029
#define IDC_SELECT_ALL 1032

// Completion dialog.
#define IDC_REBOOTING 1020
#define IDC_RESTART_NOTE 1030
#define IDC_RESTART_HINT 1031

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
