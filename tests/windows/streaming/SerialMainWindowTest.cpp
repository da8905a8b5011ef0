// The serial main window of the 94w/95w program on scripted ports: start-up, settings, menus and
// enable rules, the link toggle, the poll loop's misses, warnings and readings, the port button,
// tiling and closing.
#include "SerialWindows.h"

#include "displays/PanelText.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/MesgForm.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/DlgRsPort.h"
#include "series/streaming/GraphicalRecord.h"
#include "shell/DlgAbout.h"
#include "shell/Globalvar.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <stdexcept>

// Inside the namespace, the form variables are the serial generation's.
namespace series::streaming {

namespace {

// The plain DC volt frame that the tests start from. No sub display and no mode flag is set here,
// so a test adds only what it checks. The low battery tests copy it and set one flag.
Reading94 VoltDc() {
    Reading94 r;
    r.main = "1.234";
    r.code = 0x6;
    return r;
}

// The AC volt frame with a frequency in the sub display. Its digits without the point give 1234,
// which is the count that the analog gauge is expected to get from "12.34".
Reading94 VoltAcWithHertz() {
    Reading94 r;
    r.main = "12.34";
    r.code = 0x5;
    r.sub = "16.00";
    r.subHertz = true;
    return r;
}

// A failed assertion in here ends only this helper, not the test that called it. The test is
// marked as failed but runs on, with no file written.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString Text(QLabel* panel) {
    return PanelText(panel);
}

// A recorder whose save the test decides.
class ScriptedRecorder : public TGraphicalForm {
public:
    // While this is false the save behaves like one that the user cancelled: the call returns and
    // Unsaved stays set.
    bool saveCompletes = false;
    int saves = 0;
    // Counts the call first, so a cancelled save is counted too. The closing test relies on
    // Unsaved to tell a finished save from a cancelled one, because the method returns nothing.
    void sbtnSaveFileClick() override {
        ++saves;
        if (saveCompletes) Unsaved = false;
    }
};

class SerialMainWindowTest : public SerialWindowsTest {
protected:
    // Returns the captions in menu order, so that one comparison pins the items, their order and
    // the place of the separators.
    QStringList ItemTexts(const char* menuName) {
        QStringList texts;
        // A separator is the item the string "-" makes.
        for (auto* action : Find<QMenu>(Main(), menuName)->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
};

} // namespace

TEST_F(SerialMainWindowTest, StartsWithTitleMenusAndTheDefaultPort) {
    Start();
    EXPECT_EQ(Main()->windowTitle(), "Pt94w-Pt95w Vantlog");
    QStringList top;
    for (auto* action : Find<QMenuBar>(Main(), "MainMenu")->actions()) top << action->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Link", "&Window", "&Port", "&Help"}));
    EXPECT_EQ(ItemTexts("miFile"), QStringList{"E&xit"});
    EXPECT_EQ(ItemTexts("miWindow"), (QStringList{"&Tile", "-", "&Digital Meter", "&Analog Meter",
                                                  "&Comparator", "&Graphical Recorder", "Data &List"}));
    EXPECT_EQ(ItemTexts("miHelp"), QStringList{"&About..."});
    EXPECT_EQ(Button("sbtnPort")->toolTip(), "Port selection...");
    EXPECT_TRUE(Main()->Panel1->isHidden());

    // No settings file: COM2, limits 100 and 300, and no box.
    EXPECT_EQ(iPort, 2);
    EXPECT_EQ(fHiLimit, 100.0);
    EXPECT_EQ(fLowLimit, 300.0);
    EXPECT_TRUE(Com2().IsOpen());
    EXPECT_TRUE(BoxScript::Shown().empty());
    EXPECT_EQ(DigitalMeterForm->windowTitle(), "Digital Meter : COM 2");
    EXPECT_FALSE(Main()->TimerGetSd->isActive());

    // The other build differs in its model name only.
    DestroyProgramWindows();
    program = pt94w95w::Description(pt94w95w::kModelGvln1u);
    Start();
    EXPECT_EQ(Main()->windowTitle(), "GVLN-1U Vantlog");
}

// One limit that does not convert drops the port of the same file as well: the first case asks for
// port 3 and ends on the default 2, without a box. A port number that converts is kept even if it
// cannot be opened, and then two boxes follow one another.
TEST_F(SerialMainWindowTest, SettingsThatDoNotConvertOrNameNoPort) {
    struct Case {
        const char* name;
        const char* file;
        int port;
        // The captions in the order in which the boxes must appear. Empty means that start-up
        // shows no box.
        std::vector<const char*> boxes;
    };
    const Case cases[] = {
        {"a limit of letters", "iPort=3\r\nfHiLimit=abc\r\nfLowLimit=1\r\n", 2, {}},
        {"port 5", "iPort=5\r\nfHiLimit=1\r\nfLowLimit=0\r\n", 5, {}},
        {"a port outside the table",
         "iPort=200\r\nfHiLimit=1\r\nfLowLimit=0\r\n",
         200,
         {"Error[E9001]", "Warning[W8001]"}},
        {"a port with no device",
         "iPort=13\r\nfHiLimit=1\r\nfLowLimit=0\r\n",
         13,
         {"Error[E9001]", "Warning[W8001]"}},
    };
    for (const auto& c : cases) {
        // The script keeps the boxes of earlier cases, so it is cleared to make the count below
        // belong to this case alone.
        BoxScript::Clear();
        WriteFile(dir.file("VUZEV.ini"), c.file);
        Start();
        EXPECT_EQ(iPort, c.port) << c.name;
        const auto shown = BoxScript::Shown();
        // This must stop the test on a difference, since the loop below indexes both lists by the
        // number of boxes shown.
        ASSERT_EQ(shown.size(), c.boxes.size()) << c.name;
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].caption, c.boxes[i]) << c.name;
        // The cases with boxes have exactly two, so index 1 exists here. It is the W8001 box,
        // which has the warning icon at start-up but the error icon after the port button.
        if (!shown.empty()) {
            EXPECT_EQ(shown[1].text, "You must select a valid COM port before linking to the DMM.");
            EXPECT_EQ(shown[1].icon, BoxIcon::Warning);
        }
        series::streaming::DestroyProgramWindows();
    }
}

// The high limit is changed on the comparator window and not in the global variable, so the file
// shows that the exit saves what the window holds. The low limit and the port keep their defaults.
// The comparison is byte for byte: an added key, another order, another line end or "300.0" would
// fail it.
TEST_F(SerialMainWindowTest, TheExitWritesExactlyTheThreeSettings) {
    Start();
    ComparatorForm->HiLimit = 12.5;
    Main()->close();
    // Events that the close has posted run here, before the window, the file and the port are
    // looked at.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Main()->isVisible());
    EXPECT_EQ(ReadAll(dir.file("VUZEV.ini")), QByteArray("iPort=2\r\nfHiLimit=12.5\r\nfLowLimit=300\r\n"));
    EXPECT_FALSE(Com2().IsOpen());
}

// Goes through three ways to change the link, which are the button, the menu item and the
// messages, and checks that the captions and enabled states follow. While linked, the port and
// help commands are off; while busy, the link commands are off as well.
TEST_F(SerialMainWindowTest, EnableRulesFollowTheLinkAndTheBusyFlag) {
    Start();
    Link();
    EXPECT_EQ(Main()->miLink->text(), "Un&link");
    EXPECT_EQ(Button("sbtnLink")->toolTip(), "Unlink DMM");
    EXPECT_FALSE(Button("sbtnPort")->isEnabled());
    EXPECT_FALSE(Button("sbtnAbout")->isEnabled());
    EXPECT_FALSE(Main()->miPort->isEnabled());
    EXPECT_FALSE(Main()->miHelp->menuAction()->isEnabled());

    Main()->miLink->trigger();
    EXPECT_FALSE(Main()->sbtnLink->Down());
    EXPECT_EQ(Main()->miLink->text(), "&Link");
    EXPECT_TRUE(Button("sbtnPort")->isEnabled());
    EXPECT_FALSE(Main()->TimerGetSd->isActive());

    // The flag is a plain global, so setting it changes no button by itself. The reset message
    // makes the window work out its enabled states again, which is why it is sent after both
    // changes. The flag must be back at 0 before the link is used below.
    BusyFlag = 1;
    SendMessage(Main(), UM_RESET_STATE);
    EXPECT_FALSE(Button("sbtnLink")->isEnabled());
    EXPECT_FALSE(Main()->miLink->isEnabled());
    EXPECT_FALSE(Button("sbtnPort")->isEnabled());
    BusyFlag = 0;
    SendMessage(Main(), UM_RESET_STATE);
    EXPECT_TRUE(Button("sbtnLink")->isEnabled());

    SendMessage(Main(), UM_MAIN_LINK);
    EXPECT_TRUE(Main()->sbtnLink->Down());
    SendMessage(Main(), UM_MAIN_UNLINK);
    EXPECT_FALSE(Main()->sbtnLink->Down());
}

TEST_F(SerialMainWindowTest, LinkingPollsBackToBackAndUnlinkingEmptiesTheMeter) {
    Start();
    Com2().Feed({0x55, 0x56}); // bytes that wait from before the link
    // The delay puts the frame behind the purge that linking does. A frame already waiting in the
    // buffer would be thrown away together with the two stale bytes.
    Stream({VoltDc()}, 50);
    // Set by hand, without a recording, to show that unlinking clears it.
    GraphicalForm->Logging = true;
    Link();
    EXPECT_EQ(Main()->TimerGetSd->interval(), 10);
    EXPECT_EQ(Com2().Events(serial::FakeEvent::Kind::Purge).back().buffer, serial::Buffer::Receive);
    ASSERT_TRUE(Until([] { return ReadingSeen == 1; }));
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "1.234");

    // The second click on the toggle unlinks. ReadingSeen returns to 0 with it, so the recorder
    // cannot start on a reading from the closed link.
    Button("sbtnLink")->click();
    EXPECT_FALSE(GraphicalForm->Logging);
    EXPECT_EQ(ReadingSeen, 0);
    for (QLabel* panel :
         {DigitalMeterForm->DataPanel, DigitalMeterForm->UnitPanel, DigitalMeterForm->FuncPanel,
          DigitalMeterForm->pnlAcDc, DigitalMeterForm->SubDataPanel, DigitalMeterForm->SubFuncPanel,
          DigitalMeterForm->ModePanel})
        EXPECT_EQ(Text(panel), "") << panel->objectName().toStdString();
    EXPECT_TRUE(Com2().IsOpen()) << "unlinking leaves the port open";
}

// With the port gone the misses come without waiting, so the polling timer itself can drive the
// test up to the third one.
TEST_F(SerialMainWindowTest, TheThirdMissInARowBringsTheNoDataWindow) {
    Start();
    PortHandle.reset(); // no open port: every read fails at once
    // The steps must be in place before Link, because the window is modal and holds up the poll
    // that opened it until a button closes it.
    WhileModal(AutoMsgForm, [] {
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        EXPECT_EQ(AutoMsgForm->lbMsg1->text(), "No data received.");
        EXPECT_EQ(AutoMsgForm->lbMsg2->text(), "Will re-try automatically in 3 seconds.");
        EXPECT_EQ(AutoMsgForm->lbMsg3->text(), "Check cable connection and COM port selection if required.");
        // The longest line is shown whole.
        EXPECT_GE(AutoMsgForm->lbMsg3->width(), AutoMsgForm->lbMsg3->sizeHint().width());
        EXPECT_LE(AutoMsgForm->lbMsg3->geometry().right(), AutoMsgForm->width());
        // The count is already back at 0 while the window is up, so polling that goes on
        // afterwards has three new misses before the next window.
        EXPECT_EQ(Main()->FailCount, 0);
        EXPECT_FALSE(Main()->TimerGetSd->isActive()) << "no tick while the window is up";
        AutoMsgForm->bbtnAbort->click();
    });
    Link();
    // Abort takes the link button up. Waiting for that shows that the window was opened, closed
    // and acted on.
    ASSERT_TRUE(Until([] { return !Main()->sbtnLink->Down(); }));
    EXPECT_FALSE(Main()->TimerGetSd->isActive());
}

TEST_F(SerialMainWindowTest, TwoMissesThenAFrameShowNoWindowAndCountAfresh) {
    Start();
    // Each miss waits the read time-out on the port's clock: the frame comes during the third read.
    LinkHeld();
    // The first two reads run out at 15000 and 30000, and the frame comes at 30500, inside the
    // third. The count therefore goes 1, 2 and then 0 without reaching 3.
    Stream({VoltDc()}, 2 * 15000 + 500);
    Tick();
    Tick();
    EXPECT_EQ(Main()->FailCount, 2);
    Tick();
    EXPECT_EQ(ReadingSeen, 1);
    EXPECT_EQ(Main()->FailCount, 0);
    // Nothing more is streamed, so this read misses. A count of 1 and not 3 shows that the good
    // frame started a new row.
    Tick();
    EXPECT_EQ(Main()->FailCount, 1);
    EXPECT_FALSE(AutoMsgForm->isVisible());
}

TEST_F(SerialMainWindowTest, ContinueResumesPolling) {
    Start();
    // Three misses use up 45000 and bring the window. The frame is due at 45500, so it can only be
    // read if polling goes on after Yes.
    Stream({VoltDc()}, 3 * 15000 + 500);
    WhileModal(AutoMsgForm, [] { AutoMsgForm->bbtnYes->click(); });
    Link();
    ASSERT_TRUE(Until([] { return ReadingSeen == 1; }));
    EXPECT_TRUE(Main()->sbtnLink->Down());
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "1.234");
}

TEST_F(SerialMainWindowTest, ReadingsReachThePanelsTheGaugesAndTheRecorder) {
    auto* analog = new Counting<TAnalogMeterForm>();
    auto* comparator = new Counting<TComparatorForm>();
    Start();
    // Start has made the usual gauges by now. They are deleted and the global pointers set to the
    // counting ones, since the main window reaches its gauges through those pointers.
    delete AnalogMeterForm;
    AnalogMeterForm = analog;
    delete ComparatorForm;
    ComparatorForm = comparator;
    analog->show();
    comparator->show();
    // Stands in for a logger tick, so that the next good frame has a sample to hand to the
    // recorder.
    GraphicalForm->SampleDue = true;

    Reading94 modes = VoltDc();
    modes.loz = true;
    modes.vfd = true;
    LinkHeld();
    // Two frames are queued and each Tick takes one. The second has no hertz but two mode flags,
    // which shows both that old sub texts are cleared and that new mode texts appear.
    Stream({VoltAcWithHertz(), modes});
    Tick();
    auto* meter = DigitalMeterForm;
    EXPECT_EQ(Text(meter->DataPanel), "12.34");
    EXPECT_EQ(Text(meter->UnitPanel), "");
    EXPECT_EQ(Text(meter->FuncPanel), "V");
    EXPECT_EQ(Text(meter->pnlAcDc), "AC");
    EXPECT_EQ(Text(meter->SubDataPanel), "16.00");
    EXPECT_EQ(Text(meter->SubFuncPanel), "Hz");
    EXPECT_EQ(Text(meter->ModePanel), "");
    EXPECT_EQ(meter->LastFunctionCode, 5u);
    EXPECT_EQ(meter->FuncPanel->font().pointSize(), meter->FuncPanel->width() / 2);
    EXPECT_STREQ(Main()->DisplayText, "12.34");
    EXPECT_STREQ(Main()->SubUnitTextBuf, "Hz");
    // The gauge works in counts: "12.34" without its point is 1234, on a scale that ends at 6000.
    EXPECT_EQ(analog->FullScale, 6000);
    EXPECT_EQ(analog->Count, 1234);
    EXPECT_STREQ(analog->ReadingTexts[0], "12.34");
    EXPECT_STREQ(analog->ReadingTexts[2], "V");
    EXPECT_FLOAT_EQ(comparator->ReadingValue, 12.34f);
    // The gauges are told by posted messages, which arrive only when the event loop runs. The
    // fields above are written directly and can be read at once.
    ASSERT_TRUE(Until([&] { return analog->newReadings > 0 && comparator->newReadings > 0; }));
    EXPECT_FALSE(GraphicalForm->SampleDue) << "the due sample was posted";

    Tick();
    EXPECT_EQ(Text(meter->ModePanel), "LoZ VFD");
    EXPECT_EQ(Text(meter->DataPanel), "1.234");
    EXPECT_EQ(Text(meter->pnlAcDc), "DC");
    EXPECT_EQ(Text(meter->SubDataPanel), "") << "no hertz: the sub display is blank";
    EXPECT_STREQ(Main()->SubDisplayText, "");
    EXPECT_EQ(Main()->SubValueText, "");

    // A hidden gauge gets the fields but no message.
    QCoreApplication::processEvents();
    // The messages of the second frame were delivered just before, so what is counted from here on
    // belongs to the third frame.
    analog->newReadings = 0;
    analog->hide();
    Stream({VoltAcWithHertz()});
    Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(analog->newReadings, 0);
    EXPECT_EQ(analog->Count, 1234);
}

// The temperature comes first on purpose: the resistance frame after it must undo the fonts and
// the left and right alignments that degrees set.
TEST_F(SerialMainWindowTest, DegreesAndOhmsTakeTheirFontsAndAlignments) {
    Start();
    Reading94 celsius;
    celsius.main = " 25.0";
    // The unit letter travels in the sub text while the code stays at its default. The main window
    // turns that into code 32 and shows the letter in the function panel.
    celsius.sub = "   C";
    Reading94 kilohm;
    kilohm.main = "1.234";
    kilohm.code = 0x80;
    kilohm.prefix = 'k';
    LinkHeld();
    Stream({celsius, kilohm});
    Tick();
    auto* meter = DigitalMeterForm;
    EXPECT_EQ(Main()->Code, 32u);
    EXPECT_EQ(Text(meter->DataPanel), "025");
    EXPECT_EQ(Text(meter->FuncPanel), "C");
    EXPECT_EQ(meter->UnitPanel->font().family(), "Symbol");
    EXPECT_TRUE(meter->UnitPanel->alignment() & Qt::AlignRight);
    EXPECT_TRUE(meter->FuncPanel->alignment() & Qt::AlignLeft);
    EXPECT_EQ(meter->FuncPanel->font().family(), "Airal");

    Tick();
    EXPECT_EQ(Text(meter->DataPanel), "1.234");
    EXPECT_EQ(Text(meter->UnitPanel), "K");
    // In the Symbol font the letter W is drawn as an omega, so text and font must change together.
    // The same letter in the other font would read as watts.
    EXPECT_EQ(Text(meter->FuncPanel), "W");
    EXPECT_EQ(meter->FuncPanel->font().family(), "Symbol");
    EXPECT_EQ(meter->UnitPanel->font().family(), "Airal");
    EXPECT_EQ(meter->UnitPanel->alignment(), Qt::AlignCenter);
    EXPECT_EQ(meter->FuncPanel->alignment(), Qt::AlignCenter);
}

// An overload has no number, so the gauges get substitutes beyond their ends: 6500 on a scale of
// 6000, and for the comparator 400 or 0 with limits of 300 and 100. Those lie 100 outside the
// limits, so the comparator sees a value out of range on the proper side.
TEST_F(SerialMainWindowTest, OverloadsGoToTheGaugesEnds) {
    Start();
    Reading94 overload;
    overload.main = " 0.L ";
    overload.code = 0x6;
    Reading94 negative = overload;
    // The sign stands apart from the text, and both the blank and the leading zero are dealt with:
    // "- 0.L " becomes "-O.L" with a letter O.
    negative.main = "- 0.L ";
    ComparatorForm->HiLimit = 300;
    ComparatorForm->LowLimit = 100;
    LinkHeld();
    Stream({overload, negative});
    Tick();
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "O.L");
    EXPECT_EQ(AnalogMeterForm->FullScale, 6000);
    EXPECT_EQ(AnalogMeterForm->Count, 6500);
    EXPECT_FLOAT_EQ(ComparatorForm->ReadingValue, 400.0f);
    Tick();
    EXPECT_EQ(Main()->ValueText, "-O.L");
    EXPECT_FLOAT_EQ(ComparatorForm->ReadingValue, 0.0f);
    EXPECT_EQ(AnalogMeterForm->Negative, 1);
}

TEST_F(SerialMainWindowTest, LowBatteryWarnsAndTheReadingIsShownAfterIt) {
    Start();
    Reading94 low = VoltDc();
    low.lowBattery = true;
    WhileModal(AutoMsgForm, [] {
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
        EXPECT_EQ(AutoMsgForm->lbMsg1->text(), "The battery power of the DMM is low.");
        EXPECT_EQ(AutoMsgForm->lbMsg2->text(), "(Will continue automatically in 3 seconds.)");
        EXPECT_EQ(AutoMsgForm->lbMsg3->text(), "");
        EXPECT_EQ(AutoMsgForm->ProgressBar->value(), 0);
        // The thirty ticks are called by hand to avoid a wait of three seconds. The loop also ends
        // as soon as the window is no longer modal.
        EXPECT_TRUE(AutoMsgForm->Timer1->isActive());
        // The window's own timer: thirty ticks close it with a result that is not Abort.
        for (int tick = 0; tick < 30 && AutoMsgForm->IsModal(); ++tick) AutoMsgForm->Timer1Timer();
    });
    LinkHeld();
    Stream({low});
    Tick();
    EXPECT_FALSE(AutoMsgForm->isVisible());
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "1.234");
    // The raw code keeps the battery flag in its top bit. The code used for choosing texts has it
    // removed, so 0x80000006 is still treated as 6.
    EXPECT_EQ(Main()->RawCode, 0x80000006u);
    EXPECT_EQ(Main()->Code, 6u);
    EXPECT_EQ(Text(DigitalMeterForm->FuncPanel), "V") << "the battery bit changes no text";
    EXPECT_TRUE(Main()->sbtnLink->Down());
}

// The warning comes before the reading is published. Abort therefore leaves the data panel empty
// and ReadingSeen at 0, although the frame itself was good.
TEST_F(SerialMainWindowTest, AbortOnTheLowBatteryWarningUnlinksWithoutShowingTheReading) {
    Start();
    Reading94 low = VoltDc();
    low.lowBattery = true;
    WhileModal(AutoMsgForm, [] { AutoMsgForm->bbtnAbort->click(); });
    LinkHeld();
    Stream({low});
    Tick();
    EXPECT_FALSE(Main()->sbtnLink->Down());
    EXPECT_FALSE(Main()->TimerGetSd->isActive());
    EXPECT_EQ(Text(DigitalMeterForm->DataPanel), "");
    EXPECT_EQ(ReadingSeen, 0);
}

TEST_F(SerialMainWindowTest, AReaderThatThrowsEndsTheLinkAndTheTickPassesItOn) {
    // The return type is written out because the body only throws, and the type deduced for it
    // would be void, which does not match the reader's signature.
    program.ReadDisplayFrame = [](serial::SerialPort*, FrameReading&) -> int32_t {
        throw std::runtime_error("reader");
    };
    Start();
    LinkHeld();
    // The exception must reach the caller, but only after the link is taken down. Otherwise the
    // timer would go on polling with a reader that has failed.
    EXPECT_THROW(Tick(), std::runtime_error);
    EXPECT_FALSE(Main()->sbtnLink->Down());
    EXPECT_FALSE(Main()->TimerGetSd->isActive());
}

TEST_F(SerialMainWindowTest, ThePortButtonReopensAfterTheDialog) {
    Start();
    // Start-up has opened the port already. Without its events in the log, the first entry is what
    // the button did.
    Com2().ClearLog();
    WhileModal(DlgRsPortForm, [] { DlgRsPortForm->bbtnCancel->click(); });
    Button("sbtnPort")->click();
    EXPECT_EQ(DlgRsPortForm->SelectedPort, 2);
    EXPECT_EQ(iPort, 2);
    EXPECT_TRUE(Com2().IsOpen()) << "reopened after Cancel";
    // Closed, then opened again with the link's settings (the dialog's probe sets none).
    EXPECT_EQ(Com2().Log().front().kind, serial::FakeEvent::Kind::Close);
    EXPECT_EQ(Com2().Events(serial::FakeEvent::Kind::SetLine).size(), 1u);

    // An OK without another choice keeps the port.
    WhileModal(DlgRsPortForm, [] { DlgRsPortForm->bbtnOk->click(); });
    Button("sbtnPort")->click();
    EXPECT_EQ(iPort, 2);

    // A port that does not open: its box, then the W8001 box with the error icon.
    ports.Device(2).SetPresent(false);
    BoxScript::Clear();
    WhileModal(DlgRsPortForm, [] { DlgRsPortForm->bbtnCancel->click(); });
    Button("sbtnPort")->click();
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Error[E9001]");
    EXPECT_EQ(shown[1].caption, "Warning[W8001]");
    EXPECT_EQ(shown[1].icon, BoxIcon::Error);
    EXPECT_EQ(PortHandle, nullptr);
    // The title still names the chosen port, although the null handle shows that none is open.
    EXPECT_EQ(DigitalMeterForm->windowTitle(), "Digital Meter : COM 2");
}

TEST_F(SerialMainWindowTest, WindowButtonsShowTheirWindows) {
    Start();
    EXPECT_TRUE(AnalogMeterForm->isVisible()) << "shown from the start";
    AnalogMeterForm->close(); // as the user may
    // The comparator was not closed above, so this also shows that it starts hidden. The list type
    // is spelled out because pointers to different form classes give no common type to deduce.
    for (TForm* form : std::initializer_list<TForm*>{AnalogMeterForm, ComparatorForm})
        EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();
    for (TForm* form : std::initializer_list<TForm*>{GraphicalForm, DataPageListForm}) {
        EXPECT_TRUE(form->isVisible()) << form->objectName().toStdString() << " shows from the start";
        form->close();
    }
    Button("sbtnAnalogMeter")->click();
    Button("sbtnComparator")->click();
    Main()->miGraphicalRecorder->trigger();
    Main()->miDataList->trigger();
    for (TForm* form :
         std::initializer_list<TForm*>{AnalogMeterForm, ComparatorForm, GraphicalForm, DataPageListForm})
        EXPECT_TRUE(form->isVisible()) << form->objectName().toStdString();
    EXPECT_TRUE(DigitalMeterForm->isVisible());

    WhileModal(DlgAboutForm, [] { DlgAboutForm->BitBtn1->click(); });
    Button("sbtnAbout")->click();
    EXPECT_FALSE(DlgAboutForm->isVisible());
}

// The left column is stacked by the outer heights. The hidden analog meter still counts, so the
// data list starts below the gap and showing the meter later covers nothing.
TEST_F(SerialMainWindowTest, TilingLeavesRoomForAHiddenAnalogMeter) {
    Start();
    AnalogMeterForm->close();
    DataPageListForm->show();
    GraphicalForm->show();
    Button("sbtnWinTile")->click();
    const int mainHeight = Main()->OuterHeight();
    EXPECT_EQ(DigitalMeterForm->Top(), mainHeight);
    EXPECT_EQ(DataPageListForm->Top(),
              mainHeight + DigitalMeterForm->OuterHeight() + AnalogMeterForm->OuterHeight());
    EXPECT_EQ(GraphicalForm->Left(), ScreenWidth() / 4);
    EXPECT_FALSE(AnalogMeterForm->isVisible());
}

TEST_F(SerialMainWindowTest, ClosingWithUnsavedDataAsks) {
    auto* recorder = new ScriptedRecorder();
    Start();
    delete GraphicalForm;
    GraphicalForm = recorder;
    recorder->BufferEmpty = false;
    recorder->Unsaved = true;

    // Cancel must keep the window open without a save. Yes calls the save, which leaves Unsaved
    // set here, so the window must stay open as well. That makes two questions but one save.
    for (const int answer : {IDCANCEL, IDYES}) {
        BoxScript::Answer(answer);
        Main()->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Main()->isVisible()) << answer;
    }
    EXPECT_EQ(recorder->saves, 1) << "the save was cancelled: still open";
    const auto asked = BoxScript::Shown();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, "Warning[W8003]");
    EXPECT_EQ(asked[0].text, "Buffer has data.\nDo you want to save the data to a file before exit ?");
    EXPECT_EQ(asked[0].buttons, BoxButtons::YesNoCancel);
    // Cancel is the default button, so a hasty Enter neither closes the program nor loses the
    // samples.
    EXPECT_EQ(asked[0].defaultButton, IDCANCEL);
    EXPECT_EQ(asked[0].icon, BoxIcon::Question);

    // Now the save clears Unsaved, and the same answer lets the window close.
    recorder->saveCompletes = true;
    BoxScript::Answer(IDYES);
    Main()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Main()->isVisible());
}

} // namespace series::streaming
