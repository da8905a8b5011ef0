#pragma once
// An event that releases one waiter and then resets itself, as the link threads expect.
#include <chrono>
#include <condition_variable>
#include <mutex>

class AutoResetEvent {
public:
    enum class WaitResult { Signalled, TimedOut };

    void Set();
    void Reset();
    void Wait();
    WaitResult Wait(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};
