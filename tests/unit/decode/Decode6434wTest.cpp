/*
 * Checks how the LCD bytes of a meter display become digit texts, decimal exponents and function
 * codes. Frames are built with LcdFrame, which converts to LcdBytes when passed to a decoder, or
 * byte by byte where the raw layout matters. The main and sub displays are read from one frame, so
 * several tests also check that lighting one side leaves the other alone. The last tests cover the
 * length of a live reply and the prefix and unit texts.
 */
#include "link/Decode6434w.h"

#include "LcdFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace decode6434w;
using lcdtest::LcdFrame;
using lcdtest::Lit;

TEST(Decode6434w, WorkedExampleBytesGiveSelectorTwo) {
    LcdBytes lcd{};
    // 0xAF, 0xCB and 0xE9 are the segments of 0, 2 and 3. 0xB0 is the 1 (0xA0) plus the point bit
    // 0x10, which puts the point after the second digit.
    lcd[2] = 0xAF;
    lcd[3] = 0xB0;
    lcd[4] = 0xCB;
    lcd[5] = 0xE9;
    EXPECT_EQ(DecodeDigits(lcd).Main, "01.23");
    lcd[1] = 0x80;
    EXPECT_EQ(DecodeDigits(lcd).Main, "-01.23");
    lcd[2] |= 0x10; // points of L2 and L3 together: no point
    EXPECT_EQ(DecodeDigits(lcd).Main, "-0123");
}

// The shown text is put on both displays and both must read back as main, although their digits
// and signs sit in different bytes. In "-----" the first dash is the sign and the other four are
// digits.
struct DigitsCase {
    std::string shown;
    std::string main;
};

class DisplayText : public testing::TestWithParam<DigitsCase> {};

TEST_P(DisplayText, MainAndSubReadAlike) {
    const DigitsCase& c = GetParam();
    const TDisplayTexts texts = DecodeDigits(LcdFrame().Main(c.shown).Sub(c.shown));
    EXPECT_EQ(texts.Main, c.main);
    EXPECT_EQ(texts.Sub, c.main);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayText,
                         testing::Values(DigitsCase{"1234", "1234"}, DigitsCase{"1.234", "1.234"},
                                         DigitsCase{"12.34", "12.34"}, DigitsCase{"123.4", "123.4"},
                                         DigitsCase{"-0.567", "-0.567"}, DigitsCase{"-98.76", "-98.76"},
                                         DigitsCase{" 0.L ", " 0.L "}, DigitsCase{"-0.L  ", "-0.L  "},
                                         DigitsCase{"  0L", "  0L"}, DigitsCase{"    ", "    "},
                                         DigitsCase{"25.0C", "25.0C"}, DigitsCase{"-----", "-----"},
                                         DigitsCase{"Err ", "Err "}, DigitsCase{"0PEn", "0PEn"}));

TEST(Decode6434w, SelectorsWithSeveralPointsShowNone) {
    // The three point bits form a number: byte 2 counts 4, byte 3 counts 2 and byte 4 counts 1.
    // The single bits 1, 2 and 4 place a point; the values here have two or three bits set.
    for (int bits : {3, 5, 6, 7}) {
        LcdFrame frame;
        frame.Main("5678");
        if (bits & 4) frame.SetBit(2, 4);
        if (bits & 2) frame.SetBit(3, 4);
        if (bits & 1) frame.SetBit(4, 4);
        EXPECT_EQ(DecodeDigits(frame).Main, "5678") << bits;
    }
}

TEST(Decode6434w, SegmentBytes) {
    EXPECT_EQ(SegmentToChar(0x10), ' '); // a point alone
    EXPECT_EQ(SegmentToChar(0xBF), '0'); // 0 with its point bit
    EXPECT_EQ(SegmentToChar(0x4E), 'F');
    EXPECT_EQ(SegmentToChar(0x01), '?');
    EXPECT_EQ(SegmentToChar(0xFF), '8');
    // Patterns with the point bit are skipped, because that bit does not change the character and
    // would count a pattern twice. The blank is one of the thirty.
    int known = 0;
    for (int b = 0; b < 256; ++b)
        if ((b & 0x10) == 0 && SegmentToChar(static_cast<uint8_t>(b)) != '?') ++known;
    EXPECT_EQ(known, 30); // the thirty patterns of the character table
}

TEST(Decode6434w, UnknownPatternsReadAsQuestionMarks) {
    // Byte 3 is the second main digit and byte 10 the fourth sub digit. The point bit in 0x11
    // shows nothing there, since no point follows the last digit.
    const TDisplayTexts texts = DecodeDigits(LcdFrame().SetByte(3, 0x01).SetByte(10, 0x11));
    EXPECT_EQ(texts.Main, " ?  ");
    EXPECT_EQ(texts.Sub, "   ?");
}

TEST(Decode6434w, MinusSigns) {
    EXPECT_TRUE(MainMinusLit(LcdFrame().Main("-1.000")));
    EXPECT_FALSE(SubMinusLit(LcdFrame().Main("-1.000")));
    const LcdBytes sub = LcdFrame().Sub("-12.34");
    EXPECT_TRUE(SubMinusLit(sub));
    EXPECT_EQ(DecodeDigits(sub).Sub, "-12.34");
    const LcdBytes plain = LcdFrame().Sub("12.34");
    EXPECT_FALSE(SubMinusLit(plain));
    EXPECT_EQ(DecodeFrame(plain).SubMinus, 0);
}

struct ExponentCase {
    Lit lit;
    int32_t main;
    int32_t sub;
};

TEST(Decode6434w, ExponentAnnunciators) {
    const ExponentCase cases[] = {
        {Lit::MainNano, -9, 0}, {Lit::MainMicro, -6, 0}, {Lit::MainMilli, -3, 0}, {Lit::MainKilo, 3, 0},
        {Lit::MainMega, 6, 0},  {Lit::SubNano, 0, -9},   {Lit::SubMicro, 0, -6},  {Lit::SubMilli, 0, -3},
        {Lit::SubKilo, 0, 3},   {Lit::SubMega, 0, 6},
    };
    for (const ExponentCase& c : cases) {
        const TDisplayExponents e = DecodeExponents(LcdFrame().Light({c.lit}));
        EXPECT_EQ(e.Main, c.main) << static_cast<int>(c.lit);
        EXPECT_EQ(e.Sub, c.sub) << static_cast<int>(c.lit);
    }
    EXPECT_EQ(DecodeExponents(LcdFrame()).Main, 0);
    // Two exponents lit on one display give 0. Kilo and milli would also add up to 0, but the sub
    // display below lights kilo and mega, where a sum would be 9. That conflict leaves the main -3
    // alone.
    EXPECT_EQ(DecodeExponents(LcdFrame().Light({Lit::MainKilo, Lit::MainMilli})).Main, 0);
    const TDisplayExponents both =
        DecodeExponents(LcdFrame().Light({Lit::MainMilli, Lit::SubKilo, Lit::SubMega}));
    EXPECT_EQ(both.Main, -3);
    EXPECT_EQ(both.Sub, 0);
}

// The lists do not own their elements, which live as long as the braced array the cases are
// written in. A copy of a case must not outlive that array.
struct CodeCase {
    std::initializer_list<Lit> lit;
    FunctionCode main;
    FunctionCode sub;
};

TEST(Decode6434w, FunctionCodeAnnunciators) {
    // Each code here is the sum of its annunciators' bits: AC 1, DC 2 and volt 4 make 5, 6 or 7,
    // and ohm 0x80 with decibel 0x2000 makes 0x2080. Low battery adds 0x80000000 to the main code.
    const CodeCase cases[] = {
        {{Lit::MainAc, Lit::MainVolt}, 0x5, 0},
        {{Lit::MainDc, Lit::MainVolt}, 0x6, 0},
        {{Lit::MainAc, Lit::MainDc, Lit::MainVolt}, 0x7, 0},
        {{Lit::MainFarad}, 0x8, 0},
        {{Lit::MainOhm}, 0x80, 0},
        {{Lit::MainOhm, Lit::MainOhmVariant}, 0x180, 0},
        {{Lit::MainOhm, Lit::MainDecibel}, 0x2080, 0},
        {{Lit::MainAc, Lit::MainAmpere}, 0x201, 0},
        {{Lit::MainDc, Lit::MainAmpere}, 0x202, 0},
        {{Lit::MainHertz}, 0x400, 0},
        {{Lit::MainPercent}, 0x800, 0},
        {{Lit::MainSiemens}, 0x1000, 0},
        {{Lit::MainDecibel}, 0x2000, 0},
        {{Lit::MainT2}, 0x4000, 0},
        {{Lit::MainT1}, 0x8000, 0},
        {{Lit::MainT1, Lit::MainT2}, 0xC000, 0},
        {{Lit::LowBattery, Lit::MainDc, Lit::MainVolt}, 0x80000006, 0},
        {{Lit::SubAc, Lit::SubVolt}, 0, 0x5},
        {{Lit::SubDc, Lit::SubAmpere}, 0, 0x202},
        {{Lit::SubFarad}, 0, 0x8},
        {{Lit::SubOhm}, 0, 0x80},
        {{Lit::SubHertz}, 0, 0x400},
        {{Lit::SubSiemens}, 0, 0x1000},
        {{Lit::SubT1, Lit::SubT2}, 0, 0xC000},
        {{Lit::MainHertz, Lit::SubAc, Lit::SubVolt}, 0x400, 0x5},
    };
    for (const CodeCase& c : cases) {
        const TDisplayCodes codes = DecodeFunctionCodes(LcdFrame().Light(c.lit));
        EXPECT_EQ(codes.Main, c.main) << std::hex << c.main << "/" << c.sub;
        EXPECT_EQ(codes.Sub, c.sub) << std::hex << c.main << "/" << c.sub;
    }
}

TEST(Decode6434w, VoltVariantJoinsOnlyPlainAcOrDcVolt) {
    const auto main = [](std::initializer_list<Lit> lit) {
        // The second Light adds to the first, so the variant is lit in each case. It adds
        // 0x1000000 to 5 and 6 but nothing to 7 or 0x202, and low battery does not stop it.
        return DecodeFunctionCodes(LcdFrame().Light(lit).Light({Lit::MainVoltVariant})).Main;
    };
    EXPECT_EQ(main({Lit::MainAc, Lit::MainDc, Lit::MainVolt}), 0x7u);
    EXPECT_EQ(main({Lit::MainAc, Lit::MainVolt}), 0x1000005u);
    EXPECT_EQ(main({Lit::MainDc, Lit::MainVolt}), 0x1000006u);
    EXPECT_EQ(main({Lit::MainAc, Lit::MainVolt, Lit::LowBattery}), 0x81000005u);
    EXPECT_EQ(main({Lit::MainDc, Lit::MainAmpere}), 0x202u);
}

TEST(Decode6434w, TemperatureScaleFromTheFourthDigit) {
    // A C in the fourth digit adds 0x20 and an F adds 0x40 to the bits of the inputs, so T1 with C
    // is 0x8000 + 0x20 = 0x8020.
    EXPECT_EQ(DecodeFunctionCodes(LcdFrame().Main(" 25C").Light({Lit::MainT1})).Main, 0x8020u);
    EXPECT_EQ(DecodeFunctionCodes(LcdFrame().Main(" 25C")).Main, 0x20u);
    EXPECT_EQ(DecodeFunctionCodes(LcdFrame().Main(" 77F").Light({Lit::MainT2})).Main, 0x4040u);
    EXPECT_EQ(DecodeFunctionCodes(LcdFrame().Main(" 77F").Light({Lit::MainT1, Lit::MainT2})).Main, 0xC040u);
    EXPECT_EQ(DecodeFunctionCodes(LcdFrame().Main("C 25")).Main, 0u); // only the fourth digit counts
    const TDisplayCodes sub = DecodeFunctionCodes(LcdFrame().Sub("-10.0C").Light({Lit::SubT1, Lit::SubT2}));
    EXPECT_EQ(sub.Sub, 0xC020u);
    EXPECT_EQ(sub.Main, 0u);
}

TEST(Decode6434w, BlankSubDisplayHasNoCode) {
    EXPECT_EQ(
        DecodeFunctionCodes(LcdFrame().Main("1.234").Sub("    ").Light({Lit::MainDc, Lit::MainVolt})).Sub,
        0u);
}

TEST(Decode6434w, LiveReplyIsCompleteAtTwentySevenBytes) {
    EXPECT_FALSE(IsCompleteLiveReply(0));
    EXPECT_FALSE(IsCompleteLiveReply(18));
    EXPECT_TRUE(IsCompleteLiveReply(27));
}

TEST(Decode6434w, LivePathTexts) {
    EXPECT_EQ(ExponentPrefix(-9), "n");
    EXPECT_EQ(ExponentPrefix(-6), "u");
    EXPECT_EQ(ExponentPrefix(-3), "m");
    EXPECT_EQ(ExponentPrefix(0), "");
    EXPECT_EQ(ExponentPrefix(3), "k");
    EXPECT_EQ(ExponentPrefix(6), "M");
    EXPECT_EQ(ExponentPrefix(1), "");
    EXPECT_EQ(CodeUnit(0x2000), "dB");
    // A plain degree code has no live unit and gives a question mark, while the same degree with
    // T1 gives an empty text.
    EXPECT_EQ(CodeUnit(0x20), "?");
    EXPECT_EQ(CodeUnit(0x8020), "");
}

} // namespace
