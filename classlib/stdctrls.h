// Thin wrappers of the standard and common controls. Owner-drawn controls draw themselves: their
// parent's WM_DRAWITEM / WM_MEASUREITEM is reflected to DrawItem / MeasureItem.
#pragma once
#include "wnd.h"
#include <commctrl.h>

// Gives the standard controls typed methods, nearly all of which send one window message and cast
// its answer, so the control's window must exist before they are called. The state lives in the
// control, not in these objects. List and combo box indexes start at zero, and the controls'
// negative error codes are passed through unchanged. Drawing runs the other way: the parent
// reflects its message to OnChildNotify, which calls the virtual DrawItem or MeasureItem.
class CButton : public CWnd {
public:
    DECLARE_DYNAMIC(CButton)
    BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    { return CWnd::Create("BUTTON", caption, style, rect, parent, id); }
    using CWnd::Create;
    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, (WPARAM)check); }
    // Combines the check state with the pushed and focus bits, so compare it through the BST_
    // masks.
    UINT GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
    // Changes only the pushed look; the check state stays as it is.
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, (WPARAM)highlight); }
    // The low word of the style holds the button's own BS_ bits, the high word the general WS_
    // ones.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // The reflected message counts as handled even when this empty default runs, so an owner-drawn
    // button shows nothing until a derived class overrides it.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CStatic : public CWnd {
public:
    DECLARE_DYNAMIC(CStatic)
    HBITMAP SetBitmap(HBITMAP bmp) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp); }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP); }
    HICON SetIcon(HICON icon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)icon); }
};

class CEdit : public CWnd {
public:
    DECLARE_DYNAMIC(CEdit)
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    // 0 and -1 select the whole text; a start of -1 removes the selection.
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, (WPARAM)start, (LPARAM)end); }
    // FALSE means that the user cannot undo the replacement. Without a selection the text goes in
    // at the caret.
    void ReplaceSel(LPCSTR s) { SendMessage(EM_REPLACESEL, FALSE, (LPARAM)s); }
};

class CListBox : public CWnd {
public:
    DECLARE_DYNAMIC(CListBox)
    int AddString(LPCSTR s) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)s); }
    // An index of -1 appends. Unlike AddString, this does not sort, even in a list with LBS_SORT.
    int InsertString(int i, LPCSTR s) { return (int)SendMessage(LB_INSERTSTRING, (WPARAM)i, (LPARAM)s); }
    int DeleteString(UINT i) { return (int)SendMessage(LB_DELETESTRING, i); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
    // -1 clears the selection, and the control then answers LB_ERR although nothing failed.
    int SetCurSel(int i) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)i); }
    // The message carries no buffer size: buf needs room for GetTextLen(i) + 1 characters.
    int GetText(int i, LPSTR buf) const { return (int)SendMessage(LB_GETTEXT, (WPARAM)i, (LPARAM)buf); }
    void GetText(int i, CString& s) const;
    int GetTextLen(int i) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)i); }
    // The index counts only in a list with LBS_OWNERDRAWVARIABLE; otherwise it must be 0 and the
    // height applies to all items.
    int SetItemHeight(int i, UINT h) { return (int)SendMessage(LB_SETITEMHEIGHT, (WPARAM)i, MAKELPARAM(h, 0)); }
    int GetItemHeight(int i) const { return (int)SendMessage(LB_GETITEMHEIGHT, (WPARAM)i); }
    int GetItemRect(int i, LPRECT r) const { return (int)SendMessage(LB_GETITEMRECT, (WPARAM)i, (LPARAM)r); }
    // A stored value of -1 cannot be told from LB_ERR.
    DWORD_PTR GetItemData(int i) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)i); }
    int SetItemData(int i, DWORD_PTR d) { return (int)SendMessage(LB_SETITEMDATA, (WPARAM)i, (LPARAM)d); }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
    UINT ItemFromPoint(POINT p, BOOL& outside) const;
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CComboBox : public CWnd {
public:
    DECLARE_DYNAMIC(CComboBox)
    int AddString(LPCSTR s) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)s); }
    int InsertString(int i, LPCSTR s) { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)i, (LPARAM)s); }
    int DeleteString(UINT i) { return (int)SendMessage(CB_DELETESTRING, i); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    int SetCurSel(int i) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)i); }
    // As with the list box, buf needs room for GetLBTextLen(i) + 1 characters.
    int GetLBText(int i, LPSTR buf) const { return (int)SendMessage(CB_GETLBTEXT, (WPARAM)i, (LPARAM)buf); }
    void GetLBText(int i, CString& s) const;
    int GetLBTextLen(int i) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)i); }
    // Compares whole strings without regard to case, starting after the item start and wrapping
    // round; -1 searches from the top.
    int FindStringExact(int start, LPCSTR s) const { return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)start, (LPARAM)s); }
    // Matches the beginning of an item and selects it; without a match the selection stays.
    int SelectString(int start, LPCSTR s) { return (int)SendMessage(CB_SELECTSTRING, (WPARAM)start, (LPARAM)s); }
    DWORD_PTR GetItemData(int i) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)i); }
    int SetItemData(int i, DWORD_PTR d) { return (int)SendMessage(CB_SETITEMDATA, (WPARAM)i, (LPARAM)d); }
};

class CProgressCtrl : public CWnd {
public:
    DECLARE_DYNAMIC(CProgressCtrl)
    void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
    // Returns the previous position, not the new one.
    int SetPos(int pos) { return (int)SendMessage(PBM_SETPOS, (WPARAM)pos); }
    int GetPos() const { return (int)SendMessage(PBM_GETPOS); }
    int SetStep(int step) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)step); }
    // Advances by the step set with SetStep and starts over once the maximum is passed.
    int StepIt() { return (int)SendMessage(PBM_STEPIT); }
};

class CIPAddressCtrl : public CWnd {
public:
    DECLARE_DYNAMIC(CIPAddressCtrl)
    void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, (LPARAM)address); }
    // Packs f0 into the highest byte: 192, 168, 0, 1 becomes 0xC0A80001.
    void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) { SetAddress(MAKEIPADDRESS(f0, f1, f2, f3)); }
    // Returns the number of non-blank fields.
    int GetAddress(DWORD& address) const { return (int)SendMessage(IPM_GETADDRESS, 0, (LPARAM)&address); }
    int GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const;
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    BOOL IsBlank() const { return (BOOL)SendMessage(IPM_ISBLANK); }
    // Fields count from 0 to 3; a larger value picks the first blank field.
    void SetFieldFocus(WORD field) { SendMessage(IPM_SETFOCUS, field); }
};
