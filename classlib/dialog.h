// CDialog (modal and modeless dialogs from templates) and dialog data exchange.
#pragma once
#include "wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dlg, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dlg) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // Non-zero: only DDX_Control of this id binds, and nothing is exchanged (a control bound
    // while it is being created).
    int m_nBindOnlyId = 0;
    HWND PrepareCtrl(int id) const { return ::GetDlgItem(m_pDlgWnd->m_hWnd, id); }
};

// Binds the control object to the dialog's control (subclassing it once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Exchanges a control's window text with a string.
void DDX_Text(CDataExchange* dx, int id, CString& value);

// A dialog object is bound to its window when the window is created, so every message reaches
// WindowProc. A top-level dialog that does not move itself in OnInitDialog is centred on its
// owner, or on the screen when it has none.
class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    // Runs the dialog modally; returns the value given to EndDialog, -1 when it cannot be created.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    BOOL UpdateData(BOOL save = TRUE);

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    // Binds the control of this id through DoDataExchange, before OnInitDialog does.
    void BindControlEarly(int id);

    bool m_modal = false;
    bool m_initialising = false;  // inside OnInitDialog
    bool m_initialised = false;   // OnInitDialog has run
    bool m_placedItself = false;  // moved during OnInitDialog
    static INT_PTR CALLBACK DlgProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
};
