/*
 * Checks how a recorded sample is held in memory and written to a temporary file. Node builds the
 * sample that the tests hand to SerialiseSampleNode, to a TSampleList or to TTempFile::Append. In
 * bytes a sample is one flag and two records of 84 bytes, 169 in total. The temporary file is a
 * plain run of such blocks with no header, so sample i starts at i * 169.
 */
#include "recorder/Globalvar.h"
#include "recorder/TempFile.h"
#include "records/FixedText.h"
#include "records/SampleNode.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The sub record is filled even when hasSub is 0, so its content says nothing about the flag.
SampleNode Node(const char* value, float v, uint8_t hasSub) {
    SampleNode node;
    node.HasSub = hasSub;
    SetFixedText(node.Main.ValueStr, value);
    node.Main.Value = v;
    node.Main.Code = 6;
    SetFixedText(node.Sub.ValueStr, "S");
    node.Sub.Code = 1024;
    return node;
}

TEST(SampleNode, SerialisesHasSubThenTheMainAndTheSubRecord) {
    const SampleNode node = Node("1.5", 1.5f, 1);
    const auto bytes = SerialiseSampleNode(node);
    ASSERT_EQ(bytes.size(), 169u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], '1');           // main ValueStr
    EXPECT_EQ(bytes[1 + 12], 6);        // main Code, little-endian
    EXPECT_EQ(bytes[1 + 72 + 3], 0x3F); // main Value 1.5f = 0x3FC00000
    EXPECT_EQ(bytes[85], 'S');          // sub ValueStr
    EXPECT_EQ(bytes[85 + 12], 0x00);    // sub Code 1024 = 0x400
    EXPECT_EQ(bytes[85 + 13], 0x04);
    const auto back = ParseSampleNode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->HasSub, 1);
    EXPECT_EQ(FixedText(back->Main.ValueStr), "1.5");
    EXPECT_EQ(back->Main.Value, 1.5f);
    EXPECT_EQ(back->Sub.Code, 1024);
    // One byte less than 169 is refused outright, not parsed in part.
    EXPECT_FALSE(ParseSampleNode(std::span<const uint8_t>(bytes.data(), 168)));
}

TEST(SampleList, HoldsSamplesInOrderAcrossBlocksAndClears) {
    TSampleList list;
    EXPECT_TRUE(list.IsEmpty());
    // Two blocks and 7 items more, so the indexes cross two block borders and end inside a block.
    const int n = TSampleList::kBlockItems * 2 + 7;
    for (int i = 0; i < n; ++i) EXPECT_EQ(list.Add(Node("x", static_cast<float>(i), 0)), i);
    ASSERT_EQ(list.Count(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[i].Main.Value, static_cast<float>(i));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(Node("y", 9.0f, 0)), 0);
    EXPECT_EQ(list[0].Main.Value, 9.0f);
}

TEST(SampleList, DataBufferIsTheLastSlotOfTheSharedArray) {
    EXPECT_EQ(&DataBuffer, &SampleLists[999]);
    EXPECT_EQ(SampleLists.size(), 1000u);
}

TEST(TempFile, NamesFilesInTheStartDirectoryAndAppendsWholeNodes) {
    ScratchDir dir;
    EXPECT_EQ(TempFileName("/start", "~WKTZN", 1), "/start/~WKTZN1.TMP");
    EXPECT_EQ(TempFileName("/start", "~WKTZN", 12), "/start/~WKTZN12.TMP");

    const QString path = TempFileName(dir.path(), "~WKTZN", 1);
    // Create must discard the old content: were these 29 bytes kept in front of the nodes, the
    // size below would be 367 and not 338.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left over from an earlier run");
    old.close();

    TTempFile file;
    ASSERT_TRUE(file.Create(path));
    EXPECT_TRUE(file.Append(Node("1", 1.0f, 0)));
    EXPECT_TRUE(file.Append(Node("2", 2.0f, 1)));
    // Closing first puts the nodes on disk before ReadAll looks; the Append after it must fail and
    // leave the size at two nodes.
    file.Close();
    EXPECT_FALSE(file.Append(Node("3", 3.0f, 0)));
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 2 * 169);
    const auto second = ParseSampleNode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()) + 169, 169));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->HasSub, 1);
    EXPECT_EQ(second->Main.Value, 2.0f);
}

TEST(TempFile, CreateFailsInADirectoryThatIsMissing) {
    TTempFile file;
    EXPECT_FALSE(file.Create("/nonexistent-dir-for-test/~WKTZN1.TMP"));
    EXPECT_FALSE(file.IsOpen());
}

TEST(TempFile, AFailedWriteIsReported) {
    // On Linux this device opens normally but refuses each write as if the disk were full, so
    // Create succeeds and the error has to surface in Append itself.
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TTempFile file;
    ASSERT_TRUE(file.Create("/dev/full"));
    EXPECT_FALSE(file.Append(Node("1", 1.0f, 0)));
}

} // namespace
