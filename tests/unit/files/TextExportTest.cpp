/*
 * Checks the CSV text of a sample list at three levels: a whole recording against a stored file,
 * the split into pages, and the columns of a single line. The paging tests use lists whose samples
 * show their own index, so a page that starts at the wrong place is visible in the text. Writing
 * is checked both for exact bytes and for a path that cannot be opened.
 */
#include "recorder/TextExport.h"

#include "recorder/DataLoggerFile.h"
#include "tests/support/Fixtures.h"
#include "tests/unit/files/SampleBuilder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

const QString kFixtureDir = QStringLiteral(FILES_FIXTURE_DIR);

// Cuts at CR LF and drops the pair. After the loop start lies just behind the last pair, so a tail
// without an ending fails the expectation and is not returned.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

TEST(TextExport, FixtureRecordingMatchesTheExpectedFileByteForByte) {
    TSampleList buffer;
    ASSERT_TRUE(ReadDataFile(kFixtureDir + QStringLiteral("/recording.g53"), buffer));
    ASSERT_EQ(buffer.Count(), 10);
    ScratchDir dir;
    QString error;
    ASSERT_TRUE(WriteTextFile(dir.file("out.csv"), BuildTextExport(buffer, 1, 1, 1), &error));
    EXPECT_EQ(ReadAll(dir.file("out.csv")), ReadAll(kFixtureDir + QStringLiteral("/recording.csv")));
}

TEST(TextExport, PagesAreCountedFromTheNewestSample) {
    // Pages hold 200 samples counted back from the end, so the remainder falls on page 1: 450
    // samples give 0-50, 50-250 and 250-450, with end exclusive. An exact multiple leaves page 1
    // empty, as 400 samples on 3 pages show. A page outside 1 to pageCount gives 0 and 0.
    const struct {
        int32_t count, pageCount, page, first, end;
    } cases[] = {
        {450, 3, 1, 0, 50},  {450, 3, 2, 50, 250},  {450, 3, 3, 250, 450}, {400, 3, 1, 0, 0},
        {400, 3, 2, 0, 200}, {400, 3, 3, 200, 400}, {200, 2, 1, 0, 0},     {199, 1, 1, 0, 199},
        {0, 1, 1, 0, 0},     {450, 3, 0, 0, 0},     {450, 3, 4, 0, 0},     {450, 3, -5, 0, 0},
        {450, 9, 1, 0, 0}, // a page count beyond the samples reads nothing that does not exist
    };
    for (const auto& c : cases) {
        const TPageSamples range = PageSamples(c.count, c.pageCount, c.page);
        EXPECT_EQ(range.First, c.first) << c.count << " page " << c.page;
        EXPECT_EQ(range.End, c.end) << c.count << " page " << c.page;
    }
}

TEST(TextExport, PageRangesGiveTheirSamplesNumberedOverTheWholeBuffer) {
    TSampleList buffer;
    FillNumbered(buffer, 450);
    const std::vector<std::string> all = Lines(BuildTextExport(buffer, 3, 1, 3));
    ASSERT_EQ(all.size(), 451u);
    EXPECT_EQ(all[0], "#item,Time,MainData,MainUnit,MainFunc,Sub Data,SubUnit,SubFunc");
    EXPECT_EQ(all[1], "1, 12:00:00.0,0,,V  [DC]");
    EXPECT_EQ(all[450], "450, 12:00:00.0,449,,V  [DC]");

    const std::vector<std::string> last = Lines(BuildTextExport(buffer, 3, 3, 3));
    // The header plus the 200 samples of page 3. The first of them has index 250 and prints as
    // 251.
    ASSERT_EQ(last.size(), 201u);
    EXPECT_EQ(last[1].substr(0, 4), "251,");

    EXPECT_EQ(Lines(BuildTextExport(buffer, 3, 3, 2)).size(), 1u);      // first page after the last
    EXPECT_EQ(Lines(BuildTextExport(buffer, 3, -10, 99)).size(), 451u); // cut to the pages there are

    FillNumbered(buffer, 400);
    EXPECT_EQ(BuildTextExport(buffer, 3, 1, 1), TextExportHeader());
}

TEST(TextExport, ColumnRules) {
    constexpr auto kLow = static_cast<int32_t>(0x80000000);
    const RecordTexts sub{"1.5", 0x201, "", "1.50", "m", "A", 1.5f, "AC"};
    const RecordTexts lowSub{"24.1", kLow | 0x4020, "", "24.1C", "", "", 24.1f, "T2"};
    // A 0x180 main prints Ohm whatever its unit text, and 0x2000 joins prefix and unit into km
    // with the prefix column left empty. A temperature code moves its trailing letter from the
    // display to the unit column and adds the mode tag only if that letter was found.
    const struct {
        RecordTexts main;
        const RecordTexts* sub;
        const char* line;
    } cases[] = {
        {{"1", 0x180, "t", "1.000", "k", "anything", 1, "AC"}, nullptr, "1,t,1.000,k,Ohm"},
        {{"1", 0x2000, "t", "-3.0", "k", "m", 1, ""}, nullptr, "1,t,-3.0,,km"},
        {{"1", 0x4040, "t", "99.0F", "", "", 1, "T2"}, nullptr, "1,t,99.0,, F [T2]"},
        {{"1", 0x4040, "t", "99.0", "", "deg", 1, "T2"}, nullptr, "1,t,99.0,,deg"},
        {{"1", 0x4020, "t", "1.0F", "", "", 1, "T2"}, nullptr, "1,t,1.0F,,"}, // C looked for, not F
        {{"1", 6, "t", "2.0", "", "V", 2, ""}, nullptr, "1,t,2.0,,V"},
        {{"1", 6, "t", "2.0", "", "V", 2, "DC"}, &sub, "1,t,2.0,,V  [DC],1.50,m,A [AC]"},
        // A low battery changes no rule.
        {{"1", kLow | 0x2000, "t", "-3.0", "k", "m", 1, ""}, nullptr, "1,t,-3.0,,km"},
        {{"1", kLow | 0x8020, "t", "25.3C", "", "", 1, "T1"}, &lowSub, "1,t,25.3,, C [T1],24.1,, C [T2]"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendTextExportLine(out, 0, MakeNode(c.main, c.sub));
        EXPECT_EQ(out, std::string(c.line) + "\r\n");
    }
    // The sub side has no resistance or decibel rule.
    const RecordTexts ohmSub{"1", 0x80, "", "5.0", "k", "W", 5, ""};
    std::string out;
    // Index 41 prints as 42. Under 0x80 the sub keeps its k and W, and its empty mode adds no tag.
    AppendTextExportLine(out, 41, MakeNode({"1", 6, "t", "2.0", "", "V", 2, ""}, &ohmSub));
    EXPECT_EQ(out, "42,t,2.0,,V,5.0,k,W\r\n");
}

TEST(TextExport, UnwritableFileIsReported) {
    ScratchDir dir;
    QString error;
    EXPECT_FALSE(WriteTextFile(dir.file("missing/out.csv"), "x\r\n", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
