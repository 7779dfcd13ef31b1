// Test helpers: host window, memory canvas, fonts.
#include "canvas.h"
#include "top_down_32.h"
#include <cstring>

// Gives the control tests a parent window, a picture to draw on and measure, and fonts to write
// with. A test draws through the canvas's device context, then asks Extent or InkRuns where a
// colour landed. Both compare colours exactly, so the fonts are made without antialiasing, which
// would blend the edges. Save writes out the pixel memory that the drawing went into.
TestHost::TestHost(int width, int height)
{
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
    CreateEx(0, cls, "Test host", WS_POPUP, CRect(0, 0, width, height), nullptr, 0);
}

TestHost::~TestHost()
{
    DestroyWindow();
}

Canvas::Canvas(int width, int height, COLORREF fill) : m_dc(nullptr), m_width(width), m_height(height)
{
    BITMAPINFO bi = TopDown32(width, height);
    m_bitmap.Attach(::CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, &m_bits, nullptr, 0));
    m_old = m_dc.SelectObject(m_bitmap);
    m_dc.FillSolidRect(0, 0, width, height, fill);
}

Canvas::~Canvas()
{
    // Members are destroyed in reverse order, m_bitmap before m_dc, and GDI does not delete a
    // bitmap that is still selected.
    m_dc.SelectObject(m_old);
}

CRect Canvas::Extent(COLORREF color, const RECT& area) const
{
    CRect box;
    bool any = false;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (Pixel(x, y) != color) continue;
            // Right and bottom are one past the pixel: a lone match at (3, 5) gives (3, 5, 4, 6).
            if (!any) box = CRect(x, y, x + 1, y + 1);
            box.left = box.left < x ? box.left : x;
            box.right = box.right > x + 1 ? box.right : x + 1;
            box.top = box.top < y ? box.top : y;
            box.bottom = y + 1;
            any = true;
        }
    return box;
}

std::vector<std::pair<int, int>> Canvas::InkRuns(COLORREF color, const RECT& area) const
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    // Goes one column past the area, where ink stays false, to close a run that touches the right
    // edge: ink in columns 8 and 9 of an area from 0 to 10 gives [8, 10).
    for (int x = area.left; x <= area.right; ++x) {
        bool ink = false;
        for (int y = area.top; x < area.right && y < area.bottom && !ink; ++y) ink = Pixel(x, y) == color;
        if (ink && !inRun) runs.emplace_back(x, x);
        if (!ink && inRun) runs.back().second = x;
        inRun = ink;
    }
    return runs;
}

// GDI may hold drawing back in a batch, so it is flushed before m_bits is read directly.
void Canvas::Save(const char* name) const
{
    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    lstrcatA(path, name);
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih = TopDown32(m_width, m_height).bmiHeader;
    DWORD size = (DWORD)(m_width * m_height * 4);
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + size;
    ::GdiFlush();
    HANDLE f = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written;
    ::WriteFile(f, &fh, sizeof fh, &written, nullptr);
    ::WriteFile(f, &ih, sizeof ih, &written, nullptr);
    ::WriteFile(f, m_bits, size, &written, nullptr);
    ::CloseHandle(f);
}

HFONT MakeTestFont(int height, int width, LPCSTR face)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return ::CreateFontIndirectA(&lf);
}
