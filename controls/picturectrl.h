// CPictureCtrl: a child window that shows one bitmap, scaled by a sizing mode and placed by an
// alignment per axis, on a background brush. It takes the place of a dialog's static control
// (ReplaceStatic) or is created directly (Create). All geometry is computed by RecalcLayout when a
// setting, the bitmap or the size changes; painting only copies and fills.
#pragma once
#include "classlib.h"

class CPictureCtrl : public CWnd {
public:
    DECLARE_DYNAMIC(CPictureCtrl)

    // Sizing modes.
    enum {
        kZoom = 1,        // source size times the zoom factors
        kNaturalSize = 2, // source size
        kStretch = 3,     // the client area
        kFitWidth = 4,    // scaled to the client width
        kFitHeight = 5,   // scaled to the client height
        kFitInside = 6,   // scaled by the smaller ratio
        kCover = 7,       // scaled by the larger ratio
        kTile = 8         // tiles at natural size over the whole client area
    };
    // Alignments, per axis.
    enum { kAlignOffset = 1, kAlignStart = 2, kAlignCentre = 3, kAlignEnd = 4 };

    CPictureCtrl();
    ~CPictureCtrl() override;

    // Takes the place of pStatic: same rectangle, style, extended style, text and id; a bitmap the
    // static shows is taken over and shown in fit-inside mode. FALSE when pStatic or its parent is
    // not a window.
    BOOL ReplaceStatic(CWnd* pStatic);
    // Creates the control as a child of pParent (the class library's default window class).
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle);
    using CWnd::Create;

    // The bitmap. A bitmap set from outside is deleted when let go only after GetBitmap(TRUE) has
    // switched deletion on; a bitmap the control loads itself is the control's and always deleted.
    void SetBitmap(HBITMAP hBitmap);
    void SetBitmap(CBitmap* pBitmap);
    BOOL LoadBitmapByName(LPCSTR pszName, HINSTANCE hModule = nullptr);
    BOOL LoadBitmapResource(UINT nID, HINSTANCE hModule = nullptr);
    BOOL LoadBitmapFile(LPCSTR pszPath);
    // The attached bitmap; with bDrop TRUE the bitmap is deleted and dropped, and NULL returned.
    HBITMAP GetBitmap(BOOL bDrop = FALSE);

    // Layout; each recomputes the layout and repaints.
    void SetSizingMode(int nMode);
    void SetAlignment(int nHorizontal, int nVertical);
    void SetSourceClip(LPCRECT pRect);
    void ResetSourceClip();
    void SetZoom(double dZoomX, double dZoomY);
    void SetZoom(double dFactor) { SetZoom(dFactor, dFactor); }
    void SetOffset(int x, int y);
    void SetOffsetX(int x);
    void SetOffsetY(int y);

    // Background of the parts the picture does not cover; each repaints. Index 0 paints nothing.
    void SetBackgroundSysColor(int nIndex);
    void SetBackgroundBrush(CBrush* pBrush);
    void SetBackgroundBrush(HBRUSH hBrush);

    // The current settings and layout.
    int GetSizingMode() const { return m_nSizingMode; }
    int GetHorizontalAlignment() const { return m_nAlignX; }
    int GetVerticalAlignment() const { return m_nAlignY; }
    CRect GetSourceRect() const { return CRect(m_rcSource); }
    CRect GetDestRect() const { return CRect(m_rcDest); }
    double GetZoomX() const { return m_dZoomX; }
    double GetZoomY() const { return m_dZoomY; }
    int GetOffsetX() const { return m_nOffsetX; }
    int GetOffsetY() const { return m_nOffsetY; }
    HBRUSH GetBackgroundBrush() const { return m_hBackground; }

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // Attaches hBitmap, letting the current one go (deleted when the control owns it); the control
    // owns hBitmap when it loaded it or when deletion is switched on.
    void AttachBitmap(HBITMAP hBitmap, bool bLoadedHere);
    // Computes the destination rectangle, offsets and fitted zoom; repaints when asked.
    void RecalcLayout(BOOL bRepaint);
    void OnPaint();
    void OnSize();

    CBitmapOwnedOrBorrowed m_bitmap;
    HBRUSH m_hBackground;          // not owned
    LONG m_nBitmapWidth = 0;
    LONG m_nBitmapHeight = 0;
    BYTE m_bDeleteReplaced = FALSE;  // GetBitmap(TRUE) has switched deletion on
    int m_nSizingMode = kNaturalSize;
    int m_nAlignX = kAlignStart;
    int m_nAlignY = kAlignStart;
    RECT m_rcSource{};
    double m_dZoomX = 1.0;
    double m_dZoomY = 1.0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    RECT m_rcDest{};
};
