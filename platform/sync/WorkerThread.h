#pragma once
// A thread with the life of the original's thread objects: Execute() runs until it sees Terminated();
// Synchronize() calls into the GUI thread; Stop() wakes and joins it in an orderly way.
#include "platform/sync/GuiThread.h"

#include <atomic>
#include <functional>
#include <thread>

class WorkerThread {
public:
    WorkerThread() = default;
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Start();
    // Asks the thread to end; pending and later Synchronize() calls return false at once.
    void Terminate();
    // Terminate(), Wake() so that a blocking wait returns, then join. Safe to call twice.
    void Stop();
    bool Running() const { return thread_.joinable(); }
    bool Terminated() const { return terminated_.load(); }

protected:
    virtual void Execute() = 0;
    // Releases whatever Execute() waits on; called by Stop() after Terminate().
    virtual void Wake() {}
    bool Synchronize(const std::function<void()>& fn) { return sync_.Call(fn); }

private:
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    gui::SyncCaller sync_;
};
