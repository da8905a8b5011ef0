/*
 * Checks the texts and exponents that belong to a function code: unit and mode names, the prefix
 * for an exponent, and the exponent a range text stands for. Two small helpers wrap the functions
 * that write into a caller's buffer, and tables of codes drive the larger tests. Unit names come
 * from two lookups that differ for some codes, so each has its own column.
 */
#include "link/Getunitfuncstr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::string Unit(FunctionCode code) {
    std::array<char, 8> buffer{};
    // The returned length has to match the text up to its terminator. The buffer has room for the
    // longest unit in the table, VAR.
    const int32_t length = UnitText(code, buffer);
    EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer.data()).size()));
    return buffer.data();
}

std::string Prefix(FunctionCode code, int32_t exponent, int32_t* length = nullptr) {
    // Filled with x rather than zeros, so the text ends where it should only if PrefixText writes
    // the terminator itself, even for an empty prefix.
    std::array<char, 4> buffer{'x', 'x', 'x', 'x'};
    const int32_t n = PrefixText(code, exponent, buffer);
    if (length) *length = n;
    return buffer.data();
}

// live is the text of FuncUnitString and memory that of UnitText. They part on some codes: 0x20
// gives "?" and "C", 0x2000 gives "dB" and "m", and an unknown code such as 0x3 gives "?" and an
// empty text.
struct CodeCase {
    FunctionCode code;
    const char* live;
    const char* memory;
    const char* mainMode;
    const char* subMode;
};

// Every code of the lookups, and a few they do not know.
constexpr CodeCase kCodes[] = {
    {0, "", "", "", ""},
    {4, "V", "V", "", ""},
    {5, "V", "V", "AC", "AC"},
    {6, "V", "V", "DC", ""},
    {7, "V", "V", "DC+AC", ""},
    {0x14, "V", "V", "", ""},
    {0x1000005, "V", "V", "AC", ""},
    {0x1000006, "V", "V", "DC", ""},
    {8, "F", "F", "", ""},
    {0x20, "?", "C", "", ""},
    {0x40, "?", "F", "", ""},
    {0x80, "W", "W", "", ""},
    {0x180, "W", "W", "", ""},
    {0x2080, "W", "W", "", ""},
    {0x201, "A", "A", "AC", "AC"},
    {0x202, "A", "A", "DC", ""},
    {0x203, "A", "A", "DC+AC", ""},
    {0x205, "?", "VA", "", ""},
    {0x20205, "?", "VAR", "", ""},
    {0x40001, "?", "W", "", ""},
    {0x400, "Hz", "Hz", "", ""},
    {0x800, "%", "%", "", ""},
    {0x10800, "?", "%", "", ""},
    {0x200000, "%", "", "", ""},
    {0x1000, "S", "S", "", ""},
    {0x2000, "dB", "m", "", ""},
    {0x4000, "", "", "T2", "T2"},
    {0x4020, "", "C", "T2", "T2"},
    {0x4040, "", "F", "T2", "T2"},
    {0x8000, "", "", "T1", "T1"},
    {0x8020, "", "C", "T1", "T1"},
    {0x8040, "", "F", "T1", "T1"},
    {0xC000, "", "", "T1-T2", "T1-T2"},
    {0xC020, "", "C", "T1-T2", "T1-T2"},
    {0xC040, "", "F", "T1-T2", "T1-T2"},
    {0x3, "?", "", "", ""},
    {0x1000007, "?", "", "", ""},
    {0x8025, "?", "", "", ""},
};

TEST(Getunitfuncstr, EveryCodesTexts) {
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code);
        EXPECT_EQ(FuncUnitString(c.code), c.live);
        EXPECT_EQ(Unit(c.code), c.memory);
        EXPECT_EQ(MainModeText(c.code), c.mainMode);
        EXPECT_EQ(SubModeText(c.code), c.subMode);
    }
}

TEST(Getunitfuncstr, EveryLookupIgnoresLowBattery) {
    EXPECT_EQ(Unit(0x80000080), "W");
    EXPECT_EQ(Unit(0x80000000), "");
    EXPECT_EQ(FuncUnitString(0x80000006), "V");
    EXPECT_EQ(MainModeText(0x80008020), "T1");
    EXPECT_EQ(SubModeText(0x80000201), "AC");
    EXPECT_EQ(ExponentOfRange(0x80000080, "4"), 3);
    EXPECT_EQ(Prefix(0x80002000, -3, nullptr), "dB");
}

TEST(Getunitfuncstr, PrefixTexts) {
    int32_t length = -1;
    // For 0x2000 the prefix at -3 is dB instead of m; put before the unit text m it reads dBm. At
    // 3 the same code gives the usual k.
    EXPECT_EQ(Prefix(0x2000, -3, &length), "dB");
    EXPECT_EQ(length, 2);
    EXPECT_EQ(Prefix(0x80, -3, &length), "m");
    EXPECT_EQ(length, 1);
    EXPECT_EQ(Prefix(0x2000, 3), "k");
    EXPECT_EQ(Prefix(0x80, -9), "n");
    EXPECT_EQ(Prefix(0x80, -6), "u");
    EXPECT_EQ(Prefix(0x80, 6), "M");
    for (int32_t exponent : {0, 1, 2, 9, -12}) {
        EXPECT_EQ(Prefix(0x80, exponent, &length), "") << exponent;
        EXPECT_EQ(length, 0);
    }
}

TEST(Getunitfuncstr, TextsAreBoundedByTheirBuffer) {
    std::array<char, 3> small{'x', 'x', 'x'};
    // The terminator takes one place and the result is the length after cutting, so three places
    // hold two letters and one place holds none. An empty span has no room even for the terminator
    // and gives 0.
    EXPECT_EQ(UnitText(0x20205, small), 2); // "VAR" cut to "VA"
    EXPECT_EQ(std::string(small.data()), "VA");
    std::array<char, 1> tiny{'x'};
    EXPECT_EQ(PrefixText(0x2000, -3, tiny), 0);
    EXPECT_EQ(tiny[0], '\0');
    EXPECT_EQ(UnitText(0x4, std::span<char>()), 0);
}

struct RangeCase {
    FunctionCode code;
    const char* range;
    int32_t exponent;
};

TEST(Getunitfuncstr, ExponentOfRange) {
    // For ohm the range drops toward zero to a multiple of three: 4 gives 3, 7 gives 6 and -4
    // gives -3, whereas ampere takes -4 to -6. Text that is not a whole number, or too large for
    // int32_t, gives 0. That is not the answer for range 0, which is -9 for 0x1000.
    const RangeCase cases[] = {
        {0x80, "4", 3},    {0x80, "-4", -3},    {0x180, "7", 6},     {0x400, "2", 0},
        {0x400, "+3", 3},  {5, "0", 1},         {5, "-1", -3},       {6, "-2", -3},
        {7, "-3", 1},      {0x10800, "-1", -3}, {0x1000006, "2", 1}, {8, "3", -3},
        {8, "4", -3},      {8, "-2", -9},       {8, "-1", -9},       {8, "0", -6},
        {8, "2", -6},      {8, "5", 0},         {8, "-3", 0},        {0x201, "1", 0},
        {0x202, "-4", -6}, {0x203, "-3", -6},   {0x201, "-2", -3},   {0x202, "-1", -3},
        {0x205, "4", 3},   {0x20205, "6", 3},   {0x40001, "3", 0},   {0x40001, "7", 0},
        {0x1000, "0", -9}, {0x2000, "5", -3},   {0x800, "-1", 0},    {0x4020, "3", 0},
        {0x80, "x", 0},    {0x80, "", 0},       {0x1000, "1.5", 0},  {0x80, "99999999999", 0},
        {0x80, "+-3", 0},  {0x80, "-", 0},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(ExponentOfRange(c.code, c.range), c.exponent) << std::hex << c.code << " " << c.range;
}

} // namespace
