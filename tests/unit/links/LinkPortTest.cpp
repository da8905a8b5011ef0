// Every serial link opens its port through the shared opener with its own rate and time-outs, and
// shows the serial programs' boxes when the port refuses the time-outs.
#include "series/k90/Rs6232wctrl.h"
#include "series/polled/71w/Rs6232wctrl.h"
#include "series/streaming/39w/Rscomm.h"
#include "series/streaming/94w95w/Rscomm.h"
#include "series/streaming/73w/Rs6232wctrl.h"
#include "platform/ui/StringTable.h"
#include "tests/support/FakeComPorts.h"

#include <gtest/gtest.h>

using namespace serial;

namespace {

// Runs the openers of five links against fake COM ports and checks the state each leaves behind.
// Both tests walk the same table and give each row its own port number, counted up from 1, so no
// link meets another's device. The first takes the path where the port accepts its settings; the
// second makes the device refuse the time-outs and expects a null handle, three boxes and a closed
// port.
struct LinkCase {
    const char* name;
    TPortHandle (*open)(int port);
    uint32_t baudRate;
    Timeouts timeouts;
};

const LinkCase kLinks[] = {
    {"39w", series::pt39w::OpenLinkPort, 9600, {30, 0, 12000, 0, 1000}},
    {"94w95w", series::pt94w95w::OpenLinkPort, 9600, {30, 0, 15000, 0, 1000}},
    {"73w", series::pt73w::OpenLinkPort, 2400, {1, 1, 1500, 0, 1000}},
    {"k90", series::k90::OpenLinkPort, 9600, {1, 1, 1500, 0, 1000}},
    {"71w", series::pt71w::OpenLinkPort, 2400, {1, 1, 1500, 0, 1000}},
};

class LinkPortTest : public ::testing::Test {
protected:
    // The table is loaded before an opener runs because the refusal test compares the box texts,
    // not just their titles.
    void SetUp() override { LoadStringTableFrom(QStringLiteral(SERIAL_FIXTURE_DIR "/strings.txt")); }

    FakeComPorts ports;
};

} // namespace

TEST_F(LinkPortTest, OpensWithTheLinksSettingsAndPurgesBothBuffers) {
    int n = 1;
    for (const LinkCase& link : kLinks) {
        FakeDevice& device = ports.Device(n);
        // Three bytes wait before the port is opened, so the later count of 0 shows that the
        // opener purged them.
        device.Feed({1, 2, 3});
        TPortHandle port = link.open(n++);
        ASSERT_NE(port, nullptr) << link.name;
        EXPECT_EQ(device.Settings(), (LineSettings{link.baudRate, 8, Parity::None, StopBits::One})) << link.name;
        EXPECT_EQ(device.CurrentTimeouts(), link.timeouts) << link.name;
        EXPECT_FALSE(device.LineRaised(Line::Rts)) << link.name;
        EXPECT_TRUE(device.LineRaised(Line::Dtr)) << link.name; // as the driver has it
        EXPECT_EQ(device.Waiting(), 0u) << link.name;
        const auto purges = device.Events(FakeEvent::Kind::Purge);
        ASSERT_EQ(purges.size(), 2u) << link.name;
        EXPECT_EQ(purges[0].buffer, Buffer::Receive) << link.name;
        EXPECT_EQ(purges[1].buffer, Buffer::Transmit) << link.name;
        EXPECT_TRUE(device.Written().empty()) << link.name;
    }
    ExpectBoxes({});
}

TEST_F(LinkPortTest, RefusedTimeoutsShowTheSerialBoxesAndCloseThePort) {
    int n = 1;
    for (const LinkCase& link : kLinks) {
        // Boxes shown for the previous link are dropped here, so that the three expected ones
        // belong to this link alone.
        BoxScript::Clear();
        FakeDevice& device = ports.Device(n);
        device.RefuseTimeouts(true);
        EXPECT_EQ(link.open(n++), nullptr) << link.name;
        ExpectBoxes({{"Error[E9009]", BoxIcon::Warning},
                     {"Warning[W8001]", BoxIcon::Warning},
                     {"Error[E9001]", BoxIcon::Error}});
        const auto shown = BoxScript::Shown();
        EXPECT_EQ(shown[0].text, QStringLiteral("The COM port setting raises an error."));
        EXPECT_EQ(shown[1].text, QStringLiteral("You must select a valid COM port before linking to the DMM."));
        EXPECT_EQ(shown[2].text, QStringLiteral("The specified serial port open error."));
        EXPECT_FALSE(device.IsOpen()) << link.name;
    }
}
