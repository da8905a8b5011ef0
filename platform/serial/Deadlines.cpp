/*
 * Turns time-out settings into end moments without reading a clock; the caller passes the times
 * in. ReadLimitsFor runs once per read, ReadEndsAt again as bytes arrive, since the interval limit
 * moves with the last one.
 */
#include "platform/serial/Deadlines.h"

#include <algorithm>

namespace serial {

namespace {

Nanos Milliseconds(uint64_t ms) {
    return std::chrono::duration_cast<Nanos>(std::chrono::milliseconds(ms));
}

} // namespace

ReadLimits ReadLimitsFor(const Timeouts& timeouts, size_t count) {
    ReadLimits limits;
    const bool noTotal = timeouts.readTotalMultiplier == 0 && timeouts.readTotalConstant == 0;
    if (timeouts.readInterval == kNoWait && noTotal) {
        limits.immediate = true;
        return limits;
    }
    // The sum is done in 64 bits so that it cannot wrap. Multiplier 2, constant 50 and 10 bytes
    // give 70 ms.
    if (!noTotal)
        limits.total =
            Milliseconds(uint64_t{timeouts.readTotalMultiplier} * count + timeouts.readTotalConstant);
    // With a total set, kNoWait counts as no interval at all.
    if (timeouts.readInterval != 0 && timeouts.readInterval != kNoWait)
        limits.interval = Milliseconds(timeouts.readInterval);
    return limits;
}

std::optional<Nanos> ReadEndsAt(const ReadLimits& limits, Nanos start, std::optional<Nanos> lastByte) {
    if (limits.immediate) return start;
    std::optional<Nanos> end;
    if (limits.total) end = start + *limits.total;
    if (limits.interval && lastByte) {
        const Nanos gapEnd = *lastByte + *limits.interval;
        // The earlier limit wins: a total ending at 100 ms beats a 20 ms gap after a byte at 90.
        end = end ? std::min(*end, gapEnd) : gapEnd;
    }
    return end;
}

std::optional<Nanos> WriteEndsAt(const Timeouts& timeouts, size_t count, Nanos start) {
    if (timeouts.writeTotalMultiplier == 0 && timeouts.writeTotalConstant == 0) return std::nullopt;
    return start +
           Milliseconds(uint64_t{timeouts.writeTotalMultiplier} * count + timeouts.writeTotalConstant);
}

} // namespace serial
