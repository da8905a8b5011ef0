// The 6232w program's unit texts: range exponents, prefixes and units.
#include "series/polled/6232w/Getunitfuncstr.h"

#include "series/polled/ReadingText.h"

#include <gtest/gtest.h>

namespace {

using series::pt6232w::kUnitTexts;

// The top bit, set on top of a function code to show that the unit does not depend on it.
constexpr FunctionCode kLow = 0x80000000u;

TEST(UnitTexts6232w, ExponentOfRange) {
    struct Case {
        FunctionCode code;
        const char* range;
        int32_t exponent;
    };
    // Farads give -9 from "-3" to "-1", -6 from "0" to "3", and 0 beyond either end. Code 5 gives
    // 0 for an empty text or "x", whereas code 7 gives 1 for "0": a text that is no number is not
    // taken as zero.
    const Case cases[] = {
        {5, "-2", -3},      {6, "-1", -3},     {7, "0", 1},       {5, "3", 1},        {6, "-3", 1},
        {8, "-4", 0},       {8, "-3", -9},     {8, "-1", -9},     {8, "0", -6},       {8, "3", -6},
        {8, "4", 0},        {128, "4", 3},     {384, "-4", -3},   {1024, "5", 3},     {128, "2", 0},
        {0x201, "-5", 0},   {0x201, "-4", -6}, {0x202, "-3", -6}, {0x203, "-2", -3}, {0x201, "-1", -3},
        {0x202, "0", 0},    {8192, "7", -3},   {20, "-2", 0},     {32, "2", 0},       {2048, "1", 0},
        {0, "-2", 0},       {5, "", 0},        {5, "x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExponentOfRange(kUnitTexts, c.code, c.range), c.exponent) << c.code << " " << c.range;
}

TEST(UnitTexts6232w, PrefixAndUnitTexts) {
    using series::polled::PrefixTextOf;
    using series::polled::UnitTextOf;
    // An exponent without a prefix gives an empty text. The 1 that volts can return is one of
    // these, so they show a bare V.
    const std::pair<int32_t, const char*> prefixes[] = {{-9, "n"}, {-6, "u"}, {-3, "m"}, {3, "K"},
                                                        {6, "M"},  {1, ""},   {0, ""},   {-12, ""}};
    for (const auto& [exponent, text] : prefixes) EXPECT_EQ(PrefixTextOf(kUnitTexts, 5, exponent), text) << exponent;
    // With the unit "m" of code 8192 this reads dBm. Only -3 is special for that code; -6 still
    // gives the common "u".
    EXPECT_EQ(PrefixTextOf(kUnitTexts, 8192, -3), "dB");
    EXPECT_EQ(PrefixTextOf(kUnitTexts, 8192, -6), "u");

    // Codes 4 and 0x200 carry no unit here, although neighbouring codes such as 5 and 0x201 do.
    const std::pair<FunctionCode, const char*> units[] = {
        {5, "V"},     {6, "V"},    {7, "V"},    {20, "V"},    {4, ""},      {8, "F"},       {32, "C"},
        {64, "F"},    {128, "W"},  {384, "W"},  {0x201, "A"}, {0x202, "A"}, {0x203, "A"},   {0x200, ""},
        {1024, "Hz"}, {2048, "%"}, {2050, "%"}, {8192, "m"},  {0, ""},      {6 | kLow, "V"}, {32 | kLow, "C"}};
    for (const auto& [code, unit] : units) EXPECT_EQ(UnitTextOf(kUnitTexts, code), unit) << code;
}

} // namespace
