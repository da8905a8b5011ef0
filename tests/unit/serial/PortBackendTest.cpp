// What every backend of the serial layer does alike, run over a pseudo-terminal (termios) and over
// a Unix socket (the socket backend): the test is the meter on the far end.
#include "PseudoTerminal.h"
#include "SocketPeer.h"
#include "platform/serial/ComPorts.h"
#include "platform/serial/SerialPort.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>

using namespace serial;

namespace {

using Clock = std::chrono::steady_clock;

// Bound that only a hanging call exceeds; the tests check no speed.
constexpr auto kHang = std::chrono::seconds(5);

enum class Backend { Termios, Socket };

// The far end of the line, whichever backend it is.
class FarEnd {
public:
    explicit FarEnd(Backend backend) {
        if (backend == Backend::Termios)
            pty_ = std::make_unique<PseudoTerminal>();
        else
            socket_ = std::make_unique<SocketPeer>();
    }
    bool Ok() const { return pty_ ? pty_->Ok() : socket_->Ok(); }
    std::string PortPath() const { return pty_ ? pty_->SlavePath() : socket_->PortPath(); }
    void Send(const std::vector<uint8_t>& bytes) const { pty_ ? pty_->Send(bytes) : socket_->Send(bytes); }
    std::vector<uint8_t> Receive() const { return pty_ ? pty_->Receive() : socket_->Receive(); }
    // Nothing the port writes is taken any more (nobody reads a pseudo-terminal's master anyway).
    void StopReading() const {
        if (socket_) socket_->StopReading();
    }
    // What was sent has reached the port (a socket carries it at once).
    bool InputArrived() const { return pty_ ? pty_->SlaveHasInput() : true; }
    // As an adapter pulled out, or an emulator that ends.
    void Vanish() const {
        if (pty_) {
            pty_->CloseSlave();
            pty_->CloseMaster();
        } else {
            socket_->Vanish();
        }
    }

private:
    std::unique_ptr<PseudoTerminal> pty_;
    std::unique_ptr<SocketPeer> socket_;
};

class PortBackend : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(far.Ok());
        port = OpenSerialPort(far.PortPath());
        ASSERT_NE(port, nullptr);
    }

    std::vector<uint8_t> ReadSome(size_t count) {
        std::vector<uint8_t> bytes(count);
        const IoResult result = port->Read(bytes.data(), count);
        EXPECT_FALSE(result.failed);
        bytes.resize(result.count);
        return bytes;
    }

    FarEnd far{GetParam()};
    std::unique_ptr<SerialPort> port;
};

long long ElapsedMs(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, PortBackend, ::testing::Values(Backend::Termios, Backend::Socket),
                         [](const auto& info) { return info.param == Backend::Termios ? "Termios" : "Socket"; });

TEST_P(PortBackend, RawBytesPassBothWaysUnchanged) {
    // Carriage return, line feed, XON, XOFF, interrupt, erase, 0xFF and NUL are data, not control.
    const std::vector<uint8_t> bytes = {0x0D, 0x0A, 0x11, 0x13, 0x03, 0x1C, 0x7F, 0xFF, 0x00, 0x04};
    ASSERT_TRUE(port->SetTimeouts({1, 1, 1000, 0, 1000}));
    far.Send(bytes);
    EXPECT_EQ(ReadSome(bytes.size()), bytes);
    const IoResult written = port->Write(bytes.data(), bytes.size());
    EXPECT_EQ(written.count, bytes.size());
    EXPECT_FALSE(written.failed);
    EXPECT_EQ(far.Receive(), bytes);
}

TEST_P(PortBackend, OpenIsExclusiveUntilClosed) {
    EXPECT_EQ(OpenSerialPort(far.PortPath()), nullptr);
    setenv("DMM_SERIAL_PORTS", far.PortPath().c_str(), 1);
    EXPECT_FALSE(ProbeComPort(1));
    port->Close();
    EXPECT_FALSE(port->IsOpen());
    EXPECT_TRUE(ProbeComPort(1));
    unsetenv("DMM_SERIAL_PORTS");
    EXPECT_NE(OpenSerialPort(far.PortPath()), nullptr);
}

TEST_P(PortBackend, NeverTakesDescriptorZero) {
    port.reset();
    const int savedStdin = ::dup(0);
    ::close(0);
    port = OpenSerialPort(far.PortPath());
    const bool zeroStillFree = ::fcntl(0, F_GETFD) == -1;
    port.reset();
    ::dup2(savedStdin, 0);
    ::close(savedStdin);
    EXPECT_TRUE(zeroStillFree);
}

TEST_P(PortBackend, ImpossibleSettingsAreRefusedAndLeaveTheOldOnes) {
    ASSERT_TRUE(port->SetLine({2400, 8, Parity::None, StopBits::One}));
    EXPECT_FALSE(port->SetLine({0, 8, Parity::None, StopBits::One}));
    EXPECT_FALSE(port->SetLine({9600, 4, Parity::None, StopBits::One}));
    EXPECT_FALSE(port->SetLine({9600, 9, Parity::None, StopBits::One}));
    EXPECT_EQ(port->GetLine()->baudRate, 2400u);
}

TEST_P(PortBackend, ReadEndsAfterTheTotalWithAShortCount) {
    ASSERT_TRUE(port->SetTimeouts({0, 1, 40, 0, 1000}));
    far.Send({1, 2, 3});
    ASSERT_TRUE(far.InputArrived());
    const auto start = Clock::now();
    EXPECT_EQ(ReadSome(8), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_GE(ElapsedMs(start), 40);
    EXPECT_LT(Clock::now() - start, kHang);

    const auto silent = Clock::now();
    EXPECT_TRUE(ReadSome(2).empty());
    EXPECT_GE(ElapsedMs(silent), 42);
}

TEST_P(PortBackend, GapBetweenBytesEndsARead) {
    // A total far away: only the interval can end this read early.
    ASSERT_TRUE(port->SetTimeouts({30, 0, 60000, 0, 1000}));
    far.Send({7, 8});
    const auto start = Clock::now();
    EXPECT_EQ(ReadSome(10), (std::vector<uint8_t>{7, 8}));
    EXPECT_LT(Clock::now() - start, kHang);
}

TEST_P(PortBackend, BytesThatComeInPiecesMakeOneRead) {
    ASSERT_TRUE(port->SetTimeouts({500, 0, 5000, 0, 1000}));
    std::thread meter([this] {
        for (uint8_t b = 1; b <= 4; ++b) {
            far.Send({b});
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    EXPECT_EQ(ReadSome(4), (std::vector<uint8_t>{1, 2, 3, 4}));
    meter.join();
}

TEST_P(PortBackend, NoWaitReturnsWhatIsThere) {
    ASSERT_TRUE(port->SetTimeouts({kNoWait, 0, 0, 0, 0}));
    EXPECT_TRUE(ReadSome(4).empty());
    far.Send({5, 6});
    ASSERT_TRUE(far.InputArrived());
    EXPECT_EQ(ReadSome(4), (std::vector<uint8_t>{5, 6}));
}

TEST_P(PortBackend, WriteGivesUpAfterItsTotal) {
    // Nobody reads the far end: its buffer fills and the write times out.
    far.StopReading();
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 50}));
    const std::vector<uint8_t> lots(1 << 20, 0x55);
    const auto start = Clock::now();
    const IoResult result = port->Write(lots.data(), lots.size());
    EXPECT_FALSE(result.failed);
    EXPECT_LT(result.count, lots.size());
    EXPECT_GE(ElapsedMs(start), 50);
    EXPECT_LT(Clock::now() - start, kHang);
}

TEST_P(PortBackend, PurgeDropsOneBufferOnly) {
    ASSERT_TRUE(port->SetTimeouts({0, 0, 50, 0, 1000}));
    // Receive: what the meter sent is gone, what the port sent still goes out.
    far.Send({1, 2, 3});
    ASSERT_TRUE(far.InputArrived());
    const uint8_t request = 0x42;
    ASSERT_EQ(port->Write(&request, 1).count, 1u);
    EXPECT_TRUE(port->Purge(Buffer::Receive));
    EXPECT_TRUE(ReadSome(3).empty());
    EXPECT_EQ(far.Receive(), std::vector<uint8_t>{request});

    // Transmit: what waits to be read stays.
    far.Send({4});
    ASSERT_TRUE(far.InputArrived());
    EXPECT_TRUE(port->Purge(Buffer::Transmit));
    EXPECT_EQ(ReadSome(1), std::vector<uint8_t>{4});
    EXPECT_TRUE(port->Drain());
}

TEST_P(PortBackend, VanishedPeerFailsReadsAndWrites) {
    // No time-outs at all: a read would wait for ever if the hang-up went unseen.
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 0}));
    far.Vanish();
    const auto start = Clock::now();
    uint8_t buffer[4];
    EXPECT_TRUE(port->Read(buffer, sizeof buffer).failed);
    EXPECT_TRUE(port->Write(buffer, sizeof buffer).failed);
    EXPECT_FALSE(port->Drain());
    EXPECT_LT(Clock::now() - start, kHang);
    EXPECT_EQ(OpenSerialPort(far.PortPath()), nullptr);
}

TEST_P(PortBackend, PeerVanishingDuringAReadEndsIt) {
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 0}));
    std::thread unplug([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        far.Vanish();
    });
    const auto start = Clock::now();
    uint8_t buffer[4];
    const IoResult result = port->Read(buffer, sizeof buffer);
    unplug.join();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.count, 0u);
    EXPECT_LT(Clock::now() - start, kHang);
}

TEST_P(PortBackend, ClosedPortFailsEverything) {
    port->Close();
    uint8_t byte = 0;
    EXPECT_TRUE(port->Read(&byte, 1).failed);
    EXPECT_TRUE(port->Write(&byte, 1).failed);
    EXPECT_FALSE(port->GetLine());
    EXPECT_FALSE(port->GetTimeouts());
    EXPECT_FALSE(port->SetTimeouts({}));
    EXPECT_FALSE(port->Purge(Buffer::Receive));
    EXPECT_FALSE(port->Drain());
    EXPECT_FALSE(port->SetRts(true));
}
