#pragma once
// A scripted serial device for tests. It plays the bytes a test gives it on a clock of its own and
// logs every write, read, purge, drain and control-line change with its time, for the protocols that
// pulse RTS or hold RTS and DTR, which pseudo-terminals cannot carry. Waits (Pause, time-outs) move
// the clock on instead of sleeping. The device outlives the ports opened on it, so a test can read
// its log after the link code has closed the port.
#include "platform/serial/SerialPort.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace serial {

struct FakeEvent {
    enum class Kind { Open, Close, SetLine, SetTimeouts, Write, Read, Purge, Drain, ControlLine };
    Kind kind = Kind::Open;
    uint64_t timeMs = 0;             // the device's clock when it happened (a read: when it ended)
    std::vector<uint8_t> bytes;      // Write: the bytes written; Read: the bytes delivered
    size_t asked = 0;                // Read: the count asked for
    Buffer buffer = Buffer::Receive; // Purge
    Line line = Line::Rts;           // ControlLine
    bool raised = false;             // ControlLine
};

struct FakePulse {
    uint64_t startMs = 0;
    uint64_t lengthMs = 0;
};

class FakeDevice {
public:
    using Responder = std::function<void(FakeDevice& device, const FakeEvent& event)>;

    static std::shared_ptr<FakeDevice> Create();

    // A port on the device: null while another port holds it or the device is missing or gone.
    std::unique_ptr<SerialPort> Open();
    void SetPresent(bool present) { present_ = present; }
    // From now on reads and writes fail at once, as with an adapter pulled out.
    void Vanish() { vanished_ = true; }
    // The driver refuses line settings, or time-outs.
    void RefuseLine(bool refuse) { refuseLine_ = refuse; }
    void RefuseTimeouts(bool refuse) { refuseTimeouts_ = refuse; }

    // Bytes that arrive now, or from timeMs on, one every gapMs.
    void Feed(const std::vector<uint8_t>& bytes);
    void FeedAt(uint64_t timeMs, const std::vector<uint8_t>& bytes, uint32_t gapMs = 0);
    // Called after every logged event, so that a test can answer a request (a written command, an
    // RTS pulse) by feeding bytes.
    void SetResponder(Responder responder) { responder_ = std::move(responder); }

    uint64_t Now() const { return nowMs_; }
    void Advance(uint64_t ms) { nowMs_ += ms; }

    const std::vector<FakeEvent>& Log() const { return log_; }
    std::vector<FakeEvent> Events(FakeEvent::Kind kind) const;
    // All bytes written, in order.
    std::vector<uint8_t> Written() const;
    // The raised spans of a line, from the log.
    std::vector<FakePulse> Pulses(Line line) const;
    void ClearLog() { log_.clear(); }

    bool IsOpen() const { return opened_; }
    bool LineRaised(Line line) const { return line == Line::Rts ? rts_ : dtr_; }
    LineSettings Settings() const { return settings_; }
    Timeouts CurrentTimeouts() const { return timeouts_; }
    // Bytes given and not yet read or purged, scheduled ones included.
    size_t Waiting() const { return incoming_.size(); }

private:
    friend class FakeSerialPort;
    struct Arrival {
        uint64_t timeMs;
        uint8_t byte;
    };

    FakeDevice() = default;
    void Record(FakeEvent event);
    IoResult Read(uint8_t* buffer, size_t count);
    IoResult Write(const uint8_t* data, size_t count);
    void Purge(Buffer buffer);

    std::weak_ptr<FakeDevice> self_;
    bool present_ = true;
    bool vanished_ = false;
    bool refuseLine_ = false;
    bool refuseTimeouts_ = false;
    bool opened_ = false;
    bool rts_ = false;
    bool dtr_ = false;
    uint64_t nowMs_ = 0;
    LineSettings settings_{};
    Timeouts timeouts_{};
    std::deque<Arrival> incoming_;
    std::vector<FakeEvent> log_;
    Responder responder_;
};

} // namespace serial
