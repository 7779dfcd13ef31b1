// The About box of the dialog programs (dialog resource IDD_ABOUTBOX).
#pragma once
#include "classlib.h"
#include "res/program_ids.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };
    CAboutDlg() : CDialog(IDD) {}
};
