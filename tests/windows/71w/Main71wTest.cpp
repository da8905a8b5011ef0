// The 71w program's windows on scripted ports, a 71w meter answering each RTS pulse on COM2: the
// title, about box and windows, the port it opens, the link that lowers RTS, and what the panels,
// the analog meter and the comparator take of its frames.
#include "displays/PanelText.h"
#include "platform/ui/SpeedButton.h"
#include "series/polled/71w/Program71w.h"
#include "series/polled/71w/UnitImportMain.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"
#include "platform/chart/PEGraph.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/DlgFitExportUnit.h"
#include "recorder/DlgOption.h"
#include "recorder/GraphLineColor.h"
#include "recorder/MesgForm.h"
#include "recorder/ViewGraphUnit.h"
#include "records/FixedText.h"
#include "tests/emulators/serial/Frame71w.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"
#include "tests/support/HexBytes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {

namespace {

using serial::FakeEvent;
using serial::Line;

// 123.4 V AC: the digits 1, 2, 3, 4 with the point before digit 4.
const std::vector<uint8_t> kAcVolts = HexBytes("00 00 02 05 05 01 0B 0A 0F 00 07 00 00 00 00 00 02");
// The same digits as 123.4 kHz: no AC, the kilo flag, hertz.
const std::vector<uint8_t> kKiloHertz = HexBytes("00 00 00 05 05 01 0B 0A 0F 00 07 00 00 02 00 00 04");

// Builds a frame as the meter would send it, from the display text main, the annunciator bits code
// and the kilo flag. A test can so name its reading instead of spelling out bytes: Frame("4.700",
// 0x80, true) is 4.700 kilohms.
std::vector<uint8_t> Frame(const char* main, uint32_t code, bool kilo = false) {
    serialemu::pt71w::Reading reading;
    reading.main = main;
    reading.code = code;
    reading.kilo = kilo;
    return serialemu::pt71w::BuildFrame(reading);
}

QString Text(QLabel* panel) {
    return PanelText(panel);
}

// Each test gets its own scripted ports and scratch directory and creates the windows itself with
// Start. A poll runs from TickWith into the program's timer handler, from there as an RTS pulse to
// the scripted COM2, and comes back as the frame queued in answers_.
class Main71wTest : public testing::Test {
protected:
    // Only the meter's side is set up here. The windows wait for Start, so that a test can change
    // the ports first, as the first test does by taking COM7 away.
    void SetUp() override {
        // The meter answers when RTS falls at the end of a raise, as the meter does after a pulse.
        Com2().SetResponder([this](serial::FakeDevice& device, const FakeEvent& e) {
            if (e.kind != FakeEvent::Kind::ControlLine || e.line != Line::Rts) return;
            // A fall counts only after a raise: linking lowers RTS without one and so uses up no
            // answer. With an empty queue the meter stays silent.
            if (!e.raised && rtsRaised_ && !answers_.empty()) {
                device.FeedAt(device.Now() + 4, answers_.front(), 4);
                answers_.erase(answers_.begin());
            }
            // Updated after the test above, which needs the level from before this event.
            rtsRaised_ = e.raised;
        });
    }
    // Runs before the fixture's members are destroyed, so the windows go while the ports and the
    // program description still exist.
    void TearDown() override { DestroyProgramWindows(); }

    void Start() {
        program = pt71w::Description();
        CreateProgramWindows(program);
    }

    serial::FakeDevice& Com2() { return ports.Device(2); }

    // Links with the timer held, so that the test runs the poll timer's ticks one at a time.
    static void LinkHeld() {
        FormMain->sbtnLink->click();
        // A failed ASSERT leaves only this helper: the calling test would run on, with the poll
        // timer not held.
        ASSERT_TRUE(FormMain->sbtnLink->Down());
        FormMain->TimerGetSd->stop();
    }
    // One tick whose pulse the meter answers with frame; an empty frame: the meter stays silent.
    void TickWith(const std::vector<uint8_t>& frame) {
        // The answer has to be queued before the tick, because the pulse that fetches it happens
        // inside the tick.
        if (!frame.empty()) answers_.push_back(frame);
        FormMain->TimerGetSdTimer();
        // Stopped again after the tick, so that the poll timer stays held whatever the handler
        // does with it.
        FormMain->TimerGetSd->stop();
        // An answer that no pulse fetched must not reach the next tick.
        answers_.clear();
    }

    struct Shown {
        const char* value;
        const char* prefix;
        const char* unit;
        const char* acdc;
    };
    static void ExpectMeterShows(const Shown& expected, const char* name) {
        auto* meter = DigitalMeterForm;
        EXPECT_EQ(Text(meter->DataPanel), expected.value) << name;
        EXPECT_EQ(Text(meter->UnitPanel), expected.prefix) << name;
        EXPECT_EQ(Text(meter->FuncPanel), expected.unit) << name;
        EXPECT_EQ(Text(meter->pnlAcDc), expected.acdc) << name;
    }

    ScratchDir dir;
    FakeComPorts ports{10};
    SerialProgram program;

private:
    // Frames still to be sent, oldest first; one goes out per pulse.
    std::vector<std::vector<uint8_t>> answers_;
    bool rtsRaised_ = false;
};

} // namespace

TEST_F(Main71wTest, StartsWithItsTitleAboutBoxPortAndWindows) {
    // Has to come before Start, since the port flags are checked as start-up leaves them. The gap
    // shows below as the 0 at index 6, port n standing at index n - 1.
    ports.Device(7).SetPresent(false);
    Start();
    EXPECT_EQ(FormMain->windowTitle(), "PT71w Vantlog");
    const QStringList lines = ::DlgAboutForm->Memo1->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"PT71w", "Vantlog", "Ver 1"}));
    EXPECT_TRUE(lines[6].startsWith("System: ")) << lines[6].toStdString();

    EXPECT_EQ(Com2().Settings(), (serial::LineSettings{2400, 8, serial::Parity::None, serial::StopBits::One}));
    EXPECT_FALSE(Com2().LineRaised(Line::Rts));
    EXPECT_EQ(ComPortAvailable, (std::array<uint8_t, kProbedComPorts>{1, 1, 1, 1, 1, 1, 0, 1}));
    // The dialog still has eight buttons although COM7 is absent.
    EXPECT_EQ(::DlgRsPortForm->findChildren<QRadioButton*>().size(), 8);
    EXPECT_EQ(FormMain->TimerGetSd->interval(), 750);
    EXPECT_FALSE(FormMain->TimerGetSd->isActive());
    EXPECT_EQ(DigitalMeterForm->Layout, DigitalLayout::SingleDisplay);
    EXPECT_EQ(AnalogMeterForm->FullScale, 5000);
    // The recorder's dialogs, its viewer and the max/min window are made at start-up.
    const std::pair<const char*, const void*> windows[] = {
        {"recorder", GraphicalForm},          {"interval", ::DialogOption},   {"viewer", ::FormViewGraphic},
        {"viewer export", ::DlgFitExportForm}, {"progress", ::MsgForm},       {"export", ::DlgExportForm},
        {"max/min", pt71w::FormImport},       {"line colour", ::dlgGraphLineColor},
    };
    for (const auto& [name, window] : windows) EXPECT_NE(window, nullptr) << name;
    EXPECT_FALSE(pt71w::FormImport->isVisible());
    // The missing COM7 brings no message box at start-up.
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(Main71wTest, LinkingLowersRtsAndEachPollPulsesItForFiveMilliseconds) {
    Start();
    // Drops what start-up did to the port, so that the events counted below come from the link
    // alone.
    Com2().ClearLog();
    // LinkHeld will not do here: it stops the timer before its running state could be checked.
    FormMain->sbtnLink->click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    EXPECT_TRUE(FormMain->TimerGetSd->isActive());
    EXPECT_EQ(FormMain->TimerGetSd->interval(), 750);
    const auto lines = Com2().Events(FakeEvent::Kind::ControlLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, Line::Rts);
    EXPECT_FALSE(lines[0].raised);
    EXPECT_TRUE(Com2().Events(FakeEvent::Kind::Purge).empty()) << "each read purges for itself";
    FormMain->TimerGetSd->stop();

    TickWith(kAcVolts);
    TickWith(kAcVolts);
    const auto pulses = Com2().Pulses(Line::Rts);
    ASSERT_EQ(pulses.size(), 2u);
    for (const auto& pulse : pulses) EXPECT_EQ(pulse.lengthMs, 5u);
    EXPECT_FALSE(Com2().LineRaised(Line::Rts));
    // The RTS pulse alone polls the meter; no byte is written to it.
    EXPECT_TRUE(Com2().Written().empty());
    // A reading sets this to 1 and unlinking sets it back to 0, while the panels keep their text.
    EXPECT_EQ(ReadingSeen, 1);

    FormMain->sbtnLink->click();
    EXPECT_FALSE(FormMain->TimerGetSd->isActive());
    EXPECT_EQ(ReadingSeen, 0);
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "123.4") << "the last reading stays";
}

TEST_F(Main71wTest, ThePanelsShowEachFunction) {
    Start();
    LinkHeld();
    // Bit 0 of the code is the AC flag: 0x5 is volts AC and 0x4 volts DC, 0x201 is amperes AC,
    // while 0x200 without it shows dashes and empties the other panels. With code 0 the display
    // text decides: " 25C" ends in C, so the unit is C and the value 025. An overload arrives as "
    // 0.L " and is shown as O.L.
    const struct {
        const char* name;
        std::vector<uint8_t> frame;
        Shown shown;
    } cases[] = {
        {"AC volts", kAcVolts, {"123.4", "", "V", "AC"}},
        {"kilohertz", kKiloHertz, {"123.4", "K", "Hz", ""}},
        {"volts without AC", Frame("1.234", 0x4), {"1.234", "", "V", "DC"}},
        {"volt overload", Frame(" 0.L ", 0x5), {"O.L", "", "V", "AC"}},
        {"blank display", Frame("    ", 0x5), {"    ", "", "V", "AC"}},
        {"AC amperes", Frame("12.34", 0x201), {"12.34", "", "A", "AC"}},
        {"amperes without AC", Frame("12.34", 0x200), {"----", "", "", ""}},
        {"kilohms", Frame("4.700", 0x80, true), {"4.700", "K", "W", ""}},
        {"second ohm mode", Frame("47.00", 0x180), {"47.00", "", "W", ""}},
        {"degrees C", Frame(" 25C", 0), {"025", "", "C", ""}},
        {"percent", Frame("12.34", 0x800), {"12.34", "", "%", ""}},
    };
    // The cases run one after another on a single link, so text left over from the case before
    // would fail: the K of the kilohms has to be gone in the second ohm mode.
    for (const auto& c : cases) {
        TickWith(c.frame);
        ExpectMeterShows(c.shown, c.name);
    }
    // The frame shown as dashes is no failed poll either.
    EXPECT_EQ(FormMain->FailCount, 0);
}

TEST_F(Main71wTest, TheGaugesTakeTheReadingByItsFunction) {
    Start();
    LinkHeld();
    auto* analog = AnalogMeterForm;
    TickWith(kAcVolts);
    EXPECT_EQ(analog->ReadingCode, 5u);
    // 123.4 gives the count 1234, its digits without the point, while the comparator gets the
    // value with the point in place.
    EXPECT_EQ(analog->Count, 1234);
    EXPECT_EQ(analog->FullScale, 10000);
    EXPECT_EQ(analog->MultiplierExponent, 2);
    EXPECT_FLOAT_EQ(ComparatorForm->ReadingValue, 123.4f);
    analog->show();
    // The scale is looked at once the window is shown and one more reading has come in; the wait
    // allows for a scale that is set only after the tick returns.
    TickWith(kAcVolts);
    EXPECT_TRUE(WaitUntil([&] { return analog->ScaleResource == 13; })) << analog->ScaleResource;

    TickWith(kKiloHertz);
    EXPECT_EQ(analog->FullScale, 10000);
    EXPECT_EQ(analog->MultiplierExponent, 2);

    // An overload has no digits to count, so a count beyond the scale stands in for it: 5500 on a
    // full scale of 5000, a tenth past the end.
    TickWith(Frame(" 0.L ", 0x201));
    EXPECT_EQ(analog->Count, 5500);
    EXPECT_EQ(analog->FullScale, 5000);
    EXPECT_TRUE(WaitUntil([&] { return analog->ScaleResource == 14; })) << analog->ScaleResource;
}

TEST_F(Main71wTest, AFrameWithoutAnnunciatorIsShownAsDegreesFWithoutAUnit) {
    Start();
    LinkHeld();
    // Code 0 names no function and the text does not end in C, so the reading is taken as degrees
    // F. The fourth digit is dropped, which leaves 0123 on the panel and the count 123, not 1234.
    TickWith(Frame("123.4", 0));
    auto* meter = DigitalMeterForm;
    EXPECT_EQ(Text(meter->DataPanel), "0123");
    EXPECT_EQ(Text(meter->FuncPanel), "");
    // RawCode keeps what the frame said, Code what the program made of it.
    EXPECT_EQ(FormMain->RawCode, 0u);
    EXPECT_EQ(FormMain->Code, 64u) << "the windows and the recorder take it as degrees F";
    EXPECT_EQ(meter->UnitPanel->font().family(), "Symbol");
    EXPECT_EQ(meter->FuncPanel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(AnalogMeterForm->FullScale, 2000);
    EXPECT_EQ(AnalogMeterForm->Count, 123);
    EXPECT_EQ(ComparatorForm->ReadingCode, 64u);

    // The substituted 64 must not outlast its frame: the next volts frame brings its own code 5.
    TickWith(kAcVolts);
    EXPECT_EQ(FormMain->Code, 5u);
}

TEST_F(Main71wTest, AHertzReadingThatIsNoNumberShowsDashes) {
    Start();
    LinkHeld();
    // The r among the digits keeps the text from being read as a number, so the panel and
    // ValueText both turn to dashes. An overload is no number either, but keeps its O.L under the
    // same code.
    TickWith(Frame("1.2r4", 0x400));
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "----");
    EXPECT_EQ(FormMain->ValueText, "----");
    TickWith(Frame(" 0.L ", 0x400));
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "O.L");
    EXPECT_EQ(FormMain->ValueText, "O.L");
}

TEST_F(Main71wTest, ASilentMeterBringsTheNoDataWindowAtTheThirdPoll) {
    Start();
    LinkHeld();
    TickWith(kAcVolts);
    TickWith({});
    TickWith({});
    // Two silent polls only raise the count; the panel still has the last reading.
    EXPECT_EQ(FormMain->FailCount, 2);
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "123.4");
    bool seen = false;
    // This has to be in place before the tick, which does not return until the modal window is
    // closed. The flag seen proves that the window came at all, since the checks inside would
    // otherwise be skipped without a failure.
    WhileModal(AutoMsgForm, [&] {
        seen = true;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        AutoMsgForm->bbtnAbort->click();
    });
    TickWith({});
    EXPECT_TRUE(seen);
    EXPECT_EQ(FormMain->FailCount, 0);
    EXPECT_FALSE(FormMain->sbtnLink->Down()) << "Abort unlinks";
    // ValueText holds the reading without its power of ten: 123.4 is 1.234 x 10^2.
    EXPECT_EQ(FormMain->ValueText, "1.234") << "a failed poll keeps the last reading";
}

TEST_F(Main71wTest, ALowBatteryFrameBringsItsWarningWithEveryFrame) {
    Start();
    LinkHeld();
    int warnings = 0;
    for (int i = 0; i < 2; ++i) {
        // Set up anew for each frame, as each must bring its own window; the count of 2 shows that
        // the first warning does not silence the second.
        WhileModal(AutoMsgForm, [&] {
            ++warnings;
            EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
            AutoMsgForm->bbtnYes->click();
        });
        // The top bit is the low battery flag and the rest of the code is 0, so the reading counts
        // as degrees F. The flag leaves no trace in Code, which is 64, and 1.23 with the exponent
        // 2 gives 123.
        TickWith(Frame("1.23F", 0x80000000u));
    }
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(FormMain->Code, 64u);
    EXPECT_EQ(FormMain->ExponentText, "2");
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "123");
}


TEST_F(Main71wTest, TheRecorderLogsOverloadsByTheirSubstitutes) {
    Start();
    LinkHeld();
    TickWith(kAcVolts);
    auto* recorder = GraphicalForm;
    recorder->sbtnRecordStart->Click();
    // The logger timer is held like the poll timer, so that samples come only from the ticks made
    // below.
    recorder->TimerLogger->stop();
    ASSERT_TRUE(recorder->Logging);
    // One sample a logger tick, from the frame that follows it.
    const auto sample = [&](const std::vector<uint8_t>& frame) {
        recorder->TimerLoggerTimer();
        TickWith(frame);
        // Lets events queued during the tick be handled before the next sample is asked for.
        QCoreApplication::processEvents();
    };
    sample(Frame(" 0.L ", 0x5));        // "O.L" with the exponent 1: 6.6 x 10^1
    sample(Frame(" 0.L ", 0));          // no annunciator: logged as degrees F
    sample(Frame(" 0.L ", 0x200));      // amperes without AC: no sample
    sample(Frame("123.4", 0x80, true)); // 123.4 kOhm
    // Four frames give three samples: amperes without AC leave no entry, so index 2 is the kilohm
    // reading.
    ASSERT_EQ(DataBuffer.Count(), 3);
    EXPECT_FLOAT_EQ(DataBuffer[0].Value, 66.0f);
    EXPECT_EQ(DataBuffer[1].Code, 64);
    // The text stays O.L while Value holds the number standing in for it, 1100 here and 66 for the
    // volts above.
    EXPECT_EQ(FixedText(DataBuffer[1].ValueStr), "O.L");
    EXPECT_EQ(FixedText(DataBuffer[1].UnitStr), "");
    EXPECT_FLOAT_EQ(DataBuffer[1].Value, 1100.0f);
    // The prefix is worked into Value, 123.4 x 1000, though the K is also kept as text.
    EXPECT_FLOAT_EQ(DataBuffer[2].Value, 123400.0f);
    EXPECT_EQ(FixedText(DataBuffer[2].PrefixStr), "K");
    EXPECT_EQ(recorder->Recorder.Record->Size, 68u);

    // Unlinking stops the recording.
    FormMain->sbtnLink->click();
    EXPECT_FALSE(recorder->Logging);
    EXPECT_TRUE(recorder->sbtnRecordStop->Down());
}

TEST_F(Main71wTest, TheViewerHasADottedGridAndNoSubPanels) {
    Start();
    ASSERT_NE(::FormViewGraphic, nullptr);
    EXPECT_EQ(::FormViewGraphic->PEGraphView->GridStyle, gDot);
    EXPECT_FALSE(::FormViewGraphic->SubText);
    EXPECT_EQ(GraphicalForm->PEGraph->GridStyle, gDot);
    // The recorder window is not shown in this test, so isVisible would be false for any panel;
    // isVisibleTo tells whether the panel itself is hidden.
    EXPECT_FALSE(GraphicalForm->PFPanel->isVisibleTo(GraphicalForm));
}

TEST_F(Main71wTest, TheImportButtonReleasesTheLinkAndShowsTheMaxMinWindow) {
    Start();
    LinkHeld();
    TickWith(kAcVolts);
    auto* recorder = GraphicalForm;
    recorder->show();
    EXPECT_TRUE(recorder->sbtnImport->isVisibleTo(recorder));
    bool shown = false;
    // Closed without an import: the link stays released and the recorder keeps what it had.
    WhileModal(pt71w::FormImport, [&] {
        shown = true;
        // Checked from inside the modal loop: the link must be released by the time the window is
        // up, not only once it closes.
        EXPECT_FALSE(FormMain->sbtnLink->Down());
        EXPECT_FALSE(FormMain->TimerGetSd->isActive());
        // The Click below returns only after this window has closed.
        pt71w::FormImport->close();
    });
    recorder->sbtnImport->Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FormMain->sbtnLink->Down());
    EXPECT_EQ(ReadingSeen, 0);
    EXPECT_FALSE(pt71w::FormImport->isVisible());
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

} // namespace series::streaming
