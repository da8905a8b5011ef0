// The termios backend over pseudo-terminals: the test is the meter on the master side.
#include "PseudoTerminal.h"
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

class TermiosPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        port = OpenTermiosPort(pty.SlavePath());
        ASSERT_NE(port, nullptr);
    }

    std::vector<uint8_t> ReadSome(size_t count) {
        std::vector<uint8_t> bytes(count);
        const IoResult result = port->Read(bytes.data(), count);
        EXPECT_FALSE(result.failed);
        bytes.resize(result.count);
        return bytes;
    }

    PseudoTerminal pty;
    std::unique_ptr<SerialPort> port;
};

long long ElapsedMs(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

TEST_F(TermiosPortTest, RawBytesPassBothWaysUnchanged) {
    // Carriage return, line feed, XON, XOFF, interrupt, erase, 0xFF and NUL are data, not control.
    const std::vector<uint8_t> bytes = {0x0D, 0x0A, 0x11, 0x13, 0x03, 0x1C, 0x7F, 0xFF, 0x00, 0x04};
    ASSERT_TRUE(port->SetTimeouts({1, 1, 1000, 0, 1000}));
    pty.Send(bytes);
    EXPECT_EQ(ReadSome(bytes.size()), bytes);
    const IoResult written = port->Write(bytes.data(), bytes.size());
    EXPECT_EQ(written.count, bytes.size());
    EXPECT_FALSE(written.failed);
    EXPECT_EQ(pty.Receive(), bytes);
}

TEST_F(TermiosPortTest, OpenIsExclusiveUntilClosed) {
    EXPECT_EQ(OpenTermiosPort(pty.SlavePath()), nullptr);
    setenv("DMM_SERIAL_PORTS", pty.SlavePath().c_str(), 1);
    EXPECT_FALSE(ProbeComPort(1));
    port->Close();
    EXPECT_FALSE(port->IsOpen());
    EXPECT_TRUE(ProbeComPort(1));
    unsetenv("DMM_SERIAL_PORTS");
    EXPECT_NE(OpenTermiosPort(pty.SlavePath()), nullptr);
}

TEST(TermiosPortOpen, OnlyExistingTerminalsOpen) {
    EXPECT_EQ(OpenTermiosPort("/dev/null"), nullptr);
    EXPECT_EQ(OpenTermiosPort("/nonexistent/ttyUSB9"), nullptr);
    EXPECT_EQ(OpenTermiosPort(""), nullptr);
}

TEST(TermiosPortOpen, NeverTakesDescriptorZero) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    const int savedStdin = ::dup(0);
    ::close(0);
    auto port = OpenTermiosPort(pty.SlavePath());
    const bool zeroStillFree = ::fcntl(0, F_GETFD) == -1;
    port.reset();
    ::dup2(savedStdin, 0);
    ::close(savedStdin);
    EXPECT_TRUE(zeroStillFree);
}

TEST_F(TermiosPortTest, LineSettingsReadBack) {
    for (const uint32_t rate : {2400u, 9600u, 3600u, 3906u, 115200u}) {
        for (const int bits : {6, 7, 8}) {
            const LineSettings asked{rate, bits, Parity::None, StopBits::One};
            ASSERT_TRUE(port->SetLine(asked)) << rate << " baud, " << bits << " bits";
            const auto got = port->GetLine();
            ASSERT_TRUE(got);
            EXPECT_EQ(got->baudRate, rate);
            // A pseudo-terminal keeps its characters at 8 bits; the port accepts the size all the same.
            EXPECT_EQ(got->dataBits, 8);
        }
    }
}

TEST_F(TermiosPortTest, ImpossibleSettingsAreRefusedAndLeaveTheOldOnes) {
    ASSERT_TRUE(port->SetLine({2400, 8, Parity::None, StopBits::One}));
    EXPECT_FALSE(port->SetLine({0, 8, Parity::None, StopBits::One}));
    EXPECT_FALSE(port->SetLine({9600, 4, Parity::None, StopBits::One}));
    EXPECT_FALSE(port->SetLine({9600, 9, Parity::None, StopBits::One}));
    EXPECT_EQ(port->GetLine()->baudRate, 2400u);
}

TEST_F(TermiosPortTest, ReadEndsAfterTheTotalWithAShortCount) {
    ASSERT_TRUE(port->SetTimeouts({0, 1, 40, 0, 1000}));
    pty.Send({1, 2, 3});
    ASSERT_TRUE(pty.SlaveHasInput());
    const auto start = Clock::now();
    EXPECT_EQ(ReadSome(8), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_GE(ElapsedMs(start), 40);
    EXPECT_LT(Clock::now() - start, kHang);

    const auto silent = Clock::now();
    EXPECT_TRUE(ReadSome(2).empty());
    EXPECT_GE(ElapsedMs(silent), 42);
}

TEST_F(TermiosPortTest, GapBetweenBytesEndsARead) {
    // A total far away: only the interval can end this read early.
    ASSERT_TRUE(port->SetTimeouts({30, 0, 60000, 0, 1000}));
    pty.Send({7, 8});
    const auto start = Clock::now();
    EXPECT_EQ(ReadSome(10), (std::vector<uint8_t>{7, 8}));
    EXPECT_LT(Clock::now() - start, kHang);
}

TEST_F(TermiosPortTest, BytesThatComeInPiecesMakeOneRead) {
    ASSERT_TRUE(port->SetTimeouts({500, 0, 5000, 0, 1000}));
    std::thread meter([this] {
        for (uint8_t b = 1; b <= 4; ++b) {
            pty.Send({b});
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    EXPECT_EQ(ReadSome(4), (std::vector<uint8_t>{1, 2, 3, 4}));
    meter.join();
}

TEST_F(TermiosPortTest, NoWaitReturnsWhatIsThere) {
    ASSERT_TRUE(port->SetTimeouts({kNoWait, 0, 0, 0, 0}));
    EXPECT_TRUE(ReadSome(4).empty());
    pty.Send({5, 6});
    ASSERT_TRUE(pty.SlaveHasInput());
    EXPECT_EQ(ReadSome(4), (std::vector<uint8_t>{5, 6}));
}

TEST_F(TermiosPortTest, WriteGivesUpAfterItsTotal) {
    // Nobody reads the master: the terminal's buffer fills and the write times out.
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 50}));
    const std::vector<uint8_t> lots(1 << 20, 0x55);
    const auto start = Clock::now();
    const IoResult result = port->Write(lots.data(), lots.size());
    EXPECT_FALSE(result.failed);
    EXPECT_LT(result.count, lots.size());
    EXPECT_GE(ElapsedMs(start), 50);
    EXPECT_LT(Clock::now() - start, kHang);
}

TEST_F(TermiosPortTest, PurgeDropsOneBufferOnly) {
    ASSERT_TRUE(port->SetTimeouts({0, 0, 50, 0, 1000}));
    // Receive: what the meter sent is gone, what the port sent still goes out.
    pty.Send({1, 2, 3});
    ASSERT_TRUE(pty.SlaveHasInput());
    const uint8_t request = 0x42;
    ASSERT_EQ(port->Write(&request, 1).count, 1u);
    EXPECT_TRUE(port->Purge(Buffer::Receive));
    EXPECT_TRUE(ReadSome(3).empty());
    EXPECT_EQ(pty.Receive(), std::vector<uint8_t>{request});

    // Transmit: what waits to be read stays.
    pty.Send({4});
    ASSERT_TRUE(pty.SlaveHasInput());
    EXPECT_TRUE(port->Purge(Buffer::Transmit));
    EXPECT_EQ(ReadSome(1), std::vector<uint8_t>{4});
    EXPECT_TRUE(port->Drain());
}

TEST_F(TermiosPortTest, PseudoTerminalHasNoControlLines) {
    EXPECT_FALSE(port->SetRts(true));
    EXPECT_FALSE(port->Pulse(Line::Dtr, 1));
    // The port goes on working.
    ASSERT_TRUE(port->SetTimeouts({0, 0, 50, 0, 1000}));
    pty.Send({9});
    EXPECT_EQ(ReadSome(1), std::vector<uint8_t>{9});
}

TEST_F(TermiosPortTest, VanishedPeerFailsReadsAndWrites) {
    pty.CloseSlave();
    // No time-outs at all: a read would wait for ever if the hang-up went unseen.
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 0}));
    pty.CloseMaster();
    const auto start = Clock::now();
    uint8_t buffer[4];
    EXPECT_TRUE(port->Read(buffer, sizeof buffer).failed);
    EXPECT_TRUE(port->Write(buffer, sizeof buffer).failed);
    EXPECT_FALSE(port->Drain());
    EXPECT_LT(Clock::now() - start, kHang);
}

TEST_F(TermiosPortTest, PeerVanishingDuringAReadEndsIt) {
    pty.CloseSlave();
    ASSERT_TRUE(port->SetTimeouts({0, 0, 0, 0, 0}));
    std::thread unplug([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.CloseMaster();
    });
    const auto start = Clock::now();
    uint8_t buffer[4];
    const IoResult result = port->Read(buffer, sizeof buffer);
    unplug.join();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.count, 0u);
    EXPECT_LT(Clock::now() - start, kHang);
}

TEST_F(TermiosPortTest, ClosedPortFailsEverything) {
    port->Close();
    uint8_t byte = 0;
    EXPECT_TRUE(port->Read(&byte, 1).failed);
    EXPECT_TRUE(port->Write(&byte, 1).failed);
    EXPECT_FALSE(port->GetLine());
    EXPECT_FALSE(port->GetTimeouts());
    EXPECT_FALSE(port->SetTimeouts({}));
    EXPECT_FALSE(port->Purge(Buffer::Receive));
    EXPECT_FALSE(port->Drain());
}
