// The poll loop's formatting of a reading: the value by function code, the frequency sub display,
// the analog meter's count and scale, and the comparator's value.
#include "series/streaming/ReadingFormat.h"

#include <gtest/gtest.h>

using namespace series::streaming;

namespace {

// The default previous value is an empty one, for cases that do not depend on what the last
// reading left behind.
MainValue Format(const char* value, const char* exponent, FunctionCode code, MainValue previous = {}) {
    return FormatMainValue(kSerialFormats, value, exponent, code, previous);
}

} // namespace

TEST(MainValueFormat, ByFunctionCode) {
    struct Case {
        const char* value;
        const char* exponent;
        FunctionCode code;
        const char* shown;
        int32_t decimals;
    };
    // The code turns the exponent into n, which moves the point and leaves 3 - n decimals. Code 6
    // uses it directly: 1.234 with 1 gives 12.34. Code 20 adds 3, so -1 becomes n = 2 and 123.4;
    // code 128 takes 3 off, so 4 becomes n = 1. Codes 32 and 64 show whole numbers padded to three
    // digits: 12.34 becomes 012.
    const Case cases[] = {
        {"1.234", "1", 6, "12.34", 1},      {"-1.234", "3", 6, "-1234", 3},    {"1.234", "0", 6, "1.234", 0},
        {"-1.234", "0", 5, "-1.234", 0},    {"1.234", "3", 7, "1234", 3},      {"1.234", "-1", 20, "123.4", 2},
        {"1.234", "-4", 0x202, "123.4", 2}, {"1.234", "-1", 0x201, "123.4", 2}, {"1.234", "2", 0x203, "123.4", 2},
        {"1.234", "-3", 8, "1.234", 0},     {"1.234", "3", 8, "1234", 3},      {"1.234", "-2", 8, "12.34", 1},
        {"0.250", "2", 32, "025", 2},       {"1.234", "1", 64, "012", 1},      {"1.234", "4", 128, "12.34", 1},
        {"1.234", "-1", 384, "0.1234", -1}, {"1.234", "5", 1024, "123.4", 2},
        // n above 3: the precision stops at 0.
        {"1.234", "4", 6, "12340", 4},
    };
    for (const auto& c : cases) {
        const MainValue shown = Format(c.value, c.exponent, c.code);
        EXPECT_EQ(shown.DisplayText, c.shown) << c.value << " " << c.exponent << " " << c.code;
        EXPECT_EQ(shown.PanelText, c.shown) << c.value << " " << c.exponent << " " << c.code;
        EXPECT_EQ(shown.Decimals, c.decimals) << c.value << " " << c.exponent << " " << c.code;
    }
}

// For code 32 the reading itself is multiplied, 0.250 by 100. For code 6 it stays 1.234 although
// the text shown is 12.34, so a caller cannot take one for the other.
TEST(MainValueFormat, ReadingIsScaledOnlyForDegrees) {
    EXPECT_DOUBLE_EQ(Format("0.250", "2", 32).Reading, 25.0);
    EXPECT_DOUBLE_EQ(Format("1.234", "1", 6).Reading, 1.234);
}

TEST(MainValueFormat, TextsThatAreNoNumberAndUnknownCodes) {
    // Distinct values from an earlier reading, so that a field carried over can be told from one
    // computed anew.
    MainValue previous;
    previous.Reading = 7;
    previous.Decimals = 2;
    for (const char* text : {"O.L", "-OL", "    ", "Auto"}) {
        const MainValue shown = Format(text, "1", 6, previous);
        EXPECT_EQ(shown.DisplayText, text);
        EXPECT_EQ(shown.PanelText, text);
        EXPECT_EQ(shown.Decimals, 1) << text; // the exponent still gives n
    }
    // "Auto" carries bit 23: no row, the text as it is, the last n kept.
    const MainValue autoShown = Format("Auto", "0", 0x800006, previous);
    EXPECT_EQ(autoShown.PanelText, "Auto");
    EXPECT_EQ(autoShown.Decimals, 2);
    EXPECT_DOUBLE_EQ(autoShown.Reading, 7);

    // Same rows, but with a panel text of its own for codes without a row, such as 0x200. It
    // replaces the panel text alone; the display still gets the value.
    const FormatTable dashes{kSerialFormats.Rows, "----"};
    const MainValue unknown = FormatMainValue(dashes, "1.234", "0", 0x200, previous);
    EXPECT_EQ(unknown.PanelText, "----");
    EXPECT_EQ(unknown.DisplayText, "1.234");
}

// With code 6 an exponent of -300 would ask for 303 decimals, and the ends of the 32-bit range
// leave no room for adding to or negating n. The text must stay within kDisplayTextRoom in each
// case.
TEST(MainValueFormat, HostileExponentsStayBounded) {
    for (const char* exponent : {"-300", "300", "-2147483647", "-2147483648", "2147483647"})
        for (const FunctionCode code : {6u, 0x202u, 8u, 32u, 128u, 1024u})
            EXPECT_LE(Format("9.999", exponent, code).DisplayText.size(), kDisplayTextRoom) << exponent << " " << code;
    // A number too long for the display field is shown as the value text.
    for (const FunctionCode code : {6u, 0x202u, 32u}) {
        // For code 6 the scaled number would need 21 digits before the point.
        const MainValue shown = Format("9.999", "20", code);
        EXPECT_EQ(shown.DisplayText, "9.999") << code;
        EXPECT_EQ(shown.PanelText, "9.999") << code;
    }
}

// The exponent shifts the point as in the main value: 1.600 with 1 gives 16.00. A unit text passes
// with its leading blanks, and an empty exponent leaves the number as it came.
TEST(SubValueFormat, FrequencyAndTextsThatAreNoNumber) {
    EXPECT_EQ(FormatSubValue("1.600", "1", {}).DisplayText, "16.00");
    EXPECT_EQ(FormatSubValue("6.000", "3", {}).DisplayText, "6000");
    EXPECT_EQ(FormatSubValue("  uA", "0", {}).DisplayText, "  uA");
    EXPECT_EQ(FormatSubValue("1.600", "", {}).DisplayText, "1.600");
}

// The mode is a pair of bits, so 3 joins the texts of 1 and 2. The blank that separates them
// belongs to " VFD" and stays when that text stands alone.
TEST(ModeAndAcDcTexts, Table) {
    EXPECT_EQ(ModeText(0), "");
    EXPECT_EQ(ModeText(1), "LoZ");
    EXPECT_EQ(ModeText(2), " VFD");
    EXPECT_EQ(ModeText(3), "LoZ VFD");
    EXPECT_EQ(AcDcText(kSerialAcDcTexts, 7), "DC+AC");
    EXPECT_EQ(AcDcText(kSerialAcDcTexts, 0x203), "DC+AC");
    EXPECT_EQ(AcDcText(kSerialAcDcTexts, 6), "DC");
    EXPECT_EQ(AcDcText(kSerialAcDcTexts, 0x201), "AC");
    EXPECT_EQ(AcDcText(kSerialAcDcTexts, 20), "");
}

TEST(AnalogFields, CountAndFullScaleByCode) {
    struct Case {
        const char* shown;
        FunctionCode code;
        int32_t decimals;
        uint8_t negative;
        int64_t count, fullScale;
        int32_t multiplier;
    };
    // The count is the shown digits without point or sign, so 050.0 gives 500. The multiplier is
    // not simply the decimals: code 2048 turns 2 into 1, and code 67584 turns 0 into 2.
    const Case cases[] = {
        {"12.34", 6, 1, 0, 1234, 6000, 1},    {"-1234", 6, 3, 1, 1234, 6000, 3},
        {"1234", 128, 3, 0, 0, 0, 2},         // no point and not a code whose whole text counts
        {"16.00", 1024, 1, 0, 1600, 10000, 1}, {"050.0", 2048, 2, 0, 500, 1000, 1},
        {"025", 32, 2, 0, 25, 2000, 2},       {"1234", 8, 3, 0, 1234, 10000, 3},
        {"1.234", 8, 0, 0, 1234, 6000, 0},    {"1.234", 67584, 0, 0, 1234, 10000, 2},
        // A display text of fifteen digits still has a full scale that fits.
        {"123456789012.345", 1024, 0, 0, 123456789012345, 1000000000000000, 0},
    };
    for (const auto& c : cases) {
        // Made anew for each case, because the call fills it in place and may leave old values
        // standing.
        AnalogFields fields;
        FillAnalogFields(kSerialAnalogScales, c.shown, c.shown, c.code, c.decimals, fields);
        EXPECT_EQ(fields.Negative, c.negative) << c.shown;
        EXPECT_EQ(fields.Count, c.count) << c.shown;
        EXPECT_EQ(fields.FullScale, c.fullScale) << c.shown;
        EXPECT_EQ(fields.MultiplierExponent, c.multiplier) << c.shown;
    }
}

TEST(AnalogFields, OverloadsAndBlanks) {
    // The initial values are sign, count, multiplier and full scale. An overload keeps the 6000
    // scale but sets the count to 6500, past its end, and takes the sign from the leading minus.
    AnalogFields fields{0, 1234, 1, 6000};
    FillAnalogFields(kSerialAnalogScales, "-O.L", "-O.L", 6, 1, fields);
    EXPECT_EQ(fields.Negative, 1);
    EXPECT_EQ(fields.Count, 6500);
    EXPECT_EQ(fields.FullScale, 6000);

    // Blanks carry no reading, so the fields keep what the last one left, even a scale that code 6
    // did not give in the cases above.
    AnalogFields kept{0, 1234, 3, 10000};
    FillAnalogFields(kSerialAnalogScales, "    ", "    ", 6, 1, kept);
    EXPECT_EQ(kept.Count, 1234);
    EXPECT_EQ(kept.FullScale, 10000);
    EXPECT_EQ(kept.MultiplierExponent, 3);
}

// The number comes from the first text, 12.34, not from the second. An overload becomes a value
// outside both limits on its own side, 400 above or 0 below, so that a comparison still works.
// Blanks and "Auto" give no value at all, so a caller must test the result before using it.
TEST(ComparatorValueOfReading, NumbersAndOverloads) {
    EXPECT_FLOAT_EQ(*ComparatorValue("12.34", "1.234", 300, 100), 12.34f);
    EXPECT_FLOAT_EQ(*ComparatorValue("O.L", "O.L", 300, 100), 400.0f);
    EXPECT_FLOAT_EQ(*ComparatorValue("-O.L", "-O.L", 300, 100), 0.0f);
    EXPECT_FALSE(ComparatorValue("    ", "    ", 300, 100));
    EXPECT_FALSE(ComparatorValue("Auto", "Auto", 300, 100));
}
