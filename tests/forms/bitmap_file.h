// A grey 24-bit bitmap file of the given size in the temporary folder, for the image box and the
// preview window tests.
#pragma once
#include <windows.h>
#include <string>

inline std::string WriteBitmap(const char* name, int width, int height)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + name;
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + (DWORD)(stride * height);
    std::string bytes((const char*)&fh, sizeof fh);
    bytes.append((const char*)&ih, sizeof ih);
    bytes.append((size_t)(stride * height), '\x7f');
    HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    ::CloseHandle(f);
    return path;
}
