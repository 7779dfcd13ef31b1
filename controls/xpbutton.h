// CXPButton: the owner-drawn push button of the installer's and the uninstaller's dialogs. Bound to
// a dialog's button by DDX_Control, it turns the button owner-drawn and paints background, 3-D or
// flat border, an icon chosen by state beside the caption, and the focus rectangle. It also offers a
// flat look with hover tracking (a 50 ms timer), a check-box mode, a pop-up menu or a link opened on
// click, a cursor of its own and six colour slots. It owns its icons, cursor and menu.
#pragma once
#include "classlib.h"
#include "xpbutton_rules.h"

class CXPButton : public CButton {
public:
    DECLARE_DYNAMIC(CXPButton)

    // Status codes of the operations.
    enum : DWORD {
        kStatusOk = 0,
        kStatusNoResource = 1,  // the cursor or menu resource did not load
        kStatusBadSlot = 3,     // colour slot not in 0 to 5
        kStatusBadAlign = 4     // alignment above 2
    };

    CXPButton();
    ~CXPButton() override;

    // Icons: first (pressed, hovered, and wherever another is missing), second (normal state),
    // third (disabled), each with the size used to place it. The button takes ownership of every
    // handle given; a missing first icon leaves it without icons. Always repaints.
    DWORD SetIcon(int firstId, DWORD firstWidth, DWORD firstHeight, int secondId = 0, DWORD secondWidth = 0,
                  DWORD secondHeight = 0, int thirdId = 0, DWORD thirdWidth = 0, DWORD thirdHeight = 0);
    DWORD SetIcon(HICON first, DWORD firstWidth, DWORD firstHeight, HICON second = nullptr,
                  DWORD secondWidth = 0, DWORD secondHeight = 0, HICON third = nullptr, DWORD thirdWidth = 0,
                  DWORD thirdHeight = 0);

    // Flat look: border only while hovered or pressed, hover tracking on.
    DWORD SetFlat(BOOL flat, BOOL repaint = TRUE);
    // Icon left of (0), above (1) or right of (2) the caption.
    DWORD SetAlign(BYTE align, BOOL repaint = TRUE);
    // Check-box mode only: the checked state.
    DWORD SetChecked(int check, BOOL repaint = TRUE);
    BOOL IsChecked() const { return m_bChecked; }
    // Slots 0, 2, 4 to the button face colour, 1, 3, 5 to the button text colour.
    DWORD ResetColors(BOOL repaint = TRUE);
    DWORD SetColorSlot(BYTE slot, COLORREF color, BOOL repaint = TRUE);
    DWORD GetColorSlot(BYTE slot, COLORREF* color) const;
    // Start hover even when the thread has no active window.
    DWORD SetHoverAlways(BOOL always);
    // The button's own cursor from the resource module; 0 drops it.
    DWORD SetBtnCursor(int cursorId = 0, BOOL repaint = TRUE);
    // In the flat look: draw the border / the focus rectangle.
    DWORD SetBorderDrawn(BOOL drawn, BOOL repaint = TRUE);
    DWORD SetFocusInFlat(BOOL drawFocus, BOOL repaint = TRUE);
    BOOL IsDefault() const { return m_bDefault; }
    // Text opened with the shell on click (at most 259 bytes kept); NULL clears it.
    DWORD SetURL(LPCSTR url = nullptr);
    // Pop-up menu (its first sub-menu) shown below the button on click; commands go to owner.
    DWORD SetMenu(UINT menuId, HWND owner, BOOL repaint = TRUE);

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    struct IconEntry {
        HICON hIcon;
        DWORD dwWidth;
        DWORD dwHeight;
    };

    virtual DWORD DrawBorder(CDC* dc, LPCRECT rect);
    virtual DWORD DrawBackground(CDC* dc, LPCRECT rect);

    // Message handlers.
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnClicked();
    void OnEnable(BOOL enable);
    UINT OnGetDlgCode();
    HBRUSH OnCtlColor();
    void OnDestroy();
    void OnKillFocus();
    void OnActivate(UINT state);
    void OnCancelMode();
    void OnLButtonDown();
    BOOL OnSetCursor();
    LRESULT OnSetStyle(WPARAM style, LPARAM redraw);
    LRESULT OnMouseLeave();

    // Destroys the icons when asked (else gives them up), then clears all three entries.
    void ReleaseIcons(BOOL destroy);
    // Leaves the hover state (flat look only): timer off, cursor back, repaint.
    void EndHover();
    // Where the icon goes in this paint; narrows the caption rectangle.
    CPoint PlaceIcon(BOOL hasCaption, LPCRECT item, LPRECT caption, BOOL pressed, DWORD width, DWORD height);
    // Draws the icon the state calls for.
    void DrawStateIcon(CDC* dc, BOOL hasCaption, LPCRECT item, LPRECT caption, BOOL pressed, BOOL disabled);
    // Every 50 ms while hovering: posts WM_MOUSELEAVE once the cursor is outside the button.
    static void CALLBACK HoverTimerProc(HWND wnd, UINT msg, UINT_PTR id, DWORD time);

    // Invalidates the whole button with background erase, when it has a window.
    void Repaint();

    BOOL m_bFlat;
    BOOL m_bHovering;
    BOOL m_bPressed;       // set by each DrawItem
    BOOL m_bFocused;       // set by each DrawItem
    BOOL m_bDisabled;      // set by each DrawItem
    BOOL m_bDefault;
    BOOL m_bCheckBoxMode;
    BYTE m_nAlign;
    BOOL m_bDrawBorder;
    BOOL m_bFocusInFlat;
    COLORREF m_crColors[xpb::kColorSlots];
    CMenuHandle m_hMenu;
    HWND m_hMenuOwner;
    BOOL m_bMenuShowing;
    IconEntry m_icons[xpb::kIconSlots];            // the icons shown, by slot
    CIconHandle m_ownedIcons[xpb::kIconSlots];     // the same icons, each distinct one owned once
    CCursorHandle m_hCursor;
    HCURSOR m_hReplacedCursor;
    BOOL m_bHoverAlways;
    BOOL m_bChecked;
    UINT m_nHoverTimer;
    char m_szURL[xpb::kUrlSize];
};
