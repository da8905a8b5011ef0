/*
 * Keeps one flag under a mutex: setting it wakes one waiter, and the waiter that sees it set
 * clears it before unlocking, so two sets with no wait between them release a single wait.
 */
#include "platform/sync/AutoResetEvent.h"

void AutoResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}

void AutoResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

void AutoResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
}

AutoResetEvent::WaitResult AutoResetEvent::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [this] { return signalled_; })) return WaitResult::TimedOut;
    signalled_ = false;
    return WaitResult::Signalled;
}
