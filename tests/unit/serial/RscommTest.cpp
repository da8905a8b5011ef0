// The link's port routines against the scripted device and a pseudo-terminal, boxes scripted.
#include "shell/Rscomm.h"
#include "PseudoTerminal.h"
#include "platform/serial/FakeSerialPort.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace serial;

namespace {

class RscommTest : public ::testing::Test {
protected:
    // PortHandle is not a member of the fixture, so a port left in it would outlive the test.
    // TearDown runs before the members are destroyed, which lets the port go while the fake
    // devices in ports still exist.
    void TearDown() override { PortHandle.reset(); }

    FakeComPorts ports;
};

} // namespace

// Bytes are fed before the open, so the zero count of waiting bytes at the end shows that the
// receive purge took effect and not merely that it was logged.
TEST_F(RscommTest, OpenSetsTheLinkSettingsAndPurgesBothBuffers) {
    auto& device = ports.Device(3);
    device.Feed({1, 2, 3});
    TPortHandle port = OpenLinkPort(3);
    ASSERT_NE(port, nullptr);
    ExpectBoxes({});
    EXPECT_EQ(device.Settings(), (LineSettings{9600, 8, Parity::None, StopBits::One}));
    EXPECT_EQ(device.CurrentTimeouts(), (Timeouts{1, 1, kOpenReadTimeoutMs, 0, 1000}));
    EXPECT_FALSE(device.LineRaised(Line::Rts));
    EXPECT_EQ(device.Waiting(), 0u);
    const auto& log = device.Log();
    // The checks below index from the end of the log, so this stops the test before size() - 2 can
    // wrap around. Receive is purged first, then Transmit, and nothing may follow them.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[log.size() - 2].buffer, Buffer::Receive);
    EXPECT_EQ(log.back().kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log.back().buffer, Buffer::Transmit);
}

// Valid numbers run from 1 to 10. The loop takes the neighbours of both ends and a negative
// number, each of which must give a null handle and one box.
TEST_F(RscommTest, PortNumbersOutsideTheTableTouchNoDevice) {
    for (const int n : {0, 11, -1}) {
        BoxScript::Clear();
        EXPECT_EQ(OpenLinkPort(n), nullptr);
        ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
        EXPECT_EQ(BoxScript::Shown()[0].text, QStringLiteral("The specified serial port open error."));
    }
    // Checked before the valid open, because it proves that the three refused numbers were turned
    // away without trying a device.
    EXPECT_TRUE(ports.Opened().empty());
    EXPECT_NE(OpenLinkPort(10), nullptr);
    ASSERT_EQ(ports.Opened().size(), 1u);
    EXPECT_EQ(ports.Opened()[0], "fake/COM10");
}

// A device that is absent and one that is already open look the same to the caller: a null handle
// and the single E9001 box.
TEST_F(RscommTest, MissingOrBusyPortIsOneError) {
    ports.Device(1).SetPresent(false);
    EXPECT_EQ(OpenLinkPort(1), nullptr);
    ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});

    BoxScript::Clear();
    // The first handle has to stay alive here, since it is what makes the second open of port 2
    // fail.
    TPortHandle first = OpenLinkPort(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OpenLinkPort(2), nullptr);
    ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
}

// The device opens but refuses the line settings. A null result alone would not show that the
// device was released, hence the IsOpen check.
TEST_F(RscommTest, RefusedSettingsCloseThePortAgain) {
    ports.Device(4).RefuseLine(true);
    EXPECT_EQ(OpenLinkPort(4), nullptr);
    ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
    EXPECT_FALSE(ports.Device(4).IsOpen());
}

// The first two boxes are the pair SetLinkTimeouts shows when it fails, as the null-handle case
// further down confirms. The failed open then adds its own E9001, so the order runs from the inner
// failure to the outer one.
TEST_F(RscommTest, RefusedTimeoutsShowThreeBoxesInOrder) {
    ports.Device(5).RefuseTimeouts(true);
    EXPECT_EQ(OpenLinkPort(5), nullptr);
    ExpectBoxes({{"Error[E9018]", BoxIcon::Warning},
                 {"Warning[W8015]", BoxIcon::Warning},
                 {"Error[E9001]", BoxIcon::Error}});
    const auto shown = BoxScript::Shown();
    EXPECT_EQ(shown[0].text, QStringLiteral("The USB\\COM port setting raises an error."));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("You must select a valid USB\\COM port before linking to the DMM."));
    EXPECT_FALSE(ports.Device(5).IsOpen());
}

// Just the third value, the constant part of the read time-out, follows the argument. The other
// four stay as the open set them.
TEST_F(RscommTest, SetLinkTimeoutsTakesTheCallersReadConstant) {
    TPortHandle port = OpenLinkPort(6);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(SetLinkTimeouts(port.get(), 1500));
    EXPECT_EQ(ports.Device(6).CurrentTimeouts(), (Timeouts{1, 1, 1500, 0, 1000}));

    // Without a port the call returns false and shows its two boxes, but no E9001, which belongs
    // to the open.
    EXPECT_FALSE(SetLinkTimeouts(nullptr, 1500));
    ExpectBoxes({{"Error[E9018]", BoxIcon::Warning}, {"Warning[W8015]", BoxIcon::Warning}});
}

TEST_F(RscommTest, CloseDrainsWaitsAndCloses) {
    PortHandle = OpenLinkPort(7);
    ASSERT_NE(PortHandle, nullptr);
    auto& device = ports.Device(7);
    // Time is the device's own clock, so the wait can be checked exactly: the close must be
    // stamped 100 ms after this moment, with the drain as the entry just before it.
    const uint64_t before = device.Now();
    CloseLinkPort(PortHandle);
    EXPECT_EQ(PortHandle, nullptr);
    EXPECT_FALSE(device.IsOpen());
    const auto& log = device.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].kind, FakeEvent::Kind::Drain);
    EXPECT_EQ(log.back().kind, FakeEvent::Kind::Close);
    EXPECT_EQ(log.back().timeMs, before + 100);

    // An empty handle: nothing happens, nothing waits.
    CloseLinkPort(PortHandle);
    // The clock still stands at the first close, so the second call added no further 100 ms.
    EXPECT_EQ(device.Now(), before + 100);
    ExpectBoxes({});
}

// The variable holds a comma-separated table. Two empty entries put the terminal at number 3, so
// port 1 has no path and gives the one box counted below.
TEST(RscommPseudoTerminal, OpensARealTerminalThroughTheTable) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    ScriptedBoxes boxes;
    setenv("DMM_SERIAL_PORTS", (",," + pty.SlavePath()).c_str(), 1);
    EXPECT_EQ(OpenLinkPort(1), nullptr);
    TPortHandle port = OpenLinkPort(3);
    // Cleared before the assertion, which would otherwise leave the test early and pass the table
    // on to later tests.
    unsetenv("DMM_SERIAL_PORTS");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(port->GetLine()->baudRate, 9600u);
    pty.Send({0x55});
    uint8_t byte = 0;
    EXPECT_EQ(port->ReadByte(byte).count, 1u);
    EXPECT_EQ(byte, 0x55);
    CloseLinkPort(port);
    EXPECT_EQ(port, nullptr);
}
