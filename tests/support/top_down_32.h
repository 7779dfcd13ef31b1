// The tests' form of a device-independent bitmap: 32 bits a pixel (0x00RRGGBB), top row first.
#pragma once
#include <windows.h>
#include <vector>

inline BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// The width x height pixels of a bitmap not selected into a device context; empty when they
// cannot be read.
inline std::vector<DWORD> ReadTopDown32(HDC dc, HBITMAP bmp, int width, int height)
{
    BITMAPINFO bi = TopDown32(width, height);
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    if (::GetDIBits(dc, bmp, 0, height, pixels.data(), &bi, DIB_RGB_COLORS) != height) pixels.clear();
    return pixels;
}
