#pragma once
// The waits of both cable backends: a transfer waits in poll() for its file descriptor, a time-out or
// a cancel signal, and nothing else; no wait wakes up to look for a cancel by itself.
#include "platform/hid/HidDevice.h"

#include <atomic>

namespace hid {

// An eventfd that a Cancel() sets, from any thread, and that every later wait sees at once.
class CancelSignal {
public:
    CancelSignal();
    ~CancelSignal();
    CancelSignal(const CancelSignal&) = delete;
    CancelSignal& operator=(const CancelSignal&) = delete;

    void Set();
    bool IsSet() const { return set_.load(); }
    int Fd() const { return fd_; }

private:
    int fd_;
    std::atomic<bool> set_{false};
};

// Waits until fd is ready for events (Done), timeoutMs have passed (TimedOut), cancel is set
// (Abandoned; cancel may be nullptr) or fd fails or hangs up without being ready (Failed).
Wait WaitForFd(int fd, short events, const CancelSignal* cancel, int timeoutMs);

} // namespace hid
