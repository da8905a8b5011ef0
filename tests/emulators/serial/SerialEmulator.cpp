/*
 * Runs one meter on one connection from a worker thread and keeps a timed log of the line. Each
 * turn of State::Run sends the bytes that are due, fires the timer, asks an idle meter for more,
 * then sleeps until a deadline, a descriptor or a wake. Events from the connection go through
 * Handle, which logs them and calls the meter; the meter answers through the Wire functions, which
 * queue bytes and set times. Calls such as Load and HangUp change this state under its mutex, then
 * use Wake so that the thread works out its sleep anew.
 */
#include "tests/emulators/serial/SerialEmulator.h"

#include "tests/emulators/serial/Connection.h"
#include "tests/emulators/serial/SerialScript.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>

namespace serialemu {
namespace {

using Clock = std::chrono::steady_clock;

// The oldest events go once the log holds this many, so that a long run keeps its memory.
constexpr std::size_t kMaxLogEvents = 1 << 16;

double ToMs(Nanos time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

const char* ParityLetter(serial::Parity parity) {
    return parity == serial::Parity::None ? "N" : parity == serial::Parity::Odd ? "O" : "E";
}

std::string SettingsText(const serial::LineSettings& settings) {
    return std::to_string(settings.baudRate) + " " + std::to_string(settings.dataBits) +
           ParityLetter(settings.parity) + (settings.stopBits == serial::StopBits::Two ? "2" : "1");
}

std::string HexText(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Holds the longest piece, a space, two digits and the terminating zero, as in " 5A".
    char hex[4];
    for (const uint8_t byte : bytes) {
        std::snprintf(hex, sizeof hex, "%s%02X", text.empty() ? "" : " ", byte);
        text += hex;
    }
    return text;
}

} // namespace

std::string Describe(const LineEvent& event) {
    char time[32];
    std::snprintf(time, sizeof time, "%10.1f ms  ", event.ms);
    const auto lines = [&] {
        return std::string("RTS ") + (event.rts ? "up" : "down") + ", DTR " + (event.dtr ? "up" : "down");
    };
    std::string text;
    switch (event.kind) {
    case LineEvent::Kind::Open:
        text = "open";
        // A baud rate of 0 marks a line without settings, as the pseudo-terminal reports it; the
        // text then stays at "open".
        if (event.settings.baudRate != 0) text += " at " + SettingsText(event.settings) + ", " + lines();
        break;
    case LineEvent::Kind::Close:
        text = "close";
        break;
    case LineEvent::Kind::Refused:
        text = "open refused";
        break;
    case LineEvent::Kind::Settings:
        text = "line " + SettingsText(event.settings);
        break;
    case LineEvent::Kind::Control: {
        // The event holds both levels as they are after the change, so the level of the line that
        // moved gives the direction.
        const bool raised = event.line == serial::Line::Rts ? event.rts : event.dtr;
        char held[48];
        std::snprintf(held, sizeof held, " (after %.1f ms)", event.heldMs);
        text = std::string(event.line == serial::Line::Rts ? "RTS" : "DTR") + (raised ? " up" : " down") + held;
        break;
    }
    case LineEvent::Kind::Received:
        text = "received " + HexText(event.bytes);
        break;
    case LineEvent::Kind::HangUp:
        text = "hang-up";
        break;
    case LineEvent::Kind::Back:
        text = "line back: " + event.path;
        break;
    }
    return time + text;
}

// The state is itself the Wire handed to the meter, so the meter's calls land here while the mutex
// is already held. The Wire functions must not lock it again: it is not recursive.
struct SerialEmulator::State final : Wire {
    mutable std::mutex mutex; // guards everything below but the thread's own descriptors
    mutable std::condition_variable logged;
    std::unique_ptr<Meter> meter;
    std::unique_ptr<Connection> connection;
    Clock::time_point start = Clock::now();
    Nanos lastRecorded{0}; // the time of the event logged last

    struct Outgoing {
        Nanos due; // the moment its last bit is on the wire
        uint8_t byte;
    };
    std::deque<Outgoing> outgoing;
    // The end of the last queued byte or quiet time. Send and Quiet both start from here, which
    // keeps frames back to back and never overlapping.
    Nanos lineFreeAt{0};
    std::optional<Nanos> timer;
    bool rts = false, dtr = false;
    Nanos rtsSince{0}, dtrSince{0};
    bool hungUp = false;
    // The outer optional says whether a hang-up was asked for, the inner one whether the line
    // returns: set outside and empty inside is a hang-up without a return.
    std::optional<std::optional<Nanos>> hangUpAsked; // asked by a meter; done after its call
    std::optional<Nanos> backAt;

    std::deque<LineEvent> log;
    std::function<void(const LineEvent&)> listener;

    int wakeFd = -1;
    std::atomic<bool> stopping{false};
    std::thread thread;

    // Wire, called under mutex.
    Nanos Now() const override { return std::chrono::duration_cast<Nanos>(Clock::now() - start); }
    void Send(const std::vector<uint8_t>& bytes) override {
        // On a free line with 1 ms a character, three bytes fall due 1, 2 and 3 ms from now; on a
        // busy one the count starts at lineFreeAt.
        Nanos at = std::max(Now(), lineFreeAt);
        for (const uint8_t byte : bytes) {
            at += meter->ByteTime();
            outgoing.push_back({at, byte});
        }
        lineFreeAt = at;
    }
    void Quiet(Nanos length) override { lineFreeAt = std::max(Now(), lineFreeAt) + length; }
    // A quiet time counts as busy even with nothing queued, so Run does not call OnIdle before it
    // has passed.
    bool Idle() const override { return outgoing.empty() && lineFreeAt <= Now(); }
    void Discard() override {
        outgoing.clear();
        lineFreeAt = Now();
    }
    void WakeAt(std::optional<Nanos> when) override { timer = when; }
    void HangUp(std::optional<Nanos> back) override { hangUpAsked = back; }
    bool LineRaised(serial::Line line) const override { return line == serial::Line::Rts ? rts : dtr; }

    void Wake() {
        // An eventfd takes an 8-byte number and adds it to its counter. Several wakes before the
        // thread looks add up and are cleared by one read.
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
    }

    // The port's settings are the meter's, or the line carries none.
    bool Understood() const {
        const auto settings = connection->Settings();
        return !settings || *settings == meter->Line();
    }

    // Seven data bits give (1 << 7) - 1 = 0x7F, eight give 0xFF.
    uint8_t CharacterMask() const { return static_cast<uint8_t>((1u << meter->Line().dataBits) - 1); }

    // The event at the time given (the port's own), else now.
    void Record(LineEvent event, std::optional<Nanos> at = std::nullopt) {
        lastRecorded = at.value_or(Now());
        event.ms = ToMs(lastRecorded);
        // The listener runs with the mutex held, so a call from it into a locking method would
        // block for good. It comes before the push, which moves the event away.
        if (listener) listener(event);
        log.push_back(std::move(event));
        if (log.size() > kMaxLogEvents) log.pop_front();
        logged.notify_all();
    }

    void DoHangUp(std::optional<Nanos> back) {
        // Asked before the connection hangs up, because afterwards the port counts as closed and
        // the meter would miss its OnClose.
        const bool wasOpen = connection->PortOpen();
        connection->HangUp();
        hungUp = true;
        // The return time counts from this moment. Left empty, it keeps the line down, as Run
        // restores only when a time is set.
        backAt = back ? std::optional<Nanos>(Now() + *back) : std::nullopt;
        LineEvent event;
        event.kind = LineEvent::Kind::HangUp;
        Record(event);
        if (wasOpen) Closed();
    }

    // Clears the queue, the timer and both lines before OnClose, so that nothing from the old port
    // reaches the next one and whatever OnClose sets is kept.
    void Closed() {
        Discard();
        timer.reset();
        rts = dtr = false;
        meter->OnClose(*this);
    }

    // Runs what a meter asked for during its call.
    void AfterMeter() {
        if (!hangUpAsked) return;
        const auto back = *hangUpAsked;
        // Cleared before the hang-up, which may call OnClose: a request made in there would be
        // wiped by a later reset.
        hangUpAsked.reset();
        DoHangUp(back);
    }

    void Handle(LineEvent event) {
        const Nanos now = Now();
        switch (event.kind) {
        case LineEvent::Kind::Open:
            rts = event.rts;
            dtr = event.dtr;
            rtsSince = dtrSince = now;
            Record(event);
            // Frees the line before OnOpen, so the meter's first bytes are timed from the open and
            // not from a quiet time set earlier.
            Discard();
            meter->OnOpen(*this);
            break;
        case LineEvent::Kind::Close:
            Record(event);
            Closed();
            break;
        case LineEvent::Kind::Control: {
            bool& state = event.line == serial::Line::Rts ? rts : dtr;
            Nanos& since = event.line == serial::Line::Rts ? rtsSince : dtrSince;
            const bool raised = event.line == serial::Line::Rts ? event.rts : event.dtr;
            if (raised == state) return; // the other line moved: only the one that changed counts
            // The port's own time of the change, where the line carries it: a pulse is as long as
            // the port made it, however late the messages were read. The log stays in time order.
            const Nanos earliest = std::min(now, std::max(since, lastRecorded));
            // With since at 100 ms, lastRecorded at 120 and now at 160, a sent time of 110 becomes
            // 120 and one of 170 becomes 160. The min above keeps the lower bound from passing the
            // upper, which clamp requires.
            const Nanos at =
                event.sentAt ? std::clamp(std::chrono::duration_cast<Nanos>(*event.sentAt - start), earliest, now) : now;
            const Nanos held = at - since;
            state = raised;
            since = at;
            event.rts = rts;
            event.dtr = dtr;
            event.heldMs = ToMs(held);
            Record(event, at);
            meter->OnControl(*this, event.line, raised, held);
            break;
        }
        case LineEvent::Kind::Received: {
            // Copied because Record moves the event into the log while the meter still needs the
            // bytes.
            const auto bytes = event.bytes;
            Record(std::move(event));
            if (Understood())
                for (const uint8_t byte : bytes) meter->OnByte(*this, byte & CharacterMask());
            break;
        }
        default:
            Record(std::move(event));
            break;
        }
        // A hang-up waits until the meter's function has returned; done at once, it would call the
        // meter's OnClose from inside that function.
        AfterMeter();
    }

    // Bytes whose time has come go to the port; at settings other than the meter's they are lost.
    void Deliver(Nanos now) {
        std::vector<uint8_t> due;
        while (!outgoing.empty() && outgoing.front().due <= now) {
            due.push_back(outgoing.front().byte);
            outgoing.pop_front();
        }
        // The wire carries as many bits of a character as the meter sends.
        for (uint8_t& byte : due) byte &= CharacterMask();
        if (!due.empty() && connection->PortOpen() && Understood()) connection->Deliver(due);
    }

    void Run() {
        std::vector<pollfd> fds;
        while (!stopping) {
            // Slot 0 is the wake descriptor and the connection appends its own behind it; Serve is
            // told to start at 1 for that reason.
            fds.assign(1, pollfd{wakeFd, POLLIN, 0});
            std::optional<Nanos> wakeAt;
            {
                std::lock_guard lock(mutex);
                Nanos now = Now();
                if (hungUp && backAt && now >= *backAt) {
                    hungUp = false;
                    backAt.reset();
                    connection->Restore();
                    LineEvent event;
                    event.kind = LineEvent::Kind::Back;
                    // Read after Restore, since a new pseudo-terminal without a link may have
                    // another device name.
                    event.path = connection->PortEntry();
                    Record(event);
                }
                Deliver(now);
                if (timer && now >= *timer) {
                    // Cleared before the call, so that a WakeAt made inside OnTimer sets the next
                    // time and is not wiped.
                    timer.reset();
                    meter->OnTimer(*this);
                    AfterMeter();
                }
                // The time is read anew because the meter's call took some. A queue emptied here
                // can make the line idle for the check below.
                Deliver(Now());
                if (connection->PortOpen() && Idle()) {
                    meter->OnIdle(*this);
                    AfterMeter();
                }
                now = Now();
                const auto earliest = [&wakeAt](Nanos at) { wakeAt = wakeAt ? std::min(*wakeAt, at) : at; };
                if (!outgoing.empty()) earliest(outgoing.front().due);
                // Needed for a quiet time with no bytes behind it: without this deadline nothing
                // would wake the thread to call OnIdle.
                if (connection->PortOpen() && lineFreeAt > now) earliest(lineFreeAt);
                if (timer) earliest(*timer);
                if (backAt) earliest(*backAt);
                connection->Watch(fds, wakeAt, now);
                // Turns the absolute deadline into a length of time; one already past gives 0, so
                // ppoll only looks and returns.
                if (wakeAt) wakeAt = std::max(Nanos(0), *wakeAt - now);
            }
            timespec wait{};
            if (wakeAt) {
                // 1500000000 ns become 1 s and 500000000 ns; timespec wants the second part below
                // one second.
                wait.tv_sec = static_cast<time_t>(wakeAt->count() / 1000000000);
                wait.tv_nsec = static_cast<long>(wakeAt->count() % 1000000000);
            }
            // The mutex is free during the sleep, so other threads can get in. Without a deadline
            // the null timeout waits for a descriptor alone, and a signal just leads to another
            // turn.
            if (ppoll(fds.data(), fds.size(), wakeAt ? &wait : nullptr, nullptr) < 0 && errno != EINTR) break;
            if (fds[0].revents & POLLIN) {
                uint64_t count = 0;
                [[maybe_unused]] const auto got = read(wakeFd, &count, sizeof count);
            }
            std::lock_guard lock(mutex);
            std::vector<LineEvent> events;
            connection->Serve(fds, 1, events);
            for (auto& event : events) Handle(std::move(event));
        }
    }
};

SerialEmulator::SerialEmulator(MeterKind meter, LineKind line, std::string path)
    : state_(std::make_unique<State>()) {
    auto& s = *state_;
    s.meter = MakeMeter(meter);
    s.connection = line == LineKind::Socket ? MakeSocketConnection(path) : MakePtyConnection(path);
    s.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started last, as Run uses the meter, the connection and the descriptor from its first turn.
    if (s.connection->Ok() && s.wakeFd >= 0) s.thread = std::thread([&s] { s.Run(); });
}

SerialEmulator::~SerialEmulator() {
    auto& s = *state_;
    // Set before the wake, so that the woken thread finds it at the head of its loop. The
    // descriptor is closed after the join because the thread polls it until then.
    s.stopping = true;
    if (s.thread.joinable()) {
        s.Wake();
        s.thread.join();
    }
    if (s.wakeFd >= 0) close(s.wakeFd);
}

bool SerialEmulator::Ready() const {
    // The constructor starts the thread only if both the connection and the event descriptor were
    // made, so a joinable thread stands for both.
    return state_->thread.joinable();
}

std::string SerialEmulator::Error() const {
    return state_->wakeFd < 0 ? "no event descriptor" : state_->connection->Error();
}

std::string SerialEmulator::DevicePath() const {
    std::lock_guard lock(state_->mutex);
    return state_->connection->DevicePath();
}

std::string SerialEmulator::PortEntry() const {
    std::lock_guard lock(state_->mutex);
    return state_->connection->PortEntry();
}

void SerialEmulator::Load(std::istream& script, const std::filesystem::path& directory) {
    {
        std::lock_guard lock(state_->mutex);
        ReadScript(*state_->meter, script, directory);
    }
    state_->Wake();
}

void SerialEmulator::Load(const std::string& script) {
    std::istringstream text(script);
    Load(text);
}

void SerialEmulator::Play(const std::string& script) {
    std::istringstream text(script);
    {
        std::lock_guard lock(state_->mutex);
        // Dropping the old steps and reading the new ones happen under one lock, so the thread
        // never plays the state in between.
        state_->meter->RestartSteps();
        ReadScript(*state_->meter, text);
    }
    state_->Wake();
}

void SerialEmulator::LoadBuiltInRound() {
    {
        std::lock_guard lock(state_->mutex);
        std::istringstream round(state_->meter->RoundScript());
        ReadScript(*state_->meter, round);
    }
    state_->Wake();
}

void SerialEmulator::HangUp(std::optional<int> backAfterMs) {
    {
        std::lock_guard lock(state_->mutex);
        state_->DoHangUp(backAfterMs ? std::optional<Nanos>(std::chrono::milliseconds(*backAfterMs))
                                     : std::nullopt);
    }
    state_->Wake();
}

bool SerialEmulator::PortOpen() const {
    std::lock_guard lock(state_->mutex);
    return state_->connection->PortOpen();
}

std::vector<LineEvent> SerialEmulator::Log() const {
    std::lock_guard lock(state_->mutex);
    // A copy made under the lock: the caller can walk through it while the thread goes on logging.
    return {state_->log.begin(), state_->log.end()};
}

void SerialEmulator::ClearLog() {
    std::lock_guard lock(state_->mutex);
    state_->log.clear();
}

void SerialEmulator::SetListener(std::function<void(const LineEvent&)> listener) {
    std::lock_guard lock(state_->mutex);
    state_->listener = std::move(listener);
}

bool SerialEmulator::WaitFor(const std::function<bool(const LineEvent&)>& match, int timeoutMs) const {
    std::unique_lock lock(state_->mutex);
    // The log is searched before any waiting, so an event from before the call also counts;
    // ClearLog first if only a new one will do. The match runs with the mutex held and must not
    // call the emulator.
    return state_->logged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(state_->log.begin(), state_->log.end(), match);
    });
}

} // namespace serialemu
