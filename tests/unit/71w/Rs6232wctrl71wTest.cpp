// The 71w link against the scripted port, which answers each RTS pulse with a frame at 2400-baud
// pace: the purge, the 5 ms pulse, 17 single-byte reads, and a frame cut short.
#include "series/polled/71w/Rs6232wctrl.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>

using namespace serial;
using series::pt71w::ReadDisplayFrame;
using series::streaming::FrameReading;

namespace {

const std::vector<uint8_t> kAcVolts = HexBytes("00 00 02 05 05 01 0B 0A 0F 00 07 00 00 00 00 00 02");
constexpr uint32_t kByteMs = 4; // about 4 ms a byte at 2400 baud

// A reading that differs from the scripted frame in all three fields, so a failed read that
// touched the output would show. The cast assigns the base part only and leaves the rest at its
// defaults.
FrameReading Earlier() {
    FrameReading reading;
    static_cast<TSerialReading&>(reading) = {"9.999", "1", 6};
    return reading;
}

class Rs6232wctrl71wTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = series::pt71w::OpenLinkPort(1);
        ASSERT_NE(port, nullptr);
        // Opening the port leaves events of its own in the log; clearing them makes the purge the
        // first entry a test sees.
        device.ClearLog();
    }

    // Answers when RTS drops, at the end of the pulse, with the first byte one byte time later.
    // The bytes are captured by value because the responder runs after this call has returned.
    void AnswerPulsesWith(std::vector<uint8_t> bytes) {
        device.SetResponder([bytes](FakeDevice& d, const FakeEvent& e) {
            if (e.kind == FakeEvent::Kind::ControlLine && e.line == Line::Rts && !e.raised)
                d.FeedAt(d.Now() + kByteMs, bytes, kByteMs);
        });
    }

    // Must stay ahead of the members below: device refers into it, and the port handle is
    // destroyed before it.
    FakeComPorts ports;
    FakeDevice& device = ports.Device(1);
    TPortHandle port;
    FrameReading reading = Earlier();
};

} // namespace

TEST_F(Rs6232wctrl71wTest, PulsesRtsAndReadsSeventeenSingleBytes) {
    // Without the purge this stale byte would be taken as the first of the frame and shift the
    // others by one place.
    device.Feed({0x77}); // left from before
    AnswerPulsesWith(kAcVolts);
    const uint64_t start = device.Now();
    ASSERT_TRUE(ReadDisplayFrame(port.get(), reading));
    EXPECT_EQ(static_cast<const TSerialReading&>(reading), (TSerialReading{"1.234", "2", 5}));
    // 5 ms of pulse and 17 x 4 ms of data make 73 ms, so no further wait may slip in.
    EXPECT_EQ(device.Now() - start, 5 + 17 * kByteMs);

    const auto& log = device.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[0].buffer, Buffer::Receive);
    const auto pulses = device.Pulses(Line::Rts);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].lengthMs, 5u);
    const auto reads = device.Events(FakeEvent::Kind::Read);
    ASSERT_EQ(reads.size(), 17u);
    for (size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].asked, 1u);
        EXPECT_EQ(reads[i].bytes, std::vector<uint8_t>{kAcVolts[i]});
    }
    // The RTS pulse is the whole request; nothing is sent as data, and the line must be low again
    // afterwards.
    EXPECT_TRUE(device.Written().empty());
    EXPECT_FALSE(device.LineRaised(Line::Rts));
}

TEST_F(Rs6232wctrl71wTest, AMissingByteEndsTheReadAfterItsTimeOut) {
    AnswerPulsesWith(std::vector<uint8_t>(kAcVolts.begin(), kAcVolts.begin() + 12));
    const uint64_t start = device.Now();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    // Twelve bytes arrive and the thirteenth read runs out: 5 + 48 + 1501 = 1554 ms. The read
    // gives up there and does not try the four bytes that would remain.
    EXPECT_EQ(device.Now() - start, 5 + 12 * kByteMs + 1501);
    EXPECT_EQ(device.Events(FakeEvent::Kind::Read).size(), 13u);
    EXPECT_EQ(reading, Earlier());

    // A vanished device and a null port both have to end in a plain false, with the earlier
    // reading still in place.
    device.Vanish();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    EXPECT_FALSE(ReadDisplayFrame(nullptr, reading));
    EXPECT_EQ(reading, Earlier());
}
