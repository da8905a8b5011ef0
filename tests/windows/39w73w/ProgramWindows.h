#pragma once
// The 39w or 73w program's windows for the window tests, on scripted COM ports in a scratch
// directory: created as the program creates them, freed after each test. Frames come on COM2, the
// port the programs take without a settings file, and the test runs the poll timer's ticks one at
// a time.
#include "displays/PanelText.h"
#include "series/streaming/39w/Rscomm.h"
#include "series/streaming/DigitalMeter.h"
#include "tests/support/SerialProgramWindows.h"

#include <QFile>
#include <QLabel>
#include <vector>

class ProgramWindowsTest : public SerialProgramWindowsTest {
protected:
    ProgramWindowsTest() : SerialProgramWindowsTest({}, 12) {}
    void SetUp() override { series::pt39w::LastFullFrame = {}; }
    void TearDown() override {
        SerialProgramWindowsTest::TearDown();
        series::pt39w::LastFullFrame = {};
    }

    void Start(const series::streaming::SerialProgram& description) {
        program = description;
        SerialProgramWindowsTest::Start();
    }

    serial::FakeDevice& Com2() { return ports.Device(2); }
    // One tick of the poll loop that reads bytes the meter sends a moment after the purge.
    void TickWith(const std::vector<uint8_t>& bytes) {
        Com2().FeedAt(Com2().Now() + 5, bytes, 1);
        Main()->TimerGetSdTimer();
        Main()->TimerGetSd->stop();
    }

    static QString Text(QLabel* panel) { return PanelText(panel); }

    // What the digital meter's value, prefix, unit, AC/DC and sub-display panels show.
    struct MeterTexts {
        const char* value;
        const char* prefix;
        const char* unit;
        const char* acdc;
        const char* sub;
    };
    static void ExpectMeterShows(const MeterTexts& expected, const char* name) {
        auto* meter = series::streaming::DigitalMeterForm;
        EXPECT_EQ(Text(meter->DataPanel), expected.value) << name;
        EXPECT_EQ(Text(meter->UnitPanel), expected.prefix) << name;
        EXPECT_EQ(Text(meter->FuncPanel), expected.unit) << name;
        EXPECT_EQ(Text(meter->pnlAcDc), expected.acdc) << name;
        EXPECT_EQ(Text(meter->SubDataPanel), expected.sub) << name;
    }
    struct FrameCase {
        const char* name;
        std::vector<uint8_t> frame;
        MeterTexts shown;
    };

    static void WriteSettings(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};
