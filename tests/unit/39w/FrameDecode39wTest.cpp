// The 39w frame decode, from the worked frame 1.234 V DC and frames changed nibble by nibble.
#include "series/streaming/39w/FrameDecode39w.h"
#include "tests/support/HexBytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using series::pt39w::DecodeFrame;

namespace {

// 1.234 V DC with the point before digit 2: N[1] DC, N[14] V.
const std::vector<uint8_t> kWorkedFrame = HexBytes("02 14 20 30 4A 5B 6D 78 8F 94 AE B0 C0 D0 E4");

// The worked frame with the nibbles of some positions replaced.
std::vector<uint8_t> Changed(const std::vector<std::pair<int, int>>& nibbles) {
    return WithNibbles(kWorkedFrame, nibbles);
}

// Digits blank, 2, 5 and the letter of N[9], N[10]; N[7] lights a point and N[11] the k flag,
// which a temperature ignores; no V, no DC.
std::vector<uint8_t> Temperature(int n9, int n10, int n2 = 0) {
    return Changed({{1, 0}, {2, n2}, {3, 0}, {4, 0}, {5, 0xA}, {6, 0xD}, {7, 0xD}, {8, 7},
                    {9, n9}, {10, n10}, {11, 1}, {14, 0}});
}

// Capacitance with the n flag and the point before digit 3.
std::vector<uint8_t> Farads(int n2 = 0) {
    return Changed({{1, 0}, {2, n2}, {5, 0xA}, {7, 9}, {12, 1}, {13, 4}, {14, 0}});
}

struct ReadingCase {
    const char* name;
    std::vector<uint8_t> frame;
    const char* value;
    const char* exponent;
    FunctionCode code;
};

} // namespace

TEST(FrameDecode39w, Readings) {
    const ReadingCase cases[] = {
        {"worked frame", kWorkedFrame, "1.234", "0", 6},
        {"point before digit 4", Changed({{5, 0xA}, {9, 5}}), "1.234", "2", 6},
        {"no point", Changed({{5, 0xA}}), "1.234", "3", 6},
        {"points before digits 2 and 4", Changed({{9, 5}}), "1.234", "0", 6},
        {"overload, point before digit 3", Changed({{5, 0xA}, {7, 7}, {8, 1}}), "O.L", "1", 6},
        {"negative overload", Changed({{3, 1}, {5, 0xA}, {7, 7}, {8, 1}}), "-O.L", "1", 6},
        {"overload, points before 2 and 3", Changed({{7, 7}, {8, 1}}), "OL", "0", 6},
        {"minus", Changed({{3, 1}}), "-1.234", "0", 6},
        {"blank display", Changed({{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}}), "    ", "3", 6},
        {"farads in microfarads", Farads(), "1.234", "-2", 8},
        {"farads, low battery", Farads(4), "1.234", "-2", 0x80000008},
        {"degrees C", Temperature(0xE, 1), " .25C", "2", 32},
        {"degrees F", Temperature(0xE, 4), " .25F", "2", 64},
        {"degrees C, low battery", Temperature(0xE, 1, 4), " .25C", "2", 0x80000020},
        {"prefix k", Changed({{11, 1}}), "1.234", "3", 6},
        {"prefix M", Changed({{11, 2}}), "1.234", "6", 6},
        {"prefix m", Changed({{13, 1}}), "1.234", "-3", 6},
        {"prefix u", Changed({{13, 2}}), "1.234", "-6", 6},
        {"prefix n", Changed({{12, 1}}), "1.234", "-9", 6},
        {"prefixes k and m together", Changed({{11, 1}, {13, 1}}), "1.234", "0", 6},
        {"unknown segments", Changed({{4, 0xB}}), "?.234", "0", 6},
    };
    for (const auto& c : cases) {
        const auto reading = DecodeFrame(c.frame);
        ASSERT_TRUE(reading) << c.name;
        EXPECT_EQ(reading->ValueText, c.value) << c.name;
        EXPECT_EQ(reading->ExponentText, c.exponent) << c.name;
        EXPECT_EQ(reading->RawCode, c.code) << c.name;
    }
}

TEST(FrameDecode39w, AnnunciatorsMakeTheCode) {
    const std::pair<std::vector<uint8_t>, FunctionCode> cases[] = {
        {Changed({{1, 2}}), 5},                      // AC V
        {Changed({{1, 6}}), 7},                      // DC and AC V
        {Changed({{1, 0}}), 4},                      // V alone
        {Changed({{1, 2}, {14, 2}}), 0x201},         // AC A
        {Changed({{1, 0}, {14, 0}, {12, 4}}), 0x80}, // ohm
        {Changed({{1, 0}, {2, 8}, {14, 0}, {12, 4}}), 0x180},
        {Changed({{1, 0}, {14, 0}, {12, 2}}), 0x400},
        {Changed({{1, 0}, {14, 0}, {11, 4}}), 0x2000},
        {Changed({{2, 4}}), 0x80000006},
    };
    for (const auto& [frame, code] : cases) {
        const auto reading = DecodeFrame(frame);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->RawCode, code);
    }
}

TEST(FrameDecode39w, BytesArePlacedByTheirPosition) {
    std::vector<uint8_t> reversed = kWorkedFrame;
    std::reverse(reversed.begin(), reversed.end());
    std::vector<uint8_t> rotated = kWorkedFrame;
    std::rotate(rotated.begin(), rotated.begin() + 6, rotated.end());
    // A byte of position 15 stands in for the (zero) nibble of position 11 and is ignored.
    std::vector<uint8_t> withPosition15 = kWorkedFrame;
    withPosition15[11] = 0xF7;
    // A later byte of a position overwrites an earlier one: a first N[1] of AC gives way to DC.
    std::vector<uint8_t> twice = kWorkedFrame;
    twice[11] = 0x12;
    std::swap(twice[1], twice[11]);

    const auto worked = DecodeFrame(kWorkedFrame);
    ASSERT_TRUE(worked);
    for (const auto& frame : {reversed, rotated, withPosition15, twice}) EXPECT_EQ(DecodeFrame(frame), worked);
}

TEST(FrameDecode39w, NoReadingWithoutTheFrameMarkOrFifteenBytes) {
    EXPECT_FALSE(DecodeFrame(Changed({{0, 0}})));
    EXPECT_FALSE(DecodeFrame(Changed({{0, 3}})));
    const std::vector<uint8_t> shortFrame(kWorkedFrame.begin(), kWorkedFrame.end() - 1);
    std::vector<uint8_t> longFrame = kWorkedFrame;
    longFrame.push_back(0xB0);
    EXPECT_FALSE(DecodeFrame(shortFrame));
    EXPECT_FALSE(DecodeFrame(longFrame));
    EXPECT_FALSE(DecodeFrame({}));
}
