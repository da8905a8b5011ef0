// The acquisition thread against the cable emulator: publishing, failed polls, a pulled cable and
// stopping in the middle of a poll.
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "link/Thread_QV6434w.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/emulators/cable/FrameBuilder.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto kLongEnough = 5s; // only reached when something is wrong

emulator::Lcd Frame(const char* text, uint32_t code = 0x6) {
    emulator::FrameReading reading;
    reading.main = {text, 0, code};
    return emulator::BuildLcd(reading);
}

// Brings the emulator's reply into the type that the thread publishes, so that the two can be
// compared byte for byte.
LiveReply ReplyOf(const emulator::Lcd& lcd) {
    const auto reply = emulator::BuildReply(lcd);
    LiveReply out{};
    std::copy(reply.begin(), reply.end(), out.begin());
    return out;
}

// The thread may be writing the reading while a test looks at it. The copy is complete before the
// lock is released.
LiveReply Published() {
    std::lock_guard lock(ReadingLock);
    return LiveReading.RawReport;
}

// A true answer also resets the event, so asking again tells whether it was set a second time.
// Without a time-out it only looks and does not wait.
bool Signalled(AutoResetEvent& event, std::chrono::milliseconds timeout = 0ms) {
    return event.Wait(timeout) == AutoResetEvent::WaitResult::Signalled;
}

// Waits while the GUI thread handles nothing, as a GUI thread busy elsewhere.
bool WaitUntilWithoutEvents(const std::function<bool()>& done) {
    // It sleeps between looks and handles no events, so whatever the thread asks of the GUI thread
    // stays pending.
    const auto end = std::chrono::steady_clock::now() + kLongEnough;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class AcquisitionThread : public ::testing::Test {
protected:
    void SetUp() override {
        // The events, the alive flag, the reading and the waits are global. An event left set by
        // an earlier test would satisfy a wait at once.
        ResetLinkEvents();
        SetAlive(false);
        std::lock_guard lock(ReadingLock);
        // An empty reading lets a test tell that nothing was published: Published() then still
        // equals LiveReply{}.
        LiveReading = TLiveReading{};
        SetCableWaits(EmulatedCable::Short());
    }
    void TearDown() override {
        // A failed ASSERT leaves the test early with the thread still running, and this stops it
        // then as well.
        if (thread) thread->Stop();
    }
    // Making the object sets the thread going, so the replies and the waits have to be in place
    // before this call.
    void Start() { thread = std::make_unique<T6434wThread>(); }
    // The thread leaves by itself and says so once.
    void ExpectEndedByItself() {
        // The GUI thread goes on handling events: the thread's own box is shown there.
        ASSERT_TRUE(WaitUntil([] { return Signalled(AcquisitionEndedEvent); }, 5000));
        // The wait above used up the one signal. Stopping a thread that has already left must not
        // give another.
        thread->Stop();
        EXPECT_FALSE(Signalled(AcquisitionEndedEvent));
    }

    // Declared before the thread and so destroyed after it: the cable outlives the thread that
    // polls it.
    EmulatedCable emulated;
    ScriptedBoxes boxes;
    std::unique_ptr<T6434wThread> thread;
};

} // namespace

TEST_F(AcquisitionThread, GoodPollsPublishTheReading) {
    const auto first = Frame("1.234"), second = Frame("-5.678");
    emulated.cable.QueueFrame(first);
    emulated.cable.QueueFrame(second);
    Start();
    ASSERT_TRUE(Signalled(ReadingReadyEvent, kLongEnough));
    // The ready event may stand for the first frame alone, so the test goes on until the second
    // one is there.
    ASSERT_TRUE(WaitUntil([&] { return Published() == ReplyOf(second); }));
    {
        std::lock_guard lock(ReadingLock);
        EXPECT_EQ(LiveReading.Lcd, PackLcdBytes(ReplyOf(second)));
    }
    EXPECT_TRUE(IsAlive());
    thread->Stop();
    EXPECT_TRUE(Signalled(AcquisitionEndedEvent));
    // Stopping from outside signals the end but not a loss. That is how the two ways of ending
    // differ.
    EXPECT_FALSE(Signalled(DeviceLostEvent));
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(AcquisitionThread, TwoFailedPollsDoNotEndTheLink) {
    const auto good = Frame("1.111"), later = Frame("2.222");
    emulated.cable.QueueSilence(2);
    emulated.cable.QueueFrame(good);
    // Four polls fail in all, but never three in a row: the good reply between them starts the
    // count again.
    emulated.cable.QueueSilence(2);
    emulated.cable.QueueFrame(later);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Published() == ReplyOf(later); }));
    EXPECT_TRUE(IsAlive());
    EXPECT_FALSE(Signalled(DeviceLostEvent));
    EXPECT_FALSE(Signalled(AcquisitionEndedEvent));
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(AcquisitionThread, ThirdFailedPollInARowReportsNoDataAndTheLossOnlyOnceTheBoxIsClosed) {
    emulated.cable.QueueFrame(Frame("1.234"));
    // Request 1 is answered and requests 2 to 4 fail, which is why the test waits for four.
    emulated.cable.QueueSilence(3);
    emulated.cable.SetWhenDone(emulator::WhenDone::Loop); // would answer again afterwards
    Start();
    // The GUI thread shows the box; until it has, the loss stays unreported and the thread waits.
    ASSERT_TRUE(WaitUntilWithoutEvents([&] { return emulated.cable.LiveRequests() >= 4; }));
    // This wait handles no events either, so a loss reported ahead of the box would be caught
    // here.
    EXPECT_FALSE(Signalled(DeviceLostEvent, 200ms));
    EXPECT_FALSE(Signalled(AcquisitionEndedEvent));
    EXPECT_TRUE(BoxScript::Shown().empty());
    // WaitUntil handles events, so only now can the box appear and be answered.
    ASSERT_TRUE(WaitUntil([] { return !BoxScript::Shown().empty(); }));
    ExpectEndedByItself();
    EXPECT_TRUE(Signalled(DeviceLostEvent));
    EXPECT_FALSE(IsAlive());
    // Still four, although the emulator would answer again: the thread does not poll once it has
    // given up.
    EXPECT_EQ(emulated.cable.LiveRequests(), 4);
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Error[E9015]"));
    EXPECT_EQ(shown[0].text, QStringLiteral("No data received."));
    EXPECT_EQ(shown[0].icon, BoxIcon::Error);
    EXPECT_EQ(shown[0].buttons, BoxButtons::Ok);
    EXPECT_FALSE(shown[0].hasOwner);
}

TEST_F(AcquisitionThread, AnUnlinkWhileTheBoxWaitsForTheGuiEndsTheThreadWithoutALossReport) {
    emulated.cable.QueueSilence(3);
    Start();
    ASSERT_TRUE(WaitUntilWithoutEvents([&] { return emulated.cable.LiveRequests() >= 3; }));
    std::this_thread::sleep_for(300ms); // well past the third reply's time-out: the box is asked for
    thread->Stop();                     // the GUI thread's unlink handles no events while it waits
    EXPECT_TRUE(Signalled(AcquisitionEndedEvent));
    EXPECT_FALSE(Signalled(DeviceLostEvent));
    // Gives a box request left in the event queue its chance to run. Stop() must have withdrawn
    // it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(AcquisitionThread, PartialRepliesAreFailedPolls) {
    CableWaits waits = EmulatedCable::Short();
    waits.liveFirstReport = 2000;
    SetCableWaits(waits);
    const auto reply = ReplyOf(Frame("1.234"));
    emulator::Reply partial{};
    std::copy(reply.begin(), reply.end(), partial.begin());
    emulated.cable.QueueReply(partial, 2, 3);
    Start();
    ExpectEndedByItself();
    EXPECT_TRUE(Signalled(DeviceLostEvent));
    // A pulled cable shows no box, so the one box here proves that the replies were counted as
    // failed polls.
    EXPECT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(Published(), LiveReply{}) << "a partial reply is never published";
}

TEST_F(AcquisitionThread, PulledCableEndsWithoutABox) {
    emulated.cable.QueueFrame(Frame("1.234"));
    emulator::LiveStep unplug;
    unplug.kind = emulator::LiveStep::Kind::Unplug;
    // Queued after a good frame, so there is a reading to keep when the cable goes.
    emulated.cable.Queue(unplug);
    Start();
    ExpectEndedByItself();
    EXPECT_TRUE(Signalled(DeviceLostEvent));
    EXPECT_TRUE(BoxScript::Shown().empty());
    // The reading outlasts the link, so the alive flag and not the reading tells whether the link
    // is up.
    EXPECT_FALSE(IsAlive());
    EXPECT_EQ(Published(), ReplyOf(Frame("1.234"))) << "the last reading stays";
}

TEST_F(AcquisitionThread, NoCableAtTheStart) {
    // Unplugged before the thread starts, so there is never a good poll. The outcome is the same
    // as for a cable pulled later.
    emulated.cable.Unplug();
    Start();
    ExpectEndedByItself();
    EXPECT_TRUE(Signalled(DeviceLostEvent));
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(AcquisitionThread, StopAbandonsAPendingRead) {
    CableWaits waits = EmulatedCable::Short();
    waits.liveFirstReport = 60000; // a reply that never comes would hold the poll for a minute
    SetCableWaits(waits);
    emulated.cable.QueueSilence();
    Start();
    // Without this wait Stop() could come before the request goes out, and no read would be
    // pending.
    ASSERT_TRUE(WaitUntil([&] { return emulated.cable.LiveRequests() >= 1; }));
    const auto started = std::chrono::steady_clock::now();
    thread->Stop();
    // The reply's time-out is 60 seconds, so returning within 5 shows that the read was cut short
    // and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, kLongEnough);
    EXPECT_TRUE(Signalled(AcquisitionEndedEvent));
    // The end is signalled once, also when the thread is stopped from outside.
    EXPECT_FALSE(Signalled(AcquisitionEndedEvent, 50ms));
    EXPECT_FALSE(Signalled(DeviceLostEvent));
    EXPECT_TRUE(BoxScript::Shown().empty());
}
