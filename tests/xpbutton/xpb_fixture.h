// Helpers of the owner-drawn button's tests: a button whose state the tests can read, a top-level
// host window that records the notifications it gets, a test dialog, solid-colour icons made at run
// time, a 32-bit memory bitmap to paint into and read back, and a bounded message pump.
#pragma once
#include "xpbutton.h"
#include <functional>
#include <utility>
#include <vector>

// CXPButton with its state readable (and, for paint set-ups, writable) by the tests.
class ProbeButton : public CXPButton {
public:
    using CXPButton::m_bFlat;
    using CXPButton::m_bHovering;
    using CXPButton::m_bPressed;
    using CXPButton::m_bCheckBoxMode;
    using CXPButton::m_nAlign;
    using CXPButton::m_hMenu;
    using CXPButton::m_hMenuOwner;
    using CXPButton::m_bMenuShowing;
    using CXPButton::m_icons;
    using CXPButton::m_hCursor;
    using CXPButton::m_hReplacedCursor;
    using CXPButton::m_nHoverTimer;
    using CXPButton::m_szURL;
    using CXPButton::m_crColors;
};

// A visible top-level window at a fixed place on the screen that reflects its children's
// notifications and records every WM_COMMAND (id, code) and menu-loop entry it receives.
class HostWindow : public CWnd {
public:
    HostWindow();
    ~HostWindow() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // A BUTTON child with this caption and style, subclassed by button.
    void AddButton(CXPButton& button, LPCSTR caption, DWORD style, const RECT& rect, int id = 100);
    // How many WM_COMMAND notifications with this code came from control id.
    int CountCommands(int id, int code) const;

    std::vector<std::pair<int, int>> m_commands;
    int m_menuLoops = 0;
};

// The test dialog IDD_XPB_PAIR, modeless, its buttons bound by DDX_Control and
// prepared as the programs do (font, one icon, flat look off).
class ButtonDialog : public CDialog {
public:
    ButtonDialog() = default;
    ~ButtonDialog() override;
    BOOL Open();
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    ProbeButton m_ok;
    ProbeButton m_exit;
};

// A 32 x 32 icon of one colour, fully opaque; the caller owns it.
HICON MakeSolidIcon(COLORREF color);
// Whether an icon handle is still alive.
bool IconAlive(HICON icon);

// A 32-bit top-down memory bitmap selected into a memory DC, filled with one colour at the start.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 0, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const;
    // Bounding box of the pixels of exactly this colour (inside area when given); empty if none.
    CRect Extent(COLORREF color) const { return Extent(color, CRect(0, 0, m_width, m_height)); }
    CRect Extent(COLORREF color, const RECT& area) const;
    int Count(COLORREF color, const RECT& area) const;

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    const DWORD* m_bits = nullptr;  // owned by m_bitmap
    int m_width, m_height;
};

// A font drawn without smoothing, so captions have exact colours.
HFONT MakeCrispFont(int height);

// Paints the button as its parent's WM_DRAWITEM would, with this item state, into the canvas.
void PaintButton(CXPButton& button, Canvas& canvas, UINT itemState, HFONT font = nullptr);
// Paints the button through its window (WM_PRINTCLIENT): the state is the window's own.
void PrintButton(CXPButton& button, Canvas& canvas);

// Dispatches messages until done() holds or a generous bound passes; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 5000);
// Dispatches whatever is queued.
void PumpPending();
// Moves the cursor and waits until the system reports it there (stray moves settled).
bool PlaceCursor(POINT at);
// Dispatches messages until wnd has had this many WM_TIMER messages; false when they did not come
// within boundMs.
bool PumpTimerTicks(HWND wnd, int ticks, DWORD boundMs = 5000);
// The screen point at the middle of a window.
POINT WindowCentre(HWND wnd);
