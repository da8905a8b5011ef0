#pragma once
// The arithmetic of the time-outs, shared by the real and the fake port: when a read or a write
// that began at a given moment has to end.
#include "platform/serial/SerialPort.h"

#include <chrono>
#include <optional>

namespace serial {

using Nanos = std::chrono::nanoseconds;

struct ReadLimits {
    bool immediate = false;        // return at once with what is there
    std::optional<Nanos> total;    // from the start of the read
    std::optional<Nanos> interval; // from the last byte received
};

ReadLimits ReadLimitsFor(const Timeouts& timeouts, size_t count);

// The moment a read that began at start ends if no further byte comes (lastByte: when the latest
// byte came, empty before the first); empty when it may wait for ever.
std::optional<Nanos> ReadEndsAt(const ReadLimits& limits, Nanos start, std::optional<Nanos> lastByte);

// The moment a write of count bytes that began at start gives up; empty when it never does.
std::optional<Nanos> WriteEndsAt(const Timeouts& timeouts, size_t count, Nanos start);

} // namespace serial
