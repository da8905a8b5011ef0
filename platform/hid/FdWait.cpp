/*
 * Lets a thread blocked on a descriptor be woken by another, by polling an eventfd beside it.
 * Nothing here reads the eventfd back, so once set it stays readable and ends later waits too.
 * When both are ready, the cancel wins.
 */
#include "platform/hid/FdWait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace hid {

CancelSignal::CancelSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CancelSignal::~CancelSignal() {
    if (fd_ >= 0) close(fd_);
}

void CancelSignal::Set() {
    // Set before the write, so a thread woken by the eventfd already finds the flag true.
    set_ = true;
    if (fd_ < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(fd_, &one, sizeof(one));
}

Wait WaitForFd(int fd, short events, const CancelSignal* cancel, int timeoutMs) {
    pollfd fds[2] = {{fd, events, 0}, {cancel ? cancel->Fd() : -1, POLLIN, 0}};
    const nfds_t count = cancel && cancel->Fd() >= 0 ? 2 : 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        // Clamped because poll takes a negative time-out as endless. Recomputing it keeps
        // interrupted waits within the one deadline.
        const int ready = poll(fds, count, static_cast<int>(std::max<long long>(left, 0)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return Wait::Failed;
        }
        if (ready == 0) return Wait::TimedOut;
        if (count == 2 && (fds[1].revents & POLLIN)) return Wait::Abandoned;
        if (cancel && cancel->IsSet()) return Wait::Abandoned;
        // Tested before failing, so data queued ahead of a hang-up is still read.
        if (fds[0].revents & events) return Wait::Done;
        return Wait::Failed; // hung up or error without data
    }
}

} // namespace hid
