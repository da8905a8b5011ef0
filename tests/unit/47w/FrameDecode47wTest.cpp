// The 47w display frame, byte by byte: the character table, the point selectors of both displays,
// minus signs, exponents and the function-code annunciators.
#include "series/47w/FrameDecode47w.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace {
using series::pt47w::kLcdMap;

char CharOf(uint8_t segments) {
    return SegmentToChar(kLcdMap, segments);
}

// The 47w segment bits by letter: a 0x08, b 0x80, c 0x20, d 0x10, e 0x02, f 0x04, g 0x40.
uint8_t Segments(std::string_view letters) {
    // Letters and bits are paired by index, so both lists must keep the same order. "bc" gives
    // 0x80 | 0x20 = 0xA0, the digit 1. A letter outside a to g has no entry and must not be
    // passed.
    static constexpr std::string_view kLetters = "abcdefg";
    static constexpr uint8_t kBits[] = {0x08, 0x80, 0x20, 0x10, 0x02, 0x04, 0x40};
    uint8_t byte = 0;
    for (char s : letters) byte |= kBits[kLetters.find(s)];
    return byte;
}

// Each character of the table as the segments that draw it.
struct Glyph {
    char c;
    const char* letters;
};
// Used in both directions: SegmentsOf draws text with it and CharacterTable checks the decoder
// against it. Patterns must stay distinct, and a character added to kLcdMap needs its row here or
// the count of known patterns no longer matches.
constexpr Glyph kGlyphs[] = {
    {' ', ""},      {'0', "abcdef"}, {'1', "bc"},    {'2', "abdeg"},   {'3', "abcdg"},  {'4', "bcfg"},
    {'5', "acdfg"}, {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"}, {'-', "g"},
    {'L', "def"},   {'C', "adef"},   {'F', "aefg"},  {'E', "adefg"},   {'o', "cdeg"},   {'n', "ceg"},
    {'r', "eg"},    {'t', "defg"},   {'U', "bcdef"}, {'i', "c"},       {'b', "cdefg"},  {'d', "bcdeg"},
    {'P', "abefg"}, {'y', "bcdfg"},  {'H', "bcefg"}, {'g', "abcfg"},   {'A', "abcefg"},
};

// A character without a glyph fails the running test but does not end it; its digit is then drawn
// blank.
uint8_t SegmentsOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return Segments(g.letters);
    ADD_FAILURE() << "no glyph for " << c;
    return 0;
}

// Builds the raw LCD bytes of a test frame in chained calls, starting from all segments off. Main
// digits fill bytes 2 to 7 and sub digits bytes 9 to 12. Bit 0 of a digit byte is no segment but a
// point selector or an annunciator, so Digits preserves it and Set may come before or after the
// text.
struct Frame {
    LcdBytes lcd{};
    // Characters into the digit bytes from `first` on, keeping their bit 0.
    Frame& Digits(int first, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            lcd[first + i] = static_cast<uint8_t>((lcd[first + i] & 0x01) | SegmentsOf(text[i]));
        return *this;
    }
    Frame& Main(std::string_view six) { return Digits(2, six); }
    Frame& Sub(std::string_view four) { return Digits(9, four); }
    // Lights one bit and can't put one out; a fresh Frame is the way back to dark.
    Frame& Set(int byte, int bit) {
        lcd[byte] |= static_cast<uint8_t>(1u << bit);
        return *this;
    }
    // Lets a whole chain be passed straight to a decoder. The reference points into the frame, so
    // one taken from a temporary Frame is valid only within that expression.
    operator const LcdBytes&() const { return lcd; }
};

TEST(FrameDecode47w, CharacterTable) {
    for (const Glyph& g : kGlyphs) {
        EXPECT_EQ(CharOf(Segments(g.letters)), g.c) << g.letters;
        EXPECT_EQ(CharOf(Segments(g.letters) | 0x01), g.c) << "bit 0 is no segment";
    }
    EXPECT_EQ(CharOf(0x32), '?') << "the 6434w pattern of u";
    int known = 0;
    // Steps by 2 because bit 0 is no segment, which leaves 128 patterns. Exactly as many must be
    // known as there are glyphs, so an extra entry in the decoder's table fails too.
    for (int b = 0; b < 256; b += 2) known += CharOf(static_cast<uint8_t>(b)) != '?';
    EXPECT_EQ(known, static_cast<int>(std::size(kGlyphs)));
}

TEST(FrameDecode47w, PointSelectors) {
    struct Case {
        bool main;
        std::initializer_list<int> selectorBytes;
        const char* text;
    };
    // The point goes before the digit whose byte has bit 0 set: byte 4 holds the third main digit,
    // hence "12.3456". Two selectors lit at once give no point, and neither does the first digit's
    // byte of either display (2 and 9).
    const Case cases[] = {
        {true, {}, "123456"},      {true, {6}, "1234.56"},   {true, {5}, "123.456"},   {true, {4}, "12.3456"},
        {true, {3}, "1.23456"},    {true, {4, 5}, "123456"}, {true, {3, 6}, "123456"}, {true, {2}, "123456"},
        {false, {}, "5000"},       {false, {12}, "500.0"},   {false, {11}, "50.00"},   {false, {10}, "5.000"},
        {false, {10, 12}, "5000"}, {false, {9}, "5000"},
    };
    for (const Case& c : cases) {
        Frame frame;
        for (int byte : c.selectorBytes) frame.Set(byte, 0);
        const TDisplayTexts texts = DecodeDigits(kLcdMap, c.main ? frame.Main("123456") : frame.Sub("5000"));
        EXPECT_EQ(c.main ? texts.Main : texts.Sub, c.text);
    }
    // The sixth main digit breaks the pattern: its bit 0 would otherwise put a point before the 6,
    // as "12345.6".
    Frame volt;
    volt.Main("123456").Set(7, 0);
    EXPECT_EQ(DecodeDigits(kLcdMap, volt).Main, "123456") << "bit 0 of L7 is the volt annunciator";
    EXPECT_EQ(DecodeFunctionCodes(kLcdMap, volt).Main, fc::kVolt);
}

TEST(FrameDecode47w, SubMinusSign) {
    Frame negative;
    // Byte 11 puts the point before the third sub digit and bit 4 of byte 8 is the sub minus,
    // which must leave the main sign alone.
    negative.Sub("1234").Set(11, 0).Set(8, 4);
    EXPECT_EQ(DecodeDigits(kLcdMap, negative).Sub, "-12.34");
    EXPECT_TRUE(SubMinusLit(kLcdMap, negative));
    EXPECT_FALSE(MainMinusLit(kLcdMap, negative));
    EXPECT_EQ(DecodeFrame(kLcdMap, negative).SubMinus, 1);
}

TEST(FrameDecode47w, MeterShowingDcVolts) {
    // Worked by hand: 0x10 in L0 is the DC annunciator. 0xA0 is b and c, a 1; 0xDA is a, b, d, e
    // and g, a 2. 0xF9 is a 3 (0xF8) with bit 0 set, so the point comes before it. 0xE4 and 0x7C
    // are 4 and 5, and 0x7F is a 6 (0x7E) with the volt bit.
    LcdBytes lcd{0x10, 0x00, 0xA0, 0xDA, 0xF9, 0xE4, 0x7C, 0x7F}; // L0 to L7, the rest 0
    const TDecodedFrame frame = DecodeFrame(kLcdMap, lcd);
    EXPECT_EQ(frame.MainData, "12.3456");
    EXPECT_EQ(frame.MainCodeFull, fc::kDcVolt);
    EXPECT_EQ(frame.SubData, "    ");
    EXPECT_EQ(frame.SubCodeFull, 0u);
    EXPECT_EQ(frame.MainExponent, 0);
    EXPECT_EQ(frame.MainMinus, 0);

    // Bit 7 of L1 is the main minus; it shows both in the text and in the flag.
    lcd[1] = 0x80;
    EXPECT_EQ(DecodeDigits(kLcdMap, lcd).Main, "-12.3456");
    EXPECT_TRUE(MainMinusLit(kLcdMap, lcd));
}

TEST(FrameDecode47w, ExponentAnnunciators) {
    struct Case {
        int byte, bit;
        int32_t main, sub;
    };
    // Every row lights a single annunciator and checks both displays, so a prefix that leaked into
    // the other display's exponent would fail.
    const Case cases[] = {
        {13, 6, -9, 0}, {14, 3, -6, 0}, {14, 2, -3, 0}, {14, 6, 3, 0}, {14, 5, 6, 0},
        {8, 0, 0, -6},  {8, 1, 0, -3},  {13, 1, 0, 3},  {13, 0, 0, 6},
    };
    for (const Case& c : cases) {
        const TDisplayExponents e = DecodeExponents(kLcdMap, Frame().Set(c.byte, c.bit));
        EXPECT_EQ(e.Main, c.main) << c.byte << "/" << c.bit;
        EXPECT_EQ(e.Sub, c.sub) << c.byte << "/" << c.bit;
    }
    EXPECT_EQ(DecodeExponents(kLcdMap, Frame().Set(14, 2).Set(14, 6)).Main, 0) << "two lit give none";
    EXPECT_EQ(DecodeExponents(kLcdMap, Frame().Set(8, 0).Set(13, 0)).Sub, 0);
}

TEST(FrameDecode47w, FunctionCodeAnnunciators) {
    struct Bit {
        int byte, bit;
    };
    struct Case {
        std::initializer_list<Bit> lit;
        FunctionCode main, sub;
    };
    // Codes are the OR of what is lit: AC 0x1 and volt 0x4 give 0x5, and DC 0x2 makes it 0x7. The
    // volt bit (byte 7) and the ohm variant (byte 9) are bit 0 of digit bytes, the ones that
    // select no point. The digits stay blank here, so no degree letter adds to a code.
    const Case cases[] = {
        {{{1, 0}, {7, 0}}, 0x5, 0},         // AC volt
        {{{0, 4}, {7, 0}}, 0x6, 0},         // DC volt
        {{{1, 0}, {0, 4}, {7, 0}}, 0x7, 0}, // DC+AC volt
        {{{13, 5}}, 0x8, 0},                // farad
        {{{14, 4}}, 0x80, 0},               // ohm
        {{{14, 4}, {9, 0}}, 0x180, 0},      // ohm with its variant
        {{{14, 4}, {14, 1}}, 0x2080, 0},    // ohm with decibel
        {{{1, 0}, {13, 7}}, 0x201, 0},      // AC ampere
        {{{14, 0}}, 0x400, 0},              // hertz
        {{{14, 7}}, 0x800, 0},              // percent
        {{{13, 4}}, 0x1000, 0},             // siemens
        {{{14, 1}}, 0x2000, 0},             // decibel
        {{{1, 3}}, 0x4000, 0},              // T2
        {{{1, 1}}, 0x8000, 0},              // T1
        {{{1, 1}, {1, 3}}, 0xC000, 0},      // T1-T2
        {{{8, 5}, {13, 3}}, 0, 0x5},        // sub AC volt
        {{{8, 5}, {8, 2}}, 0, 0x201},       // sub AC ampere
        {{{13, 2}}, 0, 0x400},              // sub hertz
        {{{8, 3}}, 0, 0x200000},            // sub percent
        {{{8, 6}}, 0, 0x4000},              // sub T2
        {{{8, 7}}, 0x80000000, 0x80000000}, // low battery, on both codes
        {{{8, 7}, {0, 4}, {7, 0}}, 0x80000006, 0x80000000},
    };
    for (const Case& c : cases) {
        Frame frame;
        for (const Bit& b : c.lit) frame.Set(b.byte, b.bit);
        const TDisplayCodes codes = DecodeFunctionCodes(kLcdMap, frame);
        EXPECT_EQ(codes.Main, c.main) << std::hex << c.main << "/" << c.sub;
        EXPECT_EQ(codes.Sub, c.sub) << std::hex << c.main << "/" << c.sub;
    }
}

TEST(FrameDecode47w, TemperatureScaleFromTheSixthMainDigitOnly) {
    // The C lands in byte 7, the sixth digit, and adds 0x20 to T1's 0x8000. Likewise F adds 0x40
    // to T2's 0x4000 in the next check.
    EXPECT_EQ(DecodeFunctionCodes(kLcdMap, Frame().Main("  250C").Set(1, 1)).Main, 0x8020u);
    EXPECT_EQ(DecodeFunctionCodes(kLcdMap, Frame().Main("  770F").Set(1, 3)).Main, 0x4040u);
    // The same letter in the first digit adds nothing, so the position decides and not the mere
    // presence of a C.
    EXPECT_EQ(DecodeFunctionCodes(kLcdMap, Frame().Main("C  250")).Main, 0u);
    const TDisplayCodes sub = DecodeFunctionCodes(kLcdMap, Frame().Sub("250C").Set(8, 6));
    EXPECT_EQ(sub.Sub, 0x4000u) << "no degree rule for the sub display";
}

} // namespace
