#pragma once
// The 94w/95w program's windows for the window tests.
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/94w95w/Rscomm.h"
#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/support/SerialProgramWindows.h"

#include <functional>
#include <vector>

using Reading94 = serialemu::pt94w95w::Reading;

class SerialWindowsTest : public SerialProgramWindowsTest {
protected:
    SerialWindowsTest()
        : SerialProgramWindowsTest(series::pt94w95w::Description(series::pt94w95w::kModelPt94wPt95w), 12) {}
    void SetUp() override { series::pt94w95w::LastFullFrame = {}; }
    void TearDown() override {
        SerialProgramWindowsTest::TearDown();
        series::pt94w95w::LastFullFrame = {};
    }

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

    // Runs ticks until done() holds.
    static bool Until(const std::function<bool()>& done) { return WaitUntil(done, 5000); }
};
