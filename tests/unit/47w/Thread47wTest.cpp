// The 47w acquisition thread against the cable emulator playing a 47w meter: its request, its
// decoding, and its count of failed polls over the whole link.
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "link/Thread_QV6434w.h"
#include "platform/ui/MessageBoxes.h"
#include "records/FixedText.h"
#include "series/47w/Thread_QV47w.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Waits short enough that a silent meter costs little, long enough that an answer always makes it
// on a loaded machine: the tests count the polls.
CableWaits SilenceWaits() {
    // Only the wait for the first live report is shortened; the other waits keep their generous
    // values.
    CableWaits waits = EmulatedCable::Generous();
    waits.liveFirstReport = 400;
    return waits;
}

constexpr auto kLongEnough = 5s; // only reached when something is wrong

// Builds a display frame from a main and an optional sub text. The defaults, four blanks and code
// 0, stand for a sub display that is off.
emulator::Lcd Frame(const char* main, uint32_t code = 0x6, const char* sub = "    ", uint32_t subCode = 0) {
    emulator::FrameReading reading;
    reading.main = {main, 0, code};
    reading.sub = {sub, 0, subCode};
    return emulator::BuildLcd47w(reading);
}

// With the default timeout of 0 this only looks at the event and returns at once; the tests pass a
// longer one where they have to wait for the thread.
bool Signalled(AutoResetEvent& event, std::chrono::milliseconds timeout = 0ms) {
    return event.Wait(timeout) == AutoResetEvent::WaitResult::Signalled;
}

// The thread ends by itself; the GUI thread goes on handling events meanwhile, as the thread's own
// box is shown there.
bool EndedByItself() {
    // Each look at the event returns immediately, which leaves WaitUntil free to handle GUI events
    // between two looks. One long blocking wait here would hold up the box.
    return WaitUntil([] { return Signalled(AcquisitionEndedEvent); }, 5000);
}

// The thread reports through globals: events, the alive flag and LiveReading. They outlast a test,
// so each test starts by resetting them and by switching the emulator to the 47w series.
class Thread47w : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkEvents();
        SetAlive(false);
        std::lock_guard lock(ReadingLock);
        LiveReading = TLiveReading{};
        SetCableWaits(SilenceWaits());
        emulated.cable.SetSeries(emulator::Series::k47w);
    }
    void TearDown() override {
        // Stops the thread while the emulated cable and the scripted boxes still exist. The
        // pointer stays null in a test that makes its own thread object.
        if (thread) thread->Stop();
    }
    // Returns a copy taken under the lock, so that a test compares one consistent reading while
    // the thread may go on publishing.
    TLiveReading Published() {
        std::lock_guard lock(ReadingLock);
        return LiveReading;
    }

    EmulatedCable emulated;
    ScriptedBoxes boxes;
    // Declared last, so it is destroyed before the cable and the boxes it works with.
    std::unique_ptr<series::pt47w::T47wThread> thread;
};

} // namespace

TEST_F(Thread47w, AsksWithItsOwnRequestAndDecodesTheFrame) {
    // The frame has to be queued first, because constructing the thread already starts the
    // polling; there is no separate start call.
    emulated.cable.QueueFrame(Frame("12.3456"));
    thread = std::make_unique<series::pt47w::T47wThread>();
    ASSERT_TRUE(Signalled(ReadingReadyEvent, kLongEnough));
    const TLiveReading r = Published();
    EXPECT_EQ(r.MainData, "12.3456");
    EXPECT_EQ(r.MainCode, 6u);
    EXPECT_EQ(FixedText(r.MainText), "12.3456");
    EXPECT_EQ(r.MainMode, "DC");
    EXPECT_EQ(r.SubCode, 0u);
    EXPECT_EQ(FixedText(r.SubText), "") << "a blank sub display";
    const auto requests = emulated.cable.Requests();
    ASSERT_FALSE(requests.empty());
    // The third byte is what sets this request apart: 0x86 here, 0x82 in the request of the 6434w
    // thread.
    EXPECT_EQ(requests[0], (std::array<uint8_t, 4>{0x00, 0x00, 0x86, 0x66}));
}

TEST_F(Thread47w, SubMinusSignAndNegativeSixDigits) {
    emulated.cable.QueueFrame(Frame("-123.456", 0x6, "-1.234", 0x5));
    thread = std::make_unique<series::pt47w::T47wThread>();
    ASSERT_TRUE(Signalled(ReadingReadyEvent, kLongEnough));
    const TLiveReading r = Published();
    EXPECT_EQ(r.MainMinus, 1);
    EXPECT_EQ(FixedText(r.MainText), "-123.456");
    EXPECT_EQ(r.SubMinus, 1);
    EXPECT_EQ(FixedText(r.SubText), "-1.234");
    EXPECT_EQ(r.SubMode, "AC");
}

TEST_F(Thread47w, LowBatteryAloneLeavesTheSubDisplayEmpty) {
    emulator::FrameReading reading;
    reading.main = {"12.3456", 0, 0x6};
    reading.lowBattery = true;
    emulated.cable.QueueFrame(emulator::BuildLcd47w(reading));
    thread = std::make_unique<series::pt47w::T47wThread>();
    ASSERT_TRUE(Signalled(ReadingReadyEvent, kLongEnough));
    const TLiveReading r = Published();
    EXPECT_EQ(r.LowBattery, 1);
    // Low battery is the top bit of the full sub code. SubCode is the value without it, so 0 there
    // still means that no sub reading is shown, although the full code is not 0.
    EXPECT_EQ(r.SubCodeFull, 0x80000000u);
    EXPECT_EQ(r.SubCode, 0u);
    EXPECT_EQ(FixedText(r.SubText), "");
}

TEST_F(Thread47w, TheThirdFailedPollOfTheLinkEndsIt) {
    // The failures are spread on purpose: one, then twenty good frames, then two more. A count
    // that started again after a good frame would reach only two and the link would go on.
    emulated.cable.QueueSilence(1);
    emulated.cable.QueueFrame(Frame("1.00000"), 20);
    emulated.cable.QueueSilence(2);
    emulated.cable.QueueFrame(Frame("2.00000"));
    emulated.cable.SetWhenDone(emulator::WhenDone::Loop); // would answer again afterwards
    thread = std::make_unique<series::pt47w::T47wThread>();
    ASSERT_TRUE(EndedByItself());
    EXPECT_TRUE(Signalled(DeviceLostEvent));
    // 1 + 20 + 2 = 23 requests, so the thread stops right at the third failure and does not ask
    // for the frame queued behind it.
    EXPECT_EQ(emulated.cable.LiveRequests(), 23);
    EXPECT_EQ(Published().MainData, "1.00000") << "the frame after the third failure never came";
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Error[E9015]"));
    EXPECT_EQ(shown[0].text, QStringLiteral("No data received."));
    EXPECT_FALSE(shown[0].hasOwner);
}

TEST_F(Thread47w, The6434wRequestGetsNoAnswerFromA47wMeter) {
    // A good frame is waiting, so silence can only come from the request being the wrong one for
    // this meter. The unanswered thread then has to end by itself and clear the alive flag.
    emulated.cable.QueueFrame(Frame("12.3456"));
    T6434wThread other;
    ASSERT_TRUE(EndedByItself());
    EXPECT_FALSE(IsAlive());
    EXPECT_EQ(emulated.cable.Requests().back(), (std::array<uint8_t, 4>{0x00, 0x00, 0x82, 0x66}));
}
