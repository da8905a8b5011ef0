/*
 * Pins the byte layout of the stored measurement records and the handling of their fixed-width
 * texts. Most tests parse bytes into a struct, compare its fields and serialise it again, with
 * kFixture as the reference for the 84-byte form. TRecord is the same layout without the last 8
 * bytes, and the serial form has 68 bytes because its unit text is 8 bytes wide instead of 16.
 * Numbers are little-endian, and texts end in a NUL within their field. Files already written
 * depend on these offsets, so a changed expectation here means a changed file format.
 */
#include "records/Records.h"
#include "records/FixedText.h"
#include "records/SerialRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A main-display record of a DC millivolt reading, as a recorder writes it; the byte after the
// value text's NUL is left over from an earlier text and carries no meaning.
constexpr uint8_t kFixture[kTBRecordSize] = {
    '-',  '1',  '.',  '5',  '0', 0,   '7', 0,                           // ValueStr "-1.50"
    '-',  '3',  0,    0,                                                // ExponentStr "-3"
    0x06, 0x00, 0x00, 0x01,                                             // Code 0x1000006
    '1',  '2',  ':',  '3',  '4', ':', '5', '6', 0, 0, 0, 0, 0, 0, 0, 0, // TimeStr "12:34:56"
    '-',  '1',  '.',  '5',  '0', 0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, // DisplayStr "-1.50"
    'm',  0,    0,    0,    0,   0,   0,   0,                           // PrefixStr "m"
    'V',  0,    0,    0,    0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, // UnitStr "V"
    0x00, 0x00, 0xC0, 0xBF,                                             // Value -1.5f
    'D',  'C',  0,    0,    0,   0,   0,   0,                           // ModeStr "DC"
};

std::span<const uint8_t> Fixture() {
    return {kFixture, sizeof kFixture};
}

// A template, because the record types are separate structs that share these field names. ModeStr
// is left out since TRecord has none.
template <typename Record> void ExpectFixtureFields(const Record& r) {
    EXPECT_EQ(FixedText(r.ValueStr), "-1.50");
    EXPECT_EQ(FixedText(r.ExponentStr), "-3");
    EXPECT_EQ(r.Code, 0x1000006);
    EXPECT_EQ(FixedText(r.TimeStr), "12:34:56");
    EXPECT_EQ(FixedText(r.DisplayStr), "-1.50");
    EXPECT_EQ(FixedText(r.PrefixStr), "m");
    EXPECT_EQ(FixedText(r.UnitStr), "V");
    EXPECT_EQ(r.Value, -1.5f);
}

TEST(Records, NewTBRecordIsEightyFourEmptyBytes) {
    const TBRecordBytes bytes = SerialiseTBRecord(TBRecord{});
    ASSERT_EQ(bytes.size(), 84u);
    // These are the first bytes of the seven texts; a NUL there makes a text empty whatever
    // follows. The two loops cover Code at 12 and Value at 72.
    for (std::size_t offset : {0u, 8u, 16u, 32u, 48u, 56u, 76u}) EXPECT_EQ(bytes[offset], 0) << offset;
    for (std::size_t i = 12; i < 16; ++i) EXPECT_EQ(bytes[i], 0);
    for (std::size_t i = 72; i < 76; ++i) EXPECT_EQ(bytes[i], 0);
    EXPECT_EQ(SerialiseTRecord(TRecord{}).size(), 76u);
}

TEST(Records, TBRecordFixtureRoundTripsByteForByte) {
    const auto record = ParseTBRecord(Fixture());
    ASSERT_TRUE(record);
    ExpectFixtureFields(*record);
    EXPECT_EQ(FixedText(record->ModeStr), "DC");
    const TBRecordBytes again = SerialiseTBRecord(*record);
    // Equality includes the stray '7' behind the NUL of ValueStr, so parsing has to carry over the
    // whole field and not stop at the end of the text.
    EXPECT_TRUE(std::equal(again.begin(), again.end(), std::begin(kFixture)));
}

TEST(Records, TRecordIsTheFirstSeventySixBytes) {
    // The input is 84 bytes long, more than TRecord needs; the last 8 are ignored, and the
    // comparison below covers 76 bytes.
    const auto record = ParseTRecord(Fixture());
    ASSERT_TRUE(record);
    ExpectFixtureFields(*record);
    const TRecordBytes again = SerialiseTRecord(*record);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), std::begin(kFixture)));
}

TEST(Records, FieldsLandAtTheirOffsetsLittleEndian) {
    TARecord r;
    SetFixedText(r.ValueStr, "0.L");
    SetFixedText(r.ExponentStr, "6");
    r.Code = static_cast<int32_t>(0x80000080u); // ohm with the low-battery bit
    SetFixedText(r.TimeStr, "t");
    SetFixedText(r.DisplayStr, "d");
    SetFixedText(r.PrefixStr, "M");
    SetFixedText(r.UnitStr, "W");
    r.Value = 1.0f; // 0x3F800000
    SetFixedText(r.ModeStr, "T1-T2");
    const TARecordBytes b = SerialiseTARecord(r);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[0])), "0.L");
    EXPECT_EQ(b[8], '6');
    // The lowest byte comes first: 0x80000080 is stored as 80 00 00 80. That value reads the same
    // in both directions, so it is the float 0x3F800000, stored as 00 00 80 3F, that shows the
    // byte order.
    EXPECT_EQ((std::vector<uint8_t>{b[12], b[13], b[14], b[15]}), (std::vector<uint8_t>{0x80, 0, 0, 0x80}));
    EXPECT_EQ(b[16], 't');
    EXPECT_EQ(b[32], 'd');
    EXPECT_EQ(b[48], 'M');
    EXPECT_EQ(b[56], 'W');
    EXPECT_EQ((std::vector<uint8_t>{b[72], b[73], b[74], b[75]}), (std::vector<uint8_t>{0, 0, 0x80, 0x3F}));
    // Building a string from a bare pointer relies on the NUL inside the 8-byte field, which
    // "T1-T2" leaves room for.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[76])), "T1-T2");
}

TEST(Records, TwoTARecordsOfAG52FileReadAsTBRecordsAlike) {
    std::vector<uint8_t> file(Fixture().begin(), Fixture().end());
    TARecord second;
    SetFixedText(second.ValueStr, "50.00");
    second.Code = 0x400;
    second.Value = 50.0f;
    const TARecordBytes secondBytes = SerialiseTARecord(second);
    file.insert(file.end(), secondBytes.begin(), secondBytes.end());
    ASSERT_EQ(file.size(), 168u);

    for (std::size_t i = 0; i < 2; ++i) {
        // The chunk runs to the end of the file, so the first one holds 168 bytes. The parsers
        // take the leading 84, and records follow each other without a gap.
        const auto chunk = std::span<const uint8_t>(file).subspan(i * kTARecordSize);
        const auto a = ParseTARecord(chunk);
        const auto b = ParseTBRecord(chunk);
        ASSERT_TRUE(a && b);
        // Comparing the serialised bytes covers the fields not listed below too, such as TimeStr
        // and UnitStr.
        EXPECT_EQ(SerialiseTARecord(*a), SerialiseTBRecord(*b));
        EXPECT_EQ(FixedText(a->ValueStr), FixedText(b->ValueStr));
        EXPECT_EQ(FixedText(a->ModeStr), FixedText(b->ModeStr));
        EXPECT_EQ(a->Code, b->Code);
        EXPECT_EQ(a->Value, b->Value);
    }
}

TEST(Records, ShortInputIsRefused) {
    // The limits are exact: 75 bytes fail and 76 pass for TRecord, while the other two need 84.
    // Empty input is refused in the same way.
    EXPECT_FALSE(ParseTRecord(Fixture().first(75)));
    EXPECT_FALSE(ParseTARecord(Fixture().first(83)));
    EXPECT_FALSE(ParseTBRecord(Fixture().first(83)));
    EXPECT_FALSE(ParseTBRecord({}));
    EXPECT_TRUE(ParseTRecord(Fixture().first(76)));
}

TEST(Records, TextsWithoutTerminatorAreCutInsideTheirField) {
    // No field holds a NUL here. Each text checked must end one byte before its field does, 7 of
    // 8, 3 of 4 and 15 of 16, or reading ValueStr would run on into ExponentStr.
    std::vector<uint8_t> bytes(kTBRecordSize, 'x');
    const auto r = ParseTBRecord(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(FixedText(r->ValueStr), "xxxxxxx");
    EXPECT_EQ(FixedText(r->ExponentStr), "xxx");
    EXPECT_EQ(FixedText(r->UnitStr), std::string(15, 'x'));
    EXPECT_EQ(FixedText(r->ModeStr), "xxxxxxx");
}

TEST(FixedText, CopiesAreBoundedAndTerminated) {
    char field[4] = {'a', 'b', 'c', 'd'};
    SetFixedText(field, "toolong");
    // The strings are built with a length of 4 so that the bytes behind the first NUL are compared
    // as well.
    EXPECT_EQ(std::string(field, 4), std::string("too\0", 4));
    SetFixedText(field, "k");
    // The rest of the field is zeroed, so the "oo" of the longer text before it does not survive.
    EXPECT_EQ(std::string(field, 4), std::string("k\0\0\0", 4));
    SetFixedText(field, std::string_view("a\0b", 3));
    EXPECT_EQ(FixedText(field), "a");
    const char unterminated[3] = {'x', 'y', 'z'};
    // Reading stops at the end of the array when there is no NUL, so all three characters count.
    EXPECT_EQ(FixedText(unterminated), "xyz");
}

// A 68-byte record of an AC volt reading, as the serial programs write it.
constexpr uint8_t kSerialFixture[68] = {
    '1',  '.',  '2',  '3',  '4', 0,   0,   0,                               // ValueStr
    '2',  0,    0,    0,                                                    // ExponentStr
    0x05, 0x00, 0x00, 0x00,                                                 // Code 5
    ' ',  '9',  ':',  '0',  '5', ':', '0', '9', '.', '7', 0, 0, 0, 0, 0, 0, // TimeStr
    '1',  '2',  '3',  '.',  '4', 0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, // DisplayStr
    0,    0,    0,    0,    0,   0,   0,   0,                               // PrefixStr
    'V',  0,    0,    0,    0,   0,   0,   0,                               // UnitStr, 8 bytes
    0xCD, 0xCC, 0xF6, 0x42,                                                 // Value 123.4f
};

TEST(SerialRecord, SixtyEightBytesWithAnEightByteUnitEveryTextTerminated) {
    // The struct is the ordinary TRecord; the layout passed in decides how wide each text is in
    // the file. With the unit 8 bytes shorter, Value moves from offset 72 to 64.
    const auto record = ReadRecord<TRecord>(kSerialRecordLayout, kSerialFixture);
    ASSERT_TRUE(record);
    EXPECT_EQ(FixedText(record->ValueStr), "1.234");
    EXPECT_EQ(record->Code, 5);
    EXPECT_EQ(FixedText(record->UnitStr), "V");
    EXPECT_EQ(record->Value, 123.4f);
    std::vector<uint8_t> again(kSerialRecordSize);
    WriteRecord(kSerialRecordLayout, *record, again);
    EXPECT_EQ(again, std::vector<uint8_t>(std::begin(kSerialFixture), std::end(kSerialFixture)));
    EXPECT_FALSE(ReadRecord<TRecord>(kSerialRecordLayout, std::span(kSerialFixture).first(67)));

    // A full value field and a unit past its 8 bytes are cut to their width less the NUL.
    TRecord filled;
    SetRecordText(kSerialRecordLayout, filled, TRecordField::ValueStr, "-1.66665");
    // All ten digits would fit the 16 bytes that the 76-byte form gives the unit. The serial
    // layout sets the limit, so seven remain.
    SetRecordText(kSerialRecordLayout, filled, TRecordField::UnitStr, "0123456789");
    EXPECT_EQ(FixedText(filled.ValueStr), "-1.6666");
    EXPECT_EQ(FixedText(filled.UnitStr), "0123456");
    std::vector<uint8_t> bytes(kSerialFixture, kSerialFixture + kSerialRecordSize);
    // Fills the value text to its last byte with no NUL, to show that reading cuts it to seven
    // characters just as setting does.
    std::fill(bytes.begin(), bytes.begin() + 8, uint8_t{'9'});
    EXPECT_EQ(FixedText(ReadRecord<TRecord>(kSerialRecordLayout, bytes)->ValueStr), "9999999");
}

} // namespace
