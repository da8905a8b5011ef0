/*
 * Fixes how numbers become text and how text becomes numbers: tables pair each value with its
 * exact spelling, and input a parser refuses must give a result that tests false.
 */
#include "platform/ui/Numbers.h"

#include <clocale>
#include <gtest/gtest.h>

TEST(Numbers, GeneralFormDropsTrailingZerosAndKeepsFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100.0, "100"},       {300.0, "300"},
        {12.5, "12.5"},       {-3.0, "-3"},
        {0.1, "0.1"},         {1.0 / 3, "0.333333333333333"},
        {0.0, "0"},           {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},   {123456789012345.0, "123456789012345"},
        {-0.0001, "-0.0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value).toStdString(), c.text) << c.value;
}

// Rounding to seven digits comes before the choice of form: 9999999.6 becomes 10000000, eight
// digits, hence 1E07, while 0.0000099999999 becomes 0.00001 and stays plain.
TEST(Numbers, GeneralTextAtSevenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.34f, "12.34"},         {0.0001234, "0.0001234"},   {0.00001234, "0.00001234"},
        {0.000001234, "1.234E-06"}, {-0.000001234, "-1.234E-06"}, {1234567.0, "1234567"},
        {12345678.0, "1.234568E07"}, {9999999.6, "1E07"},       {0.0, "0"},
        {-3.0, "-3"},              {1.0 / 3, "0.3333333"},      {1e-30, "1E-30"},
        {0.0000099999999, "0.00001"},
    };
    for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value, 7, 2), c.text) << c.value;
}

TEST(Numbers, ParsesWithThePointOnly) {
    EXPECT_EQ(ParseFloat(" 12.5 "), 12.5);
    EXPECT_EQ(ParseFloat("-3"), -3.0);
    EXPECT_EQ(ParseFloat("+1E3"), 1000.0);
    for (const char* bad : {"", "12,5", "abc", "1.2.3", "OL", "1e"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
    EXPECT_EQ(ParseInt(" 3"), 3);
    // 99999999999 is all digits but exceeds a 32-bit int.
    for (const char* bad : {"", "3.0", "x", "99999999999"}) EXPECT_FALSE(ParseInt(bad)) << bad;
}

TEST(Numbers, FormatFloatUsesThePoint) {
    // Six is the whole width: 1.500 takes five characters, so one zero is put in front.
    EXPECT_EQ(FormatFloat("%06.3f", 1.5).toStdString(), "01.500");
}
