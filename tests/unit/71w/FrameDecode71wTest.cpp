// The 71w frame decode: the worked frames (123.4 V AC, 123.4 kHz) and frames changed byte by
// byte; byte k + 1 carries the nibble N[k].
#include "series/polled/71w/FrameDecode71w.h"
#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using series::pt71w::DecodeFrame;

namespace {

// Digits 1, 2, 3, 4 with the point before digit 4 (N[6].3), AC and V.
const std::vector<uint8_t> kAcVolts = HexBytes("00 00 02 05 05 01 0B 0A 0F 00 07 00 00 00 00 00 02");

// The frame with N[k] replaced for each {k, nibble}.
std::vector<uint8_t> WithNibble(std::vector<uint8_t> frame, const std::vector<std::pair<int, uint8_t>>& nibbles) {
    // The index is shifted by one because byte 0 carries no nibble. The frame comes in by value,
    // so the shared base frame stays unchanged, and at() throws for a k outside the frame.
    for (const auto& [k, nibble] : nibbles) frame.at(static_cast<size_t>(k + 1)) = nibble;
    return frame;
}

// The digit 3 'L' (N[7] 8, N[4] low bits 6) with the point flags of N[4].3 and N[6].3.
std::vector<uint8_t> Overload(bool flag4, bool flag6) {
    // The flag is bit 3 of each nibble, added to the segment bits that stay: 8 + 6 = 0xE for N[4]
    // and 8 + 2 = 0xA for N[6].
    return WithNibble(kAcVolts, {{4, static_cast<uint8_t>(flag4 ? 0xE : 6)}, {6, static_cast<uint8_t>(flag6 ? 0xA : 2)}, {7, 8}});
}

// Expected result for one frame. The value text has its point behind the first digit, and the
// exponent holds the rest: "1.234" with "2" is 123.4.
struct ReadingCase {
    const char* name;
    std::vector<uint8_t> frame;
    const char* value;
    const char* exponent;
    FunctionCode code;
};

} // namespace

TEST(FrameDecode71w, Readings) {
    // Most rows change a few nibbles of the AC volts frame. For kilohertz, clearing N[1] removes
    // AC, N[12] = 2 adds 3 to the exponent, 2 + 3 = 5, and N[15] = 4 replaces V by Hz. Codes add
    // up as bits: ohms give 128 + 0x100 = 384, and low battery puts the top bit on the 64 of
    // degrees F. A degree letter takes the place of the last digit.
    const ReadingCase cases[] = {
        {"123.4 V AC", kAcVolts, "1.234", "2", 5},
        {"123.4 kHz", WithNibble(kAcVolts, {{1, 0}, {12, 2}, {15, 4}}), "1.234", "5", 1024},
        {"O.L", Overload(true, false), "O.L", "1", 5},
        {"OL with both flags", Overload(true, true), "OL", "0", 5},
        {"OL with neither", Overload(false, false), "OL", "3", 5},
        {"OL. and a minus", WithNibble(Overload(false, true), {{0, 8}}), "-OL.", "2", 5},
        {"blank display", WithNibble(kAcVolts, {{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {9, 0}}), "    ", "3", 5},
        {"no annunciator", WithNibble(kAcVolts, {{1, 0}, {15, 0}}), "1.234", "2", 0},
        {"amperes without AC", WithNibble(kAcVolts, {{1, 0}, {14, 1}, {15, 0}}), "1.234", "2", 0x200},
        {"ohms with 0x100", WithNibble(kAcVolts, {{1, 0}, {12, 4}, {14, 4}, {15, 0}}), "1.234", "2", 384},
        {"percent", WithNibble(kAcVolts, {{1, 0}, {10, 8}, {15, 0}}), "1.234", "2", 0x800},
        {"no power bits on this meter", WithNibble(kAcVolts, {{1, 0}, {14, 0xA}, {15, 1}}), "1.234", "2", 0},
        {"degrees C", WithNibble(kAcVolts, {{1, 0}, {6, 7}, {9, 8}, {15, 0}}), "1.23C", "2", 32},
        {"degrees F, low battery", WithNibble(kAcVolts, {{1, 8}, {6, 7}, {9, 2}, {12, 2}, {15, 0}}), "1.23F", "2",
         0x80000040},
        {"high nibbles and B0 are not read",
         HexBytes("A5 F0 F2 F5 F5 F1 FB FA FF F0 F7 F0 F0 F0 F0 F0 F2"), "1.234", "2", 5},
    };
    for (const auto& c : cases) {
        const auto reading = DecodeFrame(c.frame);
        // Must come before the fields are used, as a refused frame leaves nothing to dereference.
        // It ends the test at the first such row.
        ASSERT_TRUE(reading) << c.name;
        EXPECT_EQ(reading->ValueText, c.value) << c.name;
        EXPECT_EQ(reading->ExponentText, c.exponent) << c.name;
        EXPECT_EQ(reading->RawCode, c.code) << c.name;
    }
}

// Tries 16, 18 and 0 bytes. The resize goes from 16 straight to 18 by adding two zeros, so a
// longer input is refused as well and not simply read up to byte 17.
TEST(FrameDecode71w, OnlySeventeenBytesMakeAFrame) {
    std::vector<uint8_t> frame = kAcVolts;
    frame.pop_back();
    EXPECT_FALSE(DecodeFrame(frame));
    frame.resize(18);
    EXPECT_FALSE(DecodeFrame(frame));
    EXPECT_FALSE(DecodeFrame({}));
}
