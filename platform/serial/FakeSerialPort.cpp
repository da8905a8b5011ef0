/*
 * Plays a serial line on a simulated clock. The port object is a thin handle that checks whether
 * it is open; settings, queue, clock and log live in the device. Successful operations change the
 * device first and then go through Record, which logs the event and calls the responder, so a
 * responder sees the new state and can feed an answer before the operation returns to its caller.
 */
#include "platform/serial/FakeSerialPort.h"

#include "platform/serial/Deadlines.h"

#include <algorithm>

namespace serial {

namespace {

Nanos FromMs(uint64_t ms) {
    return std::chrono::duration_cast<Nanos>(std::chrono::milliseconds(ms));
}

FakeEvent EventAt(FakeEvent::Kind kind, uint64_t timeMs) {
    FakeEvent event;
    event.kind = kind;
    event.timeMs = timeMs;
    return event;
}

// Drops any part below a millisecond; the times used here are whole milliseconds, so nothing is
// lost.
uint64_t ToMs(Nanos time) {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
}

} // namespace

// Shares ownership of the device, which therefore lives at least as long as the port. Line
// settings and time-outs belong to the device and survive a close and a new open.
class FakeSerialPort final : public SerialPort {
public:
    explicit FakeSerialPort(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}
    ~FakeSerialPort() override { Close(); }
    FakeSerialPort(const FakeSerialPort&) = delete;
    FakeSerialPort& operator=(const FakeSerialPort&) = delete;

    bool IsOpen() const override { return open_; }

    void Close() override {
        // Makes a second call harmless: an explicit Close followed by the destructor logs one
        // Close event.
        if (!open_) return;
        open_ = false;
        device_->opened_ = false;
        device_->Record(EventAt(FakeEvent::Kind::Close, device_->nowMs_));
    }

    std::optional<LineSettings> GetLine() override {
        if (!open_) return std::nullopt;
        return device_->settings_;
    }

    bool SetLine(const LineSettings& settings) override {
        // A refused setting leaves the old ones in force and logs nothing.
        if (!open_ || device_->refuseLine_ || settings.baudRate == 0 || settings.dataBits < 5 ||
            settings.dataBits > 8)
            return false;
        device_->settings_ = settings;
        device_->Record(EventAt(FakeEvent::Kind::SetLine, device_->nowMs_));
        return true;
    }

    std::optional<Timeouts> GetTimeouts() override {
        if (!open_) return std::nullopt;
        return device_->timeouts_;
    }

    bool SetTimeouts(const Timeouts& timeouts) override {
        if (!open_ || device_->refuseTimeouts_) return false;
        device_->timeouts_ = timeouts;
        device_->Record(EventAt(FakeEvent::Kind::SetTimeouts, device_->nowMs_));
        return true;
    }

    IoResult Read(uint8_t* buffer, size_t count) override {
        if (!open_) return {0, true};
        return device_->Read(buffer, count);
    }

    IoResult Write(const uint8_t* data, size_t count) override {
        if (!open_) return {0, true};
        return device_->Write(data, count);
    }

    bool Purge(Buffer buffer) override {
        if (!open_ || device_->vanished_) return false;
        device_->Purge(buffer);
        return true;
    }

    bool Drain() override {
        if (!open_ || device_->vanished_) return false;
        device_->Record(EventAt(FakeEvent::Kind::Drain, device_->nowMs_));
        return true;
    }

    bool SetControlLine(Line line, bool raised) override {
        if (!open_ || device_->vanished_) return false;
        (line == Line::Rts ? device_->rts_ : device_->dtr_) = raised;
        FakeEvent event = EventAt(FakeEvent::Kind::ControlLine, device_->nowMs_);
        event.line = line;
        event.raised = raised;
        device_->Record(event);
        return true;
    }

    // Moves the clock even on a closed port and leaves no event in the log.
    void Pause(uint32_t ms) override { device_->nowMs_ += ms; }
    uint64_t ClockMs() const override { return device_->nowMs_; }

private:
    std::shared_ptr<FakeDevice> device_;
    bool open_ = true;
};

std::shared_ptr<FakeDevice> FakeDevice::Create() {
    std::shared_ptr<FakeDevice> device(new FakeDevice());
    // A weak reference lets Open hand out shared ownership; a strong one would keep the device
    // alive for ever.
    device->self_ = device;
    return device;
}

std::unique_ptr<SerialPort> FakeDevice::Open() {
    if (!present_ || vanished_ || opened_) return nullptr;
    opened_ = true;
    // Opening a terminal raises both control lines, as the kernel does.
    rts_ = true;
    dtr_ = true;
    auto port = std::make_unique<FakeSerialPort>(self_.lock());
    Record(EventAt(FakeEvent::Kind::Open, nowMs_));
    return port;
}

void FakeDevice::Feed(const std::vector<uint8_t>& bytes) {
    FeedAt(nowMs_, bytes);
}

void FakeDevice::FeedAt(uint64_t timeMs, const std::vector<uint8_t>& bytes, uint32_t gapMs) {
    for (const uint8_t byte : bytes) {
        // Inserts behind arrivals of the same time, so the queue stays sorted and equal times keep
        // their feeding order. Two bytes from 100 with a gap of 5 arrive at 100 and 105.
        const auto after = std::upper_bound(incoming_.begin(), incoming_.end(), timeMs,
                                            [](uint64_t time, const Arrival& a) { return time < a.timeMs; });
        incoming_.insert(after, Arrival{timeMs, byte});
        timeMs += gapMs;
    }
}

std::vector<FakeEvent> FakeDevice::Events(FakeEvent::Kind kind) const {
    std::vector<FakeEvent> events;
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(events),
                 [kind](const FakeEvent& e) { return e.kind == kind; });
    return events;
}

std::vector<uint8_t> FakeDevice::Written() const {
    std::vector<uint8_t> bytes;
    for (const auto& event : log_)
        if (event.kind == FakeEvent::Kind::Write)
            bytes.insert(bytes.end(), event.bytes.begin(), event.bytes.end());
    return bytes;
}

std::vector<FakePulse> FakeDevice::Pulses(Line line) const {
    std::vector<FakePulse> pulses;
    // The line counts as lowered at the start of the log. Open raises it without a ControlLine
    // event, so a first lowering after that makes no pulse. A repeated raise keeps the first time:
    // raised at 10 and 15, lowered at 30, gives start 10 and length 20. A span still raised at the
    // end is left out.
    bool raised = false;
    uint64_t raisedAt = 0;
    for (const auto& event : log_) {
        if (event.kind != FakeEvent::Kind::ControlLine || event.line != line) continue;
        if (event.raised && !raised) raisedAt = event.timeMs;
        if (!event.raised && raised) pulses.push_back({raisedAt, event.timeMs - raisedAt});
        raised = event.raised;
    }
    return pulses;
}

void FakeDevice::Record(FakeEvent event) {
    log_.push_back(event);
    // The responder gets the local event, not the log entry, because anything it does that records
    // again can make log_ grow and move its entries.
    if (responder_) responder_(*this, event);
}

IoResult FakeDevice::Read(uint8_t* buffer, size_t count) {
    IoResult result;
    if (vanished_) {
        result.failed = true;
        return result;
    }
    const uint64_t start = nowMs_;
    const ReadLimits limits = ReadLimitsFor(timeouts_, count);
    std::optional<Nanos> lastByte;
    // Each pass takes a byte that is due, jumps the clock to the next arrival, or ends the read.
    // With a total of 100 ms from time 0 and arrivals at 30 and 120, a read of two bytes takes the
    // first at 30 and ends at 100 with a count of 1.
    while (result.count < count) {
        if (!incoming_.empty() && incoming_.front().timeMs <= nowMs_) {
            buffer[result.count++] = incoming_.front().byte;
            incoming_.pop_front();
            // The gap is measured from when the byte is taken, not from when it was scheduled to
            // arrive.
            lastByte = FromMs(nowMs_);
            continue;
        }
        const auto end = ReadEndsAt(limits, FromMs(start), lastByte);
        // An arrival exactly at the end still counts; one a millisecond later stays queued for the
        // next read.
        if (!incoming_.empty() && (!end || incoming_.front().timeMs <= ToMs(*end))) {
            nowMs_ = std::max(nowMs_, incoming_.front().timeMs);
            continue;
        }
        // A real port would wait here for ever; the script has nothing more to give.
        if (!end) {
            result.failed = true;
            break;
        }
        nowMs_ = std::max(nowMs_, ToMs(*end));
        break;
    }
    // Recorded after time-outs and endless waits too, but not on a vanished device. Bytes a
    // responder feeds on this event serve the next read.
    FakeEvent event = EventAt(FakeEvent::Kind::Read, nowMs_);
    event.asked = count;
    event.bytes.assign(buffer, buffer + result.count);
    Record(std::move(event));
    return result;
}

IoResult FakeDevice::Write(const uint8_t* data, size_t count) {
    if (vanished_) return {0, true};
    // Takes all bytes at once without moving the clock, so the write time-outs have no effect
    // here.
    FakeEvent event = EventAt(FakeEvent::Kind::Write, nowMs_);
    event.bytes.assign(data, data + count);
    Record(std::move(event));
    return {count, false};
}

void FakeDevice::Purge(Buffer buffer) {
    // Drops only what has arrived by now; bytes scheduled for later stay. A transmit purge has
    // nothing to drop, since writes finish at once, and is just logged.
    if (buffer == Buffer::Receive)
        while (!incoming_.empty() && incoming_.front().timeMs <= nowMs_) incoming_.pop_front();
    FakeEvent event = EventAt(FakeEvent::Kind::Purge, nowMs_);
    event.buffer = buffer;
    Record(std::move(event));
}

} // namespace serial
