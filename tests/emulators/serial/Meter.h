#pragma once
// A meter on the emulated serial line. The emulator calls the meter on its own thread when the line
// changes (a port opened or closed, a control line moved, a byte received, the line free again, a
// timer due); the meter answers through its Wire, which paces the bytes at the meter's baud rate.
// Each meter also reads its part of the script: the steps every meter knows (Meter.cpp) and the
// directives of its own.
#include "platform/serial/SerialPort.h"
#include "tests/emulators/common/ScriptWords.h"
#include "tests/emulators/serial/Steps.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace serialemu {

using emulator::FrameError;
using emulator::KeyValues;
using emulator::ScriptError;

using Nanos = std::chrono::nanoseconds;

// The meter's side of the line, valid during a call from the emulator.
class Wire {
public:
    virtual ~Wire() = default;
    // The emulator's clock, from its start.
    virtual Nanos Now() const = 0;
    // Bytes go out one after the other at the meter's pace, after what is already queued.
    virtual void Send(const std::vector<uint8_t>& bytes) = 0;
    // The line stays quiet this long after what is queued.
    virtual void Quiet(Nanos length) = 0;
    // Nothing queued is left to go out.
    virtual bool Idle() const = 0;
    // Drops what is queued.
    virtual void Discard() = 0;
    // OnTimer at that moment (empty: no timer); one timer at a time.
    virtual void WakeAt(std::optional<Nanos> when) = 0;
    // The line goes as with a cable pulled out; it comes back after `back` (never when empty).
    virtual void HangUp(std::optional<Nanos> back) = 0;
    virtual bool LineRaised(serial::Line line) const = 0;
};

class Meter {
public:
    explicit Meter(serial::LineSettings line) : line_(line) {}
    virtual ~Meter() = default;
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    // The meter's line settings: its pace, and on a line that carries settings the only ones at
    // which it is heard and understood.
    const serial::LineSettings& Line() const { return line_; }
    // How long one character takes on the wire.
    Nanos ByteTime() const;

    virtual void OnOpen(Wire&) {}
    virtual void OnClose(Wire&) {}
    virtual void OnControl(Wire&, serial::Line, bool /*raised*/, Nanos /*held*/) {}
    virtual void OnByte(Wire&, uint8_t) {}
    // The port is open and nothing is queued: a streaming meter sends on.
    virtual void OnIdle(Wire&) {}
    virtual void OnTimer(Wire&) {}

    // One script line, split into words; throws ScriptError for a bad one.
    void Directive(const std::vector<std::string>& words, int line, const std::filesystem::path& directory);
    // The sequence starts anew with the steps added next (settings of the meter stay).
    void RestartSteps() { steps_.Clear(); }
    // A round of readings across the meter's functions, played in a loop: a script.
    virtual const char* RoundScript() const = 0;

protected:
    // The frame of a `reading` line, from its keys.
    virtual std::vector<uint8_t> ReadingFrame(KeyValues& keys) = 0;
    // The size of a `frame` line's hex frame.
    virtual std::size_t FrameBytes() const = 0;
    // The directives of this meter only; false when the name is none of them.
    virtual bool OwnDirective(const std::vector<std::string>& /*words*/, int /*line*/,
                              const std::filesystem::path& /*directory*/) {
        return false;
    }
    // A byte that starts no frame, for noise.
    virtual bool IsNoise(uint8_t) const { return true; }
    // Puts a frame's bytes in the order the meter sends them.
    virtual std::vector<uint8_t> Arrange(const std::vector<uint8_t>& frame) { return frame; }

    void AddFrame(const std::vector<uint8_t>& frame, int count = 1);
    std::optional<Step> NextStep();
    // A polled meter's answer to one request: the next step after the answer delay, nothing while a
    // pause lasts (a pause step starts one).
    void AnswerRequest(Wire& wire);
    // Plays a step on the wire: a frame, noise, a cut frame, a frame with a gap, a hang-up. A
    // streaming meter keeps the line quiet for a silent frame or a pause; a polled one leaves both
    // to its caller, which answers nothing.
    void PlayBytes(Wire& wire, const Step& step, bool streaming);
    std::vector<uint8_t> Noise(int count);

    StepQueue steps_;
    int delayMs_ = 0;
    Nanos quietUntil_{0};
    ByteOrder order_ = ByteOrder::Ascending;
    std::minstd_rand random_{20240607};

private:
    serial::LineSettings line_;
    uint32_t pace_ = 1; // bytes go out this many times faster than the baud rate
};

enum class MeterKind { Pt94w95w, Pt39w, Pt73w, K90, Pt6232w, Pt71w };

struct MeterName {
    MeterKind kind;
    const char* name;
    bool streaming; // sends on its own; the others answer requests, most of them on RTS
};
// The meters by the names the program takes.
const std::vector<MeterName>& MeterNames();
std::optional<MeterKind> MeterByName(const std::string& name);
std::unique_ptr<Meter> MakeMeter(MeterKind kind);

// A display text as the emulated meters take it: an optional leading "-", then `digits`
// characters, each optionally preceded by a "." (a point before that digit) and, for a point after
// the last digit, a trailing "."; "O" stands for the digit 0 as overloads show it.
struct DisplayText {
    std::vector<char> digits;
    std::vector<bool> pointBefore; // one per digit, and one more for a point after the last
    bool minus = false;
};
// Throws FrameError.
DisplayText ParseDisplayText(const std::string& text, std::size_t digits);

// A character's segment byte from a meter's table of (segment byte, character) pairs, the first
// pair with that character; throws FrameError for one the display cannot show.
struct SegmentCode {
    uint8_t segments;
    char character;
};
uint8_t SegmentsOf(char character, const std::vector<SegmentCode>& table);

} // namespace serialemu
