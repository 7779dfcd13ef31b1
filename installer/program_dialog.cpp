// The shared part of the dialog programs' main dialogs.
#include "program_dialog.h"
#include "about_dlg.h"
#include "res/program_ids.h"

namespace {

// Message of a failed spooler query, by the query's result (-1, -2, -3).
const char* const kQueryFailures[] = {
    "OpenSCManager() failed !!! ErrorCode=%d",
    "OpenService() failed !!! ErrorCode=%d",
    "QueryServiceStatus() failed !!! ErrorCode=%d",
};
}  // namespace

CProgramDialog::CProgramDialog(UINT templateId) : CDialog(templateId)
{
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

LRESULT CProgramDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SYSCOMMAND:
        OnSysCommand(wp, lp);
        // Returning 0 loses no system command, because OnSysCommand itself hands the ones it does
        // not know to Default.
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_QUERYDRAGICON:
        return (LRESULT)OnQueryDragIcon();
    default:
        return CDialog::WindowProc(msg, wp, lp);
    }
}

void CProgramDialog::AddAboutItemAndIcon()
{
    // FALSE yields this window's own copy of the system menu, so the appended items appear in no
    // other window.
    HMENU sysMenu = GetSystemMenu(FALSE);
    CString about;
    if (sysMenu && about.LoadString(IDS_ABOUTBOX) && !about.IsEmpty()) {
        ::AppendMenuA(sysMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(sysMenu, MF_STRING, IDM_ABOUTBOX, about);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
}

bool CProgramDialog::CheckSpooler(ServiceApi& api)
{
    const int state = GetServiceState("spooler", api);
    if (state < 0) {
        // Must stay the first call after GetServiceState, since later calls such as the formatting
        // may overwrite the thread's error.
        const DWORD error = ::GetLastError();  // left by the call that failed
        CString text;
        // Results -1, -2 and -3 become indexes 0, 1 and 2; a new negative result needs its own row
        // in the table.
        text.Format(kQueryFailures[-state - 1], (int)error);
        AfxMessageBox(text);
        return true;
    }
    // A spooler that already runs also gives 1, so this one call serves as both check and start.
    if (StartServiceAndWait("spooler", api) == 1) return true;
    AfxMessageBox("Print Spooler is stopped !!!.\nPlease reinstall the printer driver\nafter spooler starts");
    return false;
}

void CProgramDialog::OnSysCommand(WPARAM id, LPARAM)
{
    // Windows uses the low four bits of a WM_SYSCOMMAND id internally, so they are masked off
    // before comparing; 0x0012 still matches 0x0010.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    Default();
}

void CProgramDialog::OnPaint()
{
    if (!IsIconic()) {
        Default();
        return;
    }
    // Constructing the paint DC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    CRect rect;
    GetClientRect(&rect);
    // Centres the icon, the added 1 rounding an odd gap up: width 37 with a 32-pixel icon gives
    // (37 - 32 + 1) / 2 = 3.
    int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}
