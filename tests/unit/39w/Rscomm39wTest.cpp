// The 39w link against the scripted port: a purge and one burst read a tick, the last full frame
// standing in for a short read, and the misses.
#include "series/streaming/39w/Rscomm.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>

using namespace serial;
using namespace series::pt39w;

namespace {

const std::vector<uint8_t> kWorkedFrame = HexBytes("02 14 20 30 4A 5B 6D 78 8F 94 AE B0 C0 D0 E4");
const TSerialReading kWorkedReading{"1.234", "0", 6};
// What the reader held before: its sub-display fields are no 39w's and stay as they are.
series::streaming::FrameReading Earlier() {
    series::streaming::FrameReading reading;
    static_cast<TSerialReading&>(reading) = {"9.999", "1", 5};
    reading.SubValueText = " 60.0";
    reading.ModeFlags = 1;
    return reading;
}

TSerialReading Triple(const series::streaming::FrameReading& reading) {
    return reading;
}

class Rscomm39wTest : public ::testing::Test {
protected:
    void SetUp() override {
        LastFullFrame = {};
        port = series::pt39w::OpenLinkPort(1);
        ASSERT_NE(port, nullptr);
        device.ClearLog();
    }

    // The meter's bytes, one a millisecond, from 5 ms on.
    void Send(const std::vector<uint8_t>& bytes) { device.FeedAt(device.Now() + 5, bytes, 1); }

    FakeComPorts ports;
    FakeDevice& device = ports.Device(1);
    TPortHandle port;
    series::streaming::FrameReading reading = Earlier();
};

} // namespace

TEST_F(Rscomm39wTest, PurgesThenReadsOneBurst) {
    device.Feed({0x02, 0x99, 0x44}); // what piled up since the last tick
    Send(kWorkedFrame);
    ASSERT_TRUE(ReadDisplayFrame(port.get(), reading));
    EXPECT_EQ(Triple(reading), kWorkedReading);
    EXPECT_EQ(reading.SubValueText, " 60.0"); // never written
    EXPECT_EQ(reading.ModeFlags, 1);

    const auto& log = device.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[0].buffer, Buffer::Receive);
    EXPECT_EQ(log[1].kind, FakeEvent::Kind::Read);
    EXPECT_EQ(log[1].asked, 15u);
    EXPECT_EQ(log[1].bytes, kWorkedFrame);
    EXPECT_TRUE(device.Written().empty());
}

TEST_F(Rscomm39wTest, AShortReadRepeatsTheLastFullFrame) {
    Send(kWorkedFrame);
    ASSERT_TRUE(ReadDisplayFrame(port.get(), reading));

    reading = Earlier();
    device.ClearLog();
    Send(HexBytes("02 11 20 30 4A 5B 6D")); // 7 bytes, then a gap longer than 30 ms
    ASSERT_TRUE(ReadDisplayFrame(port.get(), reading));
    EXPECT_EQ(Triple(reading), kWorkedReading);
    EXPECT_EQ(std::vector<uint8_t>(LastFullFrame.begin(), LastFullFrame.end()), kWorkedFrame);
    // The read ends 30 ms after the seventh byte; then the 1 ms pause.
    const auto reads = device.Events(FakeEvent::Kind::Read);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].bytes.size(), 7u);
    EXPECT_EQ(device.Now(), reads[0].timeMs + 1);
}

TEST_F(Rscomm39wTest, MissesLeaveTheReadingAsItWas) {
    // A short read before any full frame decodes the all-zero frame, which has no mark.
    Send(HexBytes("02 14 20"));
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));

    // A frame without its mark.
    Send(HexBytes("03 14 20 30 4A 5B 6D 78 8F 94 AE B0 C0 D0 E4"));
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));

    // Silence: the read gives up after its 12 s.
    const uint64_t before = device.Now();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    EXPECT_EQ(device.Now(), before + 12000);

    // The adapter is pulled.
    Send(kWorkedFrame);
    device.Vanish();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    EXPECT_FALSE(ReadDisplayFrame(nullptr, reading));

    EXPECT_EQ(reading, Earlier());
}
