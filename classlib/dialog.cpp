// CDialog: the dialog's window is subclassed at WM_INITDIALOG, so from then on every message goes
// through WindowProc; unhandled messages reach the dialog manager's procedure, whose dialog
// procedure (DlgProc) returns FALSE for them.
#include "dialog.h"
#include "app.h"

INT_PTR CALLBACK CDialog::DlgProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_INITDIALOG) return FALSE;
    auto* dlg = reinterpret_cast<CDialog*>(lp);
    if (!dlg || !dlg->SubclassWindow(wnd)) return TRUE;
    return dlg->WindowProc(WM_INITDIALOG, wp, lp);
}

INT_PTR CDialog::DoModal()
{
    m_modal = true;
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!parent) {
        HWND active = ::GetActiveWindow();
        CWnd* main = AfxGetMainWnd();
        if (active) parent = active;
        else if (main && main != this) parent = main->m_hWnd;
    }
    INT_PTR r = ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), parent, DlgProc,
                                  reinterpret_cast<LPARAM>(this));
    m_modal = false;
    return r;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    m_modal = false;
    // Without a parent the dialog belongs to the application's main window.
    CWnd* main = AfxGetMainWnd();
    HWND owner = parent ? parent->m_hWnd : (main && main != this ? main->m_hWnd : nullptr);
    HWND wnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(templateId), owner, DlgProc,
                                    reinterpret_cast<LPARAM>(this));
    return wnd != nullptr;
}

void CDialog::EndDialog(int result)
{
    if (!m_hWnd) return;
    if (m_modal) ::EndDialog(m_hWnd, result);
    else ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL save)
{
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(msg, wp, lp);
}

BOOL CDialog::OnCommand(WPARAM wp, LPARAM)
{
    if (HIWORD(wp) != BN_CLICKED) return FALSE;
    switch (LOWORD(wp)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd) return;
    control.SubclassWindow(dx->PrepareCtrl(id));
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND ctl = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        CWnd::FromHandle(ctl)->GetWindowText(value);
    } else {
        ::SetWindowTextA(ctl, value);
    }
}
