// Reading the 71w max/min dump from a meter played on the scripted serial device.
#include "series/polled/71w/MaxMinDump.h"

#include "Dump71w.h"
#include "platform/serial/FakeSerialPort.h"

#include <gtest/gtest.h>

namespace {

using namespace series::pt71w;
using namespace serial;
using dump71w::Bytes;

// At 2400 baud a byte takes about 4.2 ms; the meter starts its dump 100 ms into the RTS raise.
constexpr uint32_t kByteGapMs = 4;
// All 40 bytes of a three-pair dump are due about 100 + 40 x 4 = 260 ms after the raise, well
// before RTS falls again.
constexpr uint64_t kDumpStartMs = 100;

// A test fills dump and then calls ReadMaxMinDump; the rising RTS makes the device play the bytes.
// The device's event log then shows how the call used the port.
class MaxMinDump71wTest : public testing::Test {
protected:
    void SetUp() override {
        port = device->Open();
        ASSERT_TRUE(port->SetTimeouts({1, 1, 1500, 0, 1000}));
        device->Feed({0xEE, 0xEE}); // stale bytes, purged before the dump is asked for
        // The lambda looks at dump when RTS rises, not when it is installed, so a test may set
        // dump after SetUp and change it between two reads on the same port.
        device->SetResponder([this](FakeDevice& d, const FakeEvent& e) {
            if (e.kind == FakeEvent::Kind::ControlLine && e.line == Line::Rts && e.raised)
                d.FeedAt(d.Now() + kDumpStartMs, dump, kByteGapMs);
        });
        // Drops the events of opening and setting up, so that log[0] is the first thing
        // ReadMaxMinDump does.
        device->ClearLog();
    }

    std::size_t Reads() const { return device->Events(FakeEvent::Kind::Read).size(); }

    std::shared_ptr<FakeDevice> device = FakeDevice::Create();
    std::unique_ptr<SerialPort> port;
    Bytes dump;
};

Bytes ThreePairs() {
    Bytes data;
    // Maxima rise and minima fall from pair to pair, so a pair taken from the wrong place or a
    // swapped half shows in the decoded texts.
    for (const auto& pair : {dump71w::Pair({5000}, {1000}), dump71w::Pair({5100}, {900}), dump71w::Pair({5200}, {800})})
        data.insert(data.end(), pair.begin(), pair.end());
    return data;
}

TEST_F(MaxMinDump71wTest, ThreePairsWithTheirProgressAndSum) {
    dump = dump71w::Dump(1, 0, 0, ThreePairs());
    std::vector<std::string> lines;
    int checks = 0;
    // The first hook is asked before each data byte and ends the read by returning false; the
    // second is told once the byte has been counted.
    const DumpHooks hooks{[&] {
                              ++checks;
                              return true;
                          },
                          [&](std::size_t read, std::size_t total, uint32_t sum) {
                              lines.push_back(DumpProgressText(read, total, sum));
                          }};
    const MaxMinDump result = ReadMaxMinDump(port.get(), hooks);
    ASSERT_EQ(result.Result, DumpResult::Ok);
    // 70 + 3 x 6: the length field exceeds the data part by 70, although only 40 bytes go over the
    // line.
    EXPECT_EQ(result.Header.Length, 88u);
    EXPECT_EQ(result.Data, Bytes(dump.begin() + 19, dump.end() - 3));
    EXPECT_EQ(result.Sum, result.Checksum);
    // One check per data byte; the 19 header bytes and the 3 checksum bytes are read without
    // asking.
    EXPECT_EQ(checks, 18);
    ASSERT_EQ(lines.size(), 18u);
    // The total of 21 includes the checksum bytes, but their reads are not reported, so the last
    // line stops at 18.
    EXPECT_EQ(lines.back(), DumpProgressText(18, 21, result.Sum));
    EXPECT_EQ(lines.front().rfind("Bytes read : 1 of 21, Chksum: ", 0), 0u);

    // Purge, RTS up for 2 s, then one read a byte: 19 header, 18 data and 3 checksum bytes.
    const auto& log = device->Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[0].buffer, Buffer::Receive);
    const auto pulses = device->Pulses(Line::Rts);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].lengthMs, kDumpRtsMs);
    EXPECT_EQ(Reads(), 19u + 18u + 3u);
    for (const FakeEvent& e : device->Events(FakeEvent::Kind::Read)) EXPECT_EQ(e.asked, 1u);
    EXPECT_FALSE(device->LineRaised(Line::Rts));

    ASSERT_EQ(PairCount(result.Header), 3u);
    const MaxMinRecord last = DecodePair(result.Header, 2, PairBytes(result, 2));
    EXPECT_EQ(last.Max.DisplayText, "520.0");
    EXPECT_EQ(last.Min.DisplayText, "080.0");
    EXPECT_EQ(last.Max.TimeText, "0:02'");
}

TEST_F(MaxMinDump71wTest, FaultsOfTheDump) {
    struct Case {
        const char* name;
        Bytes dump;
        DumpResult result;
        std::size_t reads;
    };
    const Bytes good = dump71w::Dump(1, 0, 0, ThreePairs());
    const auto header = dump71w::Header(69, 1);
    const Bytes cut(good.begin(), good.begin() + 19 + 7);
    const Bytes noChecksum(good.begin(), good.end() - 1);
    // The read that finds no byte counts as well: 10 header bytes make 11 reads, 7 data bytes make
    // 19 + 8. A length of 69 ends the read after the header. A missing checksum byte still costs
    // three reads and is reported as a mismatch, not as missing data.
    const Case cases[] = {
        {"no pairs", dump71w::Dump(1, 0, 0, {}), DumpResult::Ok, 19 + 3},
        {"wrong checksum", dump71w::Dump(1, 0, 0, ThreePairs(), 1), DumpResult::ChecksumMismatch, 19 + 18 + 3},
        {"checksum byte missing", noChecksum, DumpResult::ChecksumMismatch, 19 + 18 + 3},
        {"shorter than a dump", Bytes(header.begin(), header.end()), DumpResult::TooShort, 19},
        {"cut in the data", cut, DumpResult::MissingData, 19 + 8},
        {"cut in the header", Bytes(good.begin(), good.begin() + 10), DumpResult::NoHeader, 11},
        {"silent", {}, DumpResult::NoHeader, 1},
    };
    for (const Case& c : cases) {
        device->ClearLog();
        dump = c.dump;
        const MaxMinDump result = ReadMaxMinDump(port.get());
        EXPECT_EQ(result.Result, c.result) << c.name;
        EXPECT_EQ(Reads(), c.reads) << c.name;
        if (c.result == DumpResult::MissingData) {
            EXPECT_EQ(result.Data.size(), 7u);
        }
        device->Advance(2000); // the rest of a cut dump has come and gone
        port->Purge(Buffer::Receive);
    }
    // A dump of no pairs sums the header alone.
    dump = dump71w::Dump(1, 0, 0, {});
    const MaxMinDump empty = ReadMaxMinDump(port.get());
    // The running sum starts from the header's, so with no data bytes it must stay there.
    EXPECT_EQ(empty.Sum, empty.Header.Sum);
    EXPECT_EQ(empty.Sum, empty.Checksum);
}

TEST_F(MaxMinDump71wTest, GivingUpBetweenDataBytesReadsNoMore) {
    dump = dump71w::Dump(1, 0, 0, ThreePairs());
    int checks = 0;
    // The fifth check returns false, which leaves four data bytes read and kept, and neither the
    // fifth nor the checksum is asked for. The empty second hook shows that progress may go
    // unreported.
    const MaxMinDump result = ReadMaxMinDump(port.get(), {[&] { return ++checks < 5; }, {}});
    EXPECT_EQ(result.Result, DumpResult::Aborted);
    EXPECT_EQ(result.Data.size(), 4u);
    EXPECT_EQ(Reads(), 19u + 4u);
}

TEST(MaxMinDump71w, NoPortNoDump) {
    EXPECT_EQ(ReadMaxMinDump(nullptr).Result, DumpResult::NoHeader);
}

} // namespace
