// What only the socket backend does: the line settings and control lines that a pseudo-terminal
// cannot carry reach the emulator at the far end, in order.
#include "SocketPeer.h"
#include "platform/serial/SerialPort.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace serial;

namespace {

std::vector<uint8_t> SettingsMessage(uint8_t type, const LineSettings& settings) {
    std::vector<uint8_t> message(1 + wire::kSettingsBytes, type);
    wire::PutSettings(settings, message.data() + 1);
    return message;
}

} // namespace

TEST(SocketPort, SettingsAndControlLinesReachTheFarEnd) {
    SocketPeer peer;
    ASSERT_TRUE(peer.Ok());
    auto port = OpenSerialPort(peer.PortPath());
    ASSERT_NE(port, nullptr);
    const LineSettings polled{3906, 7, Parity::None, StopBits::One};
    ASSERT_TRUE(port->SetLine(polled));
    EXPECT_EQ(port->GetLine(), polled); // the data bits stay as asked, unlike on a pseudo-terminal
    EXPECT_TRUE(port->SetRts(false));
    EXPECT_TRUE(port->Pulse(Line::Rts, 1));
    EXPECT_TRUE(port->SetDtr(false));
    ASSERT_TRUE(port->SetTimeouts({1, 1, 100, 0, 1000}));
    const uint8_t byte = 0x5A;
    ASSERT_EQ(port->Write(&byte, 1).count, 1u);
    ASSERT_EQ(peer.Receive(), std::vector<uint8_t>{byte}); // every message before it has come too

    // A tty raises both lines when it opens; the port says so with its settings.
    auto open = SettingsMessage(wire::kOpen, LineSettings{});
    open.push_back(wire::kRtsBit | wire::kDtrBit);
    const std::vector<std::vector<uint8_t>> expected = {
        open,
        SettingsMessage(wire::kSettings, polled),
        {wire::kLines, wire::kDtrBit},
        {wire::kLines, wire::kRtsBit | wire::kDtrBit},
        {wire::kLines, wire::kDtrBit},
        {wire::kLines, 0},
    };
    // Each line change carries when the port made it: the far end measures the 1 ms pulse as it was.
    auto messages = peer.Messages();
    std::vector<wire::SteadyTime> times;
    for (auto& message : messages) {
        if (message.empty() || message[0] != wire::kLines) continue;
        ASSERT_EQ(message.size(), 2 + wire::kTimeBytes);
        times.push_back(*wire::GetTime(message.data() + 2, wire::kTimeBytes));
        message.resize(2);
    }
    EXPECT_EQ(messages, expected);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_GE(times[2] - times[1], std::chrono::milliseconds(1));
    EXPECT_EQ(peer.Opens(), 1);
}

TEST(SocketPort, NoEmulatorNoPort) {
    EXPECT_EQ(OpenSerialPort("unix:"), nullptr);
    EXPECT_EQ(OpenSerialPort("unix:/nonexistent/dmm-serial.sock"), nullptr);
    EXPECT_EQ(OpenSerialPort("unix:/dev/null"), nullptr);
    SocketPeer peer;
    ASSERT_TRUE(peer.Ok());
    peer.Vanish();
    EXPECT_EQ(OpenSerialPort(peer.PortPath()), nullptr);
}
