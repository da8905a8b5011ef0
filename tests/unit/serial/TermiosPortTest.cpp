// What only the termios backend does, over pseudo-terminals: the test is the meter on the master
// side. What every backend does alike is PortBackendTest.cpp.
#include "PseudoTerminal.h"
#include "platform/serial/SerialPort.h"

#include <gtest/gtest.h>

using namespace serial;

namespace {

class TermiosPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        port = OpenTermiosPort(pty.SlavePath());
        ASSERT_NE(port, nullptr);
    }

    PseudoTerminal pty;
    std::unique_ptr<SerialPort> port;
};

} // namespace

TEST(TermiosPortOpen, OnlyExistingTerminalsOpen) {
    EXPECT_EQ(OpenTermiosPort("/dev/null"), nullptr);
    EXPECT_EQ(OpenTermiosPort("/nonexistent/ttyUSB9"), nullptr);
    EXPECT_EQ(OpenTermiosPort(""), nullptr);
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

TEST_F(TermiosPortTest, PseudoTerminalHasNoControlLines) {
    EXPECT_FALSE(port->SetRts(true));
    EXPECT_FALSE(port->Pulse(Line::Dtr, 1));
    // The port goes on working.
    ASSERT_TRUE(port->SetTimeouts({0, 0, 50, 0, 1000}));
    pty.Send({9});
    uint8_t byte = 0;
    EXPECT_EQ(port->ReadByte(byte).count, 1u);
    EXPECT_EQ(byte, 9);
}

