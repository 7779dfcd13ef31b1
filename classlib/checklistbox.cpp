// CCheckListBox drawing and input.
#include "checklistbox.h"

// Draws check boxes in an owner-drawn list and toggles them by mouse and keyboard. The check state
// and the disabled flag share the item data, so SetCheck and Enable rewrite only their own bits
// and then invalidate the item's rectangle. WM_DRAWITEM arrives at OnChildNotify, which runs
// PreDrawItem for the box, and that calls DrawItem for the text to its right. User input goes from
// WindowProc to ToggleByUser, which changes the state and notifies the parent; SetCheck by itself
// sends no notification.
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

void CCheckListBox::SetCheck(int i, int check)
{
    DWORD_PTR d = GetItemData(i);
    if (d == (DWORD_PTR)LB_ERR) return;
    // Keeps the disabled flag and the higher bits: an item holding 5 (disabled, checked) that is
    // set to 2 becomes 6.
    SetItemData(i, (d & ~kCheckMask) | ((DWORD_PTR)check & kCheckMask));
    RECT r;
    if (GetItemRect(i, &r) != LB_ERR) InvalidateRect(&r, FALSE);
}

int CCheckListBox::GetCheck(int i) const
{
    DWORD_PTR d = GetItemData(i);
    if (d == (DWORD_PTR)LB_ERR) return 0;
    return (int)(d & kCheckMask);
}

void CCheckListBox::Enable(int i, BOOL enabled)
{
    DWORD_PTR d = GetItemData(i);
    if (d == (DWORD_PTR)LB_ERR) return;
    SetItemData(i, enabled ? (d & ~kDisabledFlag) : (d | kDisabledFlag));
    RECT r;
    if (GetItemRect(i, &r) != LB_ERR) InvalidateRect(&r, FALSE);
}

BOOL CCheckListBox::IsEnabled(int i) const
{
    DWORD_PTR d = GetItemData(i);
    if (d == (DWORD_PTR)LB_ERR) return FALSE;
    return (d & kDisabledFlag) == 0;
}

int CCheckListBox::GetTextHeight()
{
    if (m_cyText == 0 && m_hWnd) {
        CClientDC dc(m_hWnd);
        // While the list is being created it has no font yet; a dialog gives it its own font.
        HFONT font = GetFont();
        if (!font) font = (HFONT)::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0);
        CSelectObject keep(dc, font);
        TEXTMETRICA tm{};
        dc.GetTextMetrics(&tm);
        m_cyText = tm.tmHeight;
    }
    return m_cyText;
}

int CCheckListBox::CalcMinimumItemHeight()
{
    int h = GetTextHeight();
    // Leaves a pixel above and below the box: a 13 pixel font gives 15, a 16 pixel font gives 16.
    return h > kCheckBoxSize + 2 ? h : kCheckBoxSize + 2;
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    mis->itemHeight = (UINT)CalcMinimumItemHeight();
}

BOOL CCheckListBox::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_DRAWITEM) {
        PreDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
        *result = TRUE;
        return TRUE;
    }
    return CListBox::OnChildNotify(msg, wp, lp, result);
}

void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT dis)
{
    DRAWITEMSTRUCT text = *dis;
    // itemID is -1 when the list is empty, and a change of focus alone needs no new box.
    if ((int)dis->itemID >= 0 && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        CDC dc(dis->hDC);
        RECT area = dis->rcItem;
        area.right = area.left + kCheckAreaWidth;
        dc.FillSolidRect(&area, ::GetSysColor(COLOR_WINDOW));
        int top = area.top + ((area.bottom - area.top) - kCheckBoxSize) / 2;
        RECT box{area.left + 2, top, area.left + 2 + kCheckBoxSize, top + kCheckBoxSize};
        UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
        switch (GetCheck((int)dis->itemID)) {
        case 1:
            state |= DFCS_CHECKED;
            break;
        case 2:
            // Replaces the state instead of adding to it, because DFCS_BUTTON3STATE is another
            // kind of button than DFCS_BUTTONCHECK.
            state = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE | DFCS_FLAT;
            break;
        default:
            break;
        }
        if (!IsEnabled((int)dis->itemID) || !IsWindowEnabled()) state |= DFCS_INACTIVE;
        ::DrawFrameControl(dis->hDC, &box, DFC_BUTTON, state);
    }
    text.rcItem.left += kCheckAreaWidth;
    DrawItem(&text);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC dc(dis->hDC);
    if ((int)dis->itemID >= 0 && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        bool disabled = !IsWindowEnabled() || !IsEnabled((int)dis->itemID);
        // A disabled item is drawn without the highlight even when selected, so its grey text
        // stays on the window colour.
        bool selected = (dis->itemState & ODS_SELECTED) && !disabled;
        COLORREF oldText = dc.SetTextColor(disabled ? ::GetSysColor(COLOR_GRAYTEXT)
                                                    : ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        COLORREF oldBk = dc.SetBkColor(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        CString s;
        GetText((int)dis->itemID, s);
        int itemHeight = dis->rcItem.bottom - dis->rcItem.top;
        int y = dis->rcItem.top + (itemHeight > GetTextHeight() ? (itemHeight - GetTextHeight()) / 2 : 0);
        // ETO_OPAQUE fills the whole rectangle with the background colour, which erases the old
        // text and paints the highlight.
        dc.ExtTextOut(dis->rcItem.left + 1, y, ETO_OPAQUE | ETO_CLIPPED, &dis->rcItem, s, (UINT)s.GetLength(), nullptr);
        dc.SetTextColor(oldText);
        dc.SetBkColor(oldBk);
    }
    // DrawFocusRect works by XOR, so the same call that draws the frame when the focus arrives
    // removes it when the focus leaves.
    if (dis->itemAction & ODA_FOCUS) dc.DrawFocusRect(&dis->rcItem);
}

void CCheckListBox::ToggleByUser(int i)
{
    if (i < 0 || i >= GetCount() || !IsEnabled(i)) return;
    if (m_nStyle == BS_AUTOCHECKBOX || m_nStyle == BS_AUTO3STATE) {
        int modulo = m_nStyle == BS_AUTO3STATE ? 3 : 2;
        int check = GetCheck(i);
        if (check == modulo) --check;  // an indeterminate item in two-state mode becomes unchecked
        if (check >= modulo) check = modulo - 1;
        SetCheck(i, (check + 1) % modulo);
    }
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

LRESULT CCheckListBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus();
        CPoint pt(lp);
        BOOL outside = TRUE;
        UINT i = ItemFromPoint(pt, outside);
        RECT r;
        if (!outside && GetItemRect((int)i, &r) != LB_ERR && pt.x < r.left + kCheckAreaWidth) {
            ToggleByUser((int)i);
            // Keeps the double click from the list box once it has toggled the item; a single
            // click goes on to Default, which selects the item.
            if (msg == WM_LBUTTONDBLCLK) return 0;
        }
        return Default();
    }
    case WM_KEYDOWN:
        if (wp == VK_SPACE) {
            // With no selection GetCurSel gives LB_ERR (-1), which ToggleByUser ignores.
            ToggleByUser(GetCurSel());
            return 0;
        }
        break;
    default:
        break;
    }
    return CListBox::WindowProc(msg, wp, lp);
}
