// The 6232w version-4 program's windows on scripted ports, a 6232w meter answering on COM2: what
// each build shows, the probe and the dialog of six ports, the link that raises RTS, and readings,
// overloads and a silent meter through the poll loop.
#include "displays/PanelText.h"
#include "platform/ui/SpeedButton.h"
#include "series/polled/6232w/Program6232w.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"
#include "tests/support/FakeComPorts.h"
#include "tests/support/Fixtures.h"

#include "FakeMeter6232w.h"
#include "Frame6232w.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {

namespace {

using namespace frame6232w;
using pt6232w::Build;
using serial::FakeEvent;

// The command whose answer carries the meter's display. It is the key for the scripted frame, and
// the byte that each poll sends twice after the attention byte.
constexpr uint8_t kDisplayCommand = 0x42;

QString Text(QLabel* panel) {
    return PanelText(panel);
}

QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    // A separator is the item the string "-" makes.
    for (const QAction* action : actions) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

class Main6232wTest : public testing::Test {
protected:
    // After the test of the three builds this runs with the windows already destroyed, so
    // DestroyProgramWindows has to accept being called again.
    void TearDown() override { DestroyProgramWindows(); }

    // Called by each test rather than from SetUp, so that a test can first remove a port or write
    // a settings file. The description is stored in the fixture and so outlives the windows made
    // from it.
    void Start(const Build& build = pt6232w::kBuildY3) {
        program = pt6232w::Description(build);
        CreateProgramWindows(program);
    }

    serial::FakeDevice& Com2() { return ports.Device(2); }

    // Sets the frame for the display command; it stays the answer to later polls until another
    // call replaces it.
    void Shows(const Frame& frame) { meter.Data[kDisplayCommand] = frame.Vector(); }

    // Links with the timer held, so that the test runs the poll timer's ticks one at a time.
    void LinkHeld() {
        // The click starts the poll timer, and stopping it at once leaves the test in charge of
        // when a poll happens. The function returns void because ASSERT_TRUE requires it.
        FormMain->sbtnLink->click();
        ASSERT_TRUE(FormMain->sbtnLink->Down());
        FormMain->TimerGetSd->stop();
    }
    // Calls the timer's handler directly, then stops the timer in case the handler started it
    // again; otherwise an event loop run later could add a poll that the test did not count.
    static void Tick() {
        FormMain->TimerGetSdTimer();
        FormMain->TimerGetSd->stop();
    }

    // Joins the writes to COM2 in the order they were logged. The log goes back to the last
    // ClearLog, so a test clears it where its count of bytes should begin.
    std::vector<uint8_t> BytesWritten() {
        std::vector<uint8_t> bytes;
        for (const FakeEvent& e : ports.Device(2).Events(FakeEvent::Kind::Write))
            bytes.insert(bytes.end(), e.bytes.begin(), e.bytes.end());
        return bytes;
    }

    ScratchDir dir;
    // Declared before the meter, which is built on COM2 of these ports and so must be constructed
    // after them and destroyed before them.
    FakeComPorts ports{10};
    meter6232w::FakeMeter meter{ports.Device(2)};
    SerialProgram program;
};

} // namespace

TEST_F(Main6232wTest, EachBuildShowsItsModelAndNoticeLine) {
    struct Case {
        Build build;
        const char* title;
        const char* model;
        const char* notice;
    };
    const Case cases[] = {
        {pt6232w::kBuildY3, "Y3 Vantlog", "Y3", "Vantlog Instruments, Y3 edition"},
        {pt6232w::kBuildPt6232w, "Pt62-32w Vantlog", "Pt62-32w", "Vantlog Instruments"},
        {pt6232w::kBuildRvln6p, "RVLN-6P Vantlog", "RVLN-6P", "Vantlog Instruments"},
    };
    for (const Case& c : cases) {
        Start(c.build);
        EXPECT_EQ(FormMain->windowTitle(), c.title);
        const QStringList lines = DlgAboutForm->Memo1->toPlainText().split('\n');
        ASSERT_GE(lines.size(), 7) << c.model;
        EXPECT_EQ(lines[0], c.model);
        EXPECT_EQ(lines[1], "Vantlog");
        EXPECT_EQ(lines[2], "Ver 4.1.2.2");
        EXPECT_EQ(lines[4], c.notice);
        EXPECT_EQ(lines[5], "All rights reserved.");
        EXPECT_TRUE(lines[6].startsWith("System: ")) << lines[6].toStdString();
        // The next build creates its own set of windows, so this set has to go first.
        DestroyProgramWindows();
    }
}

TEST_F(Main6232wTest, StartsWithItsMenusTimerAndPort) {
    Start();
    EXPECT_EQ(Texts(FormMain->MainMenu->actions()), (QStringList{"&File", "&Link", "&Window", "&Port...", "&Help"}));
    EXPECT_EQ(Texts(FormMain->miHelp->actions()), (QStringList{"&Contents", "&Index", "-", "&About..."}));
    EXPECT_FALSE(FormMain->miContents->isEnabled());
    EXPECT_FALSE(FormMain->miIndex->isEnabled());
    EXPECT_TRUE(FormMain->miAbout->isEnabled());
    EXPECT_EQ(FormMain->TimerGetSd->interval(), 750);
    EXPECT_FALSE(FormMain->TimerGetSd->isActive());
    EXPECT_EQ(Com2().Settings(), (serial::LineSettings{3906, 7, serial::Parity::None, serial::StopBits::One}));
    EXPECT_TRUE(BoxScript::Shown().empty());
    EXPECT_EQ(DigitalMeterForm->Layout, DigitalLayout::SingleDisplay);
}

TEST_F(Main6232wTest, TheProbeAndThePortDialogCoverSixPorts) {
    ports.Device(3).SetPresent(false);
    Start();
    // One entry for each port from COM1 to COM8. COM3 is 0 because it was removed above; COM7 and
    // COM8 are 0 although the fake ports include them, because this program does not probe that
    // far.
    EXPECT_EQ(ComPortAvailable, (std::array<uint8_t, kProbedComPorts>{1, 1, 0, 1, 1, 1, 0, 0}));
    for (const std::string& path : ports.Opened())
        EXPECT_TRUE(path != "fake/COM7" && path != "fake/COM8") << path << ": probed beyond COM6";

    auto* dialog = ::DlgRsPortForm;
    EXPECT_EQ(dialog->findChildren<QRadioButton*>().size(), 6);
    EXPECT_EQ(dialog->rbtnCom7, nullptr);
    // Registered before the click that opens the dialog, since that click does not return until
    // the dialog is closed. The callback runs while it is open and presses OK to end it.
    WhileModal(dialog, [dialog] {
        EXPECT_TRUE(dialog->rbtnCom2->isChecked());
        EXPECT_FALSE(dialog->rbtnCom3->isEnabled());
        EXPECT_TRUE(dialog->rbtnCom6->isEnabled());
        dialog->rbtnCom5->setChecked(true);
        dialog->bbtnOk->click();
    });
    FormMain->sbtnPort->click();
    EXPECT_EQ(iPort, 5);
    // Choosing another port closes the old one and opens the new one with the same line speed.
    EXPECT_TRUE(ports.Device(5).IsOpen());
    EXPECT_FALSE(Com2().IsOpen());
    EXPECT_EQ(ports.Device(5).Settings().baudRate, 3906u);
    EXPECT_EQ(DigitalMeterForm->windowTitle(), "Digital Meter : COM 5");
}

TEST_F(Main6232wTest, APortWithoutAButtonIsKeptByTheDialog) {
    // The file must exist before Start, because the port is read from it when the program is
    // created.
    QFile settings(dir.file("VUZEV.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("iPort=8\r\nfHiLimit=1\r\nfLowLimit=0\r\n");
    settings.close();
    Start();
    EXPECT_TRUE(ports.Device(8).IsOpen()) << "any port to COM10 opens";
    auto* dialog = ::DlgRsPortForm;
    WhileModal(dialog, [dialog] {
        // COM8 has no button among the six, so none is checked. OK with nothing checked must leave
        // iPort at 8 rather than fall back to some other port.
        for (auto* button : dialog->findChildren<QRadioButton*>()) EXPECT_FALSE(button->isChecked());
        dialog->bbtnOk->click();
    });
    FormMain->sbtnPort->click();
    EXPECT_EQ(iPort, 8);
    EXPECT_TRUE(ports.Device(8).IsOpen());
}

TEST_F(Main6232wTest, LinkingRaisesRtsAndNothingLowersIt) {
    Start();
    Shows(Frame().Shows("4.000").Set(kVolt).Set(kDc));
    // Drops the events of the start, so that the counts below cover only linking and polling.
    Com2().ClearLog();
    // Set by hand so that the unlink further down has something to clear.
    GraphicalForm->Logging = true;
    LinkHeld();
    auto lines = Com2().Events(FakeEvent::Kind::ControlLine);
    // A single control line event also shows that linking leaves the other lines alone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, serial::Line::Rts);
    EXPECT_TRUE(lines[0].raised);
    EXPECT_TRUE(Com2().Events(FakeEvent::Kind::Purge).empty()) << "linking purges nothing";
    EXPECT_EQ(FormMain->TimerGetSd->interval(), 750);

    // Each poll asks for the display: attention, then the command twice.
    Tick();
    Tick();
    EXPECT_EQ(BytesWritten(), (std::vector<uint8_t>{0x5A, 0x42, 0x42, 0x5A, 0x42, 0x42}));
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "4.000");

    // The unlink stops the recorder and keeps the reading, the port and RTS.
    FormMain->sbtnLink->click();
    EXPECT_FALSE(GraphicalForm->Logging);
    EXPECT_EQ(ReadingSeen, 0);
    EXPECT_FALSE(FormMain->TimerGetSd->isActive());
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "4.000");
    EXPECT_EQ(Text(DigitalMeterForm->FuncPanel), "V");
    EXPECT_TRUE(Com2().IsOpen());
    // Still the one event from linking: the unlink did not touch a line, not even to lower and
    // raise it again.
    EXPECT_EQ(Com2().Events(FakeEvent::Kind::ControlLine).size(), 1u);
    EXPECT_TRUE(Com2().LineRaised(serial::Line::Rts));

    LinkHeld();
    lines = Com2().Events(FakeEvent::Kind::ControlLine);
    // The log was not cleared, so this is the first raise plus a second one. Linking raises RTS
    // again even though it is already up.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].raised);
}

// The cases share one linked window, so each one must also undo what the last one left. After
// millivolts the prefix "m" has to vanish for amperes, and after kilohms the unit font has to
// change back from Symbol.
TEST_F(Main6232wTest, ReadingsReachThePanelsAndTheGauges) {
    struct Case {
        const char* name;
        Frame frame;
        const char* shown;
        const char* prefix;
        const char* unit;
        const char* acDc;
        const char* valueText;
        int64_t count, fullScale;
        const char* unitFont;
    };
    // The panel shows the meter's own decimal point, while valueText has the point after the first
    // digit position whatever the range: "400.0" gives "4.000", and " 25C" gives " .25". The count
    // is the digits without a point, 4000 and 25 here. The percent frame leaves its last position
    // blank, so "50.0 " gives "5.00 " and 500. The ohm unit is the letter W, which the Symbol font
    // draws as an omega.
    const Case cases[] = {
        {"volts DC", Frame().Shows("4.000").Set(kVolt).Set(kDc), "4.000", "", "V", "DC", "4.000", 4000, 5000, "Airal"},
        {"millivolts AC", Frame().Shows("400.0").Set(kMilli).Set(kVolt).Set(kAc), "400.0", "m", "V", "AC", "4.000",
         4000, 5000, "Airal"},
        {"amperes AC+DC", Frame().Shows("1.234").Set(kAmpere).Set(kAc).Set(kDc), "1.234", "", "A", "DC+AC", "1.234",
         1234, 5000, "Airal"},
        {"percent", Frame().Shows("50.0 ").Set(kPercent), "----", "", "%", "", "5.00 ", 500, 1000, "Airal"},
        {"kilohms", Frame().Shows("12.34").Set(kKilo).Set(kOhm), "12.34", "K", "W", "", "1.234", 1234, 5000, "Symbol"},
        {"kilohertz", Frame().Shows("12.34").Set(kKilo).Set(kHertz), "12.34", "K", "Hz", "", "1.234", 1234, 10000,
         "Airal"},
        {"degrees C", Frame().Shows(" 25C").Set(kMilli), "025", "", "C", "", " .25", 25, 2000, "Airal"},
        {"degree overload", Frame().Shows(" 0LC"), "OL", "", "C", "", "OL", 5500, 5000, "Airal"},
    };
    Start();
    // The limits are 200 apart, which fixes the comparator value expected for the overload after
    // the loop.
    ComparatorForm->HiLimit = 300;
    ComparatorForm->LowLimit = 100;
    LinkHeld();
    auto* meter = DigitalMeterForm;
    for (const Case& c : cases) {
        Shows(c.frame);
        Tick();
        EXPECT_EQ(Text(meter->DataPanel), c.shown) << c.name;
        EXPECT_EQ(Text(meter->UnitPanel), c.prefix) << c.name;
        EXPECT_EQ(Text(meter->FuncPanel), c.unit) << c.name;
        EXPECT_EQ(Text(meter->pnlAcDc), c.acDc) << c.name;
        EXPECT_EQ(meter->FuncPanel->font().family(), c.unitFont) << c.name;
        EXPECT_EQ(FormMain->ValueText, c.valueText) << c.name;
        EXPECT_EQ(AnalogMeterForm->Count, c.count) << c.name;
        EXPECT_EQ(AnalogMeterForm->FullScale, c.fullScale) << c.name;
    }
    // The degree overload: the comparator half a span above the upper limit, the degree fonts.
    EXPECT_EQ(FormMain->Code, 32u);
    EXPECT_STREQ(FormMain->DisplayText, "OL");
    // Half the span of 200 is 100, and 300 + 100 = 400. An overload has no number of its own, so
    // the comparator gets one that is surely above the upper limit.
    EXPECT_FLOAT_EQ(ComparatorForm->ReadingValue, 400.0f);
    EXPECT_EQ(meter->UnitPanel->font().family(), "Symbol");
    EXPECT_TRUE(meter->UnitPanel->alignment() & Qt::AlignRight);
    EXPECT_TRUE(meter->FuncPanel->alignment() & Qt::AlignLeft);
    // None of the polls above counted as a failure, the overload included.
    EXPECT_EQ(FormMain->FailCount, 0);
}

TEST_F(Main6232wTest, ASilentMeterFailsEachPollOnceAndTheThirdBringsTheWindow) {
    Start();
    // An empty answer to whatever byte is sent. It replaces the meter's normal behaviour for the
    // rest of this test.
    meter.Answer = [](uint8_t, int) { return std::vector<uint8_t>{}; };
    LinkHeld();
    Com2().ClearLog();
    Tick();
    Tick();
    // Two failures are only counted; it takes a third in a row to bring up the window.
    EXPECT_EQ(FormMain->FailCount, 2);
    EXPECT_FALSE(AutoMsgForm->isVisible());
    // No retry: the attention byte, unanswered, then the abort byte.
    EXPECT_EQ(BytesWritten(), (std::vector<uint8_t>{0x5A, 0x7E, 0x5A, 0x7E}));

    bool shown = false;
    WhileModal(AutoMsgForm, [&] {
        shown = true;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        // The count is already back at zero and the timer is idle while the window is up, so no
        // poll runs behind it.
        EXPECT_EQ(FormMain->FailCount, 0);
        EXPECT_FALSE(FormMain->TimerGetSd->isActive());
        AutoMsgForm->bbtnAbort->click();
    });
    // The third failure opens the window inside this call, which returns only after the callback
    // has clicked Abort.
    Tick();
    // Without this flag the test could pass with the window never shown, since the checks in the
    // callback would simply not run.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FormMain->sbtnLink->Down());
    EXPECT_TRUE(Com2().LineRaised(serial::Line::Rts)) << "the unlink leaves RTS up";
}

} // namespace series::streaming
