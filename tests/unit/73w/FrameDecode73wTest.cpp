// The 73w frame decode, from the worked frames 1234 kW and 123.4 VA with PF 0.87 and frames
// changed nibble by nibble.
#include "series/streaming/73w/FrameDecode73w.h"
#include "tests/support/HexBytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using series::pt73w::DecodeFrame;

namespace {

// Digits 1, 2, 3, 4, no point, the k flag and W: 1234 kW.
const std::vector<uint8_t> kKiloWatts = HexBytes("00 10 25 35 41 5B 62 7F 80 97 A0 B0 C2 D0 E0 F1");
// Digits 1, 2, 3, 4 with the point before digit 4, V and A, the sub display 8 7: 123.4 VA, PF 0.87.
const std::vector<uint8_t> kVoltAmperes = HexBytes("00 10 25 35 41 5B 6A 7F 8F 97 A1 BF C0 D5 E1 F2");
// The k flag off, no annunciator: the bare digits 1.234 and 3.
const std::vector<uint8_t> kBare = HexBytes("00 10 25 35 41 5B 62 7F 80 97 A0 B0 C0 D0 E0 F0");

struct ReadingCase {
    const char* name;
    std::vector<uint8_t> frame;
    const char* value;
    const char* exponent;
    FunctionCode code;
    const char* sub;
};

} // namespace

TEST(FrameDecode73w, Readings) {
    const ReadingCase cases[] = {
        {"1234 kW", kKiloWatts, "1.234", "6", 0x40000, ""},
        {"123.4 VA, PF 0.87", kVoltAmperes, "1.234", "2", 516, "0.87"},
        {"VAR", WithNibbles(kVoltAmperes, {{14, 3}}), "1.234", "2", 131588, "0.87"},
        {"no annunciator", kBare, "1.234", "3", 0, ""},
        {"point before digit 3", WithNibbles(kBare, {{4, 9}}), "1.234", "1", 0, ""},
        {"both point flags", WithNibbles(kBare, {{4, 9}, {6, 0xA}}), "1.234", "0", 0, ""},
        {"minus", WithNibbles(kBare, {{0, 8}}), "-1.234", "3", 0, ""},
        {"overload, point before digit 3", WithNibbles(kBare, {{4, 0xE}, {7, 8}}), "O.L", "1", 0, ""},
        {"overload, point before digit 4", WithNibbles(kBare, {{4, 6}, {6, 0xA}, {7, 8}}), "OL.", "2", 0, ""},
        {"overload, both point flags", WithNibbles(kBare, {{0, 8}, {4, 0xE}, {6, 0xA}, {7, 8}}), "-OL", "0", 0, ""},
        {"blank display", WithNibbles(kBare, {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {9, 0}}), "    ", "3", 0, ""},
        {"degrees C, k flag", WithNibbles(kBare, {{6, 7}, {9, 8}, {12, 2}}), "1.23C", "2", 32, ""},
        {"degrees F", WithNibbles(kBare, {{6, 7}, {9, 2}}), "1.23F", "2", 64, ""},
        {"degrees C, low battery", WithNibbles(kBare, {{1, 8}, {6, 7}, {9, 8}}), "1.23C", "2", 0x80000020, ""},
        {"sub digits without the sub flag", WithNibbles(kVoltAmperes, {{8, 7}}), "1.234", "2", 516, ""},
    };
    for (const auto& c : cases) {
        const auto reading = DecodeFrame(c.frame);
        ASSERT_TRUE(reading) << c.name;
        EXPECT_EQ(reading->ValueText, c.value) << c.name;
        EXPECT_EQ(reading->ExponentText, c.exponent) << c.name;
        EXPECT_EQ(reading->RawCode, c.code) << c.name;
        EXPECT_EQ(reading->SubText, c.sub) << c.name;
    }
}

TEST(FrameDecode73w, AnnunciatorsAndRemaps) {
    const std::pair<std::vector<std::pair<int, int>>, FunctionCode> cases[] = {
        {{{1, 2}, {15, 2}}, 5},                                   // AC V
        {{{15, 2}}, 4},                                           // V
        {{{14, 1}}, 0x200},                                       // A without AC
        {{{1, 2}, {14, 1}}, 0x201},                               // AC A
        {{{12, 4}, {14, 4}}, 384},                                // ohm with 0x100
        {{{15, 4}}, 1024},                                        // Hz
        {{{10, 8}, {14, 8}}, 0x10800},                            // percent with 0x10000
        {{{1, 2}, {10, 8}, {14, 8}, {15, 2}}, 5},                 // 0x10805 is AC V
        {{{1, 2}, {10, 8}, {14, 9}}, 0x201},                      // 0x10A01 is AC A
        {{{1, 0xA}, {10, 8}, {14, 8}, {15, 2}}, 0x80000005},      // the same with low battery
        {{{1, 0xA}, {10, 8}, {14, 9}}, 0x80000201},
        {{{1, 2}, {10, 8}, {15, 2}}, 0x805},                      // without 0x10000: not remapped
    };
    for (const auto& [nibbles, code] : cases) {
        const auto reading = DecodeFrame(WithNibbles(kBare, nibbles));
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->RawCode, code) << std::hex << code;
    }
}

TEST(FrameDecode73w, BytesArePlacedByTheirPosition) {
    std::vector<uint8_t> shuffled = kVoltAmperes;
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 5, shuffled.end());
    EXPECT_EQ(DecodeFrame(shuffled), DecodeFrame(kVoltAmperes));
    // Two cycles mixed: a later byte of position 15 (W) overwrites the earlier one (V), and
    // stands where position 14's would have come.
    std::vector<uint8_t> mixed = kVoltAmperes;
    mixed[14] = 0xF2;
    mixed[15] = 0xF1;
    const auto reading = DecodeFrame(mixed);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->RawCode, 0x40000u); // the later W, and no A from the missing N[14]
}

TEST(FrameDecode73w, OnlySixteenBytesMakeAFrame) {
    const std::vector<uint8_t> nine(kKiloWatts.begin(), kKiloWatts.begin() + 9);
    std::vector<uint8_t> seventeen = kKiloWatts;
    seventeen.push_back(0x00);
    EXPECT_FALSE(DecodeFrame(nine));
    EXPECT_FALSE(DecodeFrame(seventeen));
    EXPECT_FALSE(DecodeFrame({}));
}

TEST(FrameDecode73w, SegmentTable) {
    using series::pt73w::SegmentToChar;
    const std::pair<uint8_t, char> cases[] = {{0x00, ' '}, {0xD7, '0'}, {0x86, 'L'}, {0x87, 'C'}, {0xF7, '8'},
                                              {0x08, '?'}, {0xFF, '?'}, {0xC4, '?'}, {0xE4, '?'}};
    for (const auto& [pattern, glyph] : cases) EXPECT_EQ(SegmentToChar(pattern), glyph) << int(pattern);
}
