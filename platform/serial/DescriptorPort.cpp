/*
 * Runs each transfer as a loop that first tries to move bytes without waiting, and only when none
 * moved checks the deadline and sleeps in ppoll. The backend's TakeNow and PutNow do the moving. A
 * time-out ends as a short count, while a lost device sets failed and keeps the count reached so
 * far.
 */
#include "platform/serial/DescriptorPort.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace serial {

Nanos SteadyNow() {
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

int WaitReady(int fd, short events, std::optional<Nanos> end) {
    for (;;) {
        timespec wait{};
        timespec* waitPointer = nullptr;
        if (end) {
            // Worked out again on each pass, so a signal does not lengthen the wait. An end
            // already past becomes 0, which makes ppoll look once and return.
            const Nanos left = std::max(Nanos(0), *end - SteadyNow());
            wait.tv_sec = static_cast<time_t>(left.count() / 1000000000);
            wait.tv_nsec = static_cast<long>(left.count() % 1000000000);
            waitPointer = &wait;
        }
        pollfd entry{fd, events, 0};
        const int ready = ::ppoll(&entry, 1, waitPointer, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return -1;
        if (ready == 0) return 0;
        // Tested before any hang-up: POLLIN together with POLLHUP still gives 1, so the last bytes
        // can be read.
        if ((entry.revents & events) != 0) return 1;
        return -1; // POLLHUP, POLLERR or POLLNVAL without data
    }
}

std::optional<Timeouts> DescriptorPort::GetTimeouts() {
    if (fd_ < 0) return std::nullopt;
    return timeouts_;
}

bool DescriptorPort::SetTimeouts(const Timeouts& timeouts) {
    if (fd_ < 0) return false;
    timeouts_ = timeouts;
    return true;
}

IoResult DescriptorPort::Read(uint8_t* buffer, size_t count) {
    IoResult result;
    if (fd_ < 0) {
        result.failed = true;
        return result;
    }
    const Nanos start = SteadyNow();
    const ReadLimits limits = ReadLimitsFor(timeouts_, count);
    std::optional<Nanos> lastByte;
    while (result.count < count) {
        // Taking comes before the deadline check, because an immediate read ends at its own start
        // and would otherwise return nothing.
        const Moved got = TakeNow(buffer + result.count, count - result.count);
        if (got.count > 0) {
            result.count += got.count;
            lastByte = SteadyNow();
            continue;
        }
        if (got.gone) {
            result.failed = true;
            return result;
        }
        const auto end = ReadEndsAt(limits, start, lastByte);
        if (end && SteadyNow() >= *end) return result;
        const int ready = WaitReady(fd_, POLLIN, end);
        if (ready == 0) return result;
        if (ready < 0) {
            result.failed = true;
            return result;
        }
    }
    return result;
}

IoResult DescriptorPort::Write(const uint8_t* data, size_t count) {
    IoResult result;
    if (fd_ < 0) {
        result.failed = true;
        return result;
    }
    // Fixed once from the full count; partial progress does not push it back.
    const auto end = WriteEndsAt(timeouts_, count, SteadyNow());
    while (result.count < count) {
        const Moved put = PutNow(data + result.count, count - result.count);
        if (put.count > 0) {
            result.count += put.count;
            continue;
        }
        if (put.gone) {
            result.failed = true;
            return result;
        }
        if (end && SteadyNow() >= *end) return result;
        const int ready = WaitReady(fd_, POLLOUT, end);
        if (ready == 0) return result;
        if (ready < 0) {
            result.failed = true;
            return result;
        }
    }
    return result;
}

void DescriptorPort::Pause(uint32_t ms) {
    timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep leaves the unslept rest in wait, so after a signal the loop sleeps only what
    // remains.
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

} // namespace serial
