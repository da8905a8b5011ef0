// The link's port routines against the scripted device and a pseudo-terminal, boxes scripted.
#include "shell/Rscomm.h"
#include "PseudoTerminal.h"
#include "platform/serial/FakeSerialPort.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace serial;

namespace {

struct ExpectedBox {
    const char* caption;
    BoxIcon icon;
};

// COM1 to COM10 point at fake devices; the opener hands out a port on the device of the path.
class RscommTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string table;
        for (int n = 1; n <= 10; ++n) {
            devices.push_back(FakeDevice::Create());
            table += (n > 1 ? "," : "") + std::string("fake/COM") + std::to_string(n);
        }
        setenv("DMM_SERIAL_PORTS", table.c_str(), 1);
        SetPortOpener([this](const std::string& path) -> std::unique_ptr<SerialPort> {
            opened.push_back(path);
            const int n = std::stoi(path.substr(path.find("COM") + 3));
            return devices[static_cast<size_t>(n - 1)]->Open();
        });
    }
    void TearDown() override {
        PortHandle.reset();
        SetPortOpener({});
        unsetenv("DMM_SERIAL_PORTS");
    }

    static void ExpectBoxes(const std::vector<ExpectedBox>& expected) {
        const auto shown = BoxScript::Shown();
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(shown[i].caption, QString::fromLatin1(expected[i].caption)) << i;
            EXPECT_EQ(shown[i].icon, expected[i].icon) << i;
            EXPECT_FALSE(shown[i].hasOwner) << i;
        }
    }

    ScriptedBoxes boxes;
    std::vector<std::shared_ptr<FakeDevice>> devices;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(RscommTest, OpenSetsTheLinkSettingsAndPurgesBothBuffers) {
    auto& device = *devices[2];
    device.Feed({1, 2, 3});
    TPortHandle port = OpenLinkPort(3);
    ASSERT_NE(port, nullptr);
    ExpectBoxes({});
    EXPECT_EQ(device.Settings(), (LineSettings{9600, 8, Parity::None, StopBits::One}));
    EXPECT_EQ(device.CurrentTimeouts(), (Timeouts{1, 1, kOpenReadTimeoutMs, 0, 1000}));
    EXPECT_FALSE(device.LineRaised(Line::Rts));
    EXPECT_EQ(device.Waiting(), 0u);
    const auto& log = device.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log[log.size() - 2].buffer, Buffer::Receive);
    EXPECT_EQ(log.back().kind, FakeEvent::Kind::Purge);
    EXPECT_EQ(log.back().buffer, Buffer::Transmit);
}

TEST_F(RscommTest, PortNumbersOutsideTheTableTouchNoDevice) {
    for (const int n : {0, 11, -1}) {
        BoxScript::Clear();
        EXPECT_EQ(OpenLinkPort(n), nullptr);
        ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
        EXPECT_EQ(BoxScript::Shown()[0].text, QStringLiteral("The specified serial port open error."));
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(OpenLinkPort(10), nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "fake/COM10");
}

TEST_F(RscommTest, MissingOrBusyPortIsOneError) {
    devices[0]->SetPresent(false);
    EXPECT_EQ(OpenLinkPort(1), nullptr);
    ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});

    BoxScript::Clear();
    TPortHandle first = OpenLinkPort(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(OpenLinkPort(2), nullptr);
    ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
}

TEST_F(RscommTest, RefusedSettingsCloseThePortAgain) {
    devices[3]->RefuseLine(true);
    EXPECT_EQ(OpenLinkPort(4), nullptr);
    ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
    EXPECT_FALSE(devices[3]->IsOpen());
}

TEST_F(RscommTest, RefusedTimeoutsShowThreeBoxesInOrder) {
    devices[4]->RefuseTimeouts(true);
    EXPECT_EQ(OpenLinkPort(5), nullptr);
    ExpectBoxes({{"Error[E9018]", BoxIcon::Warning},
                 {"Warning[W8015]", BoxIcon::Warning},
                 {"Error[E9001]", BoxIcon::Error}});
    const auto shown = BoxScript::Shown();
    EXPECT_EQ(shown[0].text, QStringLiteral("The USB\\COM port setting raises an error."));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("You must select a valid USB\\COM port before linking to the DMM."));
    EXPECT_FALSE(devices[4]->IsOpen());
}

TEST_F(RscommTest, SetLinkTimeoutsTakesTheCallersReadConstant) {
    TPortHandle port = OpenLinkPort(6);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(SetLinkTimeouts(port.get(), 1500));
    EXPECT_EQ(devices[5]->CurrentTimeouts(), (Timeouts{1, 1, 1500, 0, 1000}));

    EXPECT_FALSE(SetLinkTimeouts(nullptr, 1500));
    ExpectBoxes({{"Error[E9018]", BoxIcon::Warning}, {"Warning[W8015]", BoxIcon::Warning}});
}

TEST_F(RscommTest, CloseDrainsWaitsAndCloses) {
    PortHandle = OpenLinkPort(7);
    ASSERT_NE(PortHandle, nullptr);
    auto& device = *devices[6];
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
    EXPECT_EQ(device.Now(), before + 100);
    ExpectBoxes({});
}

TEST(RscommPseudoTerminal, OpensARealTerminalThroughTheTable) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    ScriptedBoxes boxes;
    setenv("DMM_SERIAL_PORTS", (",," + pty.SlavePath()).c_str(), 1);
    EXPECT_EQ(OpenLinkPort(1), nullptr);
    TPortHandle port = OpenLinkPort(3);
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
