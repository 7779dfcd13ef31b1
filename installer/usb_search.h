// The USB step of the install: the connection warning (IDD_USB_WARNING), the search progress dialog
// (IDD_USB_SEARCH, modeless) and RunUsbStep, which makes sure the printer is attached with g_UsbPort
// before anything is installed.
#pragma once
#include "classlib.h"
#include "res/usb_ids.h"

class CUsbWarningDlg : public CDialog {
public:
    CUsbWarningDlg() : CDialog(IDD) {}
    enum { IDD = IDD_USB_WARNING };

    CStatic m_stcStep3;
    CStatic m_stcStep2;
    CStatic m_stcStep1;
    CButton m_btnOk;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

class CUsbSearchDlg : public CDialog {
public:
    CUsbSearchDlg() : CDialog(IDD) {}
    enum { IDD = IDD_USB_SEARCH };

    CStatic m_stcMessage;
    CProgressCtrl m_prgSearch;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

// How the USB step ended.
enum class UsbStepResult {
    GoOn,              // the install sequence goes on with its operating-system check
    MainDialogEnded,   // the search was given up and mainDlg was ended with IDCANCEL: return at once
};

// The USB step: finds the printer (search dialog 20..100), or shows the warning and searches up
// to 30 times a second apart; gives up with "USB Port Search Failed", owned by mainDlg, and ends
// mainDlg. warning and search are the install sequence's own dialog objects (not yet created).
UsbStepResult RunUsbStep(CDialog& mainDlg, CUsbWarningDlg& warning, CUsbSearchDlg& search);
