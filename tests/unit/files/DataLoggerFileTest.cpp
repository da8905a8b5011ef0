/*
 * Builds data files byte by byte in scratch directories and reads them back through ReadDataFile.
 * The kind comes from the file name and fixes the record layout, and older records are converted
 * to the same sample nodes as new ones. Damaged input, such as a wrong count, a partial last
 * record or unterminated text, must still give a usable list.
 */
#include "recorder/DataLoggerFile.h"

#include "tests/support/Fixtures.h"
#include "tests/unit/files/SampleBuilder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns void because gtest's fatal assertions require it. A failed one leaves only this helper,
// and the calling test carries on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray NodesBytes(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) AppendBytes(bytes, SerialiseSampleNode(NumberedNode(i)));
    return bytes;
}

// The count is asserted first, so the loop does not index past the end of a short list.
void ExpectNumbered(const TSampleList& list, int count) {
    ASSERT_EQ(list.Count(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(FixedText(list[i].Main.DisplayStr), std::to_string(i));
        EXPECT_EQ(list[i].Main.Value, static_cast<float>(i));
    }
}

// Comparing the serialised bytes covers all stored fields at once and ignores any padding in the
// structs.
void ExpectSameRecord(const TBRecord& a, const TBRecord& b) {
    EXPECT_EQ(SerialiseTBRecord(a), SerialiseTBRecord(b));
}

TEST(DataFileKind, IsToldFromTheFileNameInTheOrderG51G52Tmp) {
    const struct {
        const char* path;
        DataFileKind kind;
    } cases[] = {
        {"/data/run.g53", DataFileKind::G53},
        {"/data/run.g51", DataFileKind::G51},
        {"/data/run.g52", DataFileKind::G52},
        {"/data/~WKTZN1.TMP", DataFileKind::Tmp},
        {"/data/old.tmp", DataFileKind::Tmp},
        {"/data/run.g51.g53", DataFileKind::G51}, // the first tag found decides
        {"/data/run.g52.tmp", DataFileKind::G52},
        {"/data/RUN.G51", DataFileKind::G53}, // the tests are case-sensitive
        {"/data/run", DataFileKind::G53},
        {"/data.g51/run.g53", DataFileKind::G53}, // a directory's name tells nothing
        {"/tmp.tmp/run.g52", DataFileKind::G52},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFileKindOf(QString::fromLatin1(c.path)), c.kind) << c.path;
}

TEST(DataFileKind, SampleCountFollowsSizeAndHeader) {
    // After the 4-byte count, 607 bytes hold 3 whole nodes of 169. The result is the smaller of
    // that and the header's count, with a negative count taken as 0.
    EXPECT_EQ(SamplesInFile(DataFileKind::G53, 4 + 3 * 169 + 100, 5), 3);
    EXPECT_EQ(SamplesInFile(DataFileKind::G53, 4 + 3 * 169 + 100, 2), 2);
    EXPECT_EQ(SamplesInFile(DataFileKind::G53, 4 + 3 * 169, -1), 0);
    EXPECT_EQ(SamplesInFile(DataFileKind::G53, 3, 5), 0);
    EXPECT_EQ(SamplesInFile(DataFileKind::Tmp, 2 * 169 + 168, 0), 2);
    // This kind has records of 76 bytes and no count in the file, so the header argument of 0 does
    // not limit the result.
    EXPECT_EQ(SamplesInFile(DataFileKind::G51, 76 * 4 + 75, 0), 4);
    EXPECT_EQ(SamplesInFile(DataFileKind::G52, 84 * 10 + 5, 0), 10);
    // 2^40 / 169 is about 6.5 thousand million, more than an int32 holds, so the count stops at
    // its maximum.
    EXPECT_EQ(SamplesInFile(DataFileKind::Tmp, int64_t{1} << 40, 0), INT32_MAX);
}

TEST(DataLoggerFile, G53CountIsCutToTheWholeNodesPresent) {
    ScratchDir dir;
    for (const auto& [count, expected] : {std::pair{5, 3}, {2, 2}, {0, 0}, {-7, 0}}) {
        QByteArray bytes;
        AppendInt32(bytes, count);
        // The 100 extra bytes are less than a node and must not become a fourth sample, even where
        // the header claims 5.
        bytes += NodesBytes(3) + QByteArray(100, '\x55');
        ASSERT_EQ(bytes.size(), 4 + 3 * 169 + 100);
        WriteFile(dir.file("run.g53"), bytes);
        TSampleList list;
        ASSERT_TRUE(ReadDataFile(dir.file("run.g53"), list)) << count;
        ExpectNumbered(list, expected);
    }
    // Two bytes cannot hold the count. That is read as an empty recording and not as a failure.
    WriteFile(dir.file("short.g53"), QByteArray("\x05\x00", 2));
    TSampleList list;
    EXPECT_TRUE(ReadDataFile(dir.file("short.g53"), list));
    EXPECT_EQ(list.Count(), 0);
}

TEST(DataLoggerFile, TmpFileIsNodesWithoutHeader) {
    ScratchDir dir;
    // The tail is 168 bytes, one short of a node, so it is dropped.
    WriteFile(dir.file("~WKTZN1.TMP"), NodesBytes(4) + QByteArray(168, '\0'));
    TSampleList list;
    ASSERT_TRUE(ReadDataFile(dir.file("~WKTZN1.TMP"), list));
    ExpectNumbered(list, 4);
}

TEST(DataLoggerFile, G52RecordsBecomeNodesWithModeTextsFromTheirCodes) {
    // Bit 1 gives AC and bit 2 gives DC; 0x8000 gives T1 and 0x4000 gives T2, and both bits of a
    // pair give the joined text. Other bits, such as the low-battery bit, leave the mode
    // unchanged.
    const struct {
        int32_t code;
        const char* mode;
    } codes[] = {{0x5, "AC"},       {0x202, "DC"},  {0x7, "DC+AC"},
                 {0x1000005, "AC"}, {0x4020, "T2"}, {0x8040, "T1"},
                 {0xC000, "T1-T2"}, {0x80, ""},     {static_cast<int32_t>(0x80000005), "AC"},
                 {0x203, "DC+AC"}};
    ScratchDir dir;
    QByteArray bytes;
    for (const auto& c : codes) {
        TARecord r;
        SetFixedText(r.DisplayStr, "1.000");
        SetFixedText(r.ModeStr, "XX"); // the file's own mode text is not taken
        r.Code = c.code;
        r.Value = 1.0f;
        AppendBytes(bytes, SerialiseTARecord(r));
    }
    bytes += QByteArray(5, '\x7F');
    ASSERT_EQ(bytes.size(), 84 * 10 + 5);
    WriteFile(dir.file("old.g52"), bytes);

    TSampleList list;
    ASSERT_TRUE(ReadDataFile(dir.file("old.g52"), list));
    ASSERT_EQ(list.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(list[i].HasSub, 0);
        EXPECT_EQ(list[i].Main.Code, codes[i].code);
        EXPECT_EQ(FixedText(list[i].Main.DisplayStr), "1.000");
        EXPECT_EQ(FixedText(list[i].Main.ModeStr), codes[i].mode) << i;
        // These records carry a single reading, so the sub record must equal a default one, with
        // nothing left in it from the file.
        ExpectSameRecord(list[i].Sub, TBRecord{});
    }
}

TEST(DataLoggerFile, G51SavedAsG53ReopensToTheSameSamples) {
    ScratchDir dir;
    QByteArray bytes;
    for (int i = 0; i < 7; ++i) {
        TRecord r;
        SetFixedText(r.ValueStr, std::to_string(i));
        SetFixedText(r.TimeStr, " 10:00:00.0");
        SetFixedText(r.DisplayStr, std::to_string(i));
        SetFixedText(r.UnitStr, "V");
        r.Code = 6;
        r.Value = static_cast<float>(i);
        AppendBytes(bytes, SerialiseTRecord(r));
    }
    bytes += QByteArray(50, '\x01');
    WriteFile(dir.file("old.g51"), bytes);

    TSampleList opened;
    ASSERT_TRUE(ReadDataFile(dir.file("old.g51"), opened));
    ASSERT_EQ(opened.Count(), 7);
    // The record was given no mode text; DC follows from code 6, which has bit 2 set.
    EXPECT_EQ(FixedText(opened[3].Main.ModeStr), "DC");

    QString error;
    ASSERT_TRUE(WriteDataLoggerFile(dir.file("saved.g53"), opened, &error)) << error.toStdString();
    const QByteArray saved = ReadAll(dir.file("saved.g53"));
    ASSERT_EQ(saved.size(), 4 + 7 * 169);
    // The count is stored with its low byte first, so 7 samples start the file with 07 00 00 00.
    EXPECT_EQ(saved.left(4), QByteArray("\x07\x00\x00\x00", 4));

    TSampleList reopened;
    ASSERT_TRUE(ReadDataFile(dir.file("saved.g53"), reopened));
    ASSERT_EQ(reopened.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(reopened[i].HasSub, opened[i].HasSub);
        ExpectSameRecord(reopened[i].Main, opened[i].Main);
        ExpectSameRecord(reopened[i].Sub, opened[i].Sub);
    }
}

TEST(DataLoggerFile, TextsWithoutTerminatorAreCutAtTheirWidth) {
    ScratchDir dir;
    QByteArray node(169, 'A'); // every text field full, no NUL anywhere
    node[0] = 1;
    QByteArray bytes;
    AppendInt32(bytes, 1);
    WriteFile(dir.file("full.g53"), bytes + node);
    TSampleList list;
    ASSERT_TRUE(ReadDataFile(dir.file("full.g53"), list));
    ASSERT_EQ(list.Count(), 1);
    // The field is 16 bytes wide and its last byte is given up for the terminator, leaving 15
    // characters. The 8-byte mode field leaves 7 in the same way.
    EXPECT_EQ(FixedText(list[0].Main.DisplayStr), std::string(15, 'A'));
    EXPECT_EQ(FixedText(list[0].Sub.ModeStr), std::string(7, 'A'));
    EXPECT_EQ(list[0].Main.DisplayStr[15], '\0');

    QByteArray record(76, 'B');
    WriteFile(dir.file("full.g51"), record);
    // The list still holds the node read before. A count of 1 afterwards shows that reading
    // replaces the contents and does not append.
    ASSERT_TRUE(ReadDataFile(dir.file("full.g51"), list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(FixedText(list[0].Main.UnitStr), std::string(15, 'B'));
    EXPECT_EQ(FixedText(list[0].Main.ExponentStr), std::string(3, 'B'));
}

TEST(DataLoggerFile, MissingFileAndFailedSaveAreReported) {
    ScratchDir dir;
    TSampleList list;
    // Filled beforehand so that the failed read can be seen to empty the list instead of leaving
    // old samples in it.
    FillNumbered(list, 3);
    EXPECT_FALSE(ReadDataFile(dir.file("none.g53"), list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(ReadDataFile(dir.path(), list)); // a directory is no data file

    FillNumbered(list, 3);
    QString error;
    // The parent directories do not exist, so the file cannot be created, and the reason must
    // arrive through the error string.
    EXPECT_FALSE(WriteDataLoggerFile(dir.file("no/such/dir/run.g53"), list, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
