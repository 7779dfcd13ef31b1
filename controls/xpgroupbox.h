// CXPGroupBox: a group box that paints itself, either as a frame with rounded corners whose caption
// interrupts the top line, or as a caption bar above a filled, square body. Colours, caption
// alignment and caption font are set with chainable setters that repaint the box and the part of
// the parent beneath it. Also the pure geometry of the caption and the frame.
#pragma once
#include "classlib.h"

class CXPGroupBox : public CButton {
public:
    DECLARE_DYNAMIC(CXPGroupBox)

    // Caption alignments and the style bit every box's window carries.
    enum Alignment { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
    static constexpr DWORD kStyleBit = 0x40;  // BS_ICON

    // Geometry of a paint: R is the client rectangle shrunk by 1 on every side, extent the
    // caption's size. groupStyle 0 is the rounded frame, any other value the caption bar.
    static CRect CaptionRect(const CRect& r, CSize extent, int groupStyle, int alignment);
    // The rounded frame's rectangle: its top line runs through the middle of the caption.
    static CRect FrameRect(const CRect& r, CSize extent);
    // The caption bar's body below the bar.
    static CRect BodyRect(const CRect& r, CSize extent);
    // The bar above the body, filled with the caption background.
    static CRect BarRect(const CRect& r, CSize extent);

    CXPGroupBox();
    ~CXPGroupBox() override = default;

    void PreSubclassWindow() override;
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    using CButton::Create;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    // Setters: each stores its value, repaints (when the box has a window) and returns the box.
    virtual CXPGroupBox& SetBorderColor(COLORREF color);
    virtual CXPGroupBox& SetCaptionTextColor(COLORREF color);
    virtual CXPGroupBox& SetBackgroundColors(COLORREF caption, COLORREF body);
    virtual CXPGroupBox& SetBackgroundColor(COLORREF color);
    virtual CXPGroupBox& SetGroupStyle(int style);
    // Stores " " + text + " ", only when the box has a window.
    virtual CXPGroupBox& SetCaption(LPCSTR text);
    virtual CXPGroupBox& SetFontBold(BOOL bold);
    // Face name cut to 31 characters.
    virtual CXPGroupBox& SetFontName(const CString& face, BYTE charSet);
    virtual CXPGroupBox& SetFontUnderline(BOOL underline);
    virtual CXPGroupBox& SetFontItalic(BOOL italic);
    // Height of a font of this many points on the screen, with the current face.
    virtual CXPGroupBox& SetFontSize(int points);
    virtual CXPGroupBox& SetLogFont(LOGFONTA lf);
    // 1 centre, 2 right, any other value left.
    virtual CXPGroupBox& SetCaptionAlignment(int alignment);

    const CString& GetCaption() const { return m_strCaption; }
    COLORREF GetBorderColor() const { return m_clrBorder; }
    COLORREF GetCaptionBackground() const { return m_clrCaptionBackground; }
    COLORREF GetBodyBackground() const { return m_clrBodyBackground; }
    COLORREF GetCaptionTextColor() const { return m_clrCaptionText; }
    int GetGroupStyle() const { return m_nGroupStyle; }
    int GetCaptionAlignment() const { return m_nAlignment; }
    const LOGFONTA& GetLogFont() const { return m_lf; }
    HFONT GetCaptionFont() const { return m_font; }

    // Paints the box into dc as WM_PAINT does (the caption taken from the window text when empty).
    void Draw(CDC& dc);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint();
    // Creates the caption font again from the font description.
    void RecreateFont();
    // Repaints the box and the part of the parent beneath it.
    void RedrawBox();

private:
    CString m_strCaption;
    COLORREF m_clrBorder;
    COLORREF m_clrCaptionBackground;
    COLORREF m_clrBodyBackground;
    COLORREF m_clrCaptionText;
    int m_nGroupStyle = 0;
    int m_nAlignment = kAlignLeft;
    LOGFONTA m_lf{};
    CFont m_font;
};
