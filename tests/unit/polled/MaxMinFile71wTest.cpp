// The 71w max/min records in bytes and in ".mmr" files.
#include "series/polled/71w/MaxMinFile.h"

#include "Dump71w.h"
#include "records/FixedText.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace series::pt71w;

// The first pair of an AC volt dump: a maximum of 1.234 at 10^2 and an overloaded minimum.
constexpr uint8_t kVoltPair[136] = {
    '1', '.', '2', '3', '4', 0, 0, 0,                                  // max ValueText
    '2', 0, 0, 0,                                                      // ExponentText
    0x05, 0x00, 0x00, 0x00,                                            // Code 5
    '0', ':', '0', '0', '\'', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,         // TimeText
    '1', '2', '3', '.', '4', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,          // DisplayText
    0, 0, 0, 0, 0, 0, 0, 0,                                            // Prefix
    'V', 0, 0, 0, 0, 0, 0, 0,                                          // Unit
    0xCD, 0xCC, 0xF6, 0x42,                                            // Value 123.4f
    'O', 'L', 0, 0, 0, 0, 0, 0,                                        // min ValueText
    '2', 0, 0, 0,                                                      // ExponentText
    0x05, 0x00, 0x00, 0x00,                                            // Code 5
    '0', ':', '0', '0', '\'', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,         // TimeText
    'O', '.', 'L', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,              // DisplayText
    0, 0, 0, 0, 0, 0, 0, 0,                                            // Prefix
    'V', 0, 0, 0, 0, 0, 0, 0,                                          // Unit
    0x00, 0x00, 0x25, 0x44,                                            // Value 660.0f
};

tagLoggRecord VoltPair() {
    // Length 76 is 70 + 6, one pair; function 1 with variant 0 gives code 5, and index 0 gives the
    // time 0:00'.
    const auto header = DecodeDumpHeader(dump71w::Header(76, 1));
    return LoggRecordOf(DecodePair(header, 0, dump71w::Pair({1234}, {.overload = true})));
}

// Compares the serialised bytes, so a difference in any stored field fails, and the floats must
// agree bit for bit rather than nearly.
void ExpectEqual(const tagLoggRecord& a, const tagLoggRecord& b) {
    EXPECT_EQ(SerialiseLoggRecord(a), SerialiseLoggRecord(b));
}

void WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when it goes out of scope at the end of the helper, so the bytes are on
    // disk before a reader opens the path.
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Returns a value, so it can use only EXPECT: the fatal ASSERT macros need a void function.
std::vector<tagLoggRecord> ReadAllRecords(const QString& path) {
    TMaxMinFileReader reader;
    EXPECT_TRUE(reader.Open(path));
    std::vector<tagLoggRecord> records;
    tagLoggRecord r;
    while (reader.Next(r)) records.push_back(r);
    // Next returns false both at the end and on an error; Failed tells the two apart.
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(records.size(), reader.Count());
    return records;
}

TEST(LoggRecord71w, APairIsTwoSixtyEightByteRecordsTheMaximumFirst) {
    // Fixes the stored layout: two halves of 68 bytes, the maximum first, with the code and the
    // float in little-endian order. Changing a field's width or place would make saved files
    // unreadable.
    EXPECT_EQ(SerialiseLoggRecord(VoltPair()),
              (LoggRecordBytes{std::to_array(kVoltPair)}));
    const auto parsed = ParseLoggRecord(kVoltPair);
    ASSERT_TRUE(parsed);
    ExpectEqual(*parsed, VoltPair());
    EXPECT_EQ(FixedText(parsed->Min.DisplayStr), "O.L");
    // One byte less than a record gives no record at all, not a partly filled one.
    EXPECT_FALSE(ParseLoggRecord(std::span(kVoltPair).first(135)));

    // A field without its NUL is cut inside it and leaves the next field alone.
    std::vector<uint8_t> bytes(std::begin(kVoltPair), std::end(kVoltPair));
    // The minimum's half starts at 68, so this fills all 8 bytes of its ValueText; the exponent
    // begins at 76.
    std::fill(bytes.begin() + 68, bytes.begin() + 76, uint8_t{'9'});
    // The minimum's Unit lies at 68 + 56 = 124 and is followed directly by the float at 132.
    std::fill(bytes.begin() + 124, bytes.begin() + 132, uint8_t{'W'});
    const auto cut = ParseLoggRecord(bytes);
    ASSERT_TRUE(cut);
    // An 8-byte field yields at most seven characters, because the last place is kept for the NUL.
    EXPECT_EQ(FixedText(cut->Min.ValueStr), "9999999");
    EXPECT_EQ(FixedText(cut->Min.ExponentStr), "2");
    EXPECT_EQ(FixedText(cut->Min.UnitStr), "WWWWWWW");
    EXPECT_EQ(cut->Min.Value, 660.0f);
}

TEST(MaxMinFile71w, RecordsAreTheLengthOverOneHundredThirtySix) {
    ScratchDir dir;
    const std::vector<uint8_t> record(std::begin(kVoltPair), std::end(kVoltPair));
    struct Case {
        std::size_t bytes;
        std::size_t records;
    };
    // 300 bytes are two records and 28 bytes over. The tail is ignored without counting as a
    // failure, and a file of 135 bytes opens normally with no records.
    for (const Case c : {Case{0, 0}, Case{135, 0}, Case{136, 1}, Case{300, 2}}) {
        std::vector<uint8_t> bytes;
        while (bytes.size() < c.bytes) bytes.insert(bytes.end(), record.begin(), record.end());
        // The loop adds whole records until the size is reached or passed, so this cuts the
        // surplus: for 300 bytes, three records of 408 bytes are trimmed.
        bytes.resize(c.bytes);
        const QString path = dir.file(QStringLiteral("f%1.mmr").arg(c.bytes));
        WriteBytes(path, bytes);
        const auto records = ReadAllRecords(path);
        ASSERT_EQ(records.size(), c.records) << c.bytes;
        for (const tagLoggRecord& r : records) ExpectEqual(r, VoltPair());
    }
    // A negative size counts as no records instead of turning into a huge unsigned count.
    EXPECT_EQ(RecordsInFile(-1), 0u);
    TMaxMinFileReader reader;
    EXPECT_FALSE(reader.Open(dir.file(QStringLiteral("missing.mmr"))));
}

TEST(MaxMinFile71w, SavedRecordsReopenEqualAndAFailedSaveKeepsTheOldFile) {
    ScratchDir dir;
    // More records than one block of the writer and the reader.
    std::vector<tagLoggRecord> records;
    // The length announces exactly 5000 pairs; function 3 with variant 1 gives code 384.
    const auto header = DecodeDumpHeader(dump71w::Header(70 + 6 * 5000, 3, 1));
    // The maxima run from 1 to 5000 without repeating, and every seventh minimum is an overload,
    // so a record lost or misplaced at a block border shows in the comparison.
    for (std::size_t i = 0; i < 5000; ++i)
        records.push_back(LoggRecordOf(DecodePair(
            header, i, dump71w::Pair({static_cast<uint32_t>(i % 9999 + 1)}, {.count = 7, .overload = i % 7 == 0}))));
    const QString path = dir.file(QStringLiteral("pairs.mmr"));
    ASSERT_TRUE(WriteMaxMinFile(path, records));
    EXPECT_EQ(QFileInfo(path).size(), 136 * 5000);
    const auto again = ReadAllRecords(path);
    ASSERT_EQ(again.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) ExpectEqual(again[i], records[i]);
    // Pairs are a minute apart: index 4999 is 83 x 60 + 19 minutes.
    EXPECT_EQ(FixedText(again[4999].Max.TimeStr), "83:19'");

    ASSERT_TRUE(WriteMaxMinFile(path, std::span(records).first(2)));
    // Saving replaces the file. Two records over 5000 leave 272 bytes and no tail of the longer
    // file.
    EXPECT_EQ(QFileInfo(path).size(), 272);
    // Saving no records succeeds and leaves an empty file.
    ASSERT_TRUE(WriteMaxMinFile(path, {}));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    ASSERT_TRUE(WriteMaxMinFile(path, std::span(records).first(3)));
    // A missing folder makes the save fail; it is not created.
    EXPECT_FALSE(WriteMaxMinFile(dir.file(QStringLiteral("no/such/dir.mmr")), records));
    EXPECT_FALSE(WriteMaxMinFile(dir.path(), records)); // a directory of that name
    EXPECT_EQ(QFileInfo(path).size(), 3 * 136);
}

TEST(MaxMinFile71w, AFileThatShrinksUnderTheReaderFails) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("shrinks.mmr"));
    WriteBytes(path, std::vector<uint8_t>(136 * 10, 0));
    TMaxMinFileReader reader;
    ASSERT_TRUE(reader.Open(path));
    // The count comes from the size at opening and is not corrected when the file shrinks later.
    EXPECT_EQ(reader.Count(), 10u);
    QFile::resize(path, 136 * 3);
    tagLoggRecord r;
    // The very first Next fails, although three whole records are still in the file: the reader
    // expects the ten it counted.
    EXPECT_FALSE(reader.Next(r));
    EXPECT_TRUE(reader.Failed());
}

} // namespace
