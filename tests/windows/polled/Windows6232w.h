#pragma once
// The 6232w version-4 program's windows for the window tests, on scripted ports in a scratch
// directory, a 6232w meter answering on COM2; freed after each test.
#include "series/polled/6232w/Program6232w.h"
#include "series/streaming/Main4.h"
#include "platform/ui/SpeedButton.h"
#include "series/streaming/SerialStartup.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"

#include "FakeMeter6232w.h"
#include "Frame6232w.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace series::streaming {

constexpr uint8_t kDisplayCommand = 0x42;

class Main6232wTest : public testing::Test {
protected:
    void TearDown() override { DestroyProgramWindows(); }

    void Start(const pt6232w::Build& build = pt6232w::kBuildY3) {
        program = pt6232w::Description(build);
        CreateProgramWindows(program);
    }

    serial::FakeDevice& Com2() { return ports.Device(2); }

    void Shows(const frame6232w::Frame& frame) { meter.Data[kDisplayCommand] = frame.Vector(); }

    // Links with the timer held, so that the test runs the poll timer's ticks one at a time.
    void LinkHeld() {
        FormMain->sbtnLink->click();
        ASSERT_TRUE(FormMain->sbtnLink->Down());
        FormMain->TimerGetSd->stop();
    }
    static void Tick() {
        FormMain->TimerGetSdTimer();
        FormMain->TimerGetSd->stop();
    }

    std::vector<uint8_t> BytesWritten() {
        std::vector<uint8_t> bytes;
        for (const serial::FakeEvent& e : ports.Device(2).Events(serial::FakeEvent::Kind::Write))
            bytes.insert(bytes.end(), e.bytes.begin(), e.bytes.end());
        return bytes;
    }

    ScratchDir dir;
    FakeComPorts ports{10};
    meter6232w::FakeMeter meter{ports.Device(2)};
    SerialProgram program;
};

} // namespace series::streaming
