// The serial generation's unit texts: the range exponent, the prefix and the unit of a code.
#include "series/streaming/Getunitfuncstr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using series::streaming::kSerialUnitTexts;

namespace {

// The returned length must match the text up to its terminating zero. The text is copied into the
// returned string before the buffer goes away.
std::string Unit(FunctionCode code) {
    std::array<char, 8> buffer{};
    const int32_t length = UnitText(kSerialUnitTexts, code, buffer);
    EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer.data()).size()));
    return buffer.data();
}

std::string Prefix(int32_t exponent) {
    // The buffer starts with "xx", so an empty prefix comes out empty only if PrefixText writes
    // the terminating zero itself.
    std::array<char, 8> buffer{'x', 'x'};
    const int32_t length = PrefixText(kSerialUnitTexts, 128, exponent, buffer);
    EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer.data()).size()));
    return buffer.data();
}

} // namespace

TEST(SerialUnitTexts, ExponentOfRange) {
    struct Case {
        FunctionCode code;
        const char* exponent;
        int32_t expected;
    };
    const Case cases[] = {
        {6, "-2", -3},  {6, "-1", -3},   {6, "0", 1},     {5, "3", 1},    {67584, "-1", -3},
        {20, "-1", 0},  {8, "-3", -9},   {8, "-1", -9},   {8, "0", -6},   {8, "3", -6},
        {8, "4", 0},    {8, "-4", 0},    {128, "-1", 0},  {128, "5", 3},  {384, "6", 6},
        {1024, "4", 3}, {0x201, "-6", 0}, {0x202, "-5", 0}, {0x203, "-4", -6}, {0x201, "-2", -3},
        {516, "4", 3},  {131588, "6", 3}, {262144, "7", 0}, {32, "2", 0},  {2048, "1", 0},
        {6, "", 0},     {128, "x", 0},   {128, "3 ", 0},
    };
    // The rows test the edges of a code's ranges: code 8 gives -9 for "-3" and "-1", -6 for "0"
    // and "3", and 0 for "-4" and "4" outside them. A text that is no plain number, even "3 " with
    // its blank, gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(ExponentOfRange(kSerialUnitTexts, c.code, c.exponent), c.expected) << c.code << " " << c.exponent;
}

TEST(SerialUnitTexts, PrefixTexts) {
    EXPECT_EQ(Prefix(-9), "n");
    EXPECT_EQ(Prefix(-6), "u");
    EXPECT_EQ(Prefix(-3), "m");
    EXPECT_EQ(Prefix(0), "");
    // ExponentOfRange does return 1, for code 6 with "0" for example, so 1 has to be accepted and
    // gives no prefix.
    EXPECT_EQ(Prefix(1), "");
    EXPECT_EQ(Prefix(3), "K");
    EXPECT_EQ(Prefix(6), "M");
}

TEST(SerialUnitTexts, UnitTexts) {
    struct Case {
        FunctionCode code;
        const char* text;
    };
    const Case cases[] = {
        {5, "V"},   {6, "V"},     {7, "V"},       {20, "V"},     {4, ""},      {8, "F"},
        {32, "C"},  {64, "F"},    {128, "W"},     {384, "W"},    {0x201, "A"}, {0x203, "A"},
        {516, "VA"}, {1024, "Hz"}, {2048, "%"},   {67584, "%"},  {131588, "VAR"}, {262144, "W"},
        {0, ""},    {0x800006, ""}, {0x80000006, "V"}, {0x80000080, "W"},
    };
    // The top bit is ignored: 0x80000006 gives "V" as 6 does. Another extra bit is not, so
    // 0x800006 gives no unit.
    for (const auto& c : cases) EXPECT_EQ(Unit(c.code), c.text) << c.code;
}
