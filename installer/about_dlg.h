// The About box of the dialog programs (dialog resource 100).
#pragma once
#include "classlib.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    CAboutDlg() : CDialog(IDD) {}
};
