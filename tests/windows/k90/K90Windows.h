#pragma once
// The k90 program's windows for the window tests, on scripted COM ports in a scratch directory:
// created as the program creates them, freed after each test. The meter on COM2 answers each RTS
// pulse with the frame the test set, one byte a millisecond, or stays silent.
#include "series/k90/DigitalMeter.h"
#include "series/k90/FrameDecodeK90.h"
#include "series/k90/ProgramK90.h"
#include "tests/support/HexBytes.h"
#include "tests/support/SerialProgramWindows.h"

#include <memory>
#include <optional>
#include <vector>

class K90WindowsTest : public SerialProgramWindowsTest {
protected:
    K90WindowsTest() : SerialProgramWindowsTest(series::k90::Description(), 8) {}
    void SetUp() override {
        ports.Device(2).SetResponder([frame = frame_](serial::FakeDevice& d, const serial::FakeEvent& e) {
            if (e.kind == serial::FakeEvent::Kind::ControlLine && e.line == serial::Line::Rts && !e.raised && *frame)
                d.FeedAt(d.Now() + 1, **frame, 1);
        });
    }

    // B0 to B10 as written; B11 to B19 bytes the meter fills with anything.
    void Answer(const char* b0ToB10) {
        std::vector<uint8_t> frame = HexBytes(b0ToB10);
        frame.resize(series::k90::kFrameBytes, 0x5A);
        *frame_ = frame;
    }
    void Silence() { frame_->reset(); }

    static series::k90::TDigitalMeterForm* Meter() { return series::k90::DigitalMeterForm; }

private:
    std::shared_ptr<std::optional<std::vector<uint8_t>>> frame_ = std::make_shared<std::optional<std::vector<uint8_t>>>();
};
