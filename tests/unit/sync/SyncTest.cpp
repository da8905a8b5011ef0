#include "platform/sync/AutoResetEvent.h"
#include "platform/sync/GuiThread.h"
#include "platform/sync/WorkerThread.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <thread>

#include <atomic>
#include <vector>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AutoResetEvent, ReleasesOneWaitAndResets) {
    AutoResetEvent event;
    EXPECT_EQ(event.Wait(1ms), AutoResetEvent::WaitResult::TimedOut);
    event.Set();
    event.Set(); // not counted: one release only
    EXPECT_EQ(event.Wait(1ms), AutoResetEvent::WaitResult::Signalled);
    EXPECT_EQ(event.Wait(1ms), AutoResetEvent::WaitResult::TimedOut);
    event.Set();
    event.Reset();
    EXPECT_EQ(event.Wait(1ms), AutoResetEvent::WaitResult::TimedOut);
}

namespace {

// Waits on an event and updates "the window" through the GUI thread for each signal.
class Updater : public WorkerThread {
public:
    AutoResetEvent ready;
    std::atomic<int> shown{0};
    std::atomic<bool> lastCallRan{true};
    ~Updater() override { Stop(); }

protected:
    void Execute() override {
        while (!Terminated()) {
            ready.Wait();
            if (Terminated()) break;
            lastCallRan = Synchronize([this] { ++shown; });
        }
    }
    void Wake() override { ready.Set(); }
};

} // namespace

TEST(WorkerThread, SynchronizedCallsRunInTheGuiThread) {
    Updater updater;
    updater.Start();
    updater.ready.Set();
    EXPECT_TRUE(WaitUntil([&] { return updater.shown == 1; }));
    updater.Stop();
    EXPECT_FALSE(updater.Running());
}

TEST(WorkerThread, StopDoesNotDeadlockOnAPendingSynchronizedCall) {
    Updater updater;
    updater.Start();
    updater.ready.Set();
    // The GUI thread does not run its event loop here, so the call waits until Stop() cancels it.
    std::this_thread::sleep_for(20ms);
    updater.Stop();
    EXPECT_FALSE(updater.Running());
    EXPECT_FALSE(updater.lastCallRan);
    QCoreApplication::processEvents(); // the abandoned call must not run later either
    EXPECT_EQ(updater.shown, 0);
}

namespace {

// Values posted from another thread while the GUI thread is busy: the GUI thread later shows the
// newest one, once; after Cancel() nothing more.
TEST(LatestPost, AShowForTheNewestValueNeverAQueue) {
    std::vector<int> shown;
    gui::LatestPost<int> post([&](int& value) { shown.push_back(value); });
    std::thread poster([&] {
        for (int value : {1, 2, 3}) post.Post(value);
    });
    poster.join(); // the GUI thread ran no event meanwhile
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, std::vector<int>{3});

    std::thread later([&] { post.Post(4); });
    later.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<int>{3, 4}));

    std::thread cancelled([&] {
        post.Post(5);
        post.Cancel();
        post.Post(6);
    });
    cancelled.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<int>{3, 4}));
}

} // namespace
