#pragma once
// Calls into the GUI thread. Widgets are touched only there; worker threads reach them through these.
#include <functional>
#include <memory>

namespace gui {

bool IsGuiThread();

// Runs fn in the GUI thread later, in order with the other posted work; returns at once.
void Post(std::function<void()> fn);

// A blocking call into the GUI thread that can be abandoned: Cancel() releases every waiter, so
// that the GUI thread can join a worker that is waiting in Call() without a deadlock.
class SyncCaller {
public:
    SyncCaller();
    ~SyncCaller();
    SyncCaller(const SyncCaller&) = delete;
    SyncCaller& operator=(const SyncCaller&) = delete;

    // Runs fn in the GUI thread and waits until it has run. Returns false, without running fn,
    // once Cancel() has been called. Called from the GUI thread itself, it runs fn directly.
    bool Call(const std::function<void()>& fn);
    void Cancel();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace gui
