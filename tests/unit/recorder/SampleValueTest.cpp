/*
 * Checks the path of a meter reading from its display texts to a stored sample. CopySampleReading
 * takes a snapshot of the live reading, ConvertSample turns its texts, exponents and codes into
 * numbers or drops the sample, and MakeSampleNode then packs the snapshot, those numbers and a
 * time text into a node. The order matters, because MakeSampleNode needs the values of a
 * conversion that succeeded. Main and sub display follow different rules for unreadable text, so
 * they have separate case tables.
 */
#include "recorder/SampleValue.h"

#include "records/FixedText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint32_t kLowBattery = 0x80000000u;

// The minus flag is not derived from the text: a negative reading has to pass both the '-' in data
// and minus = true. The sub fields keep their defaults until a test sets them.
TSampleReading Main(std::string data, std::string exponent, uint32_t code, bool minus = false) {
    TSampleReading r;
    r.MainData = std::move(data);
    r.MainExponent = std::move(exponent);
    r.MainCodeFull = code;
    r.MainMinus = minus ? 1 : 0;
    return r;
}

struct MainCase {
    const char* what;
    const char* data;
    const char* exponent;
    uint32_t code;
    bool minus;
    std::optional<float> value; // none: dropped
};

class MainValueCases : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainValueCases, GiveTheirValueOrDropTheSample) {
    const MainCase& c = GetParam();
    const auto values = ConvertSample(Main(c.data, c.exponent, c.code, c.minus));
    // An empty expectation means the whole sample is dropped. The early return and the ASSERT
    // below both keep an empty optional from being dereferenced.
    if (!c.value) {
        EXPECT_FALSE(values.has_value()) << c.what;
        return;
    }
    ASSERT_TRUE(values.has_value()) << c.what;
    EXPECT_FLOAT_EQ(values->Main, *c.value) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sampling, MainValueCases,
    ::testing::Values(
        MainCase{"volts with exponent", " 1.234", "-3", 6, false, 0.001234f},
        MainCase{"negative volts", "-1.234", "0", 6, true, -1.234f},
        MainCase{"overload of AC volts", "0.L", "3", 5, false, 6600.0f},
        MainCase{"negative overload", "-0.L", "3", 5, true, -6600.0f},
        MainCase{"overload one digit further", "00.L", "0", 128, false, 66.0f},
        MainCase{"overload without a point", "OL", "0", 0x201, false, 66.0f},
        MainCase{"overload of farads in microfarads", "0.L", "-6", 8, false, 6.6f},
        MainCase{"overload of hertz", "0.L", "3", 1024, false, 10998.9f},
        MainCase{"overload of percent", "0.L", "3", 2048, false, 110.0f},
        MainCase{"overload of decibels", "0.L", "3", 8192, false, 1100.0f},
        MainCase{"overload under a degree code", "0.L", "0", 32, false, std::nullopt},
        MainCase{"open input in degrees C", "---", "0", 32800, false, 1375.0f},
        MainCase{"open input in degrees F", "---", "0", 64, false, 2510.0f},
        MainCase{"negative open input in degrees F", "----", "0", 16448, false, -2510.0f},
        MainCase{"dashes under volts", "---", "0", 5, false, std::nullopt},
        MainCase{"blank display", " .", "0", 6, false, std::nullopt},
        MainCase{"degree letter removed", " 25.0C", "0", 32800, false, 25.0f},
        MainCase{"farads in microfarads", "1.234", "-6", 8, false, 1.234f},
        MainCase{"siemens in nanosiemens", "5.00", "-9", 4096, false, 5.0f},
        MainCase{"decibels take no exponent", "-12.3", "3", 8192, true, -12.3f},
        MainCase{"decibel ohms take no exponent", "12.3", "3", 8320, false, 12.3f},
        MainCase{"text that is no number", "1.2.3", "0", 6, false, std::nullopt},
        MainCase{"decibel digits that spell a float's overflow", "8E88", "0", 8192, false, std::nullopt},
        MainCase{"the same under the ohm annunciator", "-8E88", "0", 8320, true, std::nullopt},
        MainCase{"the largest float still fits", "3.4E38", "0", 8192, false, 3.4e38f},
        // A low battery marks the code with bit 31; the readings are read as without it.
        MainCase{"overload while the battery is low", "0.L", "3", 5 | kLowBattery, false, 6600.0f},
        MainCase{"farads while the battery is low", "1.234", "-6", 8 | kLowBattery, false, 1.234f},
        MainCase{"dashes while the battery is low", "---", "0", 32800 | kLowBattery, false, 1375.0f},
        MainCase{"decibels while the battery is low", "-12.3", "3", 8192 | kLowBattery, true, -12.3f}));

TEST(SampleValue, MainTextIsCleanedOfPaddingSignPositionAndDegreeLetter) {
    // Blanks around a number go, and a sign set apart from its digits is joined to them. An
    // overload with a point loses only its trailing blanks, while "OL" stays untouched. The degree
    // letter is cut under 32832 (0x8040) but kept under 64 (0x40), so the higher bit decides here,
    // not the unit bit alone.
    EXPECT_EQ(MainValueText("  1.234 ", false, 6), "1.234");
    EXPECT_EQ(MainValueText("- 1.234", true, 6), "-1.234");
    EXPECT_EQ(MainValueText(" 0.L  ", false, 5), " 0.L");
    EXPECT_EQ(MainValueText(" OL  ", false, 5), " OL  ");
    EXPECT_EQ(MainValueText(" 25.0F", false, 32832), "25.0");
    EXPECT_EQ(MainValueText(" 25.0F", false, 64), "25.0F");
}

// The sub display is more lenient than the main one: dashes under volts and text that is no number
// give 0 instead of dropping the sample. An overload under code 6 still drops it, although the
// main reading is valid.
TEST(SampleValue, SubDisplayValues) {
    struct Case {
        const char* data;
        const char* exponent;
        uint32_t code;
        bool minus;
        std::optional<float> value;
    } cases[] = {
        {"1.500", "0", 6, false, 1.5f},
        {"----", "0", 16416, false, -1375.0f},
        {"----", "0", 5, false, 0.0f},
        {"---", "0", 16448, false, 2510.0f},
        {"0.L", "3", 513, false, 6600.0f},
        {"-0.L", "3", 1024, true, -10998.9f},
        {"0.L", "3", 6, false, std::nullopt},
        {"abc", "0", 6, false, 0.0f},
        {" 20.0C", "0", 16416, false, 20.0f},
        {"-12.3", "0", 8192, true, -12.3f}, // the sub display appends the exponent also for decibels
    };
    for (const auto& c : cases) {
        // A valid main reading makes the sub display the sole reason for a dropped sample.
        auto r = Main("1.000", "0", 6);
        r.SubData = c.data;
        r.SubExponent = c.exponent;
        r.SubCodeFull = c.code;
        r.SubMinus = c.minus ? 1 : 0;
        const auto values = ConvertSample(r);
        if (!c.value) {
            EXPECT_FALSE(values) << c.data << " " << c.code;
            continue;
        }
        ASSERT_TRUE(values) << c.data << " " << c.code;
        EXPECT_TRUE(values->HasSub);
        EXPECT_FLOAT_EQ(values->Sub, *c.value) << c.data << " " << c.code;
    }
}

// A lone point counts as a blank display. With a sub code set, it takes the good main value of
// 1.000 down with it.
TEST(SampleValue, ASubPointAloneDropsTheWholeSample) {
    auto r = Main("1.000", "0", 6);
    r.SubData = " .";
    r.SubCodeFull = 1024;
    EXPECT_FALSE(ConvertSample(r));
}

TEST(SampleValue, WithoutSubDisplayTheSubTextStaysAsRead) {
    auto r = Main("1.000", "0", 6);
    r.SubData = " .";
    // Code 0 means that there is no sub display. The same " ." as above is then not converted, so
    // it cannot drop the sample, and Sub stays 0.
    r.SubCodeFull = 0;
    const auto values = ConvertSample(r);
    ASSERT_TRUE(values);
    EXPECT_FALSE(values->HasSub);
    EXPECT_EQ(values->SubText, " .");
    EXPECT_EQ(values->Sub, 0.0f);
}

TEST(SampleValue, NodeHoldsBothRecordsAndTheCodeWithItsLowBatteryBit) {
    auto r = Main("-1.50", "-3", 6 | kLowBattery, true);
    r.MainText = "-1.50";
    r.MainUnit = "m";
    r.MainFunc = "V";
    r.MainMode = "DC";
    r.SubData = "60.00";
    r.SubExponent = "0";
    r.SubCodeFull = 1024;
    r.SubText = "60.00";
    r.SubFunc = "Hz";
    r.LowBattery = 1;
    const auto values = ConvertSample(r);
    ASSERT_TRUE(values);
    const SampleNode node = MakeSampleNode(r, *values, " 14:05:09.7");
    EXPECT_EQ(node.HasSub, 1);
    EXPECT_EQ(FixedText(node.Main.ValueStr), "-1.50");
    EXPECT_EQ(FixedText(node.Main.ExponentStr), "-3");
    // The record's Code is signed, so bit 31 makes it negative; the cast brings back 0x80000006
    // for the comparison.
    EXPECT_EQ(static_cast<uint32_t>(node.Main.Code), 6 | kLowBattery);
    EXPECT_EQ(FixedText(node.Main.TimeStr), " 14:05:09.7");
    EXPECT_EQ(FixedText(node.Main.DisplayStr), "-1.50");
    EXPECT_EQ(FixedText(node.Main.PrefixStr), "m");
    EXPECT_EQ(FixedText(node.Main.UnitStr), "V");
    EXPECT_EQ(FixedText(node.Main.ModeStr), "DC");
    // The number includes the exponent, -1.50 * 10^-3 = -0.0015, while ValueStr and ExponentStr
    // keep the two parts separately.
    EXPECT_FLOAT_EQ(node.Main.Value, -0.0015f);
    EXPECT_EQ(FixedText(node.Sub.ValueStr), "60.00");
    EXPECT_EQ(node.Sub.Code, 1024);
    // Both records get the one time text passed in, so the two displays of a sample share their
    // time.
    EXPECT_EQ(FixedText(node.Sub.TimeStr), " 14:05:09.7");
    EXPECT_EQ(FixedText(node.Sub.UnitStr), "Hz");
    EXPECT_FLOAT_EQ(node.Sub.Value, 60.0f);
}

TEST(SampleValue, LongTextsAreCutToTheirFields) {
    auto r = Main("1.000", "0", 6);
    r.MainText = std::string(40, '8');
    r.MainMode = std::string(20, 'M');
    const auto values = ConvertSample(r);
    ASSERT_TRUE(values);
    const SampleNode node = MakeSampleNode(r, *values, std::string(30, 'T'));
    // One byte of the field is left for the NUL, so a text that is too long loses its end and
    // cannot run into the next field.
    EXPECT_EQ(FixedText(node.Main.DisplayStr).size(), sizeof node.Main.DisplayStr - 1);
    EXPECT_EQ(FixedText(node.Main.ModeStr).size(), sizeof node.Main.ModeStr - 1);
    EXPECT_EQ(FixedText(node.Main.TimeStr).size(), sizeof node.Main.TimeStr - 1);
}

TEST(SampleValue, TimeTextHasTheHourInThreePlacesAndTenths) {
    // Tenths are cut, not rounded: 789 ms gives .7 and 99 ms gives .0. Rounding would also have to
    // carry into the seconds from 950 ms on. The hour is padded with blanks, minutes and seconds
    // with zeros.
    EXPECT_EQ(SampleTimeText(14, 5, 9, 789), " 14:05:09.7");
    EXPECT_EQ(SampleTimeText(0, 0, 0, 99), "  0:00:00.0");
}

TEST(SampleValue, CopyTakesTheFixedTextsUpToTheirTerminator) {
    TLiveReading live;
    live.MainData = " 1.000";
    live.MainCodeFull = 6;
    SetFixedText(live.MainText, " 1.000");
    SetFixedText(live.MainFunc, "V");
    live.LowBattery = 1;
    const TSampleReading r = CopySampleReading(live);
    EXPECT_EQ(r.MainData, " 1.000");
    EXPECT_EQ(r.MainText, " 1.000");
    EXPECT_EQ(r.MainFunc, "V");
    // A fixed text that was not set comes over as an empty string.
    EXPECT_EQ(r.MainUnit, "");
    EXPECT_EQ(r.LowBattery, 1);
}

} // namespace
