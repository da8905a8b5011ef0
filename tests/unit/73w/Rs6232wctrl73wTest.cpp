// The 73w link against the scripted port: a purge and 16 single-byte reads a tick at the meter's
// 2400-baud pace, and a frame cut short as a miss with nothing in its place.
#include "series/streaming/73w/Rs6232wctrl.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>

using namespace serial;
using series::pt73w::ReadDisplayFrame;
using series::streaming::FrameReading;

namespace {

const std::vector<uint8_t> kVoltAmperes = HexBytes("00 10 25 35 41 5B 6A 7F 8F 97 A1 BF C0 D5 E1 F2");
FrameReading Reading(TSerialReading triple, std::string subValue) {
    FrameReading reading;
    static_cast<TSerialReading&>(reading) = std::move(triple);
    reading.SubValueText = std::move(subValue);
    return reading;
}

const FrameReading kVoltAmperesReading = Reading({"1.234", "2", 516}, "0.87");
const FrameReading kEarlier = Reading({"9.999", "1", 5}, "");
// A byte takes about 4 ms at 2400 baud.
constexpr uint32_t kByteMs = 4;

class Rs6232wctrl73wTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = series::pt73w::OpenLinkPort(1);
        ASSERT_NE(port, nullptr);
        device.ClearLog();
    }

    void Send(const std::vector<uint8_t>& bytes) { device.FeedAt(device.Now() + kByteMs, bytes, kByteMs); }

    FakeComPorts ports;
    FakeDevice& device = ports.Device(1);
    TPortHandle port;
    FrameReading reading = kEarlier;
};

} // namespace

TEST_F(Rs6232wctrl73wTest, PurgesThenReadsSixteenSingleBytes) {
    device.Feed({0x3F, 0x41}); // what piled up since the last tick
    Send(kVoltAmperes);
    const uint64_t start = device.Now();
    ASSERT_TRUE(ReadDisplayFrame(port.get(), reading));
    EXPECT_EQ(reading, kVoltAmperesReading);
    EXPECT_EQ(device.Now() - start, 16 * kByteMs);

    const auto& log = device.Log();
    ASSERT_EQ(log.size(), 17u);
    EXPECT_EQ(log[0].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[0].buffer, Buffer::Receive);
    for (size_t i = 1; i < log.size(); ++i) {
        EXPECT_EQ(log[i].kind, FakeEvent::Kind::Read);
        EXPECT_EQ(log[i].asked, 1u);
        EXPECT_EQ(log[i].bytes, std::vector<uint8_t>{kVoltAmperes[i - 1]});
    }
    EXPECT_TRUE(device.Written().empty());
}

TEST_F(Rs6232wctrl73wTest, AFrameCutShortIsAMissWithNoFallBack) {
    Send(kVoltAmperes);
    ASSERT_TRUE(ReadDisplayFrame(port.get(), reading));
    reading = kEarlier;
    device.ClearLog();

    Send(std::vector<uint8_t>(kVoltAmperes.begin(), kVoltAmperes.begin() + 9));
    const uint64_t start = device.Now();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    // The tenth byte is waited for 1 ms plus 1500 ms.
    EXPECT_EQ(device.Now() - start, 9 * kByteMs + 1501);
    EXPECT_EQ(device.Events(FakeEvent::Kind::Read).size(), 10u);
    EXPECT_EQ(reading, kEarlier);

    device.Vanish();
    EXPECT_FALSE(ReadDisplayFrame(port.get(), reading));
    EXPECT_FALSE(ReadDisplayFrame(nullptr, reading));
    EXPECT_EQ(reading, kEarlier);
}
