// The scripted port: bytes on the device's clock, time-outs that move the clock, and the log of
// control-line changes that the RTS-pulse protocols are checked by.
#include "platform/serial/FakeSerialPort.h"

#include <gtest/gtest.h>

using namespace serial;

namespace {

// A time-out is not a failure: the read succeeds with fewer bytes, and the vector shrinks to what
// came, down to empty.
std::vector<uint8_t> ReadSome(SerialPort& port, size_t count) {
    std::vector<uint8_t> bytes(count);
    const IoResult result = port.Read(bytes.data(), count);
    EXPECT_FALSE(result.failed);
    bytes.resize(result.count);
    return bytes;
}

} // namespace

TEST(FakePort, LogsRtsPulsesWithTheirTimes) {
    auto device = FakeDevice::Create();
    auto port = device->Open();
    ASSERT_NE(port, nullptr);
    // Lowering a line is no pulse in itself, so neither this call nor SetDtr(false) below adds to
    // the pulses counted.
    port->SetRts(false);
    device->Advance(100);
    EXPECT_TRUE(port->Pulse(Line::Rts, 1));
    port->Pause(10);
    EXPECT_TRUE(port->Pulse(Line::Rts, 5));
    port->SetDtr(false);

    const auto pulses = device->Pulses(Line::Rts);
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[0].startMs, 100u);
    EXPECT_EQ(pulses[0].lengthMs, 1u);
    // The clock stands at 100 + 1 + 10 = 111, since both the first pulse and the pause move it.
    EXPECT_EQ(pulses[1].startMs, 111u);
    EXPECT_EQ(pulses[1].lengthMs, 5u);
    EXPECT_TRUE(device->Pulses(Line::Dtr).empty());
    EXPECT_FALSE(device->LineRaised(Line::Rts));
    EXPECT_FALSE(device->LineRaised(Line::Dtr));
}

TEST(FakePort, ResponderAnswersAPulse) {
    // A meter that answers the falling edge of RTS with a frame, one byte a millisecond.
    auto device = FakeDevice::Create();
    const std::vector<uint8_t> frame = {0x10, 0x20, 0x30, 0x40};
    // The frame is captured by reference, so it has to outlive the pulses that trigger the
    // responder.
    device->SetResponder([&frame](FakeDevice& d, const FakeEvent& e) {
        if (e.kind == FakeEvent::Kind::ControlLine && e.line == Line::Rts && !e.raised)
            d.FeedAt(d.Now() + 2, frame, 1);
    });
    auto port = device->Open();
    ASSERT_TRUE(port->SetTimeouts({1, 1, 1500, 0, 1000}));
    port->Pulse(Line::Rts, 1);
    EXPECT_EQ(ReadSome(*port, 4), frame);
    // RTS falls at 1 ms, the first byte comes 2 ms later and the fourth 3 ms after that. The bytes
    // are exactly as far apart as the 1 ms gap limit, so a byte due at the limit still counts.
    EXPECT_EQ(device->Now(), 1u + 2u + 3u);
}

TEST(FakePort, TimeoutsMoveTheClock) {
    auto device = FakeDevice::Create();
    auto port = device->Open();
    // Nothing comes: the read takes 1 ms a byte plus the constant.
    ASSERT_TRUE(port->SetTimeouts({1, 1, 1500, 0, 1000}));
    EXPECT_TRUE(ReadSome(*port, 20).empty());
    EXPECT_EQ(device->Now(), 1520u);

    // Three bytes a millisecond apart, then a pause: the 1 ms gap ends the read after the third.
    device->FeedAt(device->Now(), {1, 2, 3}, 1);
    device->FeedAt(device->Now() + 10, {4});
    EXPECT_EQ(ReadSome(*port, 8), (std::vector<uint8_t>{1, 2, 3}));
    // The bytes come at 1520, 1521 and 1522, and the gap runs out 1 ms after the last.
    EXPECT_EQ(device->Now(), 1523u);
    EXPECT_EQ(ReadSome(*port, 1), std::vector<uint8_t>{4});

    // Bytes later than the total stay for the next read.
    ASSERT_TRUE(port->SetTimeouts({0, 0, 100, 0, 0}));
    // The first read gives up at +100 ms; the second one starts there and meets the byte at +150
    // ms.
    device->FeedAt(device->Now() + 150, {5});
    EXPECT_TRUE(ReadSome(*port, 1).empty());
    EXPECT_EQ(ReadSome(*port, 1), std::vector<uint8_t>{5});
}

TEST(FakePort, ReadThatWouldWaitForEverFails) {
    auto device = FakeDevice::Create();
    auto port = device->Open();
    // With all time-outs zero, a read has no end. The scripted port reports a failure instead of
    // hanging the test, and still hands over the byte that had come.
    ASSERT_TRUE(port->SetTimeouts({}));
    device->Feed({1});
    uint8_t buffer[2];
    const IoResult result = port->Read(buffer, 2);
    EXPECT_EQ(result.count, 1u);
    EXPECT_TRUE(result.failed);
}

TEST(FakePort, PurgeDropsWhatHasArrivedOnly) {
    auto device = FakeDevice::Create();
    auto port = device->Open();
    ASSERT_TRUE(port->SetTimeouts({0, 0, 50, 0, 0}));
    device->Feed({1, 2});
    device->FeedAt(device->Now() + 20, {3});
    EXPECT_TRUE(port->Purge(Buffer::Transmit));
    // Waiting counts the byte due in 20 ms as well. The receive purge then drops the two that have
    // arrived, and the third comes in later.
    EXPECT_EQ(device->Waiting(), 3u);
    EXPECT_TRUE(port->Purge(Buffer::Receive));
    EXPECT_EQ(ReadSome(*port, 2), std::vector<uint8_t>{3});

    const auto purges = device->Events(FakeEvent::Kind::Purge);
    ASSERT_EQ(purges.size(), 2u);
    EXPECT_EQ(purges[0].buffer, Buffer::Transmit);
    EXPECT_EQ(purges[1].buffer, Buffer::Receive);
}

TEST(FakePort, LogsWritesAndReads) {
    auto device = FakeDevice::Create();
    auto port = device->Open();
    ASSERT_TRUE(port->SetTimeouts({0, 0, 10, 0, 0}));
    device->Advance(7);
    port->WriteByte(0x5A);
    port->WriteByte(0x42);
    EXPECT_EQ(device->Written(), (std::vector<uint8_t>{0x5A, 0x42}));
    // Writing takes no time on this clock, so the second byte is also logged at 7 ms.
    EXPECT_EQ(device->Events(FakeEvent::Kind::Write)[1].timeMs, 7u);
    uint8_t byte = 0;
    EXPECT_EQ(port->ReadByte(byte).count, 0u);
    const auto reads = device->Events(FakeEvent::Kind::Read);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].asked, 1u);
    // A read is logged when it ends, 7 + 10 ms, and also when it brings no byte.
    EXPECT_EQ(reads[0].timeMs, 17u);
}

TEST(FakePort, DeviceIsExclusiveAndCanVanish) {
    auto device = FakeDevice::Create();
    auto port = device->Open();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(device->Open(), nullptr);
    device->Vanish();
    uint8_t byte = 0;
    EXPECT_TRUE(port->Read(&byte, 1).failed);
    EXPECT_TRUE(port->Write(&byte, 1).failed);
    EXPECT_FALSE(port->SetRts(true));
    EXPECT_FALSE(port->Drain());
    port.reset();
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(device->Open(), nullptr);
    // Closing is logged even after the device has vanished, and the refused Open before this check
    // adds no event behind it.
    EXPECT_EQ(device->Log().back().kind, FakeEvent::Kind::Close);
}

TEST(FakePort, RefusedSettingsFail) {
    auto device = FakeDevice::Create();
    auto port = device->Open();
    device->RefuseLine(true);
    device->RefuseTimeouts(true);
    EXPECT_FALSE(port->SetLine({3906, 7, Parity::None, StopBits::One}));
    EXPECT_FALSE(port->SetTimeouts({1, 1, 1500, 0, 1000}));
    // A refusal lasts until it is lifted, after which the same settings are accepted and can be
    // read back from the device.
    device->RefuseLine(false);
    EXPECT_TRUE(port->SetLine({3906, 7, Parity::None, StopBits::One}));
    EXPECT_EQ(device->Settings().baudRate, 3906u);
    EXPECT_EQ(device->Settings().dataBits, 7);
}
