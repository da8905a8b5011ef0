// The 94w/95w display frame decoded byte for byte: the worked frames, then single annunciators and
// digits changed on a known frame.
#include "series/streaming/94w95w/FrameDecode94w95w.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using series::pt94w95w::DecodeFrame;
using series::pt94w95w::Frame;
using series::pt94w95w::FrameIsValid;
using series::streaming::FrameReading;

namespace {

// "1.234" V DC, no sub display.
constexpr Frame kVoltDc = {0x01, 0x08, 0x14, 0x1A, 0x23, 0x2B, 0x33, 0x38, 0x47, 0x4B, 0x54,
                           0x5C, 0x63, 0x68, 0x72, 0x78, 0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8,
                           0xB0, 0xB8, 0xC0, 0xC8, 0xD0, 0xD8, 0xE0, 0xEC, 0xF0};
// "12.34" V AC with the sub display "16.00" Hz.
constexpr Frame kVoltAcHertz = {0x01, 0x08, 0x14, 0x1A, 0x22, 0x2B, 0x33, 0x39, 0x47, 0x4B, 0x54,
                                0x5C, 0x63, 0x6C, 0x72, 0x78, 0x86, 0x8F, 0x92, 0x9F, 0xA7, 0xAA,
                                0xB6, 0xBF, 0xC1, 0xC9, 0xD0, 0xD8, 0xE0, 0xEA, 0xF0};

// Reads and changes a frame by index, as the meter lays it out.
struct FrameEditor {
    // The editor's own copy, so edits never reach the constant frames. The setters return the
    // editor and can be chained.
    Frame frame;

    // The upper five bits of a byte are its index and the lower three its data. The search skips
    // the sync byte, and its result is used without a check, so the index must be present; the
    // constant frames hold 1 to 30 once each.
    uint8_t& Byte(int index) { return *std::find_if(frame.begin() + 1, frame.end(), [&](uint8_t b) {
        return b >> 3 == index;
    }); }
    // The data must fit in three bits, because a larger value would spill into the index and the
    // byte could no longer be found.
    FrameEditor& Set(int index, uint8_t data) {
        Byte(index) = static_cast<uint8_t>(index << 3 | data);
        return *this;
    }
    // Only adds bits, so annunciators that share a byte, such as kilo and ampere in index 15, can
    // be lit one after the other.
    FrameEditor& Light(int index, uint8_t mask) { return Set(index, (Byte(index) & 7) | mask); }
    // A digit from its segment byte over its groups (a, b, c); the c group's bit 0 is kept.
    FrameEditor& Digit(int a, int b, int c, uint8_t segments) {
        // Segment bits 7 and 6 go to group a, bits 5 to 3 to group b, and bits 2 and 1 stay in
        // place in group c. For kL, 0x16, that is 0, 2 and 6. Bit 2 of group a is not part of the
        // digit and is kept.
        Set(a, (Byte(a) & 4) | (segments >> 6 & 3));
        Set(b, segments >> 3 & 7);
        return Set(c, (Byte(c) & 1) | (segments & 6));
    }
    // Digit 1 takes the groups 3, 2, 1 and digit 4 the groups 12, 11, 10. The c groups 1, 4, 7 and
    // 10 carry the minus sign and the three points in bit 0, so changing a digit leaves those
    // alone.
    FrameEditor& MainDigit(int n, uint8_t segments) { return Digit(3 * n, 3 * n - 1, 3 * n - 2, segments); }
    // Sub digits 2 to 4.
    FrameEditor& SubDigit(int n, uint8_t segments) {
        // The sub digits run backwards through the indices: digit 2 starts at 24, digit 3 at 21
        // and digit 4 at 18.
        const int a = 24 - 3 * (n - 2);
        return Digit(a, a - 1, a - 2, segments);
    }
    // Sets all three points at once. Each old bit is masked off first, so false puts a point out,
    // which Light cannot do.
    FrameEditor& MainPoints(bool before2, bool before3, bool before4) {
        Set(4, (Byte(4) & 6) | before2);
        Set(7, (Byte(7) & 6) | before3);
        return Set(10, (Byte(10) & 6) | before4);
    }
};

// Bit 0 is clear in each pattern, since Digit does not carry it. kO serves both for the O of the
// overload and for the last letter of "Auto".
constexpr uint8_t kL = 0x16, kA = 0xEE, kU = 0x32, kT = 0x56, kO = 0x72, kN = 0x62, kF = 0x4E, kC = 0x1E,
                  kBlank = 0x00;

FrameReading Decoded(const Frame& frame) {
    EXPECT_TRUE(FrameIsValid(frame));
    return DecodeFrame(frame);
}

} // namespace

TEST(FrameDecode94w95w, WorkedFrames) {
    // The value text always has its point after the first digit here, and the exponent tells where
    // the display had it: the point before digit 2 gives "0", and 12.34 becomes "1.234" with "1".
    const FrameReading dc = Decoded(kVoltDc);
    EXPECT_EQ(dc.ValueText, "1.234");
    EXPECT_EQ(dc.ExponentText, "0");
    EXPECT_EQ(dc.RawCode, 6u);
    EXPECT_EQ(dc.SubValueText, "    ");
    EXPECT_EQ(dc.SubRawCode, 0u);
    EXPECT_EQ(dc.ModeFlags, 0);

    const FrameReading ac = Decoded(kVoltAcHertz);
    EXPECT_EQ(ac.ValueText, "1.234");
    EXPECT_EQ(ac.ExponentText, "1");
    EXPECT_EQ(ac.RawCode, 5u);
    EXPECT_EQ(ac.SubValueText, "1.600");
    EXPECT_EQ(ac.SubExponentText, "1");
    EXPECT_EQ(ac.SubRawCode, 1024u);
}

TEST(FrameDecode94w95w, ByteOrderDoesNotMatter) {
    // The fixed seed makes each run use the same orders. The sync byte is shuffled too, and the
    // frame stays valid because it has just one byte of index 0.
    std::mt19937 random(94);
    for (const Frame& worked : {kVoltDc, kVoltAcHertz}) {
        Frame shuffled = worked;
        for (int round = 0; round < 5; ++round) {
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            EXPECT_EQ(Decoded(shuffled), DecodeFrame(worked));
        }
    }
}

TEST(FrameDecode94w95w, TheCheckValueIsTheLastIndexZeroByte) {
    // In an empty frame each byte has index 0 and data 0, while a valid frame needs 1 as its last
    // such value. The final frame below has lost its index 5 and still passes, so this check does
    // not prove that a frame is complete.
    EXPECT_FALSE(FrameIsValid(Frame{}));
    Frame frame = kVoltDc;
    frame[0] = 0x02;
    EXPECT_FALSE(FrameIsValid(frame));
    frame[5] = 0x01; // a second index-0 byte in place of index 5 sets it back
    EXPECT_TRUE(FrameIsValid(frame));
}

TEST(FrameDecode94w95w, OverloadTextsByDecimalPoint) {
    struct Case {
        bool before2, before3, before4, minus;
        const char* text;
        const char* exponent;
    };
    // One lit point gives its position as the exponent and stays in the text. No point counts as
    // position 3, and two points count as 0 and are left out of the text.
    const Case cases[] = {
        {false, true, false, false, "O.L", "1"}, {false, true, false, true, "-O.L", "1"},
        {true, false, false, false, ".OL", "0"}, {false, false, true, false, "OL.", "2"},
        {false, false, false, false, "OL", "3"}, {true, true, false, false, "OL", "0"},
    };
    for (const auto& c : cases) {
        FrameEditor edit{kVoltDc};
        edit.MainDigit(1, kBlank).MainDigit(2, kO).MainDigit(3, kL).MainDigit(4, kBlank);
        edit.MainPoints(c.before2, c.before3, c.before4);
        if (c.minus) edit.Light(1, 0x1);
        const FrameReading reading = Decoded(edit.frame);
        EXPECT_EQ(reading.ValueText, c.text) << c.text;
        EXPECT_EQ(reading.ExponentText, c.exponent) << c.text;
    }
}

TEST(FrameDecode94w95w, NumbersAndWordsOnTheMainDigits) {
    FrameEditor blank{kVoltDc};
    blank.MainDigit(1, kBlank).MainDigit(2, kBlank).MainDigit(3, kBlank).MainDigit(4, kBlank).MainPoints(0, 0, 0);
    EXPECT_EQ(Decoded(blank.frame).ValueText, "    ");
    // The sign is put in front of the four blanks, so the text grows to five characters.
    blank.Light(1, 0x1);
    EXPECT_EQ(Decoded(blank.frame).ValueText, "-    ");

    FrameEditor autoRange{kVoltDc};
    autoRange.MainDigit(1, kA).MainDigit(2, kU).MainDigit(3, kT).MainDigit(4, kO);
    const FrameReading shown = Decoded(autoRange.frame);
    EXPECT_EQ(shown.ValueText, "Auto");
    EXPECT_EQ(shown.RawCode, 6u | 0x800000u);
    EXPECT_EQ(shown.ExponentText, "0"); // from the point before digit 2

    FrameEditor minus{kVoltDc};
    EXPECT_EQ(Decoded(minus.Light(1, 0x1).frame).ValueText, "-1.234");
}

TEST(FrameDecode94w95w, PrefixAndFunctionFromAnnunciatorsAndSubLetters) {
    struct Case {
        const char* name;
        uint8_t d3, d4;            // sub digits 3 and 4
        bool mega, kilo, ampere;   // annunciators
        const char* exponent;      // with the point before digit 2
        uint32_t code;
    };
    // Letters on sub digits 3 and 4 name the unit of the main value, so the sub code stays 0.
    // Farads count from micro: uF gives "0" and nF "-3", while uA gives "-6". Mega and kilo
    // together cancel to "0".
    const Case cases[] = {
        {"plain volts", kBlank, kBlank, false, false, false, "0", 6},
        {"mega", kBlank, kBlank, true, false, false, "6", 6},
        {"kilo", kBlank, kBlank, false, true, false, "3", 6},
        {"mega and kilo", kBlank, kBlank, true, true, false, "0", 6},
        {"microamperes", kU, kA, false, false, false, "-6", 0x206},
        {"microamperes over the ampere sign", kU, kA, false, false, true, "-6", 0x206},
        {"microfarads", kU, kF, false, false, false, "0", 0x08},
        {"nanofarads", kN, kF, false, false, false, "-3", 0x08},
        {"Fahrenheit", kBlank, kF, false, false, false, "0", 0x46},
        {"Celsius", kBlank, kC, false, false, false, "0", 0x26},
    };
    for (const auto& c : cases) {
        FrameEditor edit{kVoltDc};
        edit.SubDigit(3, c.d3).SubDigit(4, c.d4);
        if (c.mega) edit.Light(13, 0x1);
        if (c.kilo) edit.Light(15, 0x2);
        if (c.ampere) edit.Light(15, 0x1);
        const FrameReading reading = Decoded(edit.frame);
        EXPECT_EQ(reading.ExponentText, c.exponent) << c.name;
        EXPECT_EQ(reading.RawCode, c.code) << c.name;
        EXPECT_EQ(reading.SubRawCode, 0u) << c.name;
    }
}

TEST(FrameDecode94w95w, CodeBitsLowBatteryAndModes) {
    struct Case {
        int index;
        uint8_t mask;
        uint32_t code;
        uint8_t modes;
    };
    // The frame starts as code 6, and each annunciator adds its bit: ohm makes 0x80 + 6 = 0x86.
    // The two modes leave the code alone and show up in ModeFlags.
    const Case cases[] = {
        {14, 0x4, 0x86, 0},         // ohm
        {13, 0x2, 0x0E, 0},         // farad annunciator
        {28, 0x1, 0x16, 0},         // code bit 4
        {26, 0x2, 0x106, 0},        // code bit 8
        {15, 0x1, 0x206, 0},        // ampere
        {27, 0x2, 0x80000006, 0},   // low battery: bit 31 alone
        {30, 0x1, 6, 0x01},         // LoZ
        {28, 0x2, 6, 0x02},         // VFD
    };
    for (const auto& c : cases) {
        // A new editor for each row keeps the lit annunciators from adding up.
        FrameEditor edit{kVoltDc};
        const FrameReading reading = Decoded(edit.Light(c.index, c.mask).frame);
        EXPECT_EQ(reading.RawCode, c.code) << c.index;
        EXPECT_EQ(reading.ModeFlags, c.modes) << c.index;
    }
}

TEST(FrameDecode94w95w, SubDisplayTextsAndPosition) {
    FrameEditor edit{kVoltAcHertz};
    edit.Light(25, 0x2); // sub minus
    const FrameReading negative = Decoded(edit.frame);
    EXPECT_EQ(negative.SubValueText, "-1.600");

    FrameEditor noOne{kVoltAcHertz};
    // Clearing index 25 removes the leading 1, which leaves a blank in its place. Index 19 already
    // held 7 in this frame, so the value set at index 16 is what adds the second point.
    noOne.Set(25, 0).Set(19, 7).Set(16, 7); // the points before sub digits 3 and 4 both: position 0
    const FrameReading reading = Decoded(noOne.frame);
    EXPECT_EQ(reading.SubValueText, " .600");
    EXPECT_EQ(reading.SubExponentText, "0");
}
