// How the 6232w program's poll loop shows a reading: the value by function code with printf's rule
// for a precision below 0, the degree letter cut from the value text, "----" for the codes without
// a format, and the analog meter's count and full scale.
#include "series/polled/6232w/Formats6232w.h"

#include <gtest/gtest.h>

namespace {

using namespace series::streaming;
using series::pt6232w::kAnalogScales;
using series::pt6232w::kFormats;

MainValue Format(const char* value, const char* exponent, FunctionCode code) {
    return FormatMainValue(kFormats, value, exponent, code, {});
}

TEST(PollFormat6232w, ValueByFunctionCode) {
    struct Case {
        const char* value;
        const char* exponent;
        FunctionCode code;
        const char* shown;
        int32_t decimals;
    };
    const Case cases[] = {
        // No annunciator: value x 10^b with "%04.0f".
        {"1.234", "3", 0, "1234", 3},
        {"1.234", "0", 0, "0001", 0},
        // Volts: n = b, b + 3 when b < 0; with a minus one place wider.
        {"4.000", "0", 6, "4.000", 0},
        {"4.000", "-1", 6, "400.0", 2},
        {"4.000", "-4", 5, "0.4000", -1},
        {"-1.234", "3", 7, "-1234", 3},
        {"-1.234", "1", 6, "-12.34", 1},
        {"1.234", "0", 20, "1.234", 0},
        // n above 3: the precision below 0 counts as none given, six decimals.
        {"1.234", "4", 6, "12340.000000", 4},
        // Amperes: (b rem 3) + 3 below 0.
        {"4.000", "-4", 0x202, "400.0", 2},
        {"4.000", "-5", 0x201, "40.00", 1},
        {"4.000", "2", 0x203, "400.0", 2},
        // Farads: 3 only for b = 3.
        {"1.234", "3", 8, "1234", 3},
        {"1.234", "-3", 8, "1.234", 0},
        {"1.234", "2", 8, "123.4", 2},
        // Ohms: b rem 3.
        {"1.234", "4", 128, "12.34", 1},
        {"1.234", "6", 384, "1.234", 0},
        // Hertz: as wide as the value text less one, its length less 2 less n decimals.
        {"1.234", "4", 1024, "12.34", 1},
        {"9.999", "2", 1024, "999.9", 2},
        {"1.234", "0", 1024, "1.234", 0},
    };
    for (const auto& c : cases) {
        const MainValue shown = Format(c.value, c.exponent, c.code);
        EXPECT_EQ(shown.DisplayText, c.shown) << c.value << " " << c.exponent << " " << c.code;
        EXPECT_EQ(shown.PanelText, c.shown) << c.value << " " << c.exponent << " " << c.code;
        EXPECT_EQ(shown.Decimals, c.decimals) << c.value << " " << c.exponent << " " << c.code;
        EXPECT_EQ(shown.ValueText, c.value) << "only degrees change the value text";
    }
}

TEST(PollFormat6232w, DegreesLoseTheirLetterOnly) {
    struct Case {
        const char* value;
        FunctionCode code;
        const char* valueText;
        const char* shown;
    };
    const Case cases[] = {
        {"2.50C", 32, "2.50", "250"},
        {" .25C", 32, " .25", "025"},
        {"-2.50C", 32, "-2.50", "-250"},
        {" .77F", 64, " .77", "077"},
        // An overload keeps its text whole and shows as it came.
        {"OL", 32, "OL", "OL"},
        {"-O.L", 64, "-O.L", "-O.L"},
        {".OL", 32, ".OL", ".OL"},
    };
    for (const auto& c : cases) {
        const MainValue shown = Format(c.value, "2", c.code);
        EXPECT_EQ(shown.ValueText, c.valueText) << c.value;
        EXPECT_EQ(shown.DisplayText, c.shown) << c.value;
    }
    EXPECT_DOUBLE_EQ(Format("2.50C", "2", 32).Reading, 250.0);
}

TEST(PollFormat6232w, TextsThatShowAsTheyCame) {
    // Percent and every other code without a row: "----" on the panel, the value text for the rest.
    for (const FunctionCode code : {2048u, 2050u, 4u, 0x200u}) {
        const MainValue shown = Format("5.00 ", "1", code);
        EXPECT_EQ(shown.PanelText, "----") << code;
        EXPECT_EQ(shown.DisplayText, "5.00 ") << code;
    }
    // Overloads and a blank display.
    for (const char* text : {"OL", "O.L", ".OL", "OL.", "-OL", "    ", "-    "}) {
        EXPECT_EQ(Format(text, "1", 6).DisplayText, text);
        EXPECT_EQ(Format(text, "3", 0).PanelText, text);
    }
    // Prefix M without a point gives the exponent 9: 4.000 x 10^9 takes 17 characters, more than
    // the display field holds, so the value text is shown.
    EXPECT_EQ(Format("4.000", "9", 6).DisplayText, "4.000");
    EXPECT_EQ(Format("4.000", "9", 0x202).PanelText, "4.000");
    EXPECT_EQ(Format("-4.000", "9", 6).DisplayText, "-4.000");
    for (const char* exponent : {"-300", "300", "-2147483647", "-2147483648", "2147483647"})
        for (const FunctionCode code : {0u, 6u, 8u, 32u, 128u, 1024u})
            EXPECT_LE(Format("9.999", exponent, code).DisplayText.size(), kDisplayTextRoom) << exponent << " " << code;
}

TEST(PollFormat6232w, AnalogCountAndFullScale) {
    struct Case {
        const char* display;
        const char* value;
        FunctionCode code;
        int32_t decimals;
        int64_t count, fullScale;
        int32_t multiplier;
    };
    const Case cases[] = {
        {"4.000", "4.000", 6, 0, 4000, 5000, 0},
        {"-12.34", "-1.234", 0x202, 1, 1234, 5000, 1},
        // Every text without a point is digits, whatever the code.
        {"1234", "1.234", 0, 3, 1234, 5000, 3},
        {"250", "2.50", 32, 2, 250, 2000, 2},
        {"12.34", "1.234", 1024, 1, 1234, 10000, 1},
        {"999.9", "9.999", 8192, 2, 9999, 10000, 2},
        {"5.00 ", "5.00 ", 2048, 1, 500, 1000, 1},
        {"1234", "1.234", 8, 3, 1234, 10000, 3},
        {"12.34", "1.234", 8, 1, 1234, 5000, 1},
        {"12.34", "1.234", 128, 1, 1234, 5000, 1},
    };
    for (const auto& c : cases) {
        AnalogFields fields;
        FillAnalogFields(kAnalogScales, c.display, c.value, c.code, c.decimals, fields);
        EXPECT_EQ(fields.Count, c.count) << c.display << " " << c.code;
        EXPECT_EQ(fields.FullScale, c.fullScale) << c.display << " " << c.code;
        EXPECT_EQ(fields.MultiplierExponent, c.multiplier) << c.display << " " << c.code;
    }
}

TEST(PollFormat6232w, AnalogOverloads) {
    // Overloads of every code stand at 5500 of 5000, a degree's among them.
    for (const auto& [text, code] : std::initializer_list<std::pair<const char*, FunctionCode>>{
             {"OL", 6}, {"-O.L", 0x202}, {"OL", 32}, {".OL", 128}}) {
        AnalogFields fields;
        FillAnalogFields(kAnalogScales, text, text, code, 1, fields);
        EXPECT_EQ(fields.FullScale, 5000) << text;
        EXPECT_EQ(fields.Count, 5500) << text;
        EXPECT_EQ(fields.MultiplierExponent, 1) << text;
    }
    // A blank display keeps the fields as they were.
    AnalogFields fields{0, 1234, 3, 5000};
    FillAnalogFields(kAnalogScales, "    ", "    ", 6, 0, fields);
    EXPECT_EQ(fields.Count, 1234);
    EXPECT_EQ(fields.FullScale, 5000);
    EXPECT_EQ(fields.MultiplierExponent, 3);
}

} // namespace
