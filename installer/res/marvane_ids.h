// Resource ids of the installer's main dialog, About box, icons and strings.
#pragma once
#include "program_ids.h"  // About box, its string and command, program icon

#define IDD_MARVANE_DIALOG 102
#define IDI_INSTALL 145
#define IDI_EXIT 146

#define IDC_INSTALL 1000
#define IDC_EXIT 1012
#define IDC_PROGRESS 1013
#define IDC_STATUS 1015
#define IDC_MODEL_LIST 1019
#define IDC_MODEL_GROUP 1031
#define IDC_MODEL_NAME_LABEL 1032
#define IDC_INSTALLER_VERSION_LABEL 1033
#define IDC_DRIVER_VERSION_LABEL 1034
#define IDC_MODEL_NAME 1035
#define IDC_PROGRESS_LABEL 1036
#define IDC_CLONE_CHECK 1047
#define IDC_CLONE_COUNT 1048
#define IDC_CLONE_GROUP 1049
#define IDC_CLONE_COUNT_LABEL 1050

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
