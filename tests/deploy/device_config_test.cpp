// The driver configuration record built for a code page: every one of its 17,616 bytes against
// the record's field table, written out here word by word.
#include "device_config.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kWords = 4404;
const int kSlotWords = 26;          // a text slot: 25 words of text, then the count word
const int kCommandTableWord = 1098; // slot k of the command table begins at word 1098 + 26 k

std::vector<BYTE> Bytes(const std::vector<int32_t>& words)
{
    std::vector<BYTE> bytes(words.size() * 4);
    for (size_t w = 0; w < words.size(); ++w)
        for (int b = 0; b < 4; ++b) bytes[w * 4 + b] = (BYTE)((uint32_t)words[w] >> (8 * b));
    return bytes;
}

// The record of the field table for codePage.
std::vector<BYTE> Expected(int codePage)
{
    std::vector<int32_t> words(kWords, 0);
    words[0] = 8;
    words[1] = codePage;
    words[2] = 1;
    words[296] = 1;
    words[298] = 1;
    for (int w = 304; w <= 307; ++w) words[w] = 150;
    for (int i = 0; i < 8; ++i) {
        words[368 + 6 * i] = i;
        words[369 + 6 * i] = 3;
        words[370 + 6 * i] = 162;
    }
    words[419] = 1;
    words[420] = 800;
    words[421] = 2970;
    words[423] = -1;
    words[1036] = words[1037] = words[1038] = 1;
    words[1040] = words[1041] = 2;
    words[1042] = 1;
    words[1095] = words[1096] = 100;

    struct Slot { int word; const char* text; };
    const Slot slots[] = {
        {1068, "5820461937"},
        {kCommandTableWord + 39 * kSlotWords, "1C700100"}, {kCommandTableWord + 40 * kSlotWords, "1C700200"},
        {kCommandTableWord + 41 * kSlotWords, "1C700300"}, {kCommandTableWord + 42 * kSlotWords, "1C700400"},
        {kCommandTableWord + 43 * kSlotWords, "1C700500"}, {kCommandTableWord + 59 * kSlotWords, "1C700100"},
        {kCommandTableWord + 61 * kSlotWords, "1C700200"}, {kCommandTableWord + 62 * kSlotWords, "1C700300"},
        {kCommandTableWord + 63 * kSlotWords, "1C700400"}, {kCommandTableWord + 64 * kSlotWords, "1C700500"},
    };
    for (const Slot& s : slots) words[s.word + kSlotWords - 1] = (int32_t)std::strlen(s.text);
    std::vector<BYTE> bytes = Bytes(words);
    for (const Slot& s : slots) std::memcpy(&bytes[s.word * 4], s.text, std::strlen(s.text));
    return bytes;
}

std::vector<BYTE> Built(int codePage)
{
    BYTE record[kDeviceConfigSize];
    std::memset(record, 0xCC, sizeof record);   // every byte must be written, the zero ones too
    BuildDeviceConfig(codePage, record);
    return std::vector<BYTE>(record, record + kDeviceConfigSize);
}

// Offset of the first difference, or -1.
long FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return (long)i;
    return a.size() == b.size() ? -1 : (long)std::min(a.size(), b.size());
}

std::vector<BYTE> At(const std::vector<BYTE>& record, size_t offset, size_t size)
{
    return std::vector<BYTE>(record.begin() + offset, record.begin() + offset + size);
}

}  // namespace

TEST(DeviceConfigRecord, EveryByteMatchesTheFieldTable)
{
    for (int codePage : {1252, 437, 866, 858}) {
        SCOPED_TRACE(codePage);
        std::vector<BYTE> expected = Expected(codePage);
        ASSERT_EQ(17616u, expected.size());
        EXPECT_EQ(-1, FirstDifference(expected, Built(codePage)));
    }
}

TEST(DeviceConfigRecord, FieldsAtTheirByteOffsets)
{
    std::vector<BYTE> r = Built(1252);
    EXPECT_EQ((std::vector<BYTE>{0xE4, 0x04, 0, 0}), At(r, 4, 4));
    EXPECT_EQ((std::vector<BYTE>{0xB5, 0x01, 0, 0}), At(Built(437), 4, 4));
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF}), At(r, 1692, 4));
    EXPECT_EQ((std::vector<BYTE>{0x20, 0x03, 0, 0, 0x9A, 0x0B, 0, 0}), At(r, 1680, 8));   // 800, 2970
    EXPECT_EQ("5820461937", std::string(r.begin() + 4272, r.begin() + 4282));
    EXPECT_EQ((std::vector<BYTE>{10, 0, 0, 0}), At(r, 4372, 4));

    // Command slots 59 and 61 hold texts, slot 60 between them stays empty.
    EXPECT_EQ(std::vector<BYTE>(104, 0), At(r, 10632, 104));
    EXPECT_EQ("1C700100", std::string(r.begin() + 10528, r.begin() + 10536));
    EXPECT_EQ("1C700200", std::string(r.begin() + 10736, r.begin() + 10744));
    // A command text fills its first 8 bytes, then 92 zero bytes and the count 8.
    for (size_t slot : {8448u, 8864u, 11048u}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(std::vector<BYTE>(92, 0), At(r, slot + 8, 92));
        EXPECT_EQ((std::vector<BYTE>{8, 0, 0, 0}), At(r, slot + 100, 4));
    }
}
