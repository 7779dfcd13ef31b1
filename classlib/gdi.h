// Geometry types, GDI wrappers and owners of GDI and USER handles. Ownership is in the type:
// - CGdiObject (CBrush, CPen, CFont, CBitmap) owns its object and deletes it; a borrowed object is
//   held as its plain handle (HFONT, HBITMAP, ...), never in a CGdiObject.
// - CUniqueHandle owners (CFontHandle, CBitmapHandle, CBrushHandle, CIconHandle, CCursorHandle,
//   CMenuHandle) free their handle when replaced or destroyed; COwnedOrBorrowed holds one handle
//   that is either owned or borrowed, chosen where it is set.
// - CDC only borrows its DC; CMemoryDC owns the DC it creates; CPaintDC and CClientDC end their
//   paint or release their DC; CSelectObject puts the previous object back.
#pragma once
#include <windows.h>

// Freeing functions of the handle owners.
struct GdiObjectFree {
    void operator()(HGDIOBJ h) const { ::DeleteObject(h); }
};
struct IconFree {
    void operator()(HICON h) const { ::DestroyIcon(h); }
};
struct CursorFree {
    void operator()(HCURSOR h) const { ::DestroyCursor(h); }
};
struct MenuFree {
    void operator()(HMENU h) const { ::DestroyMenu(h); }
};

// Owns one handle: frees it when replaced or destroyed. Movable, not copyable.
template <class H, class Free>
class CUniqueHandle {
public:
    CUniqueHandle() = default;
    explicit CUniqueHandle(H h) : m_h(h) {}
    ~CUniqueHandle() { Reset(); }
    CUniqueHandle(CUniqueHandle&& other) noexcept : m_h(other.Release()) {}
    CUniqueHandle& operator=(CUniqueHandle&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    CUniqueHandle(const CUniqueHandle&) = delete;
    CUniqueHandle& operator=(const CUniqueHandle&) = delete;

    H Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }
    // Frees the held handle (unless it is h) and holds h.
    void Reset(H h = nullptr)
    {
        if (m_h && m_h != h) Free()(m_h);
        m_h = h;
    }
    // Gives the handle up without freeing it.
    H Release()
    {
        H h = m_h;
        m_h = nullptr;
        return h;
    }

private:
    H m_h = nullptr;
};

using CFontHandle = CUniqueHandle<HFONT, GdiObjectFree>;
using CBitmapHandle = CUniqueHandle<HBITMAP, GdiObjectFree>;
using CBrushHandle = CUniqueHandle<HBRUSH, GdiObjectFree>;
using CIconHandle = CUniqueHandle<HICON, IconFree>;
using CCursorHandle = CUniqueHandle<HCURSOR, CursorFree>;
using CMenuHandle = CUniqueHandle<HMENU, MenuFree>;

// One handle that is either owned (freed when let go) or borrowed (left to its owner).
template <class H, class Free>
class COwnedOrBorrowed {
public:
    H Get() const { return m_owned ? m_owned.Get() : m_borrowed; }
    bool Owns() const { return static_cast<bool>(m_owned); }
    // Lets the current handle go, then owns h.
    void Own(H h)
    {
        Reset();
        m_owned.Reset(h);
    }
    // Lets the current handle go, then borrows h.
    void Borrow(H h)
    {
        Reset();
        m_borrowed = h;
    }
    // Takes over the held handle: from now on it is freed when let go.
    void Adopt()
    {
        if (m_borrowed) m_owned.Reset(m_borrowed);
        m_borrowed = nullptr;
    }
    // Lets the current handle go (freeing it when owned).
    void Reset()
    {
        m_owned.Reset();
        m_borrowed = nullptr;
    }

private:
    CUniqueHandle<H, Free> m_owned;
    H m_borrowed = nullptr;
};

using CBitmapOwnedOrBorrowed = COwnedOrBorrowed<HBITMAP, GdiObjectFree>;
using CFontOwnedOrBorrowed = COwnedOrBorrowed<HFONT, GdiObjectFree>;

class CPoint : public POINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int ix, int iy) { x = ix; y = iy; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    CPoint(LPARAM lp) { x = (short)LOWORD(lp); y = (short)HIWORD(lp); }
    void Offset(int dx, int dy) { x += dx; y += dy; }
};

class CSize : public SIZE {
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int w, int h) { cx = w; cy = h; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
};

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    CRect(const RECT* r) { *this = CRect(*r); }
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
    bool PtInRect(POINT p) const { return ::PtInRect(this, p) != FALSE; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void NormalizeRect();
    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != FALSE; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};

// Base of the GDI object wrappers: owns its handle and deletes it (Detach gives it up).
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ h) { DeleteObject(); m_hObject = h; return h != nullptr; }
    HGDIOBJ Detach() { HGDIOBJ h = m_hObject; m_hObject = nullptr; return h; }
    BOOL DeleteObject();
    int GetObject(int size, void* out) const { return m_hObject ? ::GetObjectA(m_hObject, size, out) : 0; }
    HGDIOBJ m_hObject = nullptr;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF c) { CreateSolidBrush(c); }
    BOOL CreateSolidBrush(COLORREF c) { return Attach(::CreateSolidBrush(c)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF c) { CreatePen(style, width, c); }
    BOOL CreatePen(int style, int width, COLORREF c) { return Attach(::CreatePen(style, width, c)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lf) { return Attach(::CreateFontIndirectA(lf)); }
    // Size in tenths of a point; with no DC the screen's resolution is used.
    BOOL CreatePointFont(int pointTenths, LPCSTR face, HDC hdc = nullptr);
    int GetLogFont(LOGFONTA* lf) const { return GetObject(sizeof(LOGFONTA), lf); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id);
    BOOL CreateCompatibleBitmap(HDC dc, int w, int h) { return Attach(::CreateCompatibleBitmap(dc, w, h)); }
    int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

// Device context, borrowed: a CDC never deletes or releases its DC (see CMemoryDC, CPaintDC and
// CClientDC for the ones that end their DC).
class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    explicit CDC(HDC borrowed) : m_hDC(borrowed) {}

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    void Attach(HDC borrowed) { m_hDC = borrowed; }
    HDC Detach() { HDC h = m_hDC; m_hDC = nullptr; return h; }

    HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
    HGDIOBJ SelectStockObject(int id) { return ::SelectObject(m_hDC, ::GetStockObject(id)); }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int m) { return ::SetBkMode(m_hDC, m); }
    int GetDeviceCaps(int i) const { return ::GetDeviceCaps(m_hDC, i); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int id) { return ::RestoreDC(m_hDC, id); }

    int DrawText(LPCSTR s, int n, LPRECT r, UINT fmt) { return ::DrawTextA(m_hDC, s, n, r, fmt); }
    BOOL TextOut(int x, int y, LPCSTR s, int n) { return ::TextOutA(m_hDC, x, y, s, n); }
    BOOL ExtTextOut(int x, int y, UINT opt, LPCRECT r, LPCSTR s, UINT n, const INT* dx)
    { return ::ExtTextOutA(m_hDC, x, y, opt, r, s, n, dx); }
    LONG TabbedTextOut(int x, int y, LPCSTR s, int n, int tabs, const INT* stops, int origin)
    { return ::TabbedTextOutA(m_hDC, x, y, s, n, tabs, stops, origin); }
    CSize GetTextExtent(LPCSTR s, int n) const;
    BOOL GetTextMetrics(TEXTMETRICA* tm) const { return ::GetTextMetricsA(m_hDC, tm); }

    void FillRect(LPCRECT r, HBRUSH b) { ::FillRect(m_hDC, r, b); }
    void FrameRect(LPCRECT r, HBRUSH b) { ::FrameRect(m_hDC, r, b); }
    void FillSolidRect(LPCRECT r, COLORREF c);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
    { return ::BitBlt(m_hDC, x, y, w, h, src, sx, sy, rop); }
    BOOL StretchBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
    { return ::StretchBlt(m_hDC, x, y, w, h, src, sx, sy, sw, sh, rop); }
    int SetStretchBltMode(int m) { return ::SetStretchBltMode(m_hDC, m); }

    HDC m_hDC = nullptr;
};

// A memory DC compatible with another DC (the screen for NULL), owned: deleted on destruction.
class CMemoryDC : public CDC {
public:
    explicit CMemoryDC(HDC compatibleWith) { m_hDC = ::CreateCompatibleDC(compatibleWith); }
    ~CMemoryDC() override { if (m_hDC) ::DeleteDC(m_hDC); }
};

// BeginPaint/EndPaint pair for one WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND wnd) : m_wnd(wnd) { m_hDC = ::BeginPaint(wnd, &m_ps); }
    ~CPaintDC() override { ::EndPaint(m_wnd, &m_ps); m_hDC = nullptr; }
    PAINTSTRUCT m_ps{};
private:
    HWND m_wnd;
};

// GetDC/ReleaseDC pair.
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND wnd) : m_wnd(wnd) { m_hDC = ::GetDC(wnd); }
    ~CClientDC() override { ::ReleaseDC(m_wnd, m_hDC); m_hDC = nullptr; }
private:
    HWND m_wnd;
};

// Selects an object into a DC and puts the previous one back when it goes out of scope.
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(obj ? ::SelectObject(dc, obj) : nullptr) {}
    ~CSelectObject() { if (m_old) ::SelectObject(m_dc, m_old); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
private:
    HDC m_dc;
    HGDIOBJ m_old;
};
