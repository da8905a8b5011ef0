// The 94w/95w link unit against the scripted device (time on its own clock) and through the real
// termios backend on a pseudo-terminal.
#include "series/streaming/94w95w/Rscomm.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/FakeComPorts.h"
#include "tests/unit/serial/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace serial;
using series::pt94w95w::Frame;
using series::pt94w95w::LastFullFrame;
namespace pt = series::pt94w95w;
using series::pt94w95w::ReadDisplayFrame;
using series::streaming::FrameReading;

namespace {

// "1.234" V DC, with the sync byte first.
constexpr Frame kVoltDc = {0x01, 0x08, 0x14, 0x1A, 0x23, 0x2B, 0x33, 0x38, 0x47, 0x4B, 0x54,
                           0x5C, 0x63, 0x68, 0x72, 0x78, 0x80, 0x88, 0x90, 0x98, 0xA0, 0xA8,
                           0xB0, 0xB8, 0xC0, 0xC8, 0xD0, 0xD8, 0xE0, 0xEC, 0xF0};
// "12.34" V AC, the sub display "16.00" Hz.
constexpr Frame kVoltAc = {0x01, 0x08, 0x14, 0x1A, 0x22, 0x2B, 0x33, 0x39, 0x47, 0x4B, 0x54,
                           0x5C, 0x63, 0x6C, 0x72, 0x78, 0x86, 0x8F, 0x92, 0x9F, 0xA7, 0xAA,
                           0xB6, 0xBF, 0xC1, 0xC9, 0xD0, 0xD8, 0xE0, 0xEA, 0xF0};

std::vector<uint8_t> Bytes(const Frame& frame, size_t count = series::pt94w95w::kFrameBytes) {
    return {frame.begin(), frame.begin() + static_cast<long>(count)};
}

// COM1 to COM12 on scripted devices; the last full frame starts empty.
class Pt94w95wLinkTest : public ::testing::Test {
protected:
    void SetUp() override { LastFullFrame = {}; }
    void TearDown() override { LastFullFrame = {}; }

    FakeDevice& Device(int n) { return ports.Device(n); }

    FakeComPorts ports{12};
};

} // namespace

TEST_F(Pt94w95wLinkTest, PortsUpToCom127OpenThroughTheDeviceNamespace) {
    EXPECT_NE(pt::OpenLinkPort(12), nullptr);
    ExpectBoxes({});
    for (const int outside : {0, 128}) {
        BoxScript::Clear();
        EXPECT_EQ(pt::OpenLinkPort(outside), nullptr) << outside;
        ExpectBoxes({{"Error[E9001]", BoxIcon::Error}});
    }
    EXPECT_EQ(ports.Opened().size(), 1u);
}

TEST_F(Pt94w95wLinkTest, ReadsAFrameAfterTheSyncByteWhateverCameBefore) {
    auto& device = Device(1);
    TPortHandle port = pt::OpenLinkPort(1);
    ASSERT_NE(port, nullptr);
    std::vector<uint8_t> stream = {0x47, 0x4B, 0x54, 0xF0}; // the tail of an earlier frame
    const auto frame = Bytes(kVoltAc);
    stream.insert(stream.end(), frame.begin(), frame.end());
    device.FeedAt(device.Now(), stream, 1);
    FrameReading reading;
    ASSERT_EQ(ReadDisplayFrame(port.get(), reading), 1);
    EXPECT_EQ(reading.ValueText, "1.234");
    EXPECT_EQ(reading.ExponentText, "1");
    EXPECT_EQ(reading.RawCode, 5u);
    EXPECT_EQ(reading.SubValueText, "1.600");
    EXPECT_EQ(reading.SubRawCode, 1024u);
    EXPECT_EQ(LastFullFrame, kVoltAc);
    // The body came in one read of 30 bytes.
    const auto reads = device.Events(FakeEvent::Kind::Read);
    EXPECT_EQ(reads.back().asked, 30u);
}

TEST_F(Pt94w95wLinkTest, AShortFrameRepeatsTheLastFullOne) {
    auto& device = Device(1);
    TPortHandle port = pt::OpenLinkPort(1);
    FrameReading reading;
    reading.ValueText = "kept";
    // Right after start there is no full frame to fall back on.
    device.Feed(Bytes(kVoltDc, 20));
    EXPECT_EQ(ReadDisplayFrame(port.get(), reading), 0);
    EXPECT_EQ(reading.ValueText, "kept");

    device.Feed(Bytes(kVoltAc));
    ASSERT_EQ(ReadDisplayFrame(port.get(), reading), 1);
    device.Advance(100);
    device.Feed(Bytes(kVoltDc, 29));
    reading = {};
    ASSERT_EQ(ReadDisplayFrame(port.get(), reading), 1);
    EXPECT_EQ(reading.ExponentText, "1") << "the AC frame again, not the cut DC one";
    EXPECT_EQ(reading.RawCode, 5u);
}

TEST_F(Pt94w95wLinkTest, MissesKeepTheReadingAsItWas) {
    auto& device = Device(1);
    TPortHandle port = pt::OpenLinkPort(1);
    FrameReading reading;
    reading.ValueText = "kept";

    // A silent line: the sync search ends with the read total time-out.
    const uint64_t start = device.Now();
    EXPECT_EQ(ReadDisplayFrame(port.get(), reading), 0);
    EXPECT_EQ(device.Now() - start, 15000u);

    // A bad check value: a byte of index 0 in the body.
    Frame bad = kVoltDc;
    bad[30] = 0x00;
    device.Feed(Bytes(bad));
    EXPECT_EQ(ReadDisplayFrame(port.get(), reading), 0);

    // A port that is gone fails at once.
    device.Vanish();
    EXPECT_EQ(ReadDisplayFrame(port.get(), reading), 0);
    EXPECT_EQ(ReadDisplayFrame(nullptr, reading), 0);
    EXPECT_EQ(reading.ValueText, "kept");
}

TEST_F(Pt94w95wLinkTest, NoiseWithoutSyncEndsAtTheReadTimeout) {
    auto& device = Device(1);
    TPortHandle port = pt::OpenLinkPort(1);
    // Twenty seconds of bytes that are never 0x01, then a frame.
    std::vector<uint8_t> noise(20000, 0x55);
    const uint64_t start = device.Now();
    device.FeedAt(start, noise, 1);
    device.FeedAt(start + 20000, Bytes(kVoltDc), 1);
    FrameReading reading;
    EXPECT_EQ(ReadDisplayFrame(port.get(), reading), 0);
    EXPECT_GE(device.Now() - start, 15000u);
    EXPECT_LT(device.Now() - start, 15100u);
    // The line is read on from there: the next tick finds the frame.
    EXPECT_EQ(ReadDisplayFrame(port.get(), reading), 1);
}

// Through the termios backend: the meter's bytes over a pseudo-terminal, then a hang-up.
TEST(Pt94w95wLinkTerminal, FramesOverAPseudoTerminalAndTheHangUp) {
    ScriptedBoxes boxes;
    LastFullFrame = {};
    PseudoTerminal meter;
    ASSERT_TRUE(meter.Ok());
    setenv("DMM_SERIAL_PORTS", meter.SlavePath().c_str(), 1);
    const auto saved = series::pt94w95w::CurrentLinkPort();
    auto shortWait = saved;
    shortWait.readConstantMs = 2000;
    series::pt94w95w::SetLinkPort(shortWait);
    TPortHandle port = pt::OpenLinkPort(1);
    ASSERT_NE(port, nullptr);
    meter.CloseSlave();

    std::vector<uint8_t> stream = {0x23, 0x2B}; // bytes of a frame cut by the start of the read
    for (const Frame& frame : {kVoltDc, kVoltAc}) {
        const auto bytes = Bytes(frame);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    meter.Send(stream);
    FrameReading reading;
    ASSERT_EQ(ReadDisplayFrame(port.get(), reading), 1);
    EXPECT_EQ(reading.RawCode, 6u);
    ASSERT_EQ(ReadDisplayFrame(port.get(), reading), 1);
    EXPECT_EQ(reading.RawCode, 5u);

    meter.CloseMaster();
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadDisplayFrame(port.get(), reading), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
    EXPECT_TRUE(BoxScript::Shown().empty());

    series::pt94w95w::SetLinkPort(saved);
    unsetenv("DMM_SERIAL_PORTS");
    LastFullFrame = {};
}

// Against the emulated meter: a frame cut short repeats the one before, a pause inside a frame
// ends the read at the gap, and the reads go on with the frames after them.
TEST(Pt94w95wLinkEmulated, CutAndPausedFramesRepeatTheLastFullOne) {
    ScriptedBoxes boxes;
    LastFullFrame = {};
    EmulatedSerialMeter emulated{serialemu::MeterKind::Pt94w95w, serialemu::LineKind::PseudoTerminal};
    emulated.meter.Play("reading main=1.234 code=6\nshort 20\ngap 12 200\nreading main=12.34 code=5\nhold\n");
    TPortHandle port = pt::OpenLinkPort(1);
    ASSERT_NE(port, nullptr);
    FrameReading reading;
    for (const char* expected : {"0", "0", "0", "1"}) {
        ASSERT_EQ(ReadDisplayFrame(port.get(), reading), 1) << expected;
        EXPECT_EQ(reading.ExponentText, expected);
    }
    EXPECT_EQ(reading.RawCode, 5u);
    LastFullFrame = {};
}
