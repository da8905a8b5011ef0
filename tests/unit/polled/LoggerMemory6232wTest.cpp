// The 6232w logging memory: header, page unpacking and the conversion of records into the fields
// of reading records.
#include "series/polled/6232w/LoggerMemory.h"

#include "LoggerImage6232w.h"

#include "ExpectFields.h"

#include <gtest/gtest.h>

namespace {

using namespace series::pt6232w;
using namespace logger6232w;
using series::polled::RecordFields;

// One decoding case: the end pointer s and the page go into an image, and the rest is what the
// header must give back. The numbers are signed because an end pointer below the first record
// yields a negative count, such as -3 for s = 100, which has to come out as it is and not wrap to
// a huge value.
struct HeaderCase {
    uint16_t s;
    uint8_t page;
    int64_t records, transfer, blocks;
    bool usable;
};

// In the table the transfer length is 2 * (32768 * page + s + 3) and the block count is that
// length divided by 512, rounded up. For s = 1 on page 1 this is 2 * 32772 = 65544 bytes, which is
// 128 full blocks and 8 bytes, so 129. One more record moves s by 3 and the length by 6, as s =
// 112 and s = 115 show. A header is usable from one record up: s = 110 still counts one, s = 109
// none.
TEST(LoggerHeader6232w, CountsAndLengths) {
    const HeaderCase cases[] = {
        {112, 0, 1, 230, 1, true},
        {115, 0, 2, 236, 1, true},
        {1, 1, 10886, 65544, 129, true},
        {4, 2, 21809, 131086, 257, true},
        {32764, 3, 43651, 262142, 512, true},
        {0, 1, 10886, 65542, 129, true},
        {110, 0, 1, 226, 1, true},
        {109, 0, 0, 224, 1, false},
        {100, 0, -3, 206, 1, false},
        {0, 0, -36, 6, 1, false},
    };
    for (const HeaderCase& c : cases) {
        // The span from Block0 points into the temporary Image, which lives until the end of this
        // full expression, so decoding has to happen in the same statement.
        const LoggerHeader h = DecodeLoggerHeader(Image(c.s, c.page, 0, 1).Block0());
        EXPECT_EQ(h.EndPointer, c.s);
        EXPECT_EQ(h.Page, c.page);
        EXPECT_EQ(h.RecordCount, c.records) << c.s << " " << int(c.page);
        EXPECT_EQ(h.TransferLength, c.transfer) << c.s << " " << int(c.page);
        EXPECT_EQ(h.BlockCount, c.blocks) << c.s << " " << int(c.page);
        EXPECT_EQ(IsUsableHeader(h), c.usable) << c.s << " " << int(c.page);
    }
    // A page above 3 names no page of the memory.
    for (const uint8_t page : {4, 0x13, 0xFF}) {
        // 0x13 has the low nibble 3, which alone would be a valid page. It is refused only if the
        // high nibble is decoded too.
        const LoggerHeader h = DecodeLoggerHeader(Image(1, page, 0, 1).Block0());
        EXPECT_EQ(h.Page, page);
        EXPECT_FALSE(IsUsableHeader(h)) << int(page);
        // 600 blocks are more than page 4 would need: 2 * (4 * 32768 + 4) = 262152 bytes, or 513
        // blocks. The refusal there comes from the page number and not from a short image.
        EXPECT_FALSE(UnpackLoggerMemory(h, Image(1, page, 0, 1).Blocks(600).Bytes()));
    }
    // The end pointer's nibbles come lowest first.
    EXPECT_EQ(DecodeLoggerHeader(Image(0xABCD, 0, 0, 1).Block0()).EndPointer, 0xABCD);
}

// The function nibble picks the code and the alternate flag may switch it: function 3 gives 6
// without the flag and 5 with it, while function 1 gives 5 either way. The frequency flag
// overrides both and gives 1024, even for function 0. Without it, functions 0, 10 and 15 give code
// 0.
TEST(LoggerHeader6232w, CodeOfEveryFunctionAndFlag) {
    struct Case {
        uint8_t function, flags;
        FunctionCode code;
    };
    const Case cases[] = {
        {1, 0, 5},         {1, kAlternate, 5},      {2, 0, 6},         {3, 0, 6},     {3, kAlternate, 5},
        {4, 0, 8},         {4, kAlternate, 20},     {5, 0, 32},        {5, kAlternate, 64},
        {6, 0, 128},       {6, kAlternate, 384},    {7, 0, 0x202},     {7, kAlternate, 0x201},
        {8, 0, 0x202},     {9, kAlternate, 0x201},  {0, 0, 0},         {10, kAlternate, 0},
        {15, 0, 0},        {2, kFrequency, 1024},   {5, kFrequency | kAlternate, 1024}, {0, kFrequency, 1024},
    };
    for (const Case& c : cases) {
        // The end pointer 112 and page 0 describe a usable memory of one record, so just the flags
        // and the function vary between the cases.
        const LoggerHeader h = DecodeLoggerHeader(Image(112, 0, c.flags, c.function).Block0());
        EXPECT_EQ(h.Code, c.code) << int(c.function) << " " << int(c.flags);
        // The header keeps the raw function and both flags beside the derived code, also where the
        // frequency flag has overridden them.
        EXPECT_EQ(h.Function, c.function);
        EXPECT_EQ(h.Alternate, (c.flags & kAlternate) != 0);
        EXPECT_EQ(h.Frequency, (c.flags & kFrequency) != 0);
    }
}

TEST(LoggerUnpack6232w, RecordsLandInRecordingOrderPageAfterPage) {
    Image one(112, 0, 0, 1);
    // The header counts one record, so the nines written behind it must not appear in the result.
    // The image sets noise in the bits around each nibble, so the plain values 1 to 6 also show
    // that unpacking masks and shifts.
    one.At(0, 0, {1, 2, 3, 4, 5, 6}).At(0, 1, {9, 9, 9, 9, 9, 9});
    const LoggerHeader h1 = DecodeLoggerHeader(one.Block0());
    const auto r1 = UnpackLoggerMemory(h1, one.Bytes());
    ASSERT_TRUE(r1);
    EXPECT_EQ(*r1, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

    // Page 1 with S = 1: all of page 0 and the first record of page 1.
    Image two(1, 1, 0, 1);
    // Page 0 holds 10885 records, so index 10884 is its last one and the first record of page 1
    // becomes number 10885 of the output. The image is first grown to 129 blocks, 66048 bytes,
    // which covers the 65544 bytes the header asks for.
    two.Blocks(129).At(0, 0, {1, 0, 0, 0, 0, 0}).At(0, 10884, {2, 0, 0, 0, 0, 0}).At(1, 0, {3, 0, 0, 0, 0, 0});
    const auto r2 = UnpackLoggerMemory(DecodeLoggerHeader(two.Block0()), two.Bytes());
    ASSERT_TRUE(r2);
    ASSERT_EQ(r2->size(), 10886u * 6);
    EXPECT_EQ((*r2)[0], 1);
    EXPECT_EQ((*r2)[10884 * 6], 2);
    EXPECT_EQ((*r2)[10885 * 6], 3);
    // Page 1 begins two bytes after 65536, so the records do not run on without a gap across the
    // page change. PageBase counts the records before a page: page 0 holds 10885 and each of pages
    // 1 and 2 holds 10922.
    EXPECT_EQ(PageStart(1), 65538u);
    EXPECT_EQ(PageBase(3), 10885 + 2 * 10922);

    // An image short of the header's records gives nothing.
    std::vector<uint8_t> cut = two.Bytes();
    // The last record occupies bytes 65538 to 65543, so this cut leaves two of its six nibbles. A
    // partly present record makes the whole unpacking fail; the complete records before it are not
    // returned.
    cut.resize(65540);
    EXPECT_FALSE(UnpackLoggerMemory(DecodeLoggerHeader(two.Block0()), cut));
    std::vector<uint8_t> out(6);
    // The output has room for one record of six nibbles, so asking for two fails although the
    // image is long enough. Page 4 fails for a single record as well.
    EXPECT_FALSE(UnpackLoggerRecords(0, 2, one.Bytes(), out));
    EXPECT_FALSE(UnpackLoggerRecords(4, 1, one.Bytes(), out));
    EXPECT_TRUE(UnpackLoggerRecords(0, 1, one.Bytes(), out));
}

// One record and the fields it must convert to. The range sets the exponent and the place of the
// point, while the function and the flags set the code and the unit.
struct ConvertCase {
    const char* name;
    uint8_t function, flags;
    Record record;
    RecordFields fields; // at the first record's time
};

// Builds the expected fields with the time fixed at zero, because each case converts the first
// record of a new converter.
RecordFields Fields(const char* value, const char* exponent, int32_t code, const char* display, const char* prefix,
                    const char* unit, float v) {
    return RecordFields{value, exponent, code, "0:00'0.000\"", display, prefix, unit, v};
}

class LoggerConversion : public testing::TestWithParam<ConvertCase> {};

// The converter carries the elapsed time from record to record, so each case needs its own; a
// shared one would move the times of the later cases.
TEST_P(LoggerConversion, OneRecord) {
    const ConvertCase& c = GetParam();
    LoggerRecordConverter converter(DecodeLoggerHeader(Image(112, 0, c.flags, c.function).Block0()));
    const auto fields = converter.Convert(c.record);
    ASSERT_TRUE(fields) << c.name;
    polledtest::ExpectFields(*fields, c.fields, c.name);
}

// A count of 1234 reads 1.234 and is scaled by the exponent: exponent -2 gives 0.01234, displayed
// as 12.34 m. Temperatures have two decimals and exponent 2 whatever the range, so 250 is "2.50"
// and 250.0. Farads keep the value in the displayed micro unit. Overloads are 5.5 times the power
// of ten, 55 for exponent 1, except 220 for the second volt mode and 1000 for degrees; their minus
// shows in the value text but not in the display. Test names use the index because the case names
// contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Records, LoggerConversion,
    testing::Values(
        ConvertCase{"mV range", 3, 0, Rec(0, 4, 1234), Fields("1.234", "-2", 6, "12.34", "m", "V", 0.01234f)},
        ConvertCase{"mV AC", 3, kAlternate, Rec(1, 4, 1234), Fields("1.234", "-1", 5, "123.4", "m", "V", 0.1234f)},
        ConvertCase{"volts", 1, 0, Rec(1, 0, 1234), Fields("1.234", "1", 5, "12.34", "", "V", 12.34f)},
        ConvertCase{"volts minus", 2, 0, Rec(1, 0, 1234, kNegative),
                    Fields("-1.234", "1", 6, "-12.34", "", "V", -12.34f)},
        ConvertCase{"volts whole", 2, 0, Rec(3, 0, 1234), Fields("1.234", "3", 6, "1234", "", "V", 1234.0f)},
        ConvertCase{"volts whole minus", 2, 0, Rec(3, 0, 1234, kNegative),
                    Fields("-1.234", "3", 6, "-1234", "", "V", -1234.0f)},
        ConvertCase{"small count", 2, 0, Rec(0, 0, 5), Fields("0.005", "0", 6, "0.005", "", "V", 0.005f)},
        ConvertCase{"largest count", 2, 0, Rec(0, 0, 16383), Fields("1.6383", "0", 6, "1.638", "", "V", 1.6383f)},
        ConvertCase{"frequency", 2, kFrequency, Rec(4, 0, 1234), Fields("1.234", "4", 1024, "12.34", "K", "Hz", 12340.0f)},
        ConvertCase{"frequency Hz", 7, kFrequency, Rec(1, 0, 1234), Fields("1.234", "1", 1024, "12.34", "", "Hz", 12.34f)},
        ConvertCase{"degree F", 5, kAlternate, Rec(9, 0, 123), Fields("1.23", "2", 64, "123", "", "F", 123.0f)},
        ConvertCase{"degree C", 5, 0, Rec(0, 0, 250), Fields("2.50", "2", 32, "250", "", "C", 250.0f)},
        ConvertCase{"ohms kilo", 6, 0, Rec(2, 0, 1234), Fields("1.234", "3", 128, "1.234", "K", "W", 1234.0f)},
        ConvertCase{"ohms second mode", 6, kAlternate, Rec(3, 0, 1234),
                    Fields("1.234", "4", 384, "12.34", "K", "W", 12340.0f)},
        ConvertCase{"farads", 4, 0, Rec(2, 0, 1234), Fields("1.234", "0", 8, "1.234", "u", "F", 1.234f)},
        ConvertCase{"farads whole", 4, 0, Rec(5, 0, 1234), Fields("1.234", "3", 8, "1234", "u", "F", 1234.0f)},
        ConvertCase{"farads nano", 4, 0, Rec(0, 0, 1234), Fields("1.234", "-2", 8, "12.34", "n", "F", 0.01234f)},
        ConvertCase{"second volt mode", 4, kAlternate, Rec(1, 0, 1234), Fields("1.234", "1", 20, "12.34", "", "V", 12.34f)},
        ConvertCase{"amperes", 7, 0, Rec(0, 0, 1234), Fields("1.234", "0", 0x202, "1.234", "", "A", 1.234f)},
        ConvertCase{"milliamperes", 8, kAlternate, Rec(1, 0, 1234),
                    Fields("1.234", "-1", 0x201, "123.4", "m", "A", 0.1234f)},
        ConvertCase{"microamperes", 9, 0, Rec(1, 0, 1234), Fields("1.234", "-3", 0x202, "1234", "u", "A", 0.001234f)},
        ConvertCase{"no function", 0, 0, Rec(3, 0, 1234), Fields("1.234", "3", 0, "1.234", "", "", 1234.0f)},
        // Overloads: the display shows where the range puts the point, the value lies beyond the range.
        ConvertCase{"ohms overload minus", 6, 0, Rec(2, 0, 0, kOverload | kNegative),
                    Fields("-OL", "3", 128, ".OL", "K", "W", -5500.0f)},
        ConvertCase{"volts overload", 1, 0, Rec(1, 0, 0, kOverload), Fields("OL", "1", 5, "O.L", "", "V", 55.0f)},
        ConvertCase{"second volt overload", 4, kAlternate, Rec(2, 0, 0, kOverload),
                    Fields("OL", "2", 20, "OL.", "", "V", 220.0f)},
        ConvertCase{"amperes overload", 7, 0, Rec(3, 0, 0, kOverload), Fields("OL", "3", 0x202, "OL", "", "A", 5500.0f)},
        ConvertCase{"farads overload", 4, 0, Rec(5, 0, 0, kOverload), Fields("OL", "3", 8, "OL", "u", "F", 5500.0f)},
        ConvertCase{"degree overload", 5, 0, Rec(0, 0, 0, kOverload), Fields("OL", "2", 32, "OL", "", "C", 1000.0f)},
        ConvertCase{"second ohm overload", 6, kAlternate, Rec(0, 0, 0, kOverload | kNegative),
                    Fields("-OL", "1", 384, "O.L", "", "W", -550.0f)},
        ConvertCase{"frequency overload", 1, kFrequency, Rec(2, 0, 0, kOverload),
                    Fields("OL", "2", 1024, "OL", "", "Hz", 550.0f)},
        // Ranges the display has no point for show the value text.
        ConvertCase{"overload past the points", 1, 0, Rec(4, 0, 0, kOverload),
                    Fields("OL", "4", 5, "OL", "", "V", 55000.0f)},
        ConvertCase{"too wide for the display", 1, 0, Rec(15, 0, 1234),
                    Fields("1.234", "15", 5, "1.234", "", "V", 1.234e15f)}),
    [](const testing::TestParamInfo<ConvertCase>& info) { return "Case" + std::to_string(info.index); });

// Runs all records through one converter so that their intervals add up. A record that cannot be
// converted stays in the result as an empty optional, which keeps the indexes equal to those of
// the input. The function comes before the flags here, the reverse of the Image constructor.
std::vector<std::optional<RecordFields>> ConvertAll(uint8_t function, uint8_t flags, const std::vector<Record>& records) {
    LoggerRecordConverter converter(DecodeLoggerHeader(Image(112, 0, flags, function).Block0()));
    std::vector<std::optional<RecordFields>> all;
    for (const Record& r : records) all.push_back(converter.Convert(r));
    return all;
}

// Reduces the results to their time texts, with a marker for a skipped record so that the
// positions still match.
std::vector<std::string> Times(const std::vector<std::optional<RecordFields>>& all) {
    std::vector<std::string> times;
    for (const auto& f : all) times.push_back(f ? f->TimeText : "skipped");
    return times;
}

// Times read hours:minutes'seconds.milliseconds. In the first list code 7 of the first record is
// ignored, then code 4 adds 60 s and code 1 adds 1 s. In the second, code 2 adds 20 s and the
// repeat codes 9 and 15 add 20 s each, which reaches one minute.
TEST(LoggerTimes6232w, IntervalsAddUpInWholeMilliseconds) {
    // The first record is at 0 whatever its code; each later one adds its own interval.
    EXPECT_EQ(Times(ConvertAll(1, 0, {Rec(0, 7, 1), Rec(0, 4, 1), Rec(0, 1, 1)})),
              (std::vector<std::string>{"0:00'0.000\"", "0:01'0.000\"", "0:01'1.000\""}));
    // Codes 8 to 15 repeat the interval before, 0 s before any.
    EXPECT_EQ(Times(ConvertAll(1, 0, {Rec(0, 9, 1), Rec(0, 9, 1), Rec(0, 2, 1), Rec(0, 9, 1), Rec(0, 15, 1)})),
              (std::vector<std::string>{"0:00'0.000\"", "0:00'0.000\"", "0:00'20.000\"", "0:00'40.000\"",
                                        "0:01'0.000\""}));
    // Code 0 is the function's fastest rate: 50 ms for volts and amperes, 400 ms for hertz, else 200 ms.
    const std::pair<std::pair<uint8_t, uint8_t>, const char*> fastest[] = {
        {{2, 0}, "0:00'0.050\""}, {{8, 0}, "0:00'0.050\""}, {{2, kFrequency}, "0:00'0.400\""},
        {{6, 0}, "0:00'0.200\""}, {{4, kAlternate}, "0:00'0.200\""}, {{0, 0}, "0:00'0.200\""}};
    // The second record is checked because the first is at zero under any rate. Function 2 with
    // the frequency flag takes the 400 ms of hertz, and the second volt mode of function 4 takes
    // 200 ms although its unit is V.
    for (const auto& [header, time] : fastest)
        EXPECT_EQ(ConvertAll(header.first, header.second, {Rec(0, 0, 1), Rec(0, 0, 1)})[1]->TimeText, time)
            << int(header.first);
    // Longer intervals: 120, 240 and 480 s.
    EXPECT_EQ(Times(ConvertAll(1, 0, {Rec(0, 5, 1), Rec(0, 5, 1), Rec(0, 6, 1), Rec(0, 7, 1)}))[3],
              "0:14'0.000\"");
}

// 1200 intervals of 50 ms are exactly 60000 ms, so record 1199 must still show 59.950 and the next
// one a full minute. A sum of fractional seconds could drift here, as 0.05 has no exact binary
// form. Sixty one-minute intervals check the carry into the hours.
TEST(LoggerTimes6232w, LongRunsLandOnWholeMinutesAndHours) {
    const auto fast = ConvertAll(1, 0, std::vector<Record>(1201, Rec(0, 0, 1234)));
    EXPECT_EQ(fast[1]->TimeText, "0:00'0.050\"");
    EXPECT_EQ(fast[1199]->TimeText, "0:00'59.950\"");
    EXPECT_EQ(fast[1200]->TimeText, "0:01'0.000\"");
    const auto minutes = ConvertAll(1, 0, std::vector<Record>(61, Rec(0, 4, 1234)));
    EXPECT_EQ(minutes[60]->TimeText, "1:00'0.000\"");
}

TEST(LoggerTimes6232w, SkippedRecordsKeepTheirIntervals) {
    // Function 3 above range 1 has no exponent; an overload under no function has no value.
    EXPECT_EQ(Times(ConvertAll(3, 0, {Rec(0, 4, 1234), Rec(2, 4, 1234), Rec(1, 4, 1234)})),
              (std::vector<std::string>{"0:00'0.000\"", "skipped", "0:02'0.000\""}));
    // A skipped first record still counts as the first: it stands at zero, and the next one adds
    // its own 60 s.
    EXPECT_EQ(Times(ConvertAll(3, 0, {Rec(5, 4, 0, kOverload), Rec(0, 4, 1234)})),
              (std::vector<std::string>{"skipped", "0:01'0.000\""}));
    // Function 0 does convert a plain count, so the second record here has fields while the
    // overload before it has none.
    EXPECT_EQ(Times(ConvertAll(0, 0, {Rec(1, 4, 0, kOverload), Rec(1, 4, 1234)})),
              (std::vector<std::string>{"skipped", "0:01'0.000\""}));
}

// Takes one image through the whole chain: the header gives the record count, unpacking gives a
// flat run of nibbles, and the converter turns them into fields. The two records are equal, so
// their results may differ in the time alone.
TEST(LoggerMemory6232w, TwoRecordImageFromHeaderToFields) {
    Image image(115, 0, 0, 3);
    image.At(0, 0, Rec(0, 4, 1234)).At(0, 1, Rec(0, 4, 1234));
    const LoggerHeader header = DecodeLoggerHeader(image.Block0());
    ASSERT_TRUE(IsUsableHeader(header));
    ASSERT_EQ(header.BlockCount, 1);
    const auto records = UnpackLoggerMemory(header, image.Bytes());
    ASSERT_TRUE(records);
    // Made once before the loop, since the second record's time depends on the first having gone
    // through the same converter.
    LoggerRecordConverter converter(header);
    std::vector<RecordFields> fields;
    for (std::size_t k = 0; k < static_cast<std::size_t>(header.RecordCount); ++k) {
        // Record k starts at nibble 6 * k. A span of fixed extent must be given exactly that many
        // elements, and the successful unpacking provides six for each counted record.
        const auto f = converter.Convert(std::span<const uint8_t, 6>(records->data() + 6 * k, 6));
        ASSERT_TRUE(f);
        fields.push_back(*f);
    }
    EXPECT_EQ(fields, (std::vector<RecordFields>{{"1.234", "-2", 6, "0:00'0.000\"", "12.34", "m", "V", 0.01234f},
                                                 {"1.234", "-2", 6, "0:01'0.000\"", "12.34", "m", "V", 0.01234f}}));
}

} // namespace
