// GDI wrapper operations.
#include "gdi.h"
#include "app.h"
#include <cstring>

// Carries out the geometry and GDI wrapper operations that take more than one system call. Fonts
// and bitmaps made here end in Attach, which first deletes the object held before and returns
// FALSE for a null handle. Drawing builds up in layers: Draw3dRect calls the coordinate
// FillSolidRect, which calls the rectangle one.
void CRect::NormalizeRect()
{
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
}

BOOL CFont::CreatePointFont(int pointTenths, LPCSTR face, HDC hdc)
{
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = pointTenths;
    if (face) lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    HDC dc = hdc ? hdc : ::GetDC(nullptr);
    // Tenths of a point to logical units, as a negative (character) height.
    POINT pt{0, ::MulDiv(::GetDeviceCaps(dc, LOGPIXELSY), lf.lfHeight, 720)};
    ::DPtoLP(dc, &pt, 1);
    // DPtoLP applies the DC's origin as well as its scale, so the mapped origin is subtracted to
    // leave a pure length. In MM_TEXT at 96 dpi, 90 tenths give 90 * 96 / 720 = 12, hence a height
    // of -12.
    POINT org{0, 0};
    ::DPtoLP(dc, &org, 1);
    lf.lfHeight = -abs(pt.y - org.y);
    if (!hdc) ::ReleaseDC(nullptr, dc);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)));
}

CSize CDC::GetTextExtent(LPCSTR s, int n) const
{
    SIZE sz{0, 0};
    ::GetTextExtentPoint32A(m_hDC, s, n, &sz);
    return CSize(sz);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF c)
{
    COLORREF old = ::SetBkColor(m_hDC, c);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, c);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    int x = r->left, y = r->top, cx = r->right - r->left, cy = r->bottom - r->top;
    // The top and left strips stop one pixel short, so the top-right and bottom-left corners take
    // the bottomRight colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}
