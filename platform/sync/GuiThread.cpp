/*
 * Queues closures on the Qt application's event loop and, for a blocking call, parks the worker
 * until its closure has run or the caller is cancelled. Each such call takes a ticket, which the
 * closure records as finished in the shared state. Cancelling is permanent, since nothing clears
 * the flag.
 */
#include "platform/sync/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace gui {

bool IsGuiThread() {
    auto* app = QCoreApplication::instance();
    // With no application object every thread counts as the GUI thread, so Call() runs fn in place
    // instead of waiting for a post that would be dropped.
    return app == nullptr || QThread::currentThread() == app->thread();
}

void Post(std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

struct SyncCaller::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
    unsigned long long started = 0;
    unsigned long long finished = 0;
};

SyncCaller::SyncCaller() : state_(std::make_shared<State>()) {}

SyncCaller::~SyncCaller() {
    Cancel();
}

bool SyncCaller::Call(const std::function<void()>& fn) {
    if (IsGuiThread()) {
        fn();
        return true;
    }
    std::unique_lock lock(state_->mutex);
    if (state_->cancelled) return false;
    const auto ticket = ++state_->started;
    std::weak_ptr<State> weak = state_;
    // Posted under the lock, so closures queue in ticket order. The weak pointer lets one that
    // outlives the SyncCaller return without running fn.
    Post([weak, fn, ticket] {
        auto state = weak.lock();
        if (!state) return;
        {
            std::lock_guard guard(state->mutex);
            if (state->cancelled) return;
        }
        // The waiter is released also when fn throws; the exception goes on to the application.
        struct Finish {
            State& state;
            unsigned long long ticket;
            ~Finish() {
                {
                    std::lock_guard guard(state.mutex);
                    state.finished = ticket;
                }
                state.changed.notify_all();
            }
        } finish{*state, ticket};
        fn();
    });
    state_->changed.wait(lock, [&] { return state_->cancelled || state_->finished >= ticket; });
    return state_->finished >= ticket;
}

void SyncCaller::Cancel() {
    {
        std::lock_guard lock(state_->mutex);
        state_->cancelled = true;
    }
    state_->changed.notify_all();
}

} // namespace gui
