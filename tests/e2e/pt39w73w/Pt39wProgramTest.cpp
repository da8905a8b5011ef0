// The 39w program against the emulated meter as a user works it: the readings follow whatever
// order the meter sends a frame's bytes in, a frame cut short shows the last one again, and a
// pulled cable ends the link until the port button takes the line again.
#include "LinkedProgram.h"

#include "series/streaming/39w/Program39w.h"
#include "tests/e2e/serialrecording/RecordingRun.h"
#include "series/streaming/AutoMsg.h"
#include "shell/DlgRsPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>

namespace series::streaming {

namespace {

class Pt39wProgram : public LinkedProgramTest {
protected:
    Pt39wProgram() : LinkedProgramTest(serialemu::MeterKind::Pt39w, pt39w::Description(pt39w::kModelPt39w)) {}
};

} // namespace

TEST_F(Pt39wProgram, ShowsTheMetersReadingsInAnyOrderOfTheirBytes) {
    // Each reading plays about three seconds at 9600 baud, so a loaded machine still polls it.
    StartLinked("order shuffled\n"
                "reading main=1.234 code=6 count=200\n"
                "reading main=\" .25C\" count=200\n"
                "order reversed\n"
                "reading main=4.700 code=0x80 prefix=k count=200\n"
                "reading main=5.000 code=7 count=200\n"
                "reading main=123.4 code=4 prefix=m\n"
                "hold\n");
    Main()->sbtnComparator->click(); // the comparator is hidden until asked for
    auto* meter = DigitalMeterForm;
    ASSERT_TRUE(Showing("1.234"));
    EXPECT_EQ(Shown(meter->FuncPanel), "V");
    EXPECT_EQ(Shown(meter->pnlAcDc), "DC");
    EXPECT_EQ(Shown(meter->SubDataPanel), " ");
    EXPECT_TRUE(GaugesShow(1234, scale::k0To6, "V"));

    ASSERT_TRUE(Showing("025"));
    EXPECT_EQ(Shown(meter->FuncPanel), "C");

    ASSERT_TRUE(Showing("4.700"));
    EXPECT_EQ(Shown(meter->UnitPanel), "K");
    EXPECT_EQ(meter->FuncPanel->font().family(), "Symbol");

    ASSERT_TRUE(Showing("----"));
    EXPECT_EQ(Shown(meter->pnlAcDc), "DC+AC");

    ASSERT_TRUE(Showing("123.4"));
    EXPECT_EQ(Shown(meter->UnitPanel), "m");
    EXPECT_EQ(Shown(meter->pnlAcDc), "");
    // V alone reads on the dial of ten.
    EXPECT_TRUE(GaugesShow(1234, scale::k0To10, "V"));
    EXPECT_EQ(Shown(AnalogMeterForm->UnitPanel), "m");
    EXPECT_EQ(Main()->FailCount, 0);
}

TEST_F(Pt39wProgram, AFrameCutShortShowsTheLastFullFrameAgain) {
    StartLinked("reading main=2.345 code=6 count=100\nshort 7 40\nhold\n");
    ASSERT_TRUE(Showing("2.345"));
    // The cut frames repeat the last full one: no miss while they come.
    ASSERT_TRUE(WaitUntil([] { return ReadingSeen == 1; }));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(Main()->FailCount, 0);
    }
    EXPECT_EQ(Shown(DigitalMeterForm->DataPanel), "2.345");
}

TEST_F(Pt39wProgram, APulledCableEndsTheLinkAndThePortButtonTakesTheLineAgain) {
    StartLinked("reading main=1.234 code=6 count=100\nhangup 1000\nreading main=3.456 code=6\nhold\n");
    ASSERT_TRUE(Showing("1.234"));
    WhileModal(AutoMsgForm, [] {
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        AutoMsgForm->bbtnAbort->click();
    });
    ASSERT_TRUE(WaitUntil([] { return !Main()->sbtnLink->Down(); }, kGenerousMs));
    EXPECT_EQ(Shown(DigitalMeterForm->DataPanel), "1.234") << "the meter keeps the last reading";

    ASSERT_TRUE(meter.meter.WaitFor(
        [](const serialemu::LineEvent& e) { return e.kind == serialemu::LineEvent::Kind::Back; }, kGenerousMs));
    WhileModal(::DlgRsPortForm, [] { ::DlgRsPortForm->bbtnOk->click(); });
    Main()->sbtnPort->click();
    ASSERT_NE(PortHandle, nullptr) << "the line is back under the same name";
    Main()->sbtnLink->click();
    ASSERT_TRUE(Showing("3.456"));
}

// A temperature's value text ends in its degree letter: its samples are recorded all the same.
TEST(Pt39wRecording, VoltsAndTemperaturesAreRecordedSavedReopenedAndExported) {
    const SerialProgram program = pt39w::Description(pt39w::kModelPt39w);
    const RecordingRun runs[] = {
        {serialemu::MeterKind::Pt39w, program, "reading main=12.34 code=6\nhold\n", "12.34", "V", 76, 12.34f, "",
         "12.34", "12.34V"},
        {serialemu::MeterKind::Pt39w, program, "reading main=\" .25C\"\nhold\n", "025", "C", 76, 25.0f, "", "25",
         "025C"},
    };
    for (const RecordingRun& run : runs) {
        SCOPED_TRACE(run.Shown);
        pt39w::LastFullFrame = {};
        RunRecording(run);
        if (HasFatalFailure()) return;
    }
}

} // namespace series::streaming
