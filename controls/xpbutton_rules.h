// The owner-drawn button's rules that need no window: where its icon goes and what that leaves of
// the caption rectangle, which icon and colour slots a paint uses, how the measured caption block is
// centred, how the link text is kept, and how button styles are read and rewritten.
#pragma once
#include <windows.h>
#include <cstddef>

namespace xpb {

// Icon placement relative to the caption.
enum Align : BYTE { kAlignLeft = 0, kAlignAbove = 1, kAlignRight = 2 };

// The three icons a button holds: shown pressed/hovered (and wherever another is missing), in the
// normal state, while disabled.
enum IconSlot { kActiveIcon = 0, kNormalIcon = 1, kDisabledIcon = 2, kIconSlots = 3 };

// The six colour slots.
enum ColorSlot {
    kHotBack = 0,     // background while hovered or pressed
    kHotText = 1,     // caption while hovered or pressed
    kNormalBack = 2,  // background in the normal state
    kNormalText = 3,  // caption in the normal state
    kFocusBack = 4,   // background while focused (neither hovered nor pressed)
    kFocusText = 5,   // caption while focused: kept, never painted
    kColorSlots = 6
};

// Size of the link buffer, terminating NUL included.
constexpr size_t kUrlSize = 260;

// What an icon's placement depends on.
struct IconPlacement {
    BYTE align;         // Align
    bool hasCaption;
    RECT item;          // the item rectangle of the paint
    LONG clientRight;   // the button's client rectangle's right edge
    bool shift;         // pressed outside check-box mode: the icon moves by (1, 1)
    DWORD width;        // the size stored with the icon
    DWORD height;
};

// The icon's top-left corner; narrows the caption rectangle to what the icon leaves of it.
POINT PlaceIcon(const IconPlacement& in, RECT& caption);

// Start of a span of `size` centred in [lo, hi), the half difference rounded down. A span larger than
// the room overhangs it on both sides alike (the odd pixel on the near side) instead of wrapping.
LONG CentreSpan(LONG lo, LONG hi, DWORD size);

// The icon a paint shows.
IconSlot ChooseIcon(bool disabled, bool checkBoxMode, bool pressed, bool hovering, bool haveNormal,
                    bool haveDisabled);

// The background slot of a paint; hot is hovered or pressed.
ColorSlot BackgroundSlot(bool hot, bool focused);

// The caption's text and background slots of an enabled paint.
struct CaptionColors {
    ColorSlot text;
    ColorSlot back;
};
CaptionColors CaptionSlots(bool hot);

// The measured caption block moved to the middle of the rectangle it was measured in (each half
// difference truncated toward zero).
RECT CentreTextBlock(const RECT& before, const RECT& measured);

// Clears dest (size bytes) and copies src into it: at most size - 1 bytes, never half of a
// double-byte character of codePage. NULL leaves dest empty.
void CopyUrl(char* dest, size_t size, const char* src, UINT codePage = CP_ACP);

// A template style that asks for check-box mode (bit 0x2 of the type).
bool IsCheckBoxStyle(DWORD style);
// A template style of a default push button (low five bits BS_DEFPUSHBUTTON).
bool IsDefPushStyle(DWORD style);

// What BM_SETSTYLE does to the default-button flag.
enum class DefaultChange { kSet, kClear, kKeep };
DefaultChange DefaultChangeForStyle(WPARAM style);
// The style BM_SETSTYLE really applies: the type becomes BS_OWNERDRAW, higher bits stay.
WPARAM OwnerDrawnStyle(WPARAM style);

}  // namespace xpb
