// The 71w program's poll-loop tables, from worked readings: the value shown by function code (the
// kilohertz ranges, code 0 shown as degrees F, "----" where no format applies, printf's six
// decimals where the precision goes below 0), the AC/DC panel, the analog meter's scales and its
// dial.
#include "series/polled/71w/Program71w.h"
#include "series/streaming/SerialRecords.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <optional>
#include <string>

using namespace series::streaming;

namespace {

const SerialProgram kProgram = series::pt71w::Description();

} // namespace

TEST(Tables71w, MainValueByFunctionCode) {
    struct Case {
        const char* value;
        const char* exponent;
        FunctionCode code;
        const char* panel;
        const char* display; // what the records and the gauges take
        int32_t decimals;    // 9: kept from the previous reading
        FunctionCode shownAs;
        const char* valueText; // the value text as the rule leaves it
    };
    const Case cases[] = {
        {"1.234", "2", 5, "123.4", "123.4", 2, 5, "1.234"},
        {"-1.234", "2", 5, "-123.4", "-123.4", 2, 5, "-1.234"},
        {"1.234", "3", 4, "1234", "1234", 3, 4, "1.234"},
        {"1.234", "-1", 5, "123.4", "123.4", 2, 5, "1.234"},
        {"1.234", "4", 5, "12340.000000", "12340.000000", 4, 5, "1.234"}, // n above 3: six decimals
        {"1.234", "1", 2048, "12.34", "12.34", 1, 2048, "1.234"},
        {"1.234", "-4", 0x201, "123.4", "123.4", 2, 0x201, "1.234"},
        {"1.234", "1", 0x201, "12.34", "12.34", 1, 0x201, "1.234"},
        {"1.234", "3", 8, "1234", "1234", 3, 8, "1.234"},
        {"1.234", "-2", 8, "12.34", "12.34", 1, 8, "1.234"},
        {"1.23C", "2", 32, "123", "123", 2, 32, "1.23"},
        {"-1.23F", "2", 64, "-123", "-123", 2, 64, "-1.23"},
        {"1.234", "4", 128, "12.34", "12.34", 1, 128, "1.234"},
        {"1.234", "2", 384, "123.4", "123.4", 2, 384, "1.234"},
        // Hertz: the kilo ranges print their digits beside the prefix.
        {"1.234", "5", 1024, "123.4", "123.4", 2, 1024, "1.234"},
        {"1.234", "4", 1024, "12.34", "12.34", 1, 1024, "1.234"},
        {"1.234", "3", 1024, "1234", "1234", 3, 1024, "1.234"},
        {"1.234", "1", 1024, "12.34", "12.34", 1, 1024, "1.234"},
        {"O.L", "1", 1024, "O.L", "O.L", 1, 1024, "O.L"},
        {"1.2r4", "2", 1024, "----", "----", 2, 1024, "----"},
        // No annunciator: a whole number, then degrees F.
        {"1.234", "2", 0, "0123", "0123", 2, 64, "1.234"},
        {"O.L", "1", 0, "O.L", "O.L", 1, 64, "O.L"},
        // Texts that are no number are shown as they came.
        {"O.L", "1", 5, "O.L", "O.L", 1, 5, "O.L"},
        {"    ", "3", 5, "    ", "    ", 3, 5, "    "},
        // No format on this meter.
        {"1.234", "2", 0x200, "----", "1.234", 9, 0x200, "1.234"},
        {"1.234", "2", 6, "----", "1.234", 9, 6, "1.234"},
    };
    MainValue previous;
    previous.Decimals = 9;
    for (const auto& c : cases) {
        const MainValue shown = FormatMainValue(*kProgram.Formats, c.value, c.exponent, c.code, previous);
        EXPECT_EQ(shown.PanelText, c.panel) << c.value << " " << c.code;
        EXPECT_EQ(shown.DisplayText, c.display) << c.value << " " << c.code;
        EXPECT_EQ(shown.Decimals, c.decimals) << c.value << " " << c.code;
        EXPECT_EQ(shown.Code, c.shownAs) << c.value << " " << c.code;
        EXPECT_EQ(shown.ValueText, c.valueText) << c.value << " " << c.code;
    }
}

TEST(Tables71w, AcDcPanel) {
    const std::pair<FunctionCode, const char*> texts[] = {
        {7, "DC+AC"}, {0x203, "DC+AC"}, {4, "DC"}, {0x202, "DC"}, {5, "AC"}, {0x201, "AC"}, {6, ""}, {0x200, ""},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(AcDcText(kProgram.AcDcTexts, code), text) << code;
}

TEST(Tables71w, AnalogMeterFields) {
    struct Case {
        const char* shown;
        FunctionCode code;
        int32_t decimals;
        int64_t count, fullScale;
        int32_t multiplier;
    };
    const Case cases[] = {
        {"123.4", 1024, 2, 1234, 10000, 2},
        {"1234", 1024, 3, 1234, 10000, 3},   // the whole text counts for hertz
        {"12.34", 0x201, 1, 1234, 5000, 1},
        {"123.4", 5, 2, 1234, 10000, 2},     // AC volts: always 10000 at 10^2
        {"1.234", 5, 0, 1234, 10000, 2},
        {"12.34", 2048, 1, 1234, 1000, 1},
        {"123", 32, 2, 123, 2000, 2},
        {"0123", 64, 2, 123, 2000, 2},       // code 0 as it is shown
        {"12.34", 128, 1, 1234, 10000, 1},
        {"1234", 4, 3, 1234, 5000, 3},
        {"1.234", 0x200, 9, 1234, 5000, 9},  // 5 x 10^(L-1) for any other code
    };
    for (const auto& c : cases) {
        AnalogFields fields;
        FillAnalogFields(*kProgram.AnalogScales, c.shown, c.shown, c.code, c.decimals, fields);
        EXPECT_EQ(fields.Count, c.count) << c.shown << " " << c.code;
        EXPECT_EQ(fields.FullScale, c.fullScale) << c.shown << " " << c.code;
        EXPECT_EQ(fields.MultiplierExponent, c.multiplier) << c.shown << " " << c.code;
    }
    // A text without a point counts only for the codes that show whole numbers.
    AnalogFields kept{0, 77, 1, 7000};
    FillAnalogFields(*kProgram.AnalogScales, "1234", "1.234", 128, 3, kept);
    EXPECT_EQ(kept.Count, 77);
    EXPECT_EQ(kept.FullScale, 7000);

    AnalogFields overload;
    FillAnalogFields(*kProgram.AnalogScales, "O.L", "O.L", 0x201, 1, overload);
    EXPECT_EQ(overload.Count, 5500);
    EXPECT_EQ(overload.FullScale, 5000);
    EXPECT_EQ(overload.MultiplierExponent, 1);
}

TEST(Tables71w, DialScales) {
    const std::pair<FunctionCode, int> cases[] = {
        {1024, scale::k0To10}, {0x201, scale::k0To5}, {5, scale::k0To10},  {2048, scale::k0To10},
        {32, scale::k0To20},   {64, scale::k0To20},   {128, scale::k0To10}, {384, scale::k0To10},
        {4, scale::k0To5},     {8, scale::k0To5},     {0x200, scale::k0To5}, {0x80000005, scale::k0To10},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(ScaleOf(*kProgram.Dial, code, 2), expected) << code;
    EXPECT_EQ(kProgram.Dial->RestFullScale, 5000);
}

TEST(Tables71w, RecorderOverloadSubstitutes) {
    struct Case {
        const char* value;
        const char* exponent;
        FunctionCode code;
        std::optional<float> plotted;
    };
    const Case cases[] = {
        {"OL", "0", 5, 6.6f},         {"OL", "2", 5, 660.0f},      {"-OL", "0", 5, -6.6f},
        {"O.L", "1", 4, 66.0f},       {"OL", "0", 20, 2.2f},       {"OL", "1", 0x201, 66.0f},
        {"OL", "0", 8, 5.5f},         {"OL", "3", 128, 9900.0f},   {"OL", "0", 384, 1000.0f},
        {"OL", "1", 1024, 99.0f},     {"O.L", "1", 64, 1100.0f},   {"OL", "0", 8192, 1100.0f},
        {"OL", "0", 2050, 110.0f},    {"OL", "1", 0x200, std::nullopt},
        {"    ", "3", 5, std::nullopt}, {"1.234", "2", 5, 123.4f},
    };
    for (const auto& c : cases) {
        const auto plotted = SampleValue(c.value, c.exponent, c.code, kProgram.Recorder.Overloads);
        ASSERT_EQ(plotted.has_value(), c.plotted.has_value()) << c.value << " " << c.code;
        if (plotted) {
            EXPECT_FLOAT_EQ(*plotted, *c.plotted) << c.value << " " << c.code;
        }
    }
}

TEST(Tables71w, RecorderExportLineHasNumberTimeAndValue) {
    const std::pair<float, const char*> cases[] = {
        {1100.0f, "3, 12:00:05.0  ,1100\r\n"},
        {-0.001234f, "3, 12:00:05.0  ,-0.001234\r\n"},
        {1.234e-5f, "3, 12:00:05.0  ,0.00001234\r\n"}, // fixed down to 0.00001
        {1.234e-6f, "3, 12:00:05.0  ,1.234E-06\r\n"},
        {123400.0f, "3, 12:00:05.0  ,123400\r\n"},
    };
    for (const auto& [value, line] : cases) {
        series::streaming::TARecord record;
        std::snprintf(record.TimeStr, sizeof record.TimeStr, "%s", " 12:00:05.0  ");
        record.Value = value;
        std::string out;
        kProgram.Recorder.AppendExportLine(out, 2, record);
        EXPECT_EQ(out, line) << value;
    }
    EXPECT_EQ(kProgram.Recorder.Record->Size, 68u);
}
