// The unit texts of the 39w, 73w, k90 and 71w programs, each its own tables (the 39w's and the
// 73w's as the serial generation's with a few rows changed): range exponents, prefixes and units.
#include "series/k90/Getunitfuncstr.h"
#include "series/polled/71w/Getunitfuncstr.h"
#include "series/streaming/39w/Getunitfuncstr.h"
#include "series/streaming/73w/Getunitfuncstr.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the four tables through three shared lookups: range exponent text to display exponent,
// display exponent to prefix, and function code to unit. The references give the case rows short
// names, and each row carries its table, so one loop serves the four series. The same code can
// mean different things in different tables, so expectations can't be copied from one series to
// another.
const UnitTextTables& k39w = series::pt39w::kUnitTexts;
const UnitTextTables& k73w = series::pt73w::kUnitTexts;
const UnitTextTables& kK90 = series::k90::kUnitTexts;
const UnitTextTables& k71w = series::pt71w::kUnitTexts;

struct ExponentCase {
    const char* series;
    const UnitTextTables& tables;
    FunctionCode code;
    const char* exponent;
    int32_t expected;
};

struct TextCase {
    const char* series;
    const UnitTextTables& tables;
    FunctionCode code;
    int32_t exponent; // prefixes only
    const char* expected;
};

// The buffer starts as "x" followed by zeros. A lookup that has no unit must therefore write the
// terminator itself: if it left the buffer alone, "x" would come back instead of an empty string.
// The returned length must equal the characters before the terminator.
std::string Unit(const UnitTextTables& tables, FunctionCode code) {
    std::array<char, 8> text{'x'};
    const int32_t length = UnitText(tables, code, text);
    EXPECT_EQ(length, static_cast<int32_t>(std::string(text.data()).size()));
    return text.data();
}

// Works as Unit does, with the display exponent as a further key. That exponent is the kind
// ExponentOfRange returns, not the raw range text.
std::string Prefix(const UnitTextTables& tables, FunctionCode code, int32_t exponent) {
    std::array<char, 8> text{'x'};
    const int32_t length = PrefixText(tables, code, exponent, text);
    EXPECT_EQ(length, static_cast<int32_t>(std::string(text.data()).size()));
    return text.data();
}

} // namespace

TEST(SeriesUnitTexts, ExponentOfRange) {
    // A range text becomes the exponent used to pick the prefix. For volts on the 39w, "-2" gives
    // -3, which Prefixes turns into "m", while "3" gives 1, which has no prefix. An empty text and
    // "x" give 0. The k90's hertz subtracts three, so "6" gives 3 and "0" gives -3; the smallest
    // 32-bit number must stay as it is instead of wrapping to a positive one. It is written as a
    // subtraction because 2147483648 does not fit an int.
    const ExponentCase cases[] = {
        // 39w: code 4 is a volt code; the rest as the serial generation's.
        {"39w", k39w, 4, "-2", -3}, {"39w", k39w, 0x80000004, "-1", -3}, {"39w", k39w, 4, "3", 1},
        {"39w", k39w, 6, "-1", -3}, {"39w", k39w, 20, "-2", 0}, {"39w", k39w, 8, "-2", -9},
        {"39w", k39w, 128, "5", 3}, {"39w", k39w, 0x201, "-4", -6}, {"39w", k39w, 4, "", 0},
        // 73w: volts are 4, 5, 7 and 67584; code 6 takes the default; power from 4 to 6.
        {"73w", k73w, 4, "-2", -3}, {"73w", k73w, 67584, "-2", -3}, {"73w", k73w, 6, "-2", 0},
        {"73w", k73w, 7, "3", 1}, {"73w", k73w, 262144, "6", 3}, {"73w", k73w, 516, "4", 3},
        {"73w", k73w, 131588, "3", 0}, {"73w", k73w, 0x201, "-1", -3},
        // k90: power from 3 to 6, hertz three below its exponent.
        {"k90", kK90, 0x40001, "4", 3}, {"k90", kK90, 0x40001, "2", 0}, {"k90", kK90, 0x40001, "3", 3},
        {"k90", kK90, 0xC0000, "7", 0}, {"k90", kK90, 0x205, "5", 3}, {"k90", kK90, 0xA0204, "6", 3},
        {"k90", kK90, 0x1C0000, "3", 3}, {"k90", kK90, 5, "3", 1}, {"k90", kK90, 0x10800, "-1", -3},
        {"k90", kK90, 6, "-2", 0}, {"k90", kK90, 8, "4", 0}, {"k90", kK90, 384, "-1", 0},
        {"k90", kK90, 0x203, "-3", -6}, {"k90", kK90, 1024, "6", 3}, {"k90", kK90, 1024, "4", 1},
        {"k90", kK90, 1024, "0", -3}, {"k90", kK90, 0x800000, "3", 0},
        {"k90", kK90, 1024, "-2147483648", -2147483647 - 1},
        // 71w: hertz counts its kilo from 4; 8192 is always -3.
        {"71w", k71w, 1024, "3", 0}, {"71w", k71w, 1024, "4", 3}, {"71w", k71w, 1024, "6", 3},
        {"71w", k71w, 1024, "7", 6}, {"71w", k71w, 4, "-2", -3}, {"71w", k71w, 6, "-2", 0},
        {"71w", k71w, 8, "-3", -9}, {"71w", k71w, 128, "5", 3}, {"71w", k71w, 0x202, "-2", -3},
        {"71w", k71w, 8192, "0", -3}, {"71w", k71w, 0x200, "3", 0}, {"71w", k71w, 5, "x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExponentOfRange(c.tables, c.code, c.exponent), c.expected)
            << c.series << " " << std::hex << c.code << " " << c.exponent;
}

TEST(SeriesUnitTexts, Prefixes) {
    // The exponents are results of the kind tested above. An exponent of 1 gives an empty prefix,
    // as for high volt ranges. Kilo is "K" in the 39w, 73w and 71w tables but "k" in the k90's.
    // For code 8192 the 71w puts "dB" in the prefix, and its unit below is "m", so the two joined
    // read "dBm".
    const TextCase cases[] = {
        {"39w", k39w, 4, -3, "m"},    {"39w", k39w, 128, 3, "K"},  {"39w", k39w, 4, 1, ""},
        {"73w", k73w, 262144, 3, "K"}, {"k90", kK90, 0x40001, 3, "k"}, {"k90", kK90, 5, -9, "n"},
        {"k90", kK90, 5, 1, ""},       {"k90", kK90, 1024, 6, "M"},  {"71w", k71w, 8192, -3, "dB"},
        {"71w", k71w, 5, -3, "m"},     {"71w", k71w, 1024, 3, "K"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Prefix(c.tables, c.code, c.exponent), c.expected) << c.series << " " << c.exponent;
}

TEST(SeriesUnitTexts, Units) {
    // The exponent column is a filler here, since Unit takes no exponent. Codes 6 and 20 show why
    // each series needs its own rows: 6 is volts on the 39w and has no unit on the other three,
    // while 20 is volts on the 71w and empty on the 39w and 73w. The rows 0x80000004 and
    // 0x80000005 show that the top bit does not hide the volt unit of codes 4 and 5.
    const TextCase cases[] = {
        {"39w", k39w, 4, 0, "V"},        {"39w", k39w, 6, 0, "V"},       {"39w", k39w, 7, 0, "V"},
        {"39w", k39w, 0x80000004, 0, "V"}, {"39w", k39w, 20, 0, ""},     {"39w", k39w, 1024, 0, "Hz"},
        {"39w", k39w, 0x200, 0, ""},     {"39w", k39w, 0x2000, 0, ""},
        {"73w", k73w, 4, 0, "V"},        {"73w", k73w, 5, 0, "V"},       {"73w", k73w, 6, 0, ""},
        {"73w", k73w, 20, 0, ""},        {"73w", k73w, 516, 0, "VA"},    {"73w", k73w, 131588, 0, "VAR"},
        {"73w", k73w, 262144, 0, "W"},   {"73w", k73w, 67584, 0, "%"},   {"73w", k73w, 0, 0, ""},
        {"k90", kK90, 4, 0, "V"},        {"k90", kK90, 6, 0, ""},        {"k90", kK90, 0x40001, 0, "W"},
        {"k90", kK90, 0xC0000, 0, "W"},  {"k90", kK90, 0x205, 0, "VA"},  {"k90", kK90, 0x80204, 0, "VA"},
        {"k90", kK90, 0x20205, 0, "VAR"}, {"k90", kK90, 0xA0204, 0, "VAR"}, {"k90", kK90, 0x140001, 0, "WHr"},
        {"k90", kK90, 0x1C0000, 0, "WHr"}, {"k90", kK90, 0x10800, 0, "%"}, {"k90", kK90, 384, 0, "W"},
        {"k90", kK90, 0x800000, 0, ""},  {"k90", kK90, 0x80010805, 0, ""},
        {"71w", k71w, 4, 0, "V"},        {"71w", k71w, 20, 0, "V"},      {"71w", k71w, 6, 0, ""},
        {"71w", k71w, 2050, 0, "%"},     {"71w", k71w, 8192, 0, "m"},    {"71w", k71w, 0x200, 0, ""},
        {"71w", k71w, 0x80000005, 0, "V"},
    };
    for (const auto& c : cases) EXPECT_EQ(Unit(c.tables, c.code), c.expected) << c.series << " " << std::hex << c.code;
}
