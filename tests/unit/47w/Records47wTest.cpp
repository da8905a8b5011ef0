// The 47w record layout through the shared reader, writer and filler.
#include "series/47w/Records47w.h"
#include "records/FixedText.h"
#include "records/SampleNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using series::pt47w::kRecordLayouts;

// Hands out the 76-byte layout by reference, so the readers, writers and fillers in these tests
// work from one table. Its fields start at 0 (ValueStr), 8 (ExponentStr), 12 (Code), 16 (TimeStr),
// 32 (DisplayStr), 48 (PrefixStr), 56 (UnitStr), 64 (Value) and 68 (ModeStr); the byte offsets
// used further down come from this.
const TRecordLayout& ModeRecord() {
    return kRecordLayouts.ModeRecord;
}

// A 47w main record of a negative six-digit DC millivolt reading, as the 47w program writes it.
constexpr uint8_t kFixture[76] = {
    '-',  '1',  '2',  '3',  '.', '4', '5', '6',                             // ValueStr, full
    '-',  '3',  0,    0,                                                    // ExponentStr "-3"
    0x06, 0x00, 0x00, 0x00,                                                 // Code 6
    ' ',  '9',  ':',  '0',  '5', ':', '0', '9', '.', '7', 0, 0, 0, 0, 0, 0, // TimeStr
    '-',  '1',  '2',  '3',  '.', '4', '5', '6', 0,   0,   0, 0, 0, 0, 0, 0, // DisplayStr
    'm',  0,    0,    0,    0,   0,   0,   0,                               // PrefixStr "m"
    'V',  0,    0,    0,    0,   0,   0,   0,                               // UnitStr "V", 8 bytes
    0x00, 0x00, 0xF6, 0xC2,                                                 // Value -123.0f
    'D',  'C',  0,    0,    0,   0,   0,   0,                               // ModeStr "DC"
};

TEST(Records47w, FixtureReadsAndWritesByteForByte) {
    const auto record = ReadRecord<TBRecord>(ModeRecord(), kFixture);
    ASSERT_TRUE(record);
    // The eight characters leave no room for a NUL, and the '-' of ExponentStr follows at once in
    // the bytes. A reader that searched for a terminator would return "-123.456-3".
    EXPECT_EQ(FixedText(record->ValueStr), "-123.456") << "the whole field, no more";
    EXPECT_EQ(FixedText(record->ExponentStr), "-3");
    EXPECT_EQ(record->Code, 6);
    EXPECT_EQ(FixedText(record->TimeStr), " 9:05:09.7");
    EXPECT_EQ(FixedText(record->DisplayStr), "-123.456");
    EXPECT_EQ(FixedText(record->PrefixStr), "m");
    EXPECT_EQ(FixedText(record->UnitStr), "V");
    EXPECT_EQ(record->Value, -123.0f);
    EXPECT_EQ(FixedText(record->ModeStr), "DC");

    std::vector<uint8_t> again(76);
    WriteRecord(ModeRecord(), *record, again);
    // Comparing the whole array also covers the zero padding behind the short texts, which the
    // text checks above cannot see.
    EXPECT_EQ(again, std::vector<uint8_t>(std::begin(kFixture), std::end(kFixture)));

    // The plain record is the same bytes without the trailing ModeStr, 76 - 8 = 68, so the front
    // of the fixture serves for it. One byte less must give no record rather than a partly filled
    // one.
    const auto plain = ReadRecord<TRecord>(kRecordLayouts.Record, std::span(kFixture).first(68));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Value, -123.0f);
    EXPECT_FALSE(ReadRecord<TRecord>(kRecordLayouts.Record, std::span(kFixture).first(67)));
}

TEST(Records47w, FilledTextsAreCutAtTheFieldsOfThisLayout) {
    TBRecord r;
    // ValueStr may use all 8 of its bytes, while UnitStr, also 8 bytes, keeps its last one for the
    // NUL: ten digits go in and seven come out.
    SetRecordText(ModeRecord(), r, TRecordField::ValueStr, "-123.456");
    SetRecordText(ModeRecord(), r, TRecordField::ExponentStr, "-3");
    SetRecordText(ModeRecord(), r, TRecordField::UnitStr, "0123456789");
    SetRecordText(ModeRecord(), r, TRecordField::ModeStr, "DC+AC");
    r.Value = 1.0f;
    EXPECT_EQ(FixedText(r.ValueStr), "-123.456");
    EXPECT_EQ(FixedText(r.ExponentStr), "-3");
    EXPECT_EQ(FixedText(r.UnitStr), "0123456") << "8 bytes in this layout, NUL included";
    // Ten characters are cut to eight, not rounded: rounding to two decimals would have given
    // "-1234.57".
    SetRecordText(ModeRecord(), r, TRecordField::ValueStr, "-1234.5678");
    EXPECT_EQ(FixedText(r.ValueStr), "-1234.56");

    // The 0xAA filling makes a byte that WriteRecord skips show up as something other than zero.
    std::vector<uint8_t> bytes(76, 0xAA);
    WriteRecord(ModeRecord(), r, bytes);
    // The length 8 is given explicitly, as a std::string built from the literal alone would stop
    // before the NUL that is being checked.
    EXPECT_EQ(std::string(bytes.begin() + 56, bytes.begin() + 64), std::string("0123456\0", 8));
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 64, bytes.begin() + 68)),
              (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F}));
    // Reads up to a NUL, which must lie inside the buffer: "DC+AC" takes bytes 68 to 72, so byte
    // 73 ends it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[68])), "DC+AC");
}

TEST(Records47w, NewRecordIsSeventySixZeroBytes) {
    std::vector<uint8_t> bytes(76, 0xAA);
    WriteRecord(ModeRecord(), TBRecord{}, bytes);
    EXPECT_EQ(bytes, std::vector<uint8_t>(76, 0));
}

TEST(Records47w, TextsWithoutTerminatorStayInsideTheirField) {
    const std::vector<uint8_t> bytes(76, 'x');
    // No field holds a NUL here, so each length comes from the layout alone: 8 of 8 for ValueStr,
    // but 3 of 4 for ExponentStr and 7 of 8 for UnitStr and ModeStr, whose last byte is given up
    // for the terminator.
    const auto r = ReadRecord<TBRecord>(ModeRecord(), bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(FixedText(r->ValueStr), std::string(8, 'x'));
    EXPECT_EQ(FixedText(r->ExponentStr), "xxx");
    EXPECT_EQ(FixedText(r->UnitStr), std::string(7, 'x'));
    EXPECT_EQ(FixedText(r->ModeStr), std::string(7, 'x'));
}

TEST(Records47w, SampleNodeOfOneHundredFiftyThreeBytes) {
    // A node is one HasSub byte and two mode records, 1 + 76 + 76 = 153, so Main starts at byte 1
    // and Sub at byte 77.
    SampleNode node;
    node.HasSub = 1;
    node.Main = *ReadRecord<TBRecord>(ModeRecord(), kFixture);
    SetRecordText(ModeRecord(), node.Sub, TRecordField::DisplayStr, "50.00");
    node.Sub.Code = 0x400;
    std::vector<uint8_t> bytes(153);
    WriteSampleNode(ModeRecord(), node, bytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_TRUE(std::equal(std::begin(kFixture), std::end(kFixture), bytes.begin() + 1));
    // DisplayStr lies 32 bytes into a record, which puts the sub text at byte 109 of the node.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[77 + 32])), "50.00");

    const auto back = ReadSampleNode(ModeRecord(), bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->HasSub, 1);
    EXPECT_EQ(FixedText(back->Main.ValueStr), "-123.456");
    EXPECT_EQ(back->Sub.Code, 0x400);
    // One byte short cuts the sub record, and the whole node is refused although Main would be
    // complete.
    EXPECT_FALSE(ReadSampleNode(ModeRecord(), std::span(bytes).first(152)));
}

} // namespace
