// Ids of the templates used by the dialog tests.
#pragma once
#define IDD_PLAIN 100
#define IDD_WITH_LIST 101
#define IDC_LIST 1001
