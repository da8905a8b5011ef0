// The 71w max/min dump's header and pairs, decoded without a port.
#include "series/polled/71w/MaxMinPairs.h"

#include "Dump71w.h"
#include "series/polled/71w/Getunitfuncstr.h"
#include "series/polled/ReadingText.h"

#include "ExpectFields.h"

#include <gtest/gtest.h>

namespace {

using namespace series::pt71w;
using namespace dump71w;
using series::polled::RecordFields;

// Header builds the 19 bytes from length, function, variant and flags, so each row pins one path
// from these to a function code.
TEST(MaxMinHeader71w, FunctionLengthAndSum) {
    struct Case {
        uint8_t function, variant, flags;
        FunctionCode code;
    };
    // Function 0 ignores the variant. Functions 1 and 3 take any variant other than 0 as their
    // second mode, as 2 and 7 show here. Unknown functions give code 0. The hertz flag wins over
    // the function, even an unknown one.
    const Case cases[] = {{0, 0, 0, 0x201}, {0, 1, 0, 0x201}, {1, 0, 0, 5},   {1, 2, 0, 4},   {2, 0, 0, 32},
                          {2, 1, 0, 64},    {3, 0, 0, 128},   {3, 7, 0, 384}, {4, 0, 0, 0},   {0xFF, 0, 0, 0},
                          {3, 0, kHertz, 1024},               {7, 1, kHertz | kDashed, 1024}};
    for (const Case& c : cases) {
        const DumpHeader h = DecodeDumpHeader(Header(300, c.function, c.variant, c.flags));
        EXPECT_EQ(h.Code, c.code) << int(c.function) << " " << int(c.variant) << " " << int(c.flags);
        // The dashed flag is reported on its own and does not change the code, as the last row
        // shows with both flags set.
        EXPECT_EQ(h.DashedOverload, (c.flags & kDashed) != 0);
        EXPECT_EQ(h.Length, 300u);
    }
    // Bytes 1 to 18 are summed, byte 0 is not.
    auto bytes = Header(0x1234, 1);
    const uint32_t sum = DecodeDumpHeader(bytes).Sum;
    bytes[0] = 0;
    EXPECT_EQ(DecodeDumpHeader(bytes).Sum, sum);
    // Byte 18 is the last of the header, so this pins the upper end of the summed range.
    bytes[18] += 1;
    EXPECT_EQ(DecodeDumpHeader(bytes).Sum, sum + 1);
    // The three checksum bytes come lowest first: 0x56 + 0x34 x 256 + 0x12 x 65536.
    EXPECT_EQ(ChecksumOf(std::array<uint8_t, 3>{0x56, 0x34, 0x12}), 0x123456u);
}

TEST(MaxMinHeader71w, OnlyWholePairsOfTheDataPart) {
    // The data part is the length less 70, and a pair takes 6 bytes. 75 leaves 5 bytes and no
    // pair; 65535 leaves 65465, which is 10910 pairs and 5 bytes over.
    const std::pair<uint32_t, std::size_t> lengths[] = {{70, 0}, {75, 0}, {76, 1}, {77, 1}, {88, 3}, {65535, 10910}};
    for (const auto& [length, pairs] : lengths) {
        const DumpHeader h = DecodeDumpHeader(Header(length, 1));
        EXPECT_TRUE(IsDumpLength(length));
        // Counts the bytes of an incomplete last pair too, unlike PairCount.
        EXPECT_EQ(DataBytes(h), length - 70);
        EXPECT_EQ(PairCount(h), pairs) << length;
    }
    // Below 70 the subtraction would wrap in unsigned arithmetic and give a huge number of pairs,
    // so these lengths must give none.
    for (const uint32_t length : {0u, 1u, 69u}) {
        EXPECT_FALSE(IsDumpLength(length));
        EXPECT_EQ(PairCount(DecodeDumpHeader(Header(length, 1))), 0u);
    }
    EXPECT_EQ(DumpProgressText(18, 21, 1234), "Bytes read : 18 of 21, Chksum: 1234");
}

struct PairCase {
    // Appears in failure messages only. It holds spaces, which a test name may not, so the suite
    // names its cases by index.
    const char* name;
    uint8_t function, variant, flags;
    // Digits, count, overload, minus and, for one case, raw digit nibbles. For amperes and hertz
    // the exponent is the count + 1: count 2 gives "3". For volts, ohms and degrees it stays "2"
    // whatever the count, as the plain volts with count 3 show.
    HalfFields half;
    RecordFields fields; // of the first pair
};

// The time is fixed at 0:00' because the cases are decoded at index 0.
RecordFields Fields(const char* value, const char* exponent, int32_t code, const char* display, const char* prefix,
                    const char* unit, float v) {
    return RecordFields{value, exponent, code, "0:00'", display, prefix, unit, v};
}

class MaxMinHalves : public testing::TestWithParam<PairCase> {};

// Each case as the maximum and as the minimum of a pair, the other half a plain reading.
TEST_P(MaxMinHalves, DecodeAlike) {
    const PairCase& c = GetParam();
    const DumpHeader header = DecodeDumpHeader(Header(76, c.function, c.variant, c.flags));
    // Differs from the tested half in sign, digits or overload, so anything leaking from one half
    // to the other changes its texts.
    const HalfFields other{1, 0};
    const MaxMinRecord asMax = DecodePair(header, 0, Pair(c.half, other));
    const MaxMinRecord asMin = DecodePair(header, 0, Pair(other, c.half));
    polledtest::ExpectFields(asMax.Max, c.fields, std::string(c.name) + " as maximum");
    polledtest::ExpectFields(asMin.Min, c.fields, std::string(c.name) + " as minimum");
    // Both are decoded from the same plain half; its place in the pair and its neighbour must make
    // no difference.
    EXPECT_EQ(asMax.Min, asMin.Max);
}

// A reading's value is its value text times ten to the exponent: amperes 1.234 with "1" give
// 12.34. With exponent "4" hertz switch to the prefix K and show 12.34, while amperes have no such
// prefix and fall to printf's six decimals, 12340.000000. Overload values scale likewise: 4.4 x
// 10^2 = 440 for amperes, 1.1 x 10^2 = 110 for hertz, 6.6 x 10^2 = 660 for volts and ohms. Degrees
// take a fixed 1100 and show dashes even without the dashed flag; ohms keep "OL" even with it.
INSTANTIATE_TEST_SUITE_P(
    Halves, MaxMinHalves,
    testing::Values(
        PairCase{"volts", 1, 0, 0, {1234, 0}, Fields("1.234", "2", 5, "123.4", "", "V", 123.4f)},
        PairCase{"volts minus", 1, 0, 0, {1234, 0, false, true}, Fields("-1.234", "2", 5, "-123.4", "", "V", -123.4f)},
        PairCase{"plain volts", 1, 1, 0, {5, 3}, Fields("0.005", "2", 4, "000.5", "", "V", 0.5f)},
        PairCase{"five digits", 1, 0, 0, {12346, 0}, Fields("1.2346", "2", 5, "123.5", "", "V", 123.46f)},
        PairCase{"amperes", 0, 0, 0, {1234, 0}, Fields("1.234", "1", 0x201, "12.34", "", "A", 12.34f)},
        PairCase{"amperes whole", 0, 0, 0, {1234, 2}, Fields("1.234", "3", 0x201, "1234", "", "A", 1234.0f)},
        PairCase{"amperes past the points", 0, 0, 0, {1234, 3},
                 Fields("1.234", "4", 0x201, "12340.000000", "", "A", 12340.0f)},
        PairCase{"ohms", 3, 0, 0, {123, 0}, Fields("0.123", "2", 128, "012.3", "", "W", 12.3f)},
        PairCase{"degrees C", 2, 0, 0, {2350, 1}, Fields("2.35", "2", 32, "235", "", "C", 235.0f)},
        PairCase{"degrees F minus", 2, 1, 0, {2350, 0, false, true}, Fields("-2.35", "2", 64, "-235", "", "F", -235.0f)},
        PairCase{"hertz", 0, 0, kHertz, {1234, 0}, Fields("1.234", "1", 1024, "12.34", "", "Hz", 12.34f)},
        PairCase{"kilohertz", 0, 0, kHertz, {1234, 3}, Fields("1.234", "4", 1024, "12.34", "K", "Hz", 12340.0f)},
        PairCase{"no function", 9, 0, 0, {1234, 0}, Fields("1.234", "2", 0, "1.234", "", "", 123.4f)},
        // Overloads: the display shows where the exponent puts the point; the value lies beyond.
        PairCase{"ampere overload", 0, 0, 0, {0, 1, true}, Fields("OL", "2", 0x201, "O.L", "", "A", 440.0f)},
        PairCase{"ampere overload minus", 0, 0, 0, {0, 0, true, true}, Fields("-OL", "1", 0x201, ".OL", "", "A", -44.0f)},
        PairCase{"volt overload", 1, 0, 0, {0, 0, true}, Fields("OL", "2", 5, "O.L", "", "V", 660.0f)},
        PairCase{"ohm overload", 3, 0, 0, {0, 2, true}, Fields("OL", "2", 128, "O.L", "", "W", 660.0f)},
        PairCase{"ohm overload dashed", 3, 0, kDashed, {0, 0, true}, Fields("OL", "2", 128, "O.L", "", "W", 660.0f)},
        PairCase{"second ohm overload", 3, 1, 0, {0, 0, true}, Fields("OL", "2", 384, "O.L", "", "W", 660.0f)},
        PairCase{"hertz overload", 0, 0, kHertz, {0, 1, true}, Fields("OL", "2", 1024, "O.L", "", "Hz", 110.0f)},
        PairCase{"kilohertz overload", 0, 0, kHertz, {0, 3, true}, Fields("OL", "4", 1024, "OL", "K", "Hz", 11000.0f)},
        PairCase{"degree overload", 2, 0, 0, {0, 0, true}, Fields("----", "2", 32, "----", "", "C", 1100.0f)},
        PairCase{"degree overload minus", 2, 1, 0, {0, 0, true, true}, Fields("-----", "2", 64, "-----", "", "F", -1100.0f)},
        // "----" outside the degrees has no value of its own: the function's overload value.
        PairCase{"dashed volt overload", 1, 0, kDashed, {0, 0, true}, Fields("----", "2", 5, "----", "", "V", 660.0f)},
        PairCase{"dashed ampere overload minus", 0, 0, kDashed, {0, 1, true, true},
                 Fields("-----", "2", 0x201, "-----", "", "A", -440.0f)},
        PairCase{"overload without function", 9, 0, 0, {0, 0, true}, Fields("OL", "2", 0, "OL", "", "", 0.0f)},
        // Digit nibbles above 9 count as they come; the value text is cut to its field.
        PairCase{"digits above 9", 1, 0, 0, {0, 0, false, true, {15, 15, 15, 15, 15}},
                 Fields("-1.6666", "2", 5, "-166.7", "", "V", -166.665f)}),
    [](const testing::TestParamInfo<PairCase>& info) { return "Case" + std::to_string(info.index); });

TEST(MaxMinPairs71w, PairsLieAMinuteApartAndHoldTheMaximumFirst) {
    // The header announces three pairs, yet index 10909 is decoded below: DecodePair takes the
    // time from the index and does not hold it against the pair count, so callers must keep to
    // PairCount.
    const DumpHeader header = DecodeDumpHeader(Header(88, 1));
    // The halves differ in size and sign, so reading the minimum first would be noticed.
    const auto pair = Pair({5000, 0}, {1000, 0, false, true});
    // Minutes are padded to two digits and hours run on past 24: 10909 is 181 x 60 + 49, the last
    // index the largest length allows.
    const std::pair<std::size_t, const char*> times[] = {{0, "0:00'"}, {1, "0:01'"}, {2, "0:02'"}, {60, "1:00'"},
                                                         {65, "1:05'"}, {10909, "181:49'"}};
    for (const auto& [index, time] : times) {
        const MaxMinRecord record = DecodePair(header, index, pair);
        EXPECT_EQ(record.Max.TimeText, time);
        EXPECT_EQ(record.Min.TimeText, time);
        EXPECT_EQ(record.Max.DisplayText, "500.0");
        EXPECT_EQ(record.Min.DisplayText, "-100.0");
    }
}

TEST(UnitTexts71w, ExponentOfRangeAndUnits) {
    // The result is the power of ten that the prefix stands for, not the exponent itself. Hertz
    // stay at 0 up to "3" and move to 3 at "4", while ohms are already at 3 for "3". Amperes at
    // "4" give 0, which is why a large current shows no prefix.
    const std::tuple<FunctionCode, const char*, int32_t> ranges[] = {
        {4, "-1", -3}, {4, "2", 1},    {5, "3", 1},      {1024, "1", 0},   {1024, "3", 0},   {1024, "4", 3},
        {1024, "7", 6}, {128, "3", 3}, {384, "2", 0},    {8, "0", -6},     {0x201, "-2", -3}, {0x201, "4", 0},
        {8192, "0", -3}, {0, "2", 0},  {64, "2", 0}};
    for (const auto& [code, text, exponent] : ranges)
        EXPECT_EQ(ExponentOfRange(kUnitTexts, code, text), exponent) << code << " " << text;
    // Code 0x200 has no unit although 0x201 has one: the ampere bit alone is not enough.
    const std::pair<FunctionCode, const char*> units[] = {{4, "V"},    {5, "V"},   {32, "C"}, {64, "F"},  {128, "W"},
                                                          {384, "W"},  {0x201, "A"}, {0x200, ""}, {1024, "Hz"}, {0, ""}};
    for (const auto& [code, unit] : units) EXPECT_EQ(series::polled::UnitTextOf(kUnitTexts, code), unit) << code;
    // Completes the path from a range text to a prefix: hertz with "4" give 3, and 3 gives K.
    EXPECT_EQ(series::polled::PrefixTextOf(kUnitTexts, 1024, 3), "K");
}

} // namespace
