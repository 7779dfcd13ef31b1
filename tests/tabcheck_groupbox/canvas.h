// Test helpers: a hidden parent window for controls, a memory bitmap to draw into and read back,
// and fonts with fixed metrics.
#pragma once
#include "classlib.h"
#include <ostream>
#include <utility>
#include <vector>

// A top-level window (white background, hidden unless shown) that reflects its children's
// notifications to their objects.
class TestHost : public CWnd {
public:
    explicit TestHost(int width = 320, int height = 240);
    ~TestHost() override;
};

// A 32-bit memory bitmap selected into a memory DC, filled with one colour at the start.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    CDC& dc() { return m_dc; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // Bounding box of the pixels of exactly this colour inside area (empty when there are none).
    CRect Extent(COLORREF color, const RECT& area) const;
    // Columns inside area holding at least one pixel of this colour, as runs [left, right).
    std::vector<std::pair<int, int>> InkRuns(COLORREF color, const RECT& area) const;
    // Saves the picture as a BMP file next to the test program, for a failed check.
    void Save(const char* name) const;

private:
    CMemoryDC m_dc;
    CBitmap m_bitmap;
    void* m_bits = nullptr;  // owned by m_bitmap
    HGDIOBJ m_old = nullptr;
    int m_width, m_height;
};

// A font without smoothing (exact colours on screen), with the given height and average width.
HFONT MakeTestFont(int height, int width = 0, LPCSTR face = "Tahoma");

// Readable rectangles in test messages.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
