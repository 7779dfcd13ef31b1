// Standard control wrappers: reflection and the few operations that are more than a message.
#include "stdctrls.h"

// Turns owner-draw messages reflected by the parent into virtual calls on the control, and copies
// item texts into strings. The parent's CWnd::WindowProc calls OnChildNotify: TRUE ends the
// dispatch with *result as the answer, FALSE lets the parent handle the message itself.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BOOL CButton::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result)
{
    if (msg != WM_DRAWITEM) return FALSE;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
    *result = TRUE;
    return TRUE;
}

void CListBox::GetText(int i, CString& s) const
{
    int n = GetTextLen(i);
    if (n < 0) { s.Empty(); return; }
    // One character more than the length, because the list box also writes the terminating null;
    // resize then drops it.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    int got = GetText(i, &buf[0]);
    buf.resize(static_cast<size_t>(got > 0 ? got : 0));
    s = CString(buf);
}

UINT CListBox::ItemFromPoint(POINT p, BOOL& outside) const
{
    DWORD r = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    // The high word is non-zero when the point lies outside the client area; the low word is then
    // still the nearest item's index.
    outside = HIWORD(r) != 0;
    return LOWORD(r);
}

BOOL CListBox::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result)
{
    switch (msg) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
        *result = TRUE;
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lp));
        *result = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

void CComboBox::GetLBText(int i, CString& s) const
{
    int n = GetLBTextLen(i);
    if (n < 0) { s.Empty(); return; }
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    int got = GetLBText(i, &buf[0]);
    buf.resize(static_cast<size_t>(got > 0 ? got : 0));
    s = CString(buf);
}

int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const
{
    DWORD a = 0;
    int n = GetAddress(a);
    // The first field is the highest byte: 0xC0A80001 gives 192, 168, 0, 1.
    f0 = (BYTE)FIRST_IPADDRESS(a);
    f1 = (BYTE)SECOND_IPADDRESS(a);
    f2 = (BYTE)THIRD_IPADDRESS(a);
    f3 = (BYTE)FOURTH_IPADDRESS(a);
    return n;
}
