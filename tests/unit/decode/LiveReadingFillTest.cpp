/*
 * Builds LCD frames from display text and lit annunciators, decodes them with FillLiveReading and
 * compares the reading field by field. Fill decodes into a fresh reading; tests that care about
 * leftovers call FillLiveReading again on a reading that already holds a frame. The expectations
 * separate the decoded fields, such as data, exponent, prefix and symbol, from the panel texts,
 * which can be arranged differently or left empty.
 */
#include "link/LiveReading.h"

#include "LcdFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
using lcdtest::LcdFrame;
using lcdtest::Lit;

// Starts from a new TLiveReading on each call, so an expectation here cannot pass on values left
// by an earlier frame.
TLiveReading Fill(const LcdBytes& lcd, const LiveReply& reply = {}) {
    TLiveReading reading;
    FillLiveReading(reading, reply, lcd);
    return reading;
}

TEST(FillLiveReading, MainAndSubReading) {
    LiveReply reply{};
    // Bytes 1, 2, 3 and so on differ from their neighbours, so a shifted or reordered copy in
    // RawReport would not compare equal.
    for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i + 1);
    const LcdBytes lcd = LcdFrame()
                             .Main("-12.34")
                             .Light({Lit::MainDc, Lit::MainVolt, Lit::MainMilli})
                             .Sub("50.00")
                             .Light({Lit::SubHertz, Lit::SubKilo});
    const TLiveReading r = Fill(lcd, reply);
    EXPECT_EQ(r.RawReport, reply);
    EXPECT_EQ(r.Lcd, lcd);
    EXPECT_EQ(r.MainMinus, 1);
    EXPECT_EQ(r.MainData, "-12.34");
    EXPECT_STREQ(r.MainText, "-12.34");
    EXPECT_EQ(r.MainExponent, "-3");
    // Volt contributes 4 and DC contributes 2, giving 6. Milli changes the exponent and prefix but
    // adds no bit to the code.
    EXPECT_EQ(r.MainCodeFull, 6u);
    EXPECT_EQ(r.MainCode, 6u);
    EXPECT_EQ(r.MainPrefix, "m");
    EXPECT_EQ(r.MainSymbol, "V");
    EXPECT_STREQ(r.MainUnit, "m");
    EXPECT_STREQ(r.MainFunc, "V");
    EXPECT_EQ(r.MainMode, "DC");
    EXPECT_EQ(r.SubMinus, 0);
    EXPECT_EQ(r.SubData, "50.00");
    EXPECT_EQ(r.SubExponent, "3");
    EXPECT_EQ(r.SubCodeFull, 0x400u);
    EXPECT_EQ(r.SubCode, 0x400u);
    EXPECT_EQ(r.SubPrefix, "k");
    EXPECT_EQ(r.SubSymbol, "Hz");
    EXPECT_STREQ(r.SubText, "50.00");
    EXPECT_STREQ(r.SubUnit, "k");
    EXPECT_STREQ(r.SubFunc, "Hz");
    EXPECT_EQ(r.SubMode, "");
    EXPECT_EQ(r.LowBattery, 0);
}

TEST(FillLiveReading, DecibelShowsDbBeforeTheMilliPrefix) {
    const TLiveReading r = Fill(LcdFrame().Main("-12.3 ").Light({Lit::MainDecibel, Lit::MainMilli}));
    // Decibel alone gives 0x2000. It also swaps the panels: the unit panel takes the symbol and
    // the function panel takes the prefix, the reverse of the millivolt case.
    EXPECT_EQ(r.MainCode, 0x2000u);
    EXPECT_EQ(r.MainExponent, "-3");
    EXPECT_EQ(r.MainSymbol, "dB");
    EXPECT_EQ(r.MainPrefix, "m");
    EXPECT_STREQ(r.MainUnit, "dB");
    EXPECT_STREQ(r.MainFunc, "m");
}

TEST(FillLiveReading, OhmWithTheDecibelBitHasNoPrefixPanel) {
    const TLiveReading r =
        Fill(LcdFrame().Main("1.234").Light({Lit::MainOhm, Lit::MainDecibel, Lit::MainKilo}));
    // 0x2000 for decibel plus 0x80 for ohm. The kilo prefix is still decoded into MainPrefix, yet
    // the unit panel stays empty.
    EXPECT_EQ(r.MainCode, 0x2080u);
    EXPECT_EQ(r.MainPrefix, "k");
    EXPECT_STREQ(r.MainUnit, "");
    EXPECT_STREQ(r.MainFunc, "W");
}

TEST(FillLiveReading, SubCodeZeroLeavesTheSubFieldsEmpty) {
    // One reading receives both frames, so sub texts from the first would still be visible if the
    // second fill did not clear them.
    TLiveReading r;
    FillLiveReading(r, {},
                    LcdFrame().Main("1.000").Sub("-2.345").Light(
                        {Lit::MainAc, Lit::MainVolt, Lit::SubAc, Lit::SubVolt, Lit::SubMilli}));
    EXPECT_STREQ(r.SubText, "-2.345");
    EXPECT_EQ(r.SubMode, "AC");
    // The next frame's sub display shows digits but no function.
    FillLiveReading(
        r, {}, LcdFrame().Main("1.000").Sub("-5.678").Light({Lit::MainAc, Lit::MainVolt, Lit::SubMilli}));
    // SubMilli is lit but is only a prefix, so the sub code is still 0 and that alone empties the
    // panel texts.
    EXPECT_EQ(r.SubCode, 0u);
    EXPECT_STREQ(r.SubText, "");
    EXPECT_STREQ(r.SubUnit, "");
    EXPECT_STREQ(r.SubFunc, "");
    EXPECT_EQ(r.SubMode, "");
    EXPECT_EQ(r.SubData, "-5.678"); // the decoded fields stay
    EXPECT_EQ(r.SubMinus, 1);
    EXPECT_EQ(r.SubExponent, "-3");
    EXPECT_EQ(r.SubPrefix, "m");
    EXPECT_EQ(r.SubSymbol, "");
    EXPECT_EQ(r.MainMode, "AC");
}

TEST(FillLiveReading, SubDisplayKeepsItsTextsWithoutExchanges) {
    const TLiveReading r =
        Fill(LcdFrame().Main(" 25C").Sub("12.5C").Light({Lit::MainT1, Lit::SubT1, Lit::SubT2}));
    EXPECT_EQ(r.MainCode, 0x8020u);
    EXPECT_EQ(r.MainMode, "T1");
    EXPECT_EQ(r.MainSymbol, "");
    // T1 brings 0x8000 and T2 adds 0x4000; with both set the mode text becomes the difference
    // T1-T2.
    EXPECT_EQ(r.SubCode, 0xC020u);
    EXPECT_EQ(r.SubMode, "T1-T2");
    EXPECT_STREQ(r.SubText, "12.5C");
    EXPECT_EQ(r.SubMinus, 0);
}

TEST(FillLiveReading, LowBatteryBitIsStrippedFromTheCode) {
    const TLiveReading r = Fill(
        LcdFrame().Main("4.000").Light({Lit::MainAc, Lit::MainVolt, Lit::MainVoltVariant, Lit::LowBattery}));
    // Bit 31 is the battery flag. Removing it turns 0x81000005 into 0x1000005, where 1 is AC, 4 is
    // volt and 0x1000000 is the variant.
    EXPECT_EQ(r.MainCodeFull, 0x81000005u);
    EXPECT_EQ(r.MainCode, 0x1000005u);
    EXPECT_EQ(r.LowBattery, 1);
    EXPECT_EQ(r.MainSymbol, "V");
    EXPECT_EQ(r.MainMode, "AC");
    EXPECT_STREQ(r.MainFunc, "V");
    EXPECT_STREQ(r.MainUnit, "");
}

TEST(FillLiveReading, GarbledFramesStayInsideTheirFields) {
    LcdBytes allSet;
    allSet.fill(0xFF);
    TLiveReading r = Fill(allSet);
    EXPECT_EQ(r.MainData, "-8888");
    EXPECT_EQ(r.MainExponent, "0");
    EXPECT_EQ(r.MainSymbol, "?");
    EXPECT_EQ(r.LowBattery, 1);
    EXPECT_STREQ(r.MainText, "-8888");

    // A fixed seed makes the 200 pseudo-random frames the same in each run, so a failure can be
    // repeated. The unsigned multiplication wraps by definition.
    uint32_t seed = 12345;
    for (int frame = 0; frame < 200; ++frame) {
        LcdBytes lcd;
        for (uint8_t& b : lcd) {
            seed = seed * 1103515245u + 12345u;
            // Takes bits 16 to 23, because the low bits of such a generator repeat after short
            // periods.
            b = static_cast<uint8_t>(seed >> 16);
        }
        FillLiveReading(r, {}, lcd);
        // Proves the terminator lies inside the array before the next line reads MainText as a C
        // string.
        ASSERT_LT(std::strlen(r.MainText), sizeof r.MainText);
        // The fixed-size text is the decoded data, cut to leave one byte for the terminator.
        EXPECT_EQ(r.MainData.substr(0, sizeof r.MainText - 1), r.MainText);
        EXPECT_LE(r.MainData.size(), 6u);
        EXPECT_LE(r.SubData.size(), 6u);
        EXPECT_LT(std::strlen(r.MainUnit), sizeof r.MainUnit);
        EXPECT_LT(std::strlen(r.MainFunc), sizeof r.MainFunc);
        EXPECT_LT(std::strlen(r.SubText), sizeof r.SubText);
        EXPECT_EQ(r.MainCode & 0x80000000u, 0u);
        EXPECT_EQ(r.LowBattery, (r.MainCodeFull >> 31) & 1u);
    }
}

} // namespace
