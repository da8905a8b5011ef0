// The serial records in their three file layouts, and the recorder's files and text export lines.
#include "series/streaming/SerialRecorder.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>

namespace series::streaming {
namespace {

// Every field is filled, so a field that a layout drops or misplaces shows. The time is 13
// characters with its blanks and must keep them.
TRecordTexts FullTexts() {
    TRecordTexts t;
    t.Value = "1.234";
    t.Exponent = "-3";
    t.Code = 6;
    t.Time = " 14:05:09.7  ";
    t.Display = "1.234";
    t.Prefix = "m";
    t.Unit = "V";
    t.Number = 0.001234f;
    t.SubDisplay = "60.00";
    t.SubUnit = "Hz";
    t.ModeFlags = 3;
    return t;
}

// The buffer starts as 0xEE, so a byte that WriteRecord leaves alone shows up as 0xEE and cannot
// pass for a zero.
std::vector<uint8_t> Bytes(const TRecordLayout& layout, const TARecord& record) {
    std::vector<uint8_t> out(layout.Size, 0xEE);
    WriteRecord(layout, record, out);
    return out;
}

// Reads up to the first zero byte, so the text at the offset must be terminated inside the buffer.
std::string TextAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return reinterpret_cast<const char*>(bytes.data() + offset);
}

TEST(SerialRecords, EachLayoutPutsTheFieldsAtTheirOffsets) {
    // The record is made with the widest layout, so its sub fields are filled. Writing it with a
    // narrower layout has to leave them out.
    const TARecord record = MakeRecord(kSubDisplayRecordLayout, FullTexts());
    for (const TRecordLayout* layout :
         {&kSerialRecordLayout, &kSubTextRecordLayout, &kSubDisplayRecordLayout}) {
        const auto bytes = Bytes(*layout, record);
        SCOPED_TRACE(layout->Size);
        EXPECT_EQ(TextAt(bytes, 0), "1.234");
        EXPECT_EQ(TextAt(bytes, 8), "-3");
        EXPECT_EQ(bytes[12], 6);
        EXPECT_EQ(TextAt(bytes, 16), " 14:05:09.7  ");
        EXPECT_EQ(TextAt(bytes, 32), "1.234");
        EXPECT_EQ(TextAt(bytes, 48), "m");
        EXPECT_EQ(TextAt(bytes, 56), "V");
        float value = 0;
        // The number's four bytes end at 68, which is the whole size of the smallest record. They
        // are copied bit for bit, so the comparison can be exact.
        std::memcpy(&value, bytes.data() + 64, 4);
        EXPECT_EQ(value, 0.001234f);
        // Only zeros after each text's end: nothing of the memory reaches the file.
        EXPECT_EQ(bytes[6], 0);
        // Byte 15 lies between the code's byte at 12 and the time at 16. Code 6 fits in one byte,
        // so anything but zero here is a stray or unwritten byte.
        EXPECT_EQ(bytes[15], 0);
    }
    // The sub text starts at 68 in both longer layouts. It is checked outside the loop because the
    // smallest record ends there and the read would pass its end.
    EXPECT_EQ(TextAt(Bytes(kSubTextRecordLayout, record), 68), "60.00");
    const auto wide = Bytes(kSubDisplayRecordLayout, record);
    EXPECT_EQ(TextAt(wide, 68), "60.00");
    EXPECT_EQ(TextAt(wide, 84), "Hz");
    EXPECT_EQ(wide[92], 3);
    EXPECT_EQ((std::array{wide[93], wide[94], wide[95]}), (std::array<uint8_t, 3>{0, 0, 0})) << "reserved";
}

TEST(SerialRecords, TextsAreCutToTheirFieldsAndTheLayoutDecidesTheSubFields) {
    TRecordTexts t = FullTexts();
    // 18 characters, longer than either field. The display has the 16 bytes from 32 to 47, so 15
    // characters and the terminating zero remain.
    t.Display = "0123456789ABCDEFGH";
    t.SubDisplay = "0123456789ABCDEFGH";
    t.Time = "";
    // MakeRecord itself does the cutting: the checks read the record, not written bytes. The same
    // sub text keeps 7 characters here and 15 in the 96-byte layout.
    const TARecord narrow = MakeRecord(kSubTextRecordLayout, t);
    EXPECT_EQ(FixedText(narrow.DisplayStr), "0123456789ABCDE");
    EXPECT_EQ(FixedText(narrow.SubDisplayStr), "0123456") << "the 76-byte record's sub text has 8 bytes";
    // The texts gave "Hz" and mode flags 3, but this layout has no place for them, so the record
    // holds them as empty and 0.
    EXPECT_EQ(FixedText(narrow.SubUnitStr), "");
    EXPECT_EQ(narrow.ModeFlags, 0);
    EXPECT_EQ(FixedText(MakeRecord(kSubDisplayRecordLayout, t).SubDisplayStr), "0123456789ABCDE");
    EXPECT_EQ(FixedText(MakeRecord(kSerialRecordLayout, t).SubDisplayStr), "");
}

TEST(SerialRecords, ReadingCutsUnterminatedTextsAndLeavesMissingFieldsEmpty) {
    // With 'x' everywhere no text has a terminating zero, so each text must be ended by the reader
    // at its field's last byte.
    std::vector<uint8_t> bytes(96, 'x');
    for (const std::size_t offset : {12u, 13u, 14u, 15u}) bytes[offset] = 0;
    bytes[92] = 2;
    const auto wide = ReadRecord<TARecord>(kSubDisplayRecordLayout, bytes);
    ASSERT_TRUE(wide);
    EXPECT_EQ(FixedText(wide->ValueStr), "xxxxxxx");
    // The field runs from 68 to 83: 16 bytes, of which the last gives way to the terminating zero.
    EXPECT_EQ(FixedText(wide->SubDisplayStr), std::string(15, 'x'));
    EXPECT_EQ(wide->ModeFlags, 2);

    // The same bytes read as the short record: the span ends at 68, so the sub fields must come
    // out empty and not as the 'x' that follows.
    const auto g51 = ReadRecord<TARecord>(kSerialRecordLayout, std::span(bytes).first(68));
    ASSERT_TRUE(g51);
    EXPECT_EQ(FixedText(g51->UnitStr), "xxxxxxx");
    EXPECT_EQ(FixedText(g51->SubDisplayStr), "");
    EXPECT_EQ(g51->ModeFlags, 0);
    // One byte less than the layout's 96 gives no record at all, not a partly filled one.
    EXPECT_FALSE(ReadRecord<TARecord>(kSubDisplayRecordLayout, std::span(bytes).first(95)));
}

TEST(SerialFiles, OlderFilesAreToldByTheirNameCaseBlindNever) {
    const SerialRecorder recorder;
    const struct {
        const char* path;
        std::size_t size;
    } cases[] = {
        {"/data/run.g52", 96},     {"/data/old.g51", 68},     {"/data/OLD.G51", 96},
        {"/data/~WKTZN1.TMP", 96}, {"/data/old.g51.bak", 68}, {"/data/runs.g51/run.g52", 96},
    };
    // A lower-case .g51 in the file's own name gives 68 bytes, even with .bak after it. Upper case
    // does not count, nor does a folder's name.
    for (const auto& c : cases)
        EXPECT_EQ(LayoutOfFile(recorder, QString::fromLatin1(c.path)).Size, c.size) << c.path;
}

TEST(SerialFiles, ExportLinesNameOhmsAndAddTheSubDisplayWhenShown) {
    TRecordTexts t = FullTexts();
    std::string out;
    // The index counts from 0 and the line's number from 1. Lines are appended, so one string
    // collects all three.
    AppendSubDisplayLine(out, 0, MakeRecord(kSubDisplayRecordLayout, t));
    t.Code = 128;
    t.Display = "12.34";
    t.Prefix = "K";
    t.Unit = "W";
    // An empty sub display drops its comma and its unit too, although the sub unit is still "Hz".
    t.SubDisplay = "";
    AppendSubDisplayLine(out, 41, MakeRecord(kSubDisplayRecordLayout, t));
    t.Code = 384;
    t.Prefix = "M";
    AppendSubDisplayLine(out, 42, MakeRecord(kSubDisplayRecordLayout, t));
    EXPECT_EQ(out, "1, 14:05:09.7  ,1.234mV,60.00 Hz\r\n"
                   "42, 14:05:09.7  ,12.34K Ohm\r\n"
                   "43, 14:05:09.7  ,12.34M Ohm\r\n");
}

TEST(SerialFiles, SubTextExportLinesGiveTheValueInSevenDigitsAndTheSubTextWhenThere) {
    const struct {
        float number;
        const char* sub;
        const char* line;
    } cases[] = {
        {12.34f, "", "1, 14:05:09.7  ,12.34\r\n"},
        {123.4f, "0.87", "1, 14:05:09.7  ,123.4,0.87\r\n"},
        {0.0001234f, "", "1, 14:05:09.7  ,0.0001234\r\n"},
        {0.000001234f, "", "1, 14:05:09.7  ,1.234E-06\r\n"},
        {-1100.0f, "", "1, 14:05:09.7  ,-1100\r\n"},
        {12345678.0f, "", "1, 14:05:09.7  ,1.234568E07\r\n"},
    };
    for (const auto& c : cases) {
        TRecordTexts t = FullTexts();
        // The line takes the number, not the display text, which stays "1.234" in every case.
        // 12345678 has eight digits, so it is rounded to seven and written with an exponent.
        t.Number = c.number;
        t.SubDisplay = c.sub;
        std::string out;
        AppendSubTextLine(out, 0, MakeRecord(kSubTextRecordLayout, t));
        EXPECT_EQ(out, c.line) << c.number;
    }
}

TEST(SerialFiles, SubTextListLinesAddThePowerFactorWhenThere) {
    TRecordTexts t = FullTexts();
    t.Display = "123.4";
    t.Prefix = "";
    t.Unit = "VA";
    t.SubDisplay = "0.87";
    std::string out;
    AppendSubTextListLine(out, 0, MakeRecord(kSubTextRecordLayout, t));
    EXPECT_EQ(out, "1, 14:05:09.7  ,123.4VA ,PF=0.87");
    t.Code = 128;
    t.Prefix = "K";
    t.SubDisplay = "";
    // The line is appended, so the first one has to go before the second is compared. Unlike the
    // export lines, these carry no line break.
    out.clear();
    AppendSubTextListLine(out, 41, MakeRecord(kSubTextRecordLayout, t));
    EXPECT_EQ(out, "42, 14:05:09.7  ,123.4K Ohm");
}

} // namespace
} // namespace series::streaming
