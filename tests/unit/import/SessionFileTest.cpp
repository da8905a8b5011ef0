// Session files: layout, round trip, and files that do not hold what they announce.
#include "import/SessionFile.h"
#include "tests/unit/import/SessionSamples.h"

#include <gtest/gtest.h>

namespace {

// One session without sub readings and one with them, so both sample sizes, 77 and 153 bytes,
// occur in one file.
ImportSessions TwoSessions() {
    ImportSessions sessions;
    sessions.push_back(fixture::SessionOf(3, false));
    sessions.push_back(fixture::SessionOf(2, true));
    return sessions;
}

// Writes the low byte first, as the file's counts are stored. The cast to unsigned comes before
// the shift so that negative counts give their two's complement bytes: -2 becomes FE FF FF FF. The
// caller must leave four bytes from at onwards.
void PutInt32(std::vector<uint8_t>& bytes, std::size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

} // namespace

TEST(SessionFile, LayoutAndRoundTrip) {
    const std::vector<uint8_t> bytes = SerialiseSessionFile(TwoSessions());
    ASSERT_EQ(bytes.size(), 549u); // 4 + (4 + 3 x 77) + (4 + 2 x 153)
    // Both counts are below 256, so checking the low byte of each is enough to see its place and
    // value.
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[8], 0);            // HasSub of the first sample
    EXPECT_EQ(bytes[8 + 1 + 16], '0'); // its time text
    int sessions = 0, samples = 0;
    const auto read = ParseSessionFile(bytes, {[&](int) { ++sessions; }, [&](int, int) { ++samples; }});
    ASSERT_TRUE(read);
    EXPECT_EQ(sessions, 2);
    EXPECT_EQ(samples, 5);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].Count(), 2);
    EXPECT_EQ((*read)[1][1].HasSub, 1);
    // SessionOf gives sample k the sub value 50 + k, so the second sample holds 51.
    EXPECT_FLOAT_EQ((*read)[1][1].Sub.Value, 51.0f);
    EXPECT_EQ(SerialiseSessionFile(*read), bytes);
}

// Any loss of the flag's exact value, such as turning 7 into 1, would change the bytes written
// back. Reading 7 as "no sub" would also shift the samples behind it.
TEST(SessionFile, OddHasSubBytesAreKept) {
    std::vector<uint8_t> bytes = SerialiseSessionFile(TwoSessions());
    const std::size_t secondSession = 4 + 4 + 3 * 77;
    // The second session starts at 239 and its count takes four bytes, so this is the flag of its
    // first sample, at 243.
    bytes[secondSession + 4] = 7;
    const auto read = ParseSessionFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[1][0].HasSub, 7);
    EXPECT_EQ(SerialiseSessionFile(*read), bytes);
}

// A count of zero is a valid file: the result holds an empty list, which differs from the empty
// result of a refused file.
TEST(SessionFile, EmptyFileOfNoSessions) {
    const std::vector<uint8_t> bytes = {0, 0, 0, 0};
    const auto read = ParseSessionFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

TEST(SessionFile, FilesThatDoNotHoldTheirCountsAreRefused) {
    const std::vector<uint8_t> good = SerialiseSessionFile(TwoSessions());
    const std::size_t secondSession = 4 + 4 + 3 * 77;
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"shorter than the session count", [](auto& b) { b.resize(3); }},
        {"no files at all", [](auto& b) { b.clear(); }},
        {"negative session count", [](auto& b) { PutInt32(b, 0, -1); }},
        {"more than 999 sessions", [](auto& b) { PutInt32(b, 0, 1000); }},
        {"one session more than held", [](auto& b) { PutInt32(b, 0, 3); }},
        {"negative sample count", [&](auto& b) { PutInt32(b, secondSession, -2); }},
        {"huge sample count", [&](auto& b) { PutInt32(b, 4, 0x7FFFFFFF); }},
        {"last sub record cut", [](auto& b) { b.pop_back(); }},
        {"sub record announced at the end",
         [](auto& b) {
             // The last sample starts 153 bytes before the end, at 396 of 549. Cutting 76 bytes
             // leaves its flag and main record, while the flag still announces a sub record.
             b[b.size() - 153] = 1;
             b.resize(b.size() - 76);
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one spoiled count cannot be the reason another case
        // is refused.
        auto bytes = good;
        c.spoil(bytes);
        EXPECT_FALSE(ParseSessionFile(bytes)) << c.name;
    }
}
