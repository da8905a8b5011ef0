// The 73w program's poll-loop tables, from worked readings: the value shown by function code (the
// power codes, code 0 shown as degrees F, "----" where no format applies), the range, prefix and
// unit texts, the AC/DC panel and the analog meter's scales of five and its dial.
#include "series/streaming/73w/Program73w.h"

#include "tests/support/SampleCases.h"
#include "tests/support/UnitTexts.h"

#include <gtest/gtest.h>
#include <string>

using namespace series::streaming;

namespace {

const SerialProgram kProgram = series::pt73w::Description();

std::string Prefix(FunctionCode code, const char* exponentText) {
    return PrefixOf(*kProgram.UnitTexts, code, exponentText);
}

std::string Unit(FunctionCode code) {
    return UnitOf(*kProgram.UnitTexts, code);
}

} // namespace

TEST(Tables73w, MainValueByFunctionCode) {
    struct Case {
        const char* value;
        const char* exponent;
        FunctionCode code;
        const char* panel;
        int32_t decimals; // 9: kept from the previous reading
        FunctionCode shownAs;
    };
    // The exponent splits into a prefix step and a shift of the point, and decimals holds the
    // shift. Code 516 at "4" is 3 + 1, so -1.234 becomes -12.34 with the kilo left to the prefix;
    // code 5 at "-1" is -3 + 2, so 1.234 becomes 123.4 with milli left over. An overload text
    // passes unchanged, and the letter of "1.23C" is dropped.
    const Case cases[] = {
        {"1.234", "6", 262144, "1234", 3, 262144},    // 1234 kW
        {"1.234", "2", 516, "123.4", 2, 516},
        {"1.234", "2", 131588, "123.4", 2, 131588},
        {"-1.234", "6", 262144, "-1234", 3, 262144},
        {"-1.234", "4", 516, "-12.34", 1, 516},
        {"1.234", "3", 0, "1234", 3, 64},             // no function bit: a whole number, then degrees F
        {"-1.234", "2", 0, "-123", 2, 64},
        {"O.L", "1", 0, "O.L", 1, 64},
        {"1.234", "0", 4, "1.234", 0, 4},
        {"1.234", "-1", 5, "123.4", 2, 5},
        {"1.234", "1", 67584, "12.34", 1, 67584},
        {"1.234", "-2", 0x201, "12.34", 1, 0x201},
        {"1.23C", "2", 32, "123", 2, 32},
        {"1.234", "3", 128, "1.234", 0, 128},
        {"5.000", "1", 1024, "50.00", 1, 1024},
        // No format on this meter.
        {"1.234", "0", 6, "----", 9, 6},
        {"1.234", "0", 7, "----", 9, 7},
        {"1.500", "0", 0x200, "----", 9, 0x200},
        {"1.500", "0", 0x202, "----", 9, 0x202},
        {"1.234", "0", 2048, "----", 9, 2048},
    };
    // 9 lies outside the shifts the other rows expect (0 to 3), so finding it in a "----" row
    // proves that Decimals was carried over and not computed. The same previous value goes into
    // each call, which keeps the rows independent of their order.
    MainValue previous;
    previous.Decimals = 9;
    for (const auto& c : cases) {
        const MainValue shown = FormatMainValue(*kProgram.Formats, c.value, c.exponent, c.code, previous);
        EXPECT_EQ(shown.PanelText, c.panel) << c.value << " " << c.code;
        EXPECT_EQ(shown.Decimals, c.decimals) << c.value << " " << c.code;
        EXPECT_EQ(shown.Code, c.shownAs) << c.value << " " << c.code;
    }
}

// The prefix has to fit the shift made by the main value: 262144 at "6" shows 1234 there and K
// here, which reads 1234 kW. The same "6" gives M for code 128, whose scale is chosen separately.
// Bit 31 must not disturb the unit, so 0x80000204 is still VA like 516.
TEST(Tables73w, PrefixAndUnitTexts) {
    EXPECT_EQ(Prefix(262144, "6"), "K");
    EXPECT_EQ(Prefix(516, "4"), "K");
    EXPECT_EQ(Prefix(516, "2"), "");
    EXPECT_EQ(Prefix(4, "-1"), "m");
    EXPECT_EQ(Prefix(7, "-1"), "m");
    EXPECT_EQ(Prefix(67584, "-2"), "m");
    EXPECT_EQ(Prefix(6, "-1"), "") << "code 6 is no volt code here";
    EXPECT_EQ(Prefix(128, "6"), "M");

    const std::pair<FunctionCode, const char*> units[] = {
        {4, "V"},    {5, "V"},      {7, "V"},         {6, ""},      {20, ""},      {0, ""},
        {516, "VA"}, {131588, "VAR"}, {262144, "W"},  {128, "W"},   {0x201, "A"},  {67584, "%"},
        {0x80000204, "VA"},
    };
    for (const auto& [code, text] : units) EXPECT_EQ(Unit(code), text) << code;
}

TEST(Tables73w, AcDcPanelAndAnalogMeter) {
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 4), "DC");
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 5), "AC");
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 0x201), "AC");
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 6), "");
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 7), "");

    struct Case {
        const char* shown;
        FunctionCode code;
        int32_t decimals;
        int64_t count, fullScale;
        int32_t multiplier;
    };
    // Count is the shown digits without their point. The full scale grows with the number of
    // digits: four give 5 x 1000 = 5000 or 10 x 1000 = 10000 depending on the code, and the three
    // digits of "123" give 20 x 100 = 2000. The multiplier equals decimals except for 67584, where
    // 1 becomes 2.
    const Case cases[] = {
        {"1234", 262144, 3, 1234, 10000, 3}, // the whole text counts for the power codes
        {"123.4", 516, 2, 1234, 10000, 2},
        {"1.234", 4, 0, 1234, 5000, 0},      // 5 x 10^(L-1) for V alone
        {"1234", 4, 3, 1234, 5000, 3},
        {"123.4", 5, 2, 1234, 10000, 2},
        {"1.234", 128, 0, 1234, 10000, 0},
        {"12.34", 67584, 1, 1234, 10000, 2},
        {"123", 64, 2, 123, 2000, 2},        // code 0 as it is shown
        {"12.34", 0x201, 1, 1234, 5000, 1},
    };
    for (const auto& c : cases) {
        // A new object for each row, so a field left unwritten cannot pass on the value of the row
        // before.
        AnalogFields fields;
        FillAnalogFields(*kProgram.AnalogScales, c.shown, c.shown, c.code, c.decimals, fields);
        EXPECT_EQ(fields.Count, c.count) << c.shown << " " << c.code;
        EXPECT_EQ(fields.FullScale, c.fullScale) << c.shown << " " << c.code;
        EXPECT_EQ(fields.MultiplierExponent, c.multiplier) << c.shown << " " << c.code;
    }
    // An overload has no digits to count, so the count is set a tenth beyond the full scale, 5500
    // over 5000. The full scale is 5000 here although code 5 with the number 123.4 has 10000.
    AnalogFields overload;
    FillAnalogFields(*kProgram.AnalogScales, "O.L", "O.L", 5, 1, overload);
    EXPECT_EQ(overload.Count, 5500);
    EXPECT_EQ(overload.FullScale, 5000);
    EXPECT_EQ(overload.MultiplierExponent, 1);
}

TEST(Tables73w, DialScales) {
    struct Case {
        FunctionCode code;
        int32_t exponent;
        int scale;
    };
    // The dial has to agree with the full scales above: 5 is on 0 to 10 and 4 on 0 to 5. Code 0
    // itself is on 0 to 5, but a reading without a function bit is shown as 64, which is on 0 to
    // 20.
    const Case cases[] = {
        {1024, 2, scale::k0To10},  {2048, 1, scale::k0To10}, {8192, 2, scale::k0To5},
        {5, 2, scale::k0To10},     {32, 2, scale::k0To20},   {64, 2, scale::k0To20},
        {8, 3, scale::k0To5},      {8, 1, scale::k0To5},     {262144, 3, scale::k0To10},
        {516, 2, scale::k0To10},   {131588, 2, scale::k0To10}, {67584, 2, scale::k0To10},
        {128, 0, scale::k0To10},   {384, 0, scale::k0To10},  {20, 1, scale::k0To5},
        {4, 1, scale::k0To5},      {0x201, 1, scale::k0To5}, {0, 3, scale::k0To5},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleOf(*kProgram.Dial, c.code, c.exponent), c.scale) << c.code;
    EXPECT_EQ(kProgram.Dial->RestFullScale, 5000);
}

TEST(Tables73w, RecorderSamplesAndOverloadSubstitutes) {
    // A sample is the value times ten to the exponent: 1.23 x 100 = 123 for the last row. An
    // overload puts a substitute in place of the value, 6.6 for volts and 9.9 for ohms, so "OL" at
    // "3" in ohms is 9.9 x 1000 = 9900; the sign is kept. Where a code has no substitute, no
    // sample results.
    const SampleCase cases[] = {
        {"OL", "0", fc::kVolt, 6.6f},
        {"-OL", "1", fc::kAcVolt, -66.0f},
        {"OL", "0", fc::kAcDcVolt, 6.6f},
        {"OL", "0", fc::kDcVolt, std::nullopt}, // DC volts and code 20 have no substitute
        {"OL", "0", fc::kVolt | fc::kVoltSecondMode, std::nullopt},
        {"O.L", "1", fc::kAcAmpere, 66.0f},
        {"OL", "3", fc::kOhm, 9900.0f},
        {"1.23F", "2", fc::kDegreeF, 123.0f},
    };
    ExpectSamples(cases, kProgram.Recorder.Overloads);
    EXPECT_EQ(kProgram.Recorder.Record->Size, 76u);
    EXPECT_TRUE(kProgram.Recorder.ViewerPFLabels);
    EXPECT_TRUE(kProgram.Recorder.ShowsPFPanel);
}
