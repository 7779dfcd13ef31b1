// Twips, the unit of the logo tools' window geometry: 1440 twips to the inch, so 15 twips per pixel
// on a screen of 96 dots per inch. Each coordinate and each size is converted on its own.
#pragma once
#include <windows.h>

// Pixels of a length in twips at the given dots per inch, rounded to the nearest pixel.
inline int TwipsToPixels(int twips, int dpi)
{
    return MulDiv(twips, dpi, 1440);
}

// The screen's resolution across (x) and down (y), in dots per inch.
struct ScreenDpi {
    int x = 96;
    int y = 96;
};
ScreenDpi GetScreenDpi();

// A place in twips: left, top; width x height (relative to the container).
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The same place in pixels at the given resolution.
inline RECT TwipsToPixelRect(const TwipsRect& t, const ScreenDpi& dpi)
{
    const int x = TwipsToPixels(t.left, dpi.x), y = TwipsToPixels(t.top, dpi.y);
    return RECT{x, y, x + TwipsToPixels(t.width, dpi.x), y + TwipsToPixels(t.height, dpi.y)};
}
