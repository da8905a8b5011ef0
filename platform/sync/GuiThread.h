#pragma once
// Calls into the GUI thread. Widgets are touched only there; worker threads reach them through these.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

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

// Hands values from a worker thread to the GUI thread without waiting for it: show runs there with
// the newest value posted. A value posted while an earlier one still waits replaces it, so a slow
// window skips values and never queues them. After Cancel() show runs no more.
template <typename T> class LatestPost {
public:
    explicit LatestPost(std::function<void(T&)> show) : state_(std::make_shared<State>()) {
        state_->show = std::move(show);
    }
    ~LatestPost() { Cancel(); }
    LatestPost(const LatestPost&) = delete;
    LatestPost& operator=(const LatestPost&) = delete;

    void Post(T value) {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->cancelled) return;
            state_->pending = std::move(value);
            if (state_->queued) return;
            state_->queued = true;
        }
        gui::Post([weak = std::weak_ptr<State>(state_)] {
            const auto state = weak.lock();
            if (!state) return;
            std::optional<T> value;
            {
                std::lock_guard lock(state->mutex);
                state->queued = false;
                if (state->cancelled) return;
                value.swap(state->pending);
            }
            if (value) state->show(*value);
        });
    }

    void Cancel() {
        std::lock_guard lock(state_->mutex);
        state_->cancelled = true;
        state_->pending.reset();
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> pending;
        bool queued = false;
        bool cancelled = false;
        std::function<void(T&)> show;
    };
    std::shared_ptr<State> state_;
};

} // namespace gui
