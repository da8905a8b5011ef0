#pragma once
// The 94w/95w program's windows for the window tests, on scripted COM ports in a scratch
// directory: created as the program creates them, freed after each test.
#include "platform/ui/SpeedButton.h"
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/94w95w/Rscomm.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using Reading94 = serialemu::pt94w95w::Reading;

class SerialWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { series::pt94w95w::LastFullFrame = {}; }
    void TearDown() override {
        series::streaming::DestroyProgramWindows();
        series::pt94w95w::LastFullFrame = {};
    }

    void Start() { series::streaming::CreateProgramWindows(program); }

    static series::streaming::TFormMain* Main() { return series::streaming::FormMain; }

    template <typename T> static T* Find(QWidget* window, const char* name) {
        auto* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static TSpeedButton* Button(const char* name) { return Find<TSpeedButton>(Main(), name); }

    // COM2, the port the program opens without a settings file.
    serial::FakeDevice& Com2() { return ports.Device(2); }

    // Frames that arrive one after another on COM2's clock, from now on.
    void Stream(const std::vector<Reading94>& readings, uint64_t from = 0) {
        uint64_t at = Com2().Now() + from;
        for (const auto& reading : readings) {
            Com2().FeedAt(at, serialemu::pt94w95w::BuildFrame(reading), 1);
            at += 100;
        }
    }

    void Link() {
        Button("sbtnLink")->click();
        ASSERT_TRUE(Main()->sbtnLink->Down());
    }
    // Links with the timer held, so that the test runs the poll timer's ticks one at a time.
    void LinkHeld() {
        Link();
        Main()->TimerGetSd->stop();
    }
    static void Tick() {
        Main()->TimerGetSdTimer();
        Main()->TimerGetSd->stop();
    }

    // Runs ticks until done() holds.
    static bool Until(const std::function<bool()>& done) { return WaitUntil(done, 5000); }

    ScratchDir dir;
    FakeComPorts ports{12};
    series::streaming::SerialProgram program = series::pt94w95w::Description(series::pt94w95w::kModelPt94wPt95w);
};
