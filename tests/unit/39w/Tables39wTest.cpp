// The 39w program's poll-loop tables, from worked readings: the value shown by function code
// ("----" where no format applies, the degree letter cut before the number is read), and the
// range, prefix and unit texts with code 4 as a volt code, and the analog meter's dial.
#include "series/streaming/39w/Program39w.h"

#include "tests/support/SampleCases.h"
#include "tests/support/UnitTexts.h"

#include <gtest/gtest.h>
#include <string>

using namespace series::streaming;

namespace {

const SerialProgram kProgram = series::pt39w::Description(series::pt39w::kModelPt39w);

std::string Prefix(FunctionCode code, const char* exponentText) {
    return PrefixOf(*kProgram.UnitTexts, code, exponentText);
}

std::string Unit(FunctionCode code) {
    return UnitOf(*kProgram.UnitTexts, code);
}

} // namespace

TEST(Tables39w, MainValueByFunctionCode) {
    struct Case {
        const char* value;
        const char* exponent;
        FunctionCode code;
        const char* panel;
        const char* display;
        int32_t decimals; // 9: kept from the previous reading
    };
    const Case cases[] = {
        {"1.234", "0", 6, "1.234", "1.234", 0},
        {"1.234", "2", 6, "123.4", "123.4", 2},
        {"-1.234", "3", 5, "-1234", "-1234", 3},
        {"1.234", "-1", 4, "123.4", "123.4", 2},   // millivolts without AC or DC
        {"1.234", "-4", 0x202, "123.4", "123.4", 2},
        {"1.234", "-2", 8, "12.34", "12.34", 1},   // nanofarads with the point before digit 3
        {"1.234", "3", 8, "1234", "1234", 3},
        {" .25C", "2", 32, "025", "025", 2},
        {"-.12F", "2", 64, "-12", "-12", 2},
        {"1.234", "3", 128, "1.234", "1.234", 0},
        {"5.000", "1", 1024, "50.00", "50.00", 1},
        {"O.L", "1", 6, "O.L", "O.L", 1},
        {"-O.L", "1", 0x80, "-O.L", "-O.L", 1},
        {"    ", "3", 6, "    ", "    ", 3},
        {"O.L", "2", 32, "O.L", "O.L", 2},          // an overload in degrees stays as it is
        // No format: the dashes in the panel, the value text for the records.
        {"5.000", "0", 7, "----", "5.000", 9},
        {"1.500", "0", 0x203, "----", "1.500", 9},
        {"1.234", "0", 20, "----", "1.234", 9},
        {"1.234", "0", 0x2000, "----", "1.234", 9},
    };
    MainValue previous;
    previous.Decimals = 9;
    for (const auto& c : cases) {
        const MainValue shown = FormatMainValue(*kProgram.Formats, c.value, c.exponent, c.code, previous);
        EXPECT_EQ(shown.PanelText, c.panel) << c.value << " " << c.code;
        EXPECT_EQ(shown.DisplayText, c.display) << c.value << " " << c.code;
        EXPECT_EQ(shown.Decimals, c.decimals) << c.value << " " << c.code;
        EXPECT_EQ(shown.Code, c.code) << "the 39w shows every code as itself";
    }
    EXPECT_DOUBLE_EQ(FormatMainValue(*kProgram.Formats, " .25C", "2", 32, {}).Reading, 25.0);
}

TEST(Tables39w, PrefixAndUnitTexts) {
    // Code 4 counts as a volt code for its range: millivolts show "m".
    EXPECT_EQ(Prefix(4, "-1"), "m");
    EXPECT_EQ(Prefix(4, "-2"), "m");
    EXPECT_EQ(Prefix(4, "0"), "");
    EXPECT_EQ(Prefix(0x80000004, "-1"), "m");
    EXPECT_EQ(Prefix(6, "-1"), "m");
    EXPECT_EQ(Prefix(128, "3"), "K");
    EXPECT_EQ(Prefix(8, "-2"), "n");
    EXPECT_EQ(Prefix(32, "2"), "");

    for (const FunctionCode volts : {4u, 5u, 6u, 7u, 0x80000004u}) EXPECT_EQ(Unit(volts), "V") << volts;
    EXPECT_EQ(Unit(20), "");
    EXPECT_EQ(Unit(32), "C");
    EXPECT_EQ(Unit(64), "F");
    EXPECT_EQ(Unit(0x180), "W");
    EXPECT_EQ(Unit(0x202), "A");
}

TEST(Tables39w, AcDcPanelAndAnalogMeter) {
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 7), "DC+AC");
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 6), "DC");
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 0x201), "AC");
    EXPECT_EQ(AcDcText(kProgram.AcDcTexts, 4), "");

    AnalogFields fields;
    FillAnalogFields(*kProgram.AnalogScales, "O.L", "O.L", 6, 1, fields);
    EXPECT_EQ(fields.Count, 6500);
    EXPECT_EQ(fields.FullScale, 6000);
    FillAnalogFields(*kProgram.AnalogScales, "123.4", "1.234", 6, 2, fields);
    EXPECT_EQ(fields.Count, 1234);
    EXPECT_EQ(fields.FullScale, 6000);
}

TEST(Tables39w, DialScales) {
    struct Case {
        FunctionCode code;
        int32_t exponent;
        int scale;
    };
    const Case cases[] = {
        {4, 1, scale::k0To10},   {20, 1, scale::k0To6},  {0x80000004, 1, scale::k0To10},
        {5, 2, scale::k0To6},    {6, 2, scale::k0To6},   {1024, 2, scale::k0To10},
        {8, 3, scale::k0To10},   {8, 1, scale::k0To6},   {32, 2, scale::k0To20},
        {128, 0, scale::k0To6},  {0x201, 1, scale::k0To6},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleOf(*kProgram.Dial, c.code, c.exponent), c.scale) << c.code;
    EXPECT_EQ(kProgram.Dial->RestFullScale, 6000);
}

TEST(Tables39w, RecorderSamplesAndOverloadSubstitutes) {
    const SampleCase cases[] = {
        {"-OL", "0", fc::kDcVolt, -6.6f},
        {"O.L", "1", fc::kAcAmpere, 66.0f},
        {"OL", "0", fc::kVolt, std::nullopt}, // V alone and code 20 have no substitute
        {"OL", "0", fc::kVolt | fc::kVoltSecondMode, std::nullopt},
        {"OL", "3", fc::kOhm, 9900.0f},
        {" .25C", "2", fc::kDegreeC, 25.0f}, // the degree letter cut: temperatures are recorded
    };
    ExpectSamples(cases, kProgram.Recorder.Overloads);
    EXPECT_EQ(kProgram.Recorder.Record->Size, 76u);
    EXPECT_TRUE(kProgram.Recorder.ViewerPFLabels);
    EXPECT_FALSE(kProgram.Recorder.ShowsPFPanel);
}
