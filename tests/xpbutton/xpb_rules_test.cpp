// The owner-drawn button's window-free rules: icon placement and choice, colour slots, caption
// centring, link text and styles.
#include "xpbutton_rules.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

using namespace xpb;

struct PlaceCase {
    BYTE align;
    bool caption;
    bool shift;
    RECT item;
    LONG clientRight;
    POINT at;
    RECT captionAfter;
};

TEST(XPButtonRules, PlaceIconTable)
{
    const RECT b{0, 0, 120, 60};      // a button's item rectangle
    const RECT moved{10, 20, 130, 80};  // an item rectangle away from the origin
    const PlaceCase cases[] = {
        // icon left
        {kAlignLeft, true, false, b, 120, {3, 14}, {35, 0, 120, 60}},
        {kAlignLeft, true, true, b, 120, {4, 15}, {35, 0, 120, 60}},
        {kAlignLeft, false, false, b, 120, {44, 14}, b},
        {kAlignLeft, false, true, b, 120, {45, 15}, b},
        // icon above: with a caption its top is 3 from the button's edge, whatever the item's top
        {kAlignAbove, true, false, b, 120, {44, 3}, {0, 32, 120, 60}},
        {kAlignAbove, true, true, b, 120, {45, 4}, {0, 32, 120, 60}},
        {kAlignAbove, false, false, b, 120, {44, 14}, b},
        {kAlignAbove, false, true, b, 120, {45, 15}, b},
        // icon right: placed from the client rectangle; the caption keeps 3 .. right-left-w-3
        {kAlignRight, true, false, b, 120, {85, 14}, {3, 0, 85, 60}},
        {kAlignRight, true, true, b, 120, {86, 15}, {3, 0, 85, 60}},
        {kAlignRight, false, false, b, 120, {44, 0}, b},
        {kAlignRight, false, true, b, 120, {45, 1}, b},
        // the same rules on a rectangle away from the origin
        {kAlignLeft, true, false, moved, 120, {13, 34}, {45, 20, 130, 80}},
        {kAlignAbove, true, false, moved, 120, {54, 3}, {10, 52, 130, 80}},
        {kAlignRight, true, false, moved, 120, {85, 34}, {3, 20, 85, 80}},
        {kAlignRight, false, false, moved, 120, {54, 20}, moved},
    };
    for (const PlaceCase& c : cases) {
        RECT caption = c.item;
        POINT at = PlaceIcon(IconPlacement{c.align, c.caption, c.item, c.clientRight, c.shift, 32, 32}, caption);
        SCOPED_TRACE(testing::Message() << "align " << int(c.align) << " caption " << c.caption << " shift "
                                        << c.shift << " item left " << c.item.left);
        EXPECT_EQ(c.at.x, at.x);
        EXPECT_EQ(c.at.y, at.y);
        EXPECT_EQ(c.captionAfter.left, caption.left);
        EXPECT_EQ(c.captionAfter.top, caption.top);
        EXPECT_EQ(c.captionAfter.right, caption.right);
        EXPECT_EQ(c.captionAfter.bottom, caption.bottom);
    }
}

TEST(XPButtonRules, OversizedIconIsCentredOverTheRectangleNotWrappedAway)
{
    // A 32-pixel icon in 20 pixels overhangs 6 on each side; an odd remainder goes to the near side.
    EXPECT_EQ(-6, CentreSpan(0, 20, 32));
    EXPECT_EQ(4, CentreSpan(10, 31, 32));
    EXPECT_EQ(34, CentreSpan(0, 100, 32));
    EXPECT_EQ(34, CentreSpan(0, 101, 32));  // rounded down as the unsigned halving does

    RECT caption{0, 0, 24, 24};
    POINT at = PlaceIcon(IconPlacement{kAlignLeft, false, {0, 0, 24, 24}, 24, false, 48, 40}, caption);
    EXPECT_EQ(-12, at.x);
    EXPECT_EQ(-8, at.y);
}

struct ChoiceCase {
    bool disabled, checkBox, pressed, hovering, haveNormal, haveDisabled;
    IconSlot expected;
};

TEST(XPButtonRules, ChooseIconTable)
{
    const ChoiceCase cases[] = {
        {false, false, false, false, true, true, kNormalIcon},
        {false, false, false, false, false, true, kActiveIcon},   // no second icon
        {false, false, true, false, true, true, kActiveIcon},     // pressed
        {false, false, false, true, true, true, kActiveIcon},     // hovered
        {true, false, false, false, true, true, kDisabledIcon},
        {true, false, false, false, true, false, kActiveIcon},    // no third icon
        {true, false, true, true, true, true, kDisabledIcon},     // disabled wins over pressed
        {false, true, true, false, true, true, kActiveIcon},      // check-box mode, pressed or checked
        {false, true, false, true, true, true, kNormalIcon},      // check-box mode ignores hovering
        {false, true, false, false, false, true, kActiveIcon},    // check-box mode, no second icon
        {true, true, true, false, true, true, kDisabledIcon},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "disabled " << c.disabled << " checkBox " << c.checkBox << " pressed "
                                        << c.pressed << " hovering " << c.hovering << " second "
                                        << c.haveNormal << " third " << c.haveDisabled);
        EXPECT_EQ(c.expected, ChooseIcon(c.disabled, c.checkBox, c.pressed, c.hovering, c.haveNormal, c.haveDisabled));
    }
}

TEST(XPButtonRules, ColourSlotsOfAPaint)
{
    EXPECT_EQ(kNormalBack, BackgroundSlot(false, false));
    EXPECT_EQ(kFocusBack, BackgroundSlot(false, true));
    EXPECT_EQ(kHotBack, BackgroundSlot(true, false));
    EXPECT_EQ(kHotBack, BackgroundSlot(true, true));
    EXPECT_EQ(kNormalText, CaptionSlots(false).text);
    EXPECT_EQ(kNormalBack, CaptionSlots(false).back);
    EXPECT_EQ(kHotText, CaptionSlots(true).text);
    EXPECT_EQ(kHotBack, CaptionSlots(true).back);
}

TEST(XPButtonRules, CaptionBlockIsCentredWithHalvesTruncatedTowardZero)
{
    struct { RECT before, measured, expected; } cases[] = {
        {{0, 0, 100, 40}, {0, 0, 30, 16}, {35, 12, 65, 28}},
        {{0, 0, 100, 40}, {0, 0, 31, 15}, {34, 12, 65, 27}},
        {{35, 1, 120, 61}, {35, 1, 95, 17}, {47, 23, 107, 39}},
        // a word wider than the rectangle: -11 / 2 moves by -5, not -6
        {{0, 0, 40, 40}, {0, 0, 51, 16}, {-5, 12, 46, 28}},
    };
    for (const auto& c : cases) {
        RECT r = CentreTextBlock(c.before, c.measured);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
    }
}

TEST(XPButtonRules, UrlKeepsAtMost259BytesAndClearsTheRest)
{
    char buf[kUrlSize];
    std::memset(buf, 'x', sizeof buf);
    std::string text(300, 'a');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26);
    CopyUrl(buf, sizeof buf, text.c_str());
    EXPECT_EQ(259u, std::strlen(buf));
    EXPECT_EQ(0, std::memcmp(buf, text.data(), 259));

    std::memset(buf, 'x', sizeof buf);
    CopyUrl(buf, sizeof buf, "http://example.invalid/");
    EXPECT_STREQ("http://example.invalid/", buf);
    for (size_t i = std::strlen(buf); i < sizeof buf; ++i) ASSERT_EQ('\0', buf[i]) << i;

    std::memset(buf, 'x', sizeof buf);
    CopyUrl(buf, sizeof buf, nullptr);
    for (char ch : buf) ASSERT_EQ('\0', ch);
}

TEST(XPButtonRules, UrlNeverKeepsHalfADoubleByteCharacter)
{
    const UINT shiftJis = 932;
    ASSERT_TRUE(::IsDBCSLeadByteEx(shiftJis, 0x82));
    char buf[kUrlSize];
    // The lead byte would be byte 259: it goes, its character is not split.
    std::string text = std::string(258, 'a') + "\x82\xa0" + "tail";
    CopyUrl(buf, sizeof buf, text.c_str(), shiftJis);
    EXPECT_EQ(258u, std::strlen(buf));
    // Ending exactly at byte 259, the character stays whole.
    text = std::string(257, 'a') + "\x82\xa0" + "tail";
    CopyUrl(buf, sizeof buf, text.c_str(), shiftJis);
    EXPECT_EQ(259u, std::strlen(buf));
    EXPECT_EQ('\xa0', buf[258]);
}

TEST(XPButtonRules, TemplateStylesGiveCheckBoxModeAndDefaultFlag)
{
    struct { DWORD style; bool checkBox, defPush; } cases[] = {
        {BS_PUSHBUTTON, false, false},
        {BS_DEFPUSHBUTTON, false, true},
        {BS_DEFPUSHBUTTON | WS_TABSTOP | BS_MULTILINE, false, true},
        {BS_CHECKBOX, true, false},
        {BS_AUTOCHECKBOX, true, false},
        {BS_RADIOBUTTON, false, false},
        {BS_AUTO3STATE, true, false},
        {BS_OWNERDRAW, true, false},  // bit 0x2 alone decides, whatever the type
        {0x11, false, false},         // the fifth bit keeps it from being a default push button
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.checkBox, IsCheckBoxStyle(c.style)) << std::hex << c.style;
        EXPECT_EQ(c.defPush, IsDefPushStyle(c.style)) << std::hex << c.style;
    }
}

TEST(XPButtonRules, SetStyleMovesTheDefaultFlagAndKeepsTheButtonOwnerDrawn)
{
    struct { WPARAM style; DefaultChange change; WPARAM applied; } cases[] = {
        {BS_PUSHBUTTON, DefaultChange::kClear, BS_OWNERDRAW},
        {BS_DEFPUSHBUTTON, DefaultChange::kSet, BS_OWNERDRAW},
        {BS_DEFPUSHBUTTON | BS_MULTILINE, DefaultChange::kSet, BS_OWNERDRAW | BS_MULTILINE},
        {BS_AUTOCHECKBOX, DefaultChange::kKeep, BS_OWNERDRAW},
        {BS_OWNERDRAW, DefaultChange::kKeep, BS_OWNERDRAW},
        {0x14, DefaultChange::kKeep, BS_OWNERDRAW},
        {0x1F, DefaultChange::kKeep, BS_OWNERDRAW},
        {BS_LEFTTEXT | BS_RADIOBUTTON, DefaultChange::kKeep, BS_LEFTTEXT | BS_OWNERDRAW},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.change, DefaultChangeForStyle(c.style)) << std::hex << c.style;
        EXPECT_EQ(c.applied, OwnerDrawnStyle(c.style)) << std::hex << c.style;
    }
}

}  // namespace
