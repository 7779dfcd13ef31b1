// CCheckListBox: an owner-drawn list box (fixed height, with strings) whose items carry a check
// box with three states: 0 unchecked, 1 checked, 2 indeterminate (drawn greyed). A click on an
// item's check box, or the space bar, toggles it by the check style and sends the parent
// WM_COMMAND with CLBN_CHKCHANGE; the click then selects the item as in any list box.
// An item's check state and enabled flag are kept in its item data (bits 0-1: state, bit 2: disabled),
// so any process can read them with LB_GETITEMDATA.
#pragma once
#include "stdctrls.h"

#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

class CCheckListBox : public CListBox {
public:
    DECLARE_DYNAMIC(CCheckListBox)
    enum : DWORD_PTR { kCheckMask = 0x3, kDisabledFlag = 0x4 };
    static const int kCheckBoxSize = 13;   // the drawn box, in pixels
    static const int kCheckAreaWidth = 17; // box plus its margins; the text starts right of it

    void SetCheckStyle(UINT style) { m_nStyle = style; }
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int i, int check);
    int GetCheck(int i) const;
    void Enable(int i, BOOL enabled = TRUE);
    BOOL IsEnabled(int i) const;
    // Smallest item height that holds the text and the check box.
    int CalcMinimumItemHeight();

    // Draws the item's text; the rectangle given starts right of the check box.
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

protected:
    // Draws the check box, then calls DrawItem for the rest of the item.
    void PreDrawItem(LPDRAWITEMSTRUCT dis);
    // Height of the list box's font, or of its dialog's while the list has none (measured once).
    int GetTextHeight();
    // Toggles item i as a click on its check box does, and tells the parent.
    void ToggleByUser(int i);

    int m_cyText = 0;
    UINT m_nStyle = BS_AUTOCHECKBOX;
};
