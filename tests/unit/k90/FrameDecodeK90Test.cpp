// The k90 frame decode: the worked frames (1.234 V DC, 1.234 kW with PF 0.87, three-phase watts)
// and the display's words, overloads, temperatures, sub readings and states, B0 to B10 written
// out and B11 to B19 filled in.
#include "series/k90/FrameDecodeK90.h"
#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using series::k90::DecodeFrame;

namespace {

// B0 to B10 as written, then nine bytes the decode must not look at.
std::vector<uint8_t> Frame(const char* b0ToB10, uint8_t rest = 0xFF) {
    // The padding brings the eleven written bytes to the full frame length, without which
    // DecodeFrame would refuse them. Its default of 0xFF sets all the bits there, so a decode that
    // did look at them would be likely to give itself away.
    std::vector<uint8_t> frame = HexBytes(b0ToB10);
    frame.resize(series::k90::kFrameBytes, rest);
    return frame;
}

// The last three fields have defaults, so a row that leaves them out still checks that the sub
// texts are empty and no mode flag is set.
struct ReadingCase {
    const char* name;
    const char* b0ToB10;
    const char* value;
    const char* exponent;
    FunctionCode code;
    const char* subValue = "";
    const char* subFunc = "";
    uint8_t modeFlags = 0;
};

} // namespace

// B4 to B7 hold the four digits. Bit 0x08 is the minus sign in B4 and the point before the digit
// in B5 to B7: F9 is the 3 of F1 with a point. The value text keeps its point behind the first
// digit and the exponent makes up for it, so 50 B5 F9 72 gives "1.234" with "1", which is 12.34.
TEST(FrameDecodeK90, Readings) {
    // For hertz a single point adds 3 to the exponent: before digit 3 it is 1 + 3 = 4, before
    // digit 4 it is 2 + 3 = 5. No point stays at 3 and two points give 0. B0 to B2 hold the sub
    // digits, built the same way: 50 F7 59 reads 1, 8, 7 with a point before the last, "18.7".
    // When B10 has the bits of both PF and Hr., PF wins. The phase flags need bit 0 of B8, so 0E
    // yields none of them.
    const ReadingCase cases[] = {
        {"1.234 V DC", "00 00 00 00 50 B5 F1 72 00 02 00", "1.234", "3", 4},
        {"12.34 V DC", "00 00 00 00 50 B5 F9 72 00 02 00", "1.234", "1", 4},
        {"1.234 kW, PF 0.87, A-Lags", "D7 F7 51 10 50 B5 F1 72 00 C0 80", "1.234", "3", 0x40001, "0.87", "PF", 0x10},
        {"three-phase W, L3 L2 L1, 4W", "00 00 00 A1 50 B5 F1 72 0F 80 00", "1.234", "3", 0xC0000, "", "", 0x8F},
        {"O.L", "00 00 00 00 00 D7 8E 00 00 04 00", "O.L", "1", 0x200},
        {"-O.L", "00 00 00 00 08 D7 8E 00 00 04 00", "-O.L", "1", 0x200},
        {"OL with two points", "00 00 00 00 00 DF 8E 00 00 04 00", "OL", "0", 0x200},
        {"E and a hexadecimal digit", "00 00 00 00 50 B5 A7 E6 00 02 00", "1.2E11", "3", 4},
        {"Strt", "00 00 00 00 E3 A6 24 A6 00 00 00", "Strt", "3", 0},
        {"PAUS", "00 00 00 00 37 77 D6 E3 00 00 00", "PAUS", "3", 0},
        {"only the first 5 is an S", "00 00 00 00 E3 E3 A6 E3 00 00 00", "S5t5", "3", 0},
        {"blank display", "00 00 00 00 00 00 00 00 00 02 00", "    ", "3", 4},
        {"unknown segments are a word", "00 00 00 00 50 01 F1 72 00 02 00", "1?34", "3", 4},
        {"degrees C", "00 00 00 00 00 B5 E3 87 00 02 00", " .25C", "2", 32},
        {"degrees F, point and k", "00 00 00 00 00 B5 EB 27 80 00 00", " .25F", "2", 64},
        {"degrees C, low battery", "00 00 00 00 00 B5 E3 87 10 00 00", " .25C", "2", 0x80000020},
        {"Auto", "00 00 00 00 77 C4 A6 E4 00 02 00", "Auto", "3", 0x800000},
        {"hertz, no point", "00 00 00 00 50 B5 F1 72 00 20 00", "1.234", "3", 1024},
        {"hertz, point before digit 3", "00 00 00 00 50 B5 F9 72 00 20 00", "1.234", "4", 1024},
        {"hertz, point before digit 4", "00 00 00 00 50 B5 F1 7A 00 20 00", "1.234", "5", 1024},
        {"hertz, point before digit 2", "00 00 00 00 50 BD F1 72 00 20 00", "1.234", "3", 1024},
        {"hertz, two points", "00 00 00 00 50 BD F9 72 00 20 00", "1.234", "0", 1024},
        {"exponent plus 3", "00 00 00 00 50 B5 F9 72 80 80 00", "1.234", "4", 0x40000},
        {"0x10805 is AC volts", "00 00 00 10 50 B5 F1 72 00 02 60", "1.234", "3", 5, "   ", "THD%"},
        {"0x10A01 is AC amperes", "00 00 00 10 50 B5 F1 72 00 04 60", "1.234", "3", 0x201, "   ", "THD%"},
        {"AC volts with low battery", "00 00 00 10 50 B5 F1 72 10 02 60", "1.234", "3", 0x80000005, "   ", "THD%"},
        {"PF before Hr.", "DF F7 51 00 50 B5 F1 72 00 80 81", "1.234", "3", 0x40000, "-0.87", "PF"},
        {"Hr. with the point after sub digit 1", "50 FF 51 00 50 B5 F1 72 00 80 01", "1.234", "3", 0x40000, "1.87", "Hr."},
        {"Hr. with the point after sub digit 2", "50 F7 59 00 50 B5 F1 72 00 80 01", "1.234", "3", 0x40000, "18.7", "Hr."},
        {"THD%", "50 F7 51 00 50 B5 F1 72 00 02 40", "1.234", "3", 0x804, "187", "THD%"},
        {"V-Line", "50 F7 51 08 50 B5 F1 72 00 02 00", "1.234", "3", 4, "V-Line: 187"},
        {"Hold, Peak, phases ignored without bit 0", "00 00 00 04 50 B5 F1 72 0E 02 02", "1.234", "3", 4, "", "", 0x60},
        {"4W needs bit 0 or 1 of B3", "00 00 00 80 50 B5 F1 72 00 02 00", "1.234", "3", 4},
        {"4W with bit 1", "00 00 00 82 50 B5 F1 72 00 02 00", "1.234", "3", 4, "", "", 0x80},
    };
    for (const auto& c : cases) {
        const auto reading = DecodeFrame(Frame(c.b0ToB10));
        // Stops the test at the first frame refused, because the checks below dereference the
        // result.
        ASSERT_TRUE(reading) << c.name;
        EXPECT_EQ(reading->ValueText, c.value) << c.name;
        EXPECT_EQ(reading->ExponentText, c.exponent) << c.name;
        EXPECT_EQ(reading->RawCode, c.code) << c.name;
        EXPECT_EQ(reading->SubValueText, c.subValue) << c.name;
        EXPECT_EQ(reading->SubFuncText, c.subFunc) << c.name;
        EXPECT_EQ(reading->ModeFlags, c.modeFlags) << c.name;
    }
}

// Compares the whole readings, so a padding byte leaking into any compared field, and not just the
// value, would make them differ.
TEST(FrameDecodeK90, BytesElevenToTwentyAreNotRead) {
    const char* frame = "D7 F7 51 10 50 B5 F1 72 00 C0 80";
    EXPECT_EQ(DecodeFrame(Frame(frame, 0x00)), DecodeFrame(Frame(frame, 0xFF)));
}

// The first eleven bytes are those of a frame that decodes, so the length alone decides here: 19,
// 21 and 11 bytes are all refused.
TEST(FrameDecodeK90, OnlyTwentyBytesMakeAFrame) {
    std::vector<uint8_t> frame = Frame("00 00 00 00 50 B5 F1 72 00 02 00");
    frame.pop_back();
    EXPECT_FALSE(DecodeFrame(frame));
    frame.resize(21);
    EXPECT_FALSE(DecodeFrame(frame));
    EXPECT_FALSE(DecodeFrame(HexBytes("00 00 00 00 50 B5 F1 72 00 02 00")));
}

// Patterns and glyphs are paired by index, so an entry must be added to both at the same place.
// None of the patterns has bit 0x08: the table does not know F9, and the decode has to take the
// point or sign off before looking a digit up. E3 is the digit 5 here; the S of "Strt" comes from
// the decode.
TEST(FrameDecodeK90, SegmentTableHasThirtyPatterns) {
    using series::k90::SegmentToChar;
    const std::string glyphs = " -rFPi17n4gHAtLCE2U0u5ob63y9d8";
    const uint8_t patterns[] = {0x00, 0x20, 0x24, 0x27, 0x37, 0x40, 0x50, 0x51, 0x64, 0x72, 0x73, 0x76, 0x77, 0xA6,
                                0x86, 0x87, 0xA7, 0xB5, 0xD6, 0xD7, 0xC4, 0xE3, 0xE4, 0xE6, 0xE7, 0xF1, 0xF2, 0xF3,
                                0xF4, 0xF7};
    ASSERT_EQ(std::size(patterns), 30u);
    int known = 0;
    // Runs over all 256 byte values, so a pattern added to the table without being listed here
    // raises the count. The counter is an int because a uint8_t would wrap before reaching 256.
    for (int p = 0; p < 256; ++p) known += SegmentToChar(static_cast<uint8_t>(p)) != '?';
    EXPECT_EQ(known, 30);
    for (size_t i = 0; i < std::size(patterns); ++i) EXPECT_EQ(SegmentToChar(patterns[i]), glyphs[i]) << i;
}
