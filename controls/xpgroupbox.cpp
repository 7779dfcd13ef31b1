// CXPGroupBox: creation, setters, caption font and painting.
#include "xpgroupbox.h"

// Keeps a group box's colours, caption and font description and paints the box from them. The
// setters store a value, rebuild m_font where the font description m_lf changed, and end in
// RedrawBox, which makes the window paint at once. WM_PAINT then goes through WindowProc and
// OnPaint to Draw, which measures the caption, gets its rectangles from the static geometry
// functions and draws back to front: frame or bar, then text. PreSubclassWindow fills m_lf from
// the window's font, so font settings made before the window is attached are replaced.
IMPLEMENT_DYNAMIC(CXPGroupBox, CButton)

namespace {
const int kRoundMargin = 10;  // caption inset from R's sides in the rounded style
const int kBarMargin = 2;     // caption inset from R's top and sides in the caption-bar style
// Splits into 2 pixels above the caption (kBarMargin) and 2 below, which centres the caption in
// the bar.
const int kBarBelowCaption = 4;
const int kCornerEllipse = 10;
}

// With r = (1,1,199,99) and a 60x16 caption, the rounded style gives left 11, 70 or 129 for left,
// centre or right alignment and top 1; the bar style gives 3, 70 or 137 and top 3. A caption wider
// than r is not cut here: centred or right-aligned, it can start left of r.
CRect CXPGroupBox::CaptionRect(const CRect& r, CSize extent, int groupStyle, int alignment)
{
    bool rounded = groupStyle == 0;
    int margin = rounded ? kRoundMargin : kBarMargin;
    int top = rounded ? r.top : r.top + kBarMargin;
    int left;
    switch (alignment) {
    case kAlignCenter:
        left = r.left + (r.Width() - extent.cx) / 2;
        break;
    case kAlignRight:
        left = r.right - margin - extent.cx;
        break;
    default:
        left = r.left + margin;
        break;
    }
    return CRect(left, top, left + extent.cx, top + extent.cy);
}

// For r.top = 1 and a caption 16 high the top line lies at 9. An empty caption has height 0, so
// the frame then fills r.
CRect CXPGroupBox::FrameRect(const CRect& r, CSize extent)
{
    return CRect(r.left, r.top + extent.cy / 2, r.right, r.bottom);
}

CRect CXPGroupBox::BodyRect(const CRect& r, CSize extent)
{
    // Must equal the bottom of BarRect: for r.top = 1 and a caption 16 high both give 21, so bar
    // and body meet without gap or overlap.
    return CRect(r.left, r.top + extent.cy + kBarBelowCaption, r.right, r.bottom);
}

CRect CXPGroupBox::BarRect(const CRect& r, CSize extent)
{
    return CRect(r.left, r.top, r.right, r.top + extent.cy + kBarBelowCaption);
}

CXPGroupBox::CXPGroupBox()
    : m_clrBorder(::GetSysColor(COLOR_BTNSHADOW)),
      m_clrCaptionBackground(::GetSysColor(COLOR_BTNFACE)),
      m_clrBodyBackground(::GetSysColor(COLOR_BTNFACE)),
      m_clrCaptionText(::GetSysColor(COLOR_WINDOWTEXT))
{
}

void CXPGroupBox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Covers a window that was created elsewhere and is attached afterwards, where neither Create
    // nor PreCreateWindow of this class has added the bit.
    ModifyStyle(0, kStyleBit, 0);
    HFONT font = GetFont();
    ::GetObjectA(font ? (HGDIOBJ)font : ::GetStockObject(SYSTEM_FONT), sizeof m_lf, &m_lf);
    RecreateFont();
}

BOOL CXPGroupBox::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id, CCreateContext* context)
{
    return CButton::Create(className, windowName, style | kStyleBit, rect, parent, id, context);
}

BOOL CXPGroupBox::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.style |= kStyleBit;
    return CButton::PreCreateWindow(cs);
}

LRESULT CXPGroupBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT:
        // The base class is not called for WM_PAINT, since the button's own painting would draw
        // over the box.
        OnPaint();
        return 0;
    default:
        break;
    }
    return CButton::WindowProc(msg, wp, lp);
}

CXPGroupBox& CXPGroupBox::SetBorderColor(COLORREF color)
{
    m_clrBorder = color;
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetCaptionTextColor(COLORREF color)
{
    m_clrCaptionText = color;
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetBackgroundColors(COLORREF caption, COLORREF body)
{
    m_clrCaptionBackground = caption;
    m_clrBodyBackground = body;
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetBackgroundColor(COLORREF color)
{
    m_clrCaptionBackground = color;
    m_clrBodyBackground = color;
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetGroupStyle(int style)
{
    m_nGroupStyle = style;
    RedrawBox();
    return *this;
}

// The added blanks keep the frame line off the letters. An empty text is stored as two blanks,
// which does not count as empty, so Draw does not fall back to the window text.
CXPGroupBox& CXPGroupBox::SetCaption(LPCSTR text)
{
    if (IsWindow()) {
        m_strCaption = CString(" ") + text + " ";
        RedrawBox();
    }
    return *this;
}

CXPGroupBox& CXPGroupBox::SetFontBold(BOOL bold)
{
    m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    RecreateFont();
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetFontName(const CString& face, BYTE charSet)
{
    m_lf.lfCharSet = charSet;
    lstrcpynA(m_lf.lfFaceName, face, LF_FACESIZE);
    RecreateFont();
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetFontUnderline(BOOL underline)
{
    m_lf.lfUnderline = (BYTE)underline;
    RecreateFont();
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetFontItalic(BOOL italic)
{
    m_lf.lfItalic = (BYTE)italic;
    RecreateFont();
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetFontSize(int points)
{
    CFont sized;
    // CreatePointFont takes tenths of a point, so 12 points are passed as 120. The font serves
    // only to turn points into logical units; copying just height and width leaves weight, italic
    // and underline in m_lf as they were.
    sized.CreatePointFont(points * 10, m_lf.lfFaceName, nullptr);
    LOGFONTA lf{};
    sized.GetLogFont(&lf);
    m_lf.lfHeight = lf.lfHeight;
    m_lf.lfWidth = lf.lfWidth;
    sized.DeleteObject();
    RecreateFont();
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetLogFont(LOGFONTA lf)
{
    m_lf = lf;
    RecreateFont();
    RedrawBox();
    return *this;
}

CXPGroupBox& CXPGroupBox::SetCaptionAlignment(int alignment)
{
    // Any other number, such as 7, is stored as kAlignLeft, so GetCaptionAlignment returns one of
    // the three named values.
    m_nAlignment = (alignment == kAlignCenter || alignment == kAlignRight) ? alignment : kAlignLeft;
    RedrawBox();
    return *this;
}

void CXPGroupBox::RecreateFont()
{
    // The old font handle has to be released before m_font can take a new one.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
}

void CXPGroupBox::RedrawBox()
{
    // Lets colours, style and alignment be set before the window exists; the first paint picks
    // them up.
    if (!IsWindow()) return;
    CRect r;
    GetWindowRect(&r);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The rounded style leaves its inside unfilled, so the parent has to repaint its area under
    // the box. The rectangle is in screen coordinates and is mapped to the parent's as two points.
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
    ::InvalidateRect(parent, &r, TRUE);
    ::UpdateWindow(parent);
}

void CXPGroupBox::OnPaint()
{
    // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(m_hWnd);
    Draw(dc);
}

void CXPGroupBox::Draw(CDC& dc)
{
    int saved = dc.SaveDC();  // undoes the clipping to the caption
    CRect r;
    GetClientRect(&r);
    r.DeflateRect(1, 1);
    // Selected before the caption is measured, because GetTextExtent uses the font in the DC.
    CSelectObject font(dc, m_font.GetSafeHandle());

    // The window text is taken over once and kept, with the same blanks as in SetCaption; later
    // paints use the stored caption.
    if (m_strCaption.IsEmpty()) {
        CString text;
        GetWindowText(text);
        if (!text.IsEmpty()) m_strCaption = " " + text + " ";
    }
    CSize extent = m_strCaption.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strCaption, m_strCaption.GetLength());
    CRect caption = CaptionRect(r, extent, m_nGroupStyle, m_nAlignment);

    CPen border(PS_SOLID, 1, m_clrBorder);
    if (m_nGroupStyle == 0) {
        CRect frame = FrameRect(r, extent);
        {
            CSelectObject pen(dc, border);
            CSelectObject brush(dc, ::GetStockObject(NULL_BRUSH));
            dc.RoundRect(frame.left, frame.top, frame.right, frame.bottom, kCornerEllipse, kCornerEllipse);
        }
        // The fill wipes out the piece of the frame line behind the caption, so it must follow
        // RoundRect. The clipping also holds for the text below, despite DT_NOCLIP.
        dc.IntersectClipRect(&caption);
        dc.FillSolidRect(&caption, m_clrCaptionBackground);
    } else {
        CRect bar = BarRect(r, extent);
        dc.FillSolidRect(&bar, m_clrCaptionBackground);
        CRect body = BodyRect(r, extent);
        CBrush fill(m_clrBodyBackground);
        CSelectObject pen(dc, border);
        CSelectObject brush(dc, fill);
        dc.Rectangle(body.left, body.top, body.right, body.bottom);
    }

    COLORREF oldText = dc.SetTextColor(m_clrCaptionText);
    // The caption background is already filled, so the text is drawn without a background of its
    // own.
    int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strCaption, m_strCaption.GetLength(), &caption, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.RestoreDC(saved);
}
