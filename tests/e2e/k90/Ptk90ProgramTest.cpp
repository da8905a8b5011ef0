// The k90 program against the emulated clamp meter on the socket line, which carries RTS, as a
// user works it: link, watch the readings follow the meter, meet a silent meter, an energy mode, a
// low battery and a line that hangs up. The read time-out is shortened so that a miss takes 300 ms.
#include "displays/PanelText.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "series/k90/DigitalMeter.h"
#include "series/k90/ProgramK90.h"
#include "series/k90/Rs6232wctrl.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PaintCounter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {

namespace {

using serialemu::LineEvent;

constexpr uint32_t kShortReadMs = 300;
constexpr int kGenerousMs = 10000;

QString Shown(QLabel* panel) {
    return PanelText(panel);
}

// True for a change of the RTS line to the level given in up.
bool IsRts(const LineEvent& e, bool up) {
    return e.kind == LineEvent::Kind::Control && e.line == serial::Line::Rts && e.rts == up;
}

// Shortens the read time-out for the time of a test. The port settings are global, so they are
// saved first and put back once the windows are gone.
class Ptk90Program : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = k90::CurrentLinkPort();
        auto settings = saved_;
        settings.readConstantMs = kShortReadMs;
        // Must come before a test creates the windows, because the port is opened during their
        // creation.
        k90::SetLinkPort(settings);
    }
    void TearDown() override {
        DestroyProgramWindows();
        k90::SetLinkPort(saved_);
    }

    // The program started with the meter on COM2, then the meter's script from its start and the
    // link at once.
    void StartLinked(const std::string& script) {
        CreateProgramWindows(program);
        ASSERT_NE(PortHandle, nullptr) << "COM2 opened";
        // The script starts only after the windows exist, so start-up uses up none of its
        // readings. Clearing the log drops the events of opening the port, so Pulses counts from
        // the link on.
        meter.meter.Play(script);
        meter.meter.ClearLog();
        FormMain->sbtnLink->click();
        ASSERT_TRUE(FormMain->sbtnLink->Down());
    }

    // Waits for the main panel to show exactly this text and gives false when the time runs out.
    static bool Showing(const char* value) {
        return WaitUntil([value] { return Shown(k90::DigitalMeterForm->DataPanel) == value; }, kGenerousMs);
    }

    // A pulse is counted by its falling edge, the event whose heldMs tells how long the line was
    // up.
    std::vector<LineEvent> Pulses() const {
        std::vector<LineEvent> falls;
        for (const auto& e : meter.meter.Log())
            if (IsRts(e, false)) falls.push_back(e);
        return falls;
    }

    ScratchDir dir_;
    ScriptedBoxes boxes_;
    EmulatedSerialMeter meter{serialemu::MeterKind::K90, serialemu::LineKind::Socket, 2};
    SerialProgram program = k90::Description();
    LinkPortSettings saved_{};
};

} // namespace

// Keeps the program's own poll interval, unlike the tests below, because the spacing of the pulses
// is what it measures.
TEST_F(Ptk90Program, EachTickPulsesRtsOnceAndWritesNothing) {
    CreateProgramWindows(program);
    const auto opened = meter.meter.Log();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front().kind, LineEvent::Kind::Open);
    EXPECT_EQ(opened.front().settings.baudRate, 9600u);
    EXPECT_FALSE(opened.back().rts) << "RTS is down once the port is set up";

    // Three readings of 1234 and then 12.34, so the second value cannot show before the fourth
    // pulse.
    meter.meter.Play("reading main=1234 code=4 count=3\nreading main=12.34 code=4\nhold\n");
    meter.meter.ClearLog();
    FormMain->sbtnLink->click();
    ASSERT_TRUE(Showing("12.34"));
    ASSERT_TRUE(WaitUntil([&] { return Pulses().size() >= 4; }, kGenerousMs));
    // The link ends before the pulses are copied, so the list checked below is complete.
    FormMain->sbtnLink->click();
    const auto pulses = Pulses();
    for (size_t i = 0; i < pulses.size(); ++i) {
        // About 1 ms up; a loaded machine may stretch it a little.
        EXPECT_GE(pulses[i].heldMs, 0.9) << i;
        EXPECT_LT(pulses[i].heldMs, 50.0) << i;
        // One pulse a tick: the timer's 750 ms (which a coarse timer may shorten by a few
        // percent) lie between two.
        if (i > 0) {
            // Measured from one falling edge to the next; 650 leaves 100 ms for a timer that fires
            // early.
            EXPECT_GE(pulses[i].ms - pulses[i - 1].ms, 650.0) << i;
        }
    }
    // Received would mean bytes sent by the program; the pulse alone has to make the meter answer.
    for (const auto& e : meter.meter.Log()) EXPECT_NE(e.kind, LineEvent::Kind::Received) << Describe(e);
}

TEST_F(Ptk90Program, TheDisplaysFollowTheMeter) {
    program.PollIntervalMs = 50;
    // Five states in turn, each leaving marks that the next must clear or replace. The lag mark of
    // the second, for example, has to be gone in the third, whose script line has none.
    StartLinked("reading main=230.1 code=5 count=2\n"
                "reading main=1234 sub=0.87 pf code=0x40001 lags count=2\n"
                "reading main=3.456 code=0xC0000 k phases=123 4w count=2\n"
                "reading main=12.34 code=0x201 hold peak count=2\n"
                "reading main=Strt\nhold\n");
    auto* meter = k90::DigitalMeterForm;
    ASSERT_TRUE(Showing("230.1"));
    EXPECT_EQ(Shown(meter->FuncPanel), "V");
    EXPECT_EQ(Shown(meter->pnlAcDc), "AC");
    // 1234 W comes out as 1.234 with the prefix k.
    ASSERT_TRUE(Showing("1.234"));
    EXPECT_EQ(Shown(meter->UnitPanel), "k");
    EXPECT_EQ(Shown(meter->FuncPanel), "W");
    EXPECT_EQ(Shown(meter->SubDataPanel), " 0.87 PF");
    EXPECT_EQ(Shown(meter->pnlALag), "A-Lags");
    ASSERT_TRUE(Showing("3.456"));
    EXPECT_EQ(Shown(meter->pnlAcDc), "3-Ph");
    EXPECT_EQ(Shown(meter->pnlST1), "A: L3L2L1");
    EXPECT_EQ(Shown(meter->pnl3W4W), "4W");
    EXPECT_EQ(Shown(meter->pnlALag), "");
    ASSERT_TRUE(Showing("12.34"));
    EXPECT_EQ(Shown(meter->FuncPanel), "A");
    EXPECT_EQ(Shown(meter->pnlHold), "Hold");
    EXPECT_EQ(Shown(meter->pnlMax), "Peak");
    // A text in place of a number is still a good reading: it is shown, and the fail count stays
    // at 0.
    ASSERT_TRUE(Showing("Strt"));
    EXPECT_EQ(FormMain->FailCount, 0);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

// Of the five silent polls three bring the window. After Continue two remain, too few for a second
// window, and then the meter answers again.
TEST_F(Ptk90Program, ASilentMeterBringsTheNoDataWindowAtTheThirdTick) {
    program.PollIntervalMs = 50;
    StartLinked("reading main=1234 code=4\nsilent 5\nreading main=12.34 code=4\nhold\n");
    ASSERT_TRUE(Showing("1234"));
    // While the reads wait, the event loop still runs: this timer fires on time.
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    size_t pulsesAtWindow = 0;
    // WhileModal only sets up the reaction and returns. The lambda runs later, inside the wait
    // below, and fills pulsesAtWindow, which is therefore checked after that wait.
    WhileModal(AutoMsgForm, [&] {
        pulsesAtWindow = Pulses().size();
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        AutoMsgForm->bbtnYes->click();
    });
    // Continue goes on polling; the meter answers again after its silence.
    ASSERT_TRUE(Showing("12.34"));
    EXPECT_EQ(pulsesAtWindow, 4u) << "the frame, then three unanswered pulses";
    // Three misses at 300 ms each take at least 900 ms.
    EXPECT_GE(clock.elapsed(), 3 * static_cast<qint64>(kShortReadMs));
    EXPECT_GE(beat.Beats(), 10);
    EXPECT_TRUE(FormMain->sbtnLink->Down());
}

TEST_F(Ptk90Program, AWattHourReadingEndsTheLinkWithItsWarning) {
    program.PollIntervalMs = 50;
    StartLinked("reading main=230.1 code=5 count=2\nreading main=1.250 code=0x140001 k\nhold\n");
    ASSERT_TRUE(Showing("230.1"));
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }, kGenerousMs));
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Warning[W9015]");
    EXPECT_EQ(shown[0].icon, BoxIcon::Error);
    // The panel keeps the last reading before the watt-hours, which were never displayed.
    EXPECT_EQ(Shown(k90::DigitalMeterForm->DataPanel), "230.1");
    // No tick after it: the meter is asked no more.
    const size_t pulses = Pulses().size();
    EXPECT_FALSE(FormMain->TimerGetSd->isActive());
    // Here the wait is meant to run out: at 50 ms a tick, a timer still running would have had
    // about ten ticks in this time.
    EXPECT_FALSE(WaitUntil([&] { return Pulses().size() > pulses; }, 500));
}

TEST_F(Ptk90Program, ALowBatteryOnAcVoltsWarnsThenShowsVoltsAc) {
    program.PollIntervalMs = 50;
    StartLinked("reading main=230.1 code=0x80010805\nreading main=230.1 code=5\nhold\n");
    // Proves that the reaction ran; without it the checks inside would be skipped unnoticed if no
    // window came up.
    bool warned = false;
    WhileModal(AutoMsgForm, [&] {
        warned = true;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
        EXPECT_EQ(Shown(k90::DigitalMeterForm->DataPanel), "") << "the reading comes after the warning";
        AutoMsgForm->bbtnYes->click();
    });
    ASSERT_TRUE(Showing("230.1"));
    EXPECT_TRUE(warned);
    EXPECT_EQ(Shown(k90::DigitalMeterForm->FuncPanel), "V");
    EXPECT_EQ(Shown(k90::DigitalMeterForm->pnlAcDc), "AC");
}

// Three stages: the hang-up ends the link through Abort, the port button fails while the line is
// down, and the same button succeeds once it is back.
TEST_F(Ptk90Program, AHungUpLineFailsAtOnceAndThePortComesBackThroughThePortButton) {
    program.PollIntervalMs = 50;
    StartLinked("reading main=1234 code=4 count=2\nhangup 1500\nreading main=12.34 code=4\nhold\n");
    ASSERT_TRUE(Showing("1234"));
    QElapsedTimer clock;
    clock.start();
    WhileModal(AutoMsgForm, [] {
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        AutoMsgForm->bbtnAbort->click();
    });
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }, kGenerousMs));
    // The limit is 900 + 1000 = 1900 ms.
    EXPECT_LT(clock.elapsed(), 3 * static_cast<qint64>(kShortReadMs) + 1000) << "failed reads wait for nothing";

    // While the line is down the port does not open: its error, then the warning.
    BoxScript::Clear();
    // Set up before the click, because the port dialog is modal and holds the click until it
    // closes.
    WhileModal(::DlgRsPortForm, [] { ::DlgRsPortForm->bbtnCancel->click(); });
    FormMain->sbtnPort->click();
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Error[E9001]");
    EXPECT_EQ(shown[1].caption, "Warning[W8001]");
    EXPECT_EQ(PortHandle, nullptr);

    // Waits for the emulator to report the line as back; an earlier attempt would fail like the
    // one above.
    ASSERT_TRUE(meter.meter.WaitFor([](const LineEvent& e) { return e.kind == LineEvent::Kind::Back; }, kGenerousMs));
    WhileModal(::DlgRsPortForm, [] { ::DlgRsPortForm->bbtnCancel->click(); });
    // The dialog is cancelled again, yet the click opens the port.
    FormMain->sbtnPort->click();
    ASSERT_NE(PortHandle, nullptr) << "the line is back under the same name";
    FormMain->sbtnLink->click();
    ASSERT_TRUE(Showing("12.34"));
}

} // namespace series::streaming
