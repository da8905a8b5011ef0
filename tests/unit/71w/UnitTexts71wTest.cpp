// The 71w program's unit texts: its range exponents (hertz counting kilo from 4), the 6232w
// prefixes and its units.
#include "series/polled/71w/Getunitfuncstr.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using series::pt71w::kUnitTexts;

TEST(UnitTexts71w, ExponentOfRange) {
    struct Case {
        FunctionCode code;
        const char* exponent;
        int32_t expected;
    };
    // The expected value is the prefix's power of ten, found from the function code and the range
    // text. Hertz stays at 0 for "2" and "3", is 3 at "4" and "6" and 6 at "7". A text that is no
    // number, "x", gives 0, and bit 31 does not hide the volt code: 0x80000005 still gives -3.
    const Case cases[] = {
        {4, "-2", -3},    {5, "-1", -3},    {7, "3", 1},       {5, "2", 1},     {8, "-3", -9},   {8, "3", -6},
        {8, "4", 0},      {128, "5", 3},    {384, "-1", 0},    {1024, "3", 0},  {1024, "4", 3},  {1024, "6", 3},
        {1024, "7", 6},   {1024, "2", 0},   {0x201, "-4", -6}, {0x202, "-2", -3}, {0x203, "-5", 0}, {8192, "0", -3},
        {0x200, "3", 0},  {6, "-2", 0},     {20, "-2", 0},     {5, "x", 0},     {0x80000005, "-2", -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExponentOfRange(kUnitTexts, c.code, c.exponent), c.expected) << c.code << " " << c.exponent;
}

TEST(UnitTexts71w, PrefixAndUnitTexts) {
    std::array<char, 8> text{};
    // Both lambdas write into the one text buffer, so each result is copied out before the next
    // call. Asking for an empty prefix right after "K" also shows that an earlier text does not
    // linger.
    const auto prefix = [&](FunctionCode code, int32_t exponent) {
        PrefixText(kUnitTexts, code, exponent, text);
        return std::string(text.data());
    };
    EXPECT_EQ(prefix(8192, -3), "dB");
    EXPECT_EQ(prefix(5, -3), "m");
    EXPECT_EQ(prefix(1024, 3), "K");
    EXPECT_EQ(prefix(5, 1), "");

    const auto unit = [&](FunctionCode code) {
        UnitText(kUnitTexts, code, text);
        return std::string(text.data());
    };
    const std::pair<FunctionCode, const char*> units[] = {
        {4, "V"},   {0x80000005, "V"}, {20, "V"}, {8, "F"},   {32, "C"},  {64, "F"},  {384, "W"},
        {0x203, "A"}, {1024, "Hz"},    {2050, "%"}, {8192, "m"}, {0x200, ""}, {0, ""},   {6, ""},
    };
    for (const auto& [code, expected] : units) EXPECT_EQ(unit(code), expected) << code;
}
