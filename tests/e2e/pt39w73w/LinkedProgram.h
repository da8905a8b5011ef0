#pragma once
// A serial program started in this process against the emulated meter on COM2 (a pseudo-terminal
// through the termios backend), linked as a user links it, the meter's script starting with the
// link. Freed after each test.
#include "displays/PanelText.h"
#include "platform/ui/SpeedButton.h"
#include "series/streaming/39w/Rscomm.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <string>

class LinkedProgramTest : public ::testing::Test {
protected:
    static constexpr int kGenerousMs = 10000;

    LinkedProgramTest(serialemu::MeterKind kind, series::streaming::SerialProgram description)
        : meter(kind, serialemu::LineKind::PseudoTerminal, 2), program(description) {}

    void SetUp() override { series::pt39w::LastFullFrame = {}; }
    void TearDown() override {
        series::streaming::DestroyProgramWindows();
        series::pt39w::LastFullFrame = {};
    }

    void StartLinked(const std::string& script) {
        series::streaming::CreateProgramWindows(program);
        ASSERT_NE(PortHandle, nullptr) << "COM2 opened";
        meter.meter.Play(script);
        Main()->sbtnLink->click();
        ASSERT_TRUE(Main()->sbtnLink->Down());
    }

    static series::streaming::TFormMain* Main() { return series::streaming::FormMain; }
    static QString Shown(QLabel* panel) { return PanelText(panel); }
    static bool Showing(const char* value) {
        return WaitUntil([value] { return Shown(series::streaming::DigitalMeterForm->DataPanel) == value; },
                         kGenerousMs);
    }

    // The analog meter and the comparator (shown from the main window's button first) take each
    // reading from the poll loop's message; they have shown one once the needle's count, the dial
    // and the unit under it match.
    static bool GaugesShow(int64_t count, int scale, const char* unit) {
        using namespace series::streaming;
        return WaitUntil(
            [&] {
                return AnalogMeterForm->Count == count && AnalogMeterForm->ScaleResource == scale &&
                       Shown(AnalogMeterForm->FuncPanel) == unit && Shown(ComparatorForm->HiFuncPanel) == unit;
            },
            kGenerousMs);
    }

    ScratchDir dir;
    ScriptedBoxes boxes;
    EmulatedSerialMeter meter;
    series::streaming::SerialProgram program;
};
