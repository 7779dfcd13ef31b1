// The USB connection warning, the USB search dialog and the USB step of the install.
#include "usb_search.h"
#include "usb_port.h"

namespace {

const char kPortText[] = "USB:";
const int kFoundSteps[] = {20, 30, 40, 50, 60, 70, 80, 90};   // shown when found at once
const DWORD kFoundStepPause = 100;
const int kSearchStart = 10;   // first position of the repeated search (not shown)
const int kSearchStep = 3;
const int kLastPosition = 96;  // a failed search above this position gives up (the 30th)
const DWORD kSearchPause = 1000;
const DWORD kGiveUpPause = 500;

// Creates the search dialog modeless, without parent, and shows it.
void ShowSearchDialog(CUsbSearchDlg& search)
{
    search.Create(CUsbSearchDlg::IDD, nullptr);
    search.ShowWindow(SW_SHOW);
}

// The printer is there from the start: a short run of the bar, then the port is closed again.
void ShowFound(CUsbSearchDlg& search, UsbSystem& system)
{
    ShowSearchDialog(search);
    for (int position : kFoundSteps) {
        search.m_prgSearch.SetPos(position);
        system.Sleep(kFoundStepPause);
    }
    search.m_prgSearch.SetPos(100);
    g_UsbPort.CloseUsbPort();
}

// Searches once a second under the search dialog; true when the printer was found.
bool SearchAfterWarning(CUsbSearchDlg& search, UsbSystem& system)
{
    ShowSearchDialog(search);
    search.SetFocus();
    int position = kSearchStart;
    for (;;) {
        if (g_UsbPort.FindUsbPort(kPortText)) {
            g_UsbPort.CloseUsbPort();
            search.m_prgSearch.SetPos(100);
            return true;
        }
        if (position > kLastPosition) return false;
        position += kSearchStep;
        search.m_prgSearch.SetPos(position);
        system.Sleep(kSearchPause);
    }
}

}  // namespace

BOOL CUsbWarningDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CUsbWarningDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_USB_WARNING_STEP3, m_stcStep3);
    DDX_Control(dx, IDC_USB_WARNING_STEP2, m_stcStep2);
    DDX_Control(dx, IDC_USB_WARNING_STEP1, m_stcStep1);
    DDX_Control(dx, IDOK, m_btnOk);
}

BOOL CUsbSearchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CUsbSearchDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_USB_SEARCH_TEXT, m_stcMessage);
    DDX_Control(dx, IDC_USB_SEARCH_PROGRESS, m_prgSearch);
}

LRESULT CUsbSearchDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        return Default() == -1 ? -1 : 0;
    default:
        break;
    }
    return CDialog::WindowProc(msg, wp, lp);
}

UsbStepResult RunUsbStep(CDialog& mainDlg, CUsbWarningDlg& warning, CUsbSearchDlg& search)
{
    UsbSystem& system = g_UsbPort.System();
    if (g_UsbPort.FindUsbPort(kPortText)) {
        ShowFound(search, system);
    } else if (warning.DoModal() == IDOK && !SearchAfterWarning(search, system)) {
        search.DestroyWindow();
        mainDlg.MessageBox("USB Port Search Failed");
        system.Sleep(kGiveUpPause);
        mainDlg.EndDialog(IDCANCEL);
        return UsbStepResult::MainDialogEnded;
    }
    search.DestroyWindow();
    ::OutputDebugStringA(g_UsbPort.PortName());
    return UsbStepResult::GoOn;
}
