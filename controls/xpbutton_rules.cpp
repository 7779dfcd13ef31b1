// The owner-drawn button's window-free rules: icon placement and choice, colour slots, caption
// centring, link text and button styles.
#include "xpbutton_rules.h"
#include <climits>
#include <cstring>

namespace xpb {

// Computes the button's geometry, icon and colour choices, link copy and style bits from arguments
// alone, with no state kept between calls. PlaceIcon centres through CentreSpan and shrinks the
// caption rectangle, which CentreTextBlock later uses to centre the measured text. CentreSpan
// rounds down: lo 10, hi 20, size 15 give a difference of -5, a half of -3 and a start of 7. Only
// the lower limit is clamped, since the start cannot pass the larger of lo and hi.
LONG CentreSpan(LONG lo, LONG hi, DWORD size)
{
    long long diff = (long long)hi - lo - (long long)size;
    long long half = diff >= 0 ? diff / 2 : -((-diff + 1) / 2);
    long long start = lo + half;
    return start < LONG_MIN ? LONG_MIN : (LONG)start;
}

POINT PlaceIcon(const IconPlacement& in, RECT& caption)
{
    const RECT& r = in.item;
    const LONG w = (LONG)in.width, h = (LONG)in.height;
    POINT at{0, 0};
    if (in.align == kAlignLeft) {
        if (in.hasCaption) {
            at.x = r.left + 3;
            caption.left += w + 3;
        } else {
            at.x = CentreSpan(r.left, r.right, in.width);
        }
        at.y = CentreSpan(r.top, r.bottom, in.height);
    } else if (in.align == kAlignAbove) {
        at.x = CentreSpan(r.left, r.right, in.width);
        if (in.hasCaption) {
            at.y = 3;
            caption.top += h;
        } else {
            at.y = CentreSpan(r.top, r.bottom, in.height);
        }
    } else {  // kAlignRight
        if (in.hasCaption) {
            // The right edge must be computed first, as it needs the old left. For a caption from
            // 0 to 100 and a 32-pixel icon, the caption becomes 3 to 65, and with a client width
            // of 100 the icon starts at 65.
            caption.right = caption.right - caption.left - w - 3;
            caption.left = 3;
            at.x = in.clientRight - w - 3;
            at.y = CentreSpan(r.top, r.bottom, in.height);
        } else {
            at.x = CentreSpan(r.left, r.right, in.width);
            at.y = r.top;
        }
    }
    if (in.shift) {
        ++at.x;
        ++at.y;
    }
    return at;
}

IconSlot ChooseIcon(bool disabled, bool checkBoxMode, bool pressed, bool hovering, bool haveNormal,
                    bool haveDisabled)
{
    if (disabled) return haveDisabled ? kDisabledIcon : kActiveIcon;
    // In check-box mode hovering leaves the icon alone, so it shows just the checked or pushed
    // state.
    bool active = checkBoxMode ? pressed : (pressed || hovering);
    if (active) return kActiveIcon;
    return haveNormal ? kNormalIcon : kActiveIcon;
}

ColorSlot BackgroundSlot(bool hot, bool focused)
{
    if (hot) return kHotBack;
    return focused ? kFocusBack : kNormalBack;
}

CaptionColors CaptionSlots(bool hot)
{
    return hot ? CaptionColors{kHotText, kHotBack} : CaptionColors{kNormalText, kNormalBack};
}

RECT CentreTextBlock(const RECT& before, const RECT& measured)
{
    // A block 61 wide in a room of 100 moves by 39 / 2 = 19.
    LONG dx = ((before.right - before.left) - (measured.right - measured.left)) / 2;
    LONG dy = ((before.bottom - before.top) - (measured.bottom - measured.top)) / 2;
    return RECT{measured.left + dx, measured.top + dy, measured.right + dx, measured.bottom + dy};
}

void CopyUrl(char* dest, size_t size, const char* src, UINT codePage)
{
    if (size == 0) return;
    // The zero fill supplies the terminator, because at most size - 1 bytes are copied over it.
    std::memset(dest, 0, size);
    if (!src) return;
    const size_t limit = size - 1;
    size_t n = 0;
    while (n < limit && src[n]) {
        if (!::IsDBCSLeadByteEx(codePage, (BYTE)src[n])) {
            ++n;
            continue;
        }
        // A lead byte goes only together with its trail byte.
        if (n + 1 >= limit || src[n + 1] == '\0') break;
        n += 2;
    }
    std::memcpy(dest, src, n);
}

bool IsCheckBoxStyle(DWORD style)
{
    return (style & 0x2) != 0;
}

bool IsDefPushStyle(DWORD style)
{
    return (style & 0x1F) == BS_DEFPUSHBUTTON;
}

DefaultChange DefaultChangeForStyle(WPARAM style)
{
    switch (style & 0x1F) {
    case BS_DEFPUSHBUTTON:
        return DefaultChange::kSet;
    case BS_PUSHBUTTON:
        return DefaultChange::kClear;
    default:
        return DefaultChange::kKeep;
    }
}

WPARAM OwnerDrawnStyle(WPARAM style)
{
    // Clearing 0x14 and setting BS_OWNERDRAW (0x0B) fixes all five type bits: 0x2004 becomes
    // 0x200B.
    return (style & ~(WPARAM)0x14) | (WPARAM)BS_OWNERDRAW;
}

}  // namespace xpb
