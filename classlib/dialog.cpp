// CDialog: the dialog's window is bound to the object when it is created (before its first
// message, WM_SETFONT and the controls' WM_MEASUREITEM included), so every message goes through
// WindowProc; unhandled messages reach the dialog manager's procedure, whose dialog procedure
// (DlgProc) returns FALSE for them.
#include "dialog.h"
#include "app.h"
#include <cassert>

INT_PTR CALLBACK CDialog::DlgProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Only when the binding at creation did not happen (the creation hook could not be set):
    // bind at WM_INITDIALOG, where the object comes with the message.
    if (msg != WM_INITDIALOG || CWnd::FromHandlePermanent(wnd)) return FALSE;
    auto* dlg = reinterpret_cast<CDialog*>(lp);
    if (!dlg || !dlg->SubclassWindow(wnd)) return TRUE;
    return GuardedWindowProc(*dlg, WM_INITDIALOG, wp, lp);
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
    INT_PTR r;
    {
        CBindNextCreated binding(this);
        r = ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), parent, DlgProc,
                              reinterpret_cast<LPARAM>(this));
    }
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
    HWND wnd;
    {
        CBindNextCreated binding(this);
        wnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(templateId), owner, DlgProc,
                                   reinterpret_cast<LPARAM>(this));
    }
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
    switch (msg) {
    case WM_INITDIALOG: {
        m_initialised = true;
        m_initialising = true;
        m_placedItself = false;
        BOOL result = OnInitDialog();
        m_initialising = false;
        // A top-level dialog that did not place itself opens centred on its owner (a main dialog
        // on the screen's work area).
        if (!m_placedItself && !(GetStyle() & WS_CHILD)) CenterWindow();
        return result;
    }
    case WM_WINDOWPOSCHANGING:
        if (m_initialising && !(reinterpret_cast<const WINDOWPOS*>(lp)->flags & SWP_NOMOVE)) m_placedItself = true;
        break;
    case WM_MEASUREITEM:
        // A control measures itself while it is being created, before OnInitDialog binds it:
        // bind that one control now, so that the measurement reaches its object.
        if (wp && !m_initialised) BindControlEarly((int)wp);
        break;
    case WM_NCDESTROY:
        m_initialised = false;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

void CDialog::BindControlEarly(int id)
{
    HWND ctl = ::GetDlgItem(m_hWnd, id);
    if (!ctl || CWnd::FromHandlePermanent(ctl)) return;
    CDataExchange dx(this, FALSE);
    dx.m_nBindOnlyId = id;
    DoDataExchange(&dx);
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
    if (dx->m_nBindOnlyId && dx->m_nBindOnlyId != id) return;
    if (control.m_hWnd) return;
    HWND ctl = dx->PrepareCtrl(id);
    assert(ctl && "DDX_Control: the dialog has no control with this id");
    BOOL bound = control.SubclassWindow(ctl);
    assert(bound && "DDX_Control: the control is already bound to another object");
    (void)bound;
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    if (dx->m_nBindOnlyId) return;
    HWND ctl = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        CWnd::FromHandle(ctl)->GetWindowText(value);
    } else {
        ::SetWindowTextA(ctl, value);
    }
}
