// CPictureCtrl: bitmap ownership, the layout of the sizing modes and alignments, and painting.
#include "picturectrl.h"

// Turns one bitmap, a source clip, a sizing mode and two alignments into a destination rectangle
// and offsets, which WM_PAINT later draws from. Setters store their value first and then call
// RecalcLayout; without a live window that call does nothing and the stored values wait for a
// later one. Bitmaps that are set, loaded or taken from a static all pass through AttachBitmap,
// which refreshes the size and source clip before the layout. Fitted modes and alignments write
// their results back into the zoom and offset members, so those fields are both input and output.
IMPLEMENT_DYNAMIC(CPictureCtrl, CWnd)

namespace {
// Tile origin for one axis under a centre or end alignment: the aligned tile's position moved back
// by whole tiles so that the tiles cover the client area from its start.
int TileOrigin(int aligned, int tile)
{
    // The remainder keeps the sign of aligned, so only a positive one needs moving back. With a
    // client width of 100 and a tile of 30, centring gives 35, the remainder is 5 and the origin
    // -25; tiles then start at -25, 5, 35, 65 and 95. tile must not be zero.
    int origin = aligned % tile;
    return origin > 0 ? origin - tile : origin;
}
}

// A system colour index plus one is a brush value FillRect accepts, so there is no brush object to
// delete.
CPictureCtrl::CPictureCtrl() : m_hBackground((HBRUSH)(COLOR_BTNFACE + 1))
{
}

CPictureCtrl::~CPictureCtrl()
{
    SetBitmap((HBITMAP) nullptr);
}

BOOL CPictureCtrl::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Create and ReplaceStatic both pass a null class name and rely on this default. The two
    // redraw styles repaint the whole control when its size changes, since a new size can move or
    // rescale the picture.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::PreCreateWindow(cs);
}

BOOL CPictureCtrl::ReplaceStatic(CWnd* pStatic)
{
    if (!pStatic || !::IsWindow(pStatic->m_hWnd)) return FALSE;
    HWND parentWnd = ::GetParent(pStatic->m_hWnd);
    if (!parentWnd || !::IsWindow(parentWnd)) return FALSE;
    CWnd* pParent = CWnd::FromHandle(parentWnd);

    // Everything the new window needs is read here, while the static still exists. The rectangle
    // arrives in screen coordinates and must become parent client coordinates, as a child window
    // is positioned in those.
    CRect rect;
    pStatic->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    DWORD style = pStatic->GetStyle();
    DWORD exStyle = pStatic->GetExStyle();
    CString text;
    pStatic->GetWindowText(text);
    UINT id = (UINT)pStatic->GetDlgCtrlID();

    HBITMAP shown = (HBITMAP)pStatic->SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0);
    if (shown) pStatic->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, 0);
    ::DestroyWindow(pStatic->m_hWnd);

    CreateEx(exStyle, nullptr, text, style, rect, pParent, id, nullptr);
    if (shown) {
        SetBitmap(shown);
        SetSizingMode(kFitInside);
    }
    return TRUE;
}

BOOL CPictureCtrl::Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle)
{
    return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParent, nID, nullptr);
}

void CPictureCtrl::AttachBitmap(HBITMAP hBitmap, bool bLoadedHere)
{
    // Without this test, setting the same handle again could delete an owned bitmap and then keep
    // its dead handle. It also leaves the current source clip untouched.
    if (hBitmap == m_bitmap.Get()) return;
    // A bitmap loaded here is the control's; one set from outside is borrowed, unless deletion
    // has been switched on.
    if (bLoadedHere || m_bDeleteReplaced) m_bitmap.Own(hBitmap);
    else m_bitmap.Borrow(hBitmap);
    BITMAP bm{};
    if (hBitmap && ::GetObjectA(hBitmap, sizeof bm, &bm)) {
        m_nBitmapWidth = bm.bmWidth;
        m_nBitmapHeight = bm.bmHeight;
    } else {
        m_nBitmapWidth = 0;
        m_nBitmapHeight = 0;
    }
    ResetSourceClip();
    RecalcLayout(TRUE);
}

void CPictureCtrl::SetBitmap(HBITMAP hBitmap)
{
    AttachBitmap(hBitmap, false);
}

void CPictureCtrl::SetBitmap(CBitmap* pBitmap)
{
    SetBitmap(pBitmap ? (HBITMAP)pBitmap->GetSafeHandle() : (HBITMAP) nullptr);
}

BOOL CPictureCtrl::LoadBitmapByName(LPCSTR pszName, HINSTANCE hModule)
{
    HBITMAP loaded = ::LoadBitmapA(hModule ? hModule : AfxGetResourceHandle(), pszName);
    // A failed load arrives as null and still replaces the current bitmap, so the control then
    // shows only background.
    AttachBitmap(loaded, true);
    return loaded != nullptr;
}

BOOL CPictureCtrl::LoadBitmapResource(UINT nID, HINSTANCE hModule)
{
    return LoadBitmapByName(MAKEINTRESOURCEA(LOWORD(nID)), hModule);
}

BOOL CPictureCtrl::LoadBitmapFile(LPCSTR pszPath)
{
    HBITMAP loaded = (HBITMAP)::LoadImageA(nullptr, pszPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    AttachBitmap(loaded, true);
    return loaded != nullptr;
}

HBITMAP CPictureCtrl::GetBitmap(BOOL bDrop)
{
    if (!bDrop) return m_bitmap.Get();
    // The flag stays set after the drop, so bitmaps passed to SetBitmap from now on belong to the
    // control. Adopt has to come before SetBitmap, or a borrowed bitmap would be let go without
    // being deleted.
    m_bDeleteReplaced = TRUE;
    m_bitmap.Adopt();
    SetBitmap((HBITMAP) nullptr);
    return nullptr;
}

void CPictureCtrl::SetSizingMode(int nMode)
{
    // Values outside the enum, such as 0 or 9, select natural size.
    if (nMode < kZoom || nMode > kTile) nMode = kNaturalSize;
    if (nMode == m_nSizingMode) return;
    m_nSizingMode = nMode;
    RecalcLayout(TRUE);
}

void CPictureCtrl::SetAlignment(int nHorizontal, int nVertical)
{
    // An out-of-range value leaves its axis alone: (0, 4) changes only the vertical alignment.
    // Choosing kAlignOffset freezes the offset last computed for that axis.
    bool changeX = nHorizontal >= 1 && nHorizontal <= 4 && nHorizontal != m_nAlignX;
    bool changeY = nVertical >= 1 && nVertical <= 4 && nVertical != m_nAlignY;
    if (!changeX && !changeY) return;
    if (changeX) m_nAlignX = nHorizontal;
    if (changeY) m_nAlignY = nVertical;
    RecalcLayout(TRUE);
}

void CPictureCtrl::SetSourceClip(LPCRECT pRect)
{
    RECT whole = {0, 0, m_nBitmapWidth, m_nBitmapHeight};
    // Null or a rectangle outside the bitmap gives an empty source, not the whole bitmap;
    // ResetSourceClip restores that. On a 100 by 80 bitmap, (50, 50, 200, 200) is cut to (50, 50,
    // 100, 80).
    if (!pRect || !::IntersectRect(&m_rcSource, pRect, &whole)) ::SetRectEmpty(&m_rcSource);
    RecalcLayout(TRUE);
}

void CPictureCtrl::ResetSourceClip()
{
    ::SetRect(&m_rcSource, 0, 0, m_nBitmapWidth, m_nBitmapHeight);
    RecalcLayout(TRUE);
}

void CPictureCtrl::SetZoom(double dZoomX, double dZoomY)
{
    m_dZoomX = dZoomX;
    m_dZoomY = dZoomY;
    m_nSizingMode = kZoom;
    RecalcLayout(TRUE);
}

void CPictureCtrl::SetOffset(int x, int y)
{
    SetOffsetX(x);
    SetOffsetY(y);
}

void CPictureCtrl::SetOffsetX(int x)
{
    m_nOffsetX = x;
    // Under another alignment RecalcLayout would overwrite the offset just stored.
    m_nAlignX = kAlignOffset;
    RecalcLayout(TRUE);
}

void CPictureCtrl::SetOffsetY(int y)
{
    m_nOffsetY = y;
    m_nAlignY = kAlignOffset;
    RecalcLayout(TRUE);
}

void CPictureCtrl::SetBackgroundSysColor(int nIndex)
{
    m_hBackground = nIndex == 0 ? (HBRUSH)::GetStockObject(NULL_BRUSH) : (HBRUSH)(INT_PTR)(nIndex + 1);
    if (IsWindow()) Invalidate(TRUE);
}

void CPictureCtrl::SetBackgroundBrush(CBrush* pBrush)
{
    SetBackgroundBrush(pBrush ? (HBRUSH)*pBrush : (HBRUSH) nullptr);
}

void CPictureCtrl::SetBackgroundBrush(HBRUSH hBrush)
{
    // Only the handle is kept and painting uses it later, so the caller must keep the brush alive
    // until it is replaced.
    m_hBackground = hBrush;
    if (IsWindow()) Invalidate(TRUE);
}

void CPictureCtrl::RecalcLayout(BOOL bRepaint)
{
    if (!IsWindow()) return;
    CRect client;
    GetClientRect(client);
    const int W = client.Width(), H = client.Height();
    const int sw = m_rcSource.right - m_rcSource.left;
    const int sh = m_rcSource.bottom - m_rcSource.top;

    // The empty-source test also protects the divisions by sw and sh below and the remainder in
    // TileOrigin.
    if (W == 0 || H == 0 || ::IsRectEmpty(&m_rcSource)) {
        ::SetRectEmpty(&m_rcDest);
    } else {
        int dw = 0, dh = 0;
        double kx = (double)W / sw, ky = (double)H / sh;
        double k = 0.0;
        switch (m_nSizingMode) {
        case kZoom:
            dw = (int)(sw * m_dZoomX);
            dh = (int)(sh * m_dZoomY);
            break;
        case kStretch:
            dw = W;
            dh = H;
            break;
        case kFitWidth:
            k = kx;
            break;
        case kFitHeight:
            k = ky;
            break;
        case kFitInside:
            // For a 100 by 100 source in a 200 by 100 client, kx is 2 and ky is 1: fit-inside
            // takes 1 and gives 100 by 100, while cover takes 2 and gives 200 by 200.
            k = kx > ky ? ky : kx;
            break;
        case kCover:
            k = kx <= ky ? ky : kx;
            break;
        case kTile:
            // the tile is the unit the centre and end alignments place
            dw = sw;
            dh = sh;
            break;
        case kNaturalSize:
        default:
            dw = sw;
            dh = sh;
            break;
        }
        // This range test depends on the four fitted modes being numbered consecutively. The scale
        // replaces any factors from SetZoom, so a later switch to kZoom starts from the fitted
        // scale.
        if (m_nSizingMode >= kFitWidth && m_nSizingMode <= kCover) {
            dw = (int)(sw * k);
            dh = (int)(sh * k);
            m_dZoomX = k;
            m_dZoomY = k;
        }
        ::SetRect(&m_rcDest, 0, 0, dw, dh);

        // a table of the alignments: start, centre, end, or the caller's offset
        auto place = [](int align, int room, int size, int current) {
            switch (align) {
            case kAlignCentre: return (room - size) / 2;
            case kAlignEnd: return room - size;
            case kAlignOffset: return current;
            default: return 0;
            }
        };
        // A picture larger than the client gets a negative offset when centred or end-aligned:
        // height 200 in 100 centres at -50.
        m_nOffsetX = place(m_nAlignX, W, dw, m_nOffsetX);
        m_nOffsetY = place(m_nAlignY, H, dh, m_nOffsetY);
        if (m_nSizingMode == kTile) {
            if (m_nAlignX == kAlignCentre || m_nAlignX == kAlignEnd) m_nOffsetX = TileOrigin(m_nOffsetX, sw);
            if (m_nAlignY == kAlignCentre || m_nAlignY == kAlignEnd) m_nOffsetY = TileOrigin(m_nOffsetY, sh);
        }
        ::OffsetRect(&m_rcDest, m_nOffsetX, m_nOffsetY);
    }
    // In tile mode the destination is the client area even when the source is empty; the tile
    // start survives only in the offsets.
    if (m_nSizingMode == kTile) ::SetRect(&m_rcDest, 0, 0, W, H);
    if (bRepaint) Invalidate(TRUE);
}

void CPictureCtrl::OnPaint()
{
    if (!(GetStyle() & WS_VISIBLE)) return;
    CPaintDC dc(m_hWnd);
    CRect client;
    GetClientRect(client);
    const int W = client.Width(), H = client.Height();
    CMemoryDC memory(dc);
    CSelectObject selected(memory, m_bitmap.Get());
    // HALFTONE averages source pixels when shrinking, and Windows requires the brush origin to be
    // set again after choosing it.
    dc.SetStretchBltMode(HALFTONE);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);

    const RECT& d = m_rcDest;
    const RECT& s = m_rcSource;
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    if (m_nSizingMode != kTile) {
        dc.StretchBlt(d.left, d.top, d.right - d.left, d.bottom - d.top, memory, s.left, s.top, sw, sh, SRCCOPY);
        // The side strips take the full height and the other two only the picture's width, so they
        // never overlap. An empty destination makes the right strip cover the whole client.
        if (d.left > 0) dc.FillRect(CRect(0, 0, d.left, H), m_hBackground);
        if (d.top > 0) dc.FillRect(CRect(d.left, 0, d.right, d.top), m_hBackground);
        if (d.right < W) dc.FillRect(CRect(d.right, 0, W, H), m_hBackground);
        if (d.bottom < H) dc.FillRect(CRect(d.left, d.bottom, d.right, H), m_hBackground);
    } else if (!::IsRectEmpty(&s)) {
        // The source is not empty here, so both steps are positive and the loops end.
        for (int x = m_nOffsetX; x < W; x += sw)
            for (int y = m_nOffsetY; y < H; y += sh)
                dc.BitBlt(x, y, sw, sh, memory, s.left, s.top, SRCCOPY);
    }
}

void CPictureCtrl::OnSize()
{
    // Default processing of WM_SIZE runs first because returning 0 from WindowProc bypasses the
    // base class.
    Default();
    RecalcLayout(TRUE);
}

LRESULT CPictureCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        // a hidden control still validates its area so that no further WM_PAINT comes
        if (!(GetStyle() & WS_VISIBLE)) ::ValidateRect(m_hWnd, nullptr);
        return 0;
    case WM_SIZE:
        OnSize();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}
