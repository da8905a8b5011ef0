// The k90 link against the scripted port, which answers each RTS pulse with a frame at 9600-baud
// pace: the purges, the 1 ms pulse, the 10 ms wait, 20 single-byte reads, and a frame cut short.
#include "series/k90/Rs6232wctrl.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>

using namespace serial;
using series::k90::ReadDisplayFrame;
using series::streaming::FrameReading;

namespace {

std::vector<uint8_t> KiloWatts() {
    std::vector<uint8_t> frame = HexBytes("D7 F7 51 10 50 B5 F1 72 00 C0 80");
    frame.resize(series::k90::kFrameBytes, 0x5A);
    return frame;
}

FrameReading Earlier() {
    FrameReading reading;
    static_cast<TSerialReading&>(reading) = {"9.999", "1", 5};
    reading.SubExponentText = "2"; // no k90 field: stays
    return reading;
}

class Rs6232wctrlK90Test : public ::testing::Test {
protected:
    void SetUp() override {
        port = series::k90::OpenLinkPort(1);
        ASSERT_NE(port, nullptr);
        device.ClearLog();
    }

    // The meter: when RTS falls it answers with bytes, one a millisecond.
    void AnswerPulsesWith(std::vector<uint8_t> bytes) {
        device.SetResponder([bytes](FakeDevice& d, const FakeEvent& e) {
            if (e.kind == FakeEvent::Kind::ControlLine && e.line == Line::Rts && !e.raised)
                d.FeedAt(d.Now() + 1, bytes, 1);
        });
    }

    FakeComPorts ports;
    FakeDevice& device = ports.Device(1);
    TPortHandle port;
    FrameReading reading = Earlier();
};

} // namespace

TEST_F(Rs6232wctrlK90Test, PulsesRtsAndReadsTwentySingleBytes) {
    device.Feed({0x11, 0x22}); // left from before
    AnswerPulsesWith(KiloWatts());
    ASSERT_TRUE(ReadDisplayFrame(port.get(), reading));
    EXPECT_EQ(reading.ValueText, "1.234");
    EXPECT_EQ(reading.ExponentText, "3");
    EXPECT_EQ(reading.RawCode, 0x40001u);
    EXPECT_EQ(reading.SubValueText, "0.87");
    EXPECT_EQ(reading.SubFuncText, "PF");
    EXPECT_EQ(reading.ModeFlags, 0x10);
    EXPECT_EQ(reading.SubExponentText, "2");

    const auto& log = device.Log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[0].buffer, Buffer::Receive);
    EXPECT_EQ(log[1].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[1].buffer, Buffer::Transmit);
    const auto pulses = device.Pulses(Line::Rts);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].lengthMs, 1u);
    const auto reads = device.Events(FakeEvent::Kind::Read);
    ASSERT_EQ(reads.size(), 20u);
    for (const auto& read : reads) EXPECT_EQ(read.asked, 1u);
    // The first read begins 10 ms after RTS falls; its byte comes 1 ms after the fall.
    EXPECT_EQ(reads[0].timeMs, pulses[0].startMs + 1 + 10);
    EXPECT_EQ(reads[0].bytes, std::vector<uint8_t>{0xD7}); // the byte left from before was purged
    EXPECT_TRUE(device.Written().empty());
    EXPECT_FALSE(device.LineRaised(Line::Rts));
}

TEST_F(Rs6232wctrlK90Test, AMissingTwentiethByteEndsTheReadAfterItsTimeOut) {
    std::vector<uint8_t> cut = KiloWatts();
    cut.pop_back();
    AnswerPulsesWith(cut);
    const uint64_t start = device.Now();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    EXPECT_EQ(reading, Earlier());
    EXPECT_EQ(device.Events(FakeEvent::Kind::Read).size(), 20u);
    // The pulse (1 ms), the 19th byte 19 ms after RTS falls, then 1 + 1500 ms for the last.
    EXPECT_EQ(device.Now() - start, 1u + 19 + 1501);

    device.Vanish();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    EXPECT_FALSE(ReadDisplayFrame(nullptr, reading));
    EXPECT_EQ(reading, Earlier());
}
