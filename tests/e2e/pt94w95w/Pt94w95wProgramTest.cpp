// The 94w/95w program against the emulated meter on a pseudo-terminal, through the termios
// backend, as a user works it: link, watch the readings, meet a stopped stream, a low battery,
// noise and a cable pulled out. The read time-out is shortened so that a miss takes 300 ms.
#include "displays/PanelText.h"
#include "platform/ui/SpeedButton.h"
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/94w95w/Rscomm.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/DlgRsPort.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PaintCounter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {

namespace {

constexpr uint32_t kShortReadMs = 300;
constexpr int kGenerousMs = 10000;

QString Shown(QLabel* panel) {
    return PanelText(panel);
}

class Pt94w95wProgram : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = pt94w95w::CurrentLinkPort();
        auto settings = saved_;
        settings.readConstantMs = kShortReadMs;
        pt94w95w::SetLinkPort(settings);
        pt94w95w::LastFullFrame = {};
    }
    void TearDown() override {
        DestroyProgramWindows();
        pt94w95w::SetLinkPort(saved_);
        pt94w95w::LastFullFrame = {};
    }

    // The program started with the meter on COM2, then the meter's script from its start and the
    // link at once (the link drops what came before it).
    void StartLinked(const std::string& script) {
        CreateProgramWindows(program);
        ASSERT_NE(PortHandle, nullptr) << "COM2 opened";
        meter.meter.Play(script);
        FormMain->sbtnLink->click();
        ASSERT_TRUE(FormMain->sbtnLink->Down());
    }

    static bool Showing(const char* value) {
        return WaitUntil([value] { return Shown(DigitalMeterForm->DataPanel) == value; }, kGenerousMs);
    }

    ScratchDir dir_;
    ScriptedBoxes boxes_;
    EmulatedSerialMeter meter{serialemu::MeterKind::Pt94w95w, serialemu::LineKind::PseudoTerminal, 2};
    SerialProgram program = pt94w95w::Description(pt94w95w::kModelPt94wPt95w);
    LinkPortSettings saved_{};
};

} // namespace

TEST_F(Pt94w95wProgram, ShowsTheMetersReadingsWithTheirTexts) {
    StartLinked("order shuffled\n"
                "reading main=1.234 code=6 count=15\n"
                "reading main=12.34 code=5 sub=16.00 hz count=15\n"
                "reading main=1.234 code=0x80 prefix=k count=15\n"
                "reading main=123.4 code=0x202 sub=\"  uA\" count=15\n"
                "reading main=1.234 code=6 loz vfd\n"
                "hold\n");
    auto* meter = DigitalMeterForm;
    ASSERT_TRUE(Showing("1.234"));
    EXPECT_EQ(Shown(meter->FuncPanel), "V");
    EXPECT_EQ(Shown(meter->pnlAcDc), "DC");

    ASSERT_TRUE(Showing("12.34"));
    EXPECT_EQ(Shown(meter->pnlAcDc), "AC");
    ASSERT_TRUE(WaitUntil([&] { return Shown(meter->SubDataPanel) == "16.00"; }));
    EXPECT_EQ(Shown(meter->SubFuncPanel), "Hz");

    // 1.234 kilohm: the prefix "K", the unit in the Symbol font.
    ASSERT_TRUE(WaitUntil([&] { return Shown(meter->UnitPanel) == "K"; }, kGenerousMs));
    EXPECT_EQ(Shown(meter->FuncPanel), "W");
    EXPECT_EQ(meter->FuncPanel->font().family(), "Symbol");
    EXPECT_EQ(Shown(meter->pnlAcDc), "");
    EXPECT_EQ(Shown(meter->SubDataPanel), "");

    // Microamperes from the sub display's letters.
    ASSERT_TRUE(WaitUntil([&] { return Shown(meter->UnitPanel) == "u"; }, kGenerousMs));
    EXPECT_EQ(Shown(meter->FuncPanel), "A");
    EXPECT_EQ(Shown(meter->DataPanel), "123.4");

    ASSERT_TRUE(WaitUntil([&] { return Shown(meter->ModePanel) == "LoZ VFD"; }, kGenerousMs));
    EXPECT_EQ(FormMain->FailCount, 0);
}

TEST_F(Pt94w95wProgram, AStoppedStreamBringsTheNoDataWindowAtTheThirdMiss) {
    StartLinked("reading main=1.234 code=6 count=5\npause 8000\nreading main=2.345 code=6\nhold\n");
    ASSERT_TRUE(Showing("1.234"));
    QElapsedTimer stopped;
    stopped.start();
    qint64 shownAfter = -1;
    WhileModal(AutoMsgForm, [&] {
        shownAfter = stopped.elapsed();
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        AutoMsgForm->bbtnAbort->click();
    });
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }, kGenerousMs));
    // Three reads of 300 ms each had to miss first (the last frames may still have been read).
    EXPECT_GE(shownAfter, 2 * static_cast<qint64>(kShortReadMs));
    EXPECT_FALSE(FormMain->TimerGetSd->isActive());
    EXPECT_EQ(Shown(DigitalMeterForm->DataPanel), "") << "the unlink empties the meter";
}

TEST_F(Pt94w95wProgram, TheLowBatteryWindowClosesByItselfAndTheReadingStays) {
    StartLinked("reading main=9.000 code=6 lowbat\nhold\n");
    bool seen = false;
    WhileModal(AutoMsgForm, [&] {
        seen = true;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
    });
    // Nobody answers: after its 3 seconds the window lets the reading through.
    ASSERT_TRUE(Showing("9.000"));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(FormMain->sbtnLink->Down());
    EXPECT_EQ(FormMain->RawCode & 0x80000000u, 0x80000000u);
}

TEST_F(Pt94w95wProgram, NoiseIsAMissAfterTheBoundAndTheWindowsStayAlive) {
    StartLinked("reading main=1.234 code=6 count=3\nnoise 20000\nhold\n");
    ASSERT_TRUE(Showing("1.234"));
    // While the reads wait, the event loop still runs: this timer fires on time.
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    WhileModal(AutoMsgForm, [] { AutoMsgForm->bbtnAbort->click(); });
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }, kGenerousMs));
    EXPECT_LT(clock.elapsed(), 5000) << "three bounded misses, not 20 s of noise";
    EXPECT_GE(beat.Beats(), 5);
}

TEST_F(Pt94w95wProgram, APulledCableFailsAtOnceAndThePortButtonTakesTheLineAgain) {
    StartLinked("reading main=1.234 code=6 count=5\nhangup 1000\nreading main=3.456 code=6\nhold\n");
    ASSERT_TRUE(Showing("1.234"));
    QElapsedTimer clock;
    clock.start();
    WhileModal(AutoMsgForm, [] { AutoMsgForm->bbtnAbort->click(); });
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }, kGenerousMs));
    EXPECT_LT(clock.elapsed(), 3 * static_cast<qint64>(kShortReadMs) + 1000) << "failed reads wait for nothing";

    ASSERT_TRUE(meter.meter.WaitFor([](const serialemu::LineEvent& e) { return e.kind == serialemu::LineEvent::Kind::Back; },
                                    kGenerousMs));
    WhileModal(DlgRsPortForm, [] { DlgRsPortForm->bbtnCancel->click(); });
    FormMain->sbtnPort->click();
    ASSERT_NE(PortHandle, nullptr) << "the line is back under the same name";
    FormMain->sbtnLink->click();
    ASSERT_TRUE(Showing("3.456"));
}

TEST_F(Pt94w95wProgram, TheWindowsRepaintWhileAReadWaits) {
    StartLinked("pause 5000\nhold\n");
    PaintCounter paints(DigitalMeterForm->DataPanel);
    bool timerRunning = true;
    int failsDuringRead = -1;
    int paintsDuringRead = 0;
    QTimer::singleShot(50, [&] {
        // Inside the first read: the poll timer is off, and a repaint asked for now is done.
        timerRunning = FormMain->TimerGetSd->isActive();
        paints.paints = 0;
        DigitalMeterForm->DataPanel->update();
        QTimer::singleShot(100, [&] {
            paintsDuringRead = paints.paints;
            failsDuringRead = FormMain->FailCount;
        });
    });
    ASSERT_TRUE(WaitUntil([&] { return failsDuringRead >= 0; }, kGenerousMs));
    EXPECT_FALSE(timerRunning);
    EXPECT_GT(paintsDuringRead, 0);
    EXPECT_EQ(failsDuringRead, 0) << "still the first read";
}

} // namespace series::streaming
