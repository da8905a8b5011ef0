// The k90 program's main window on scripted ports: its title, windows and about box, frames as the
// digital meter shows them, the refused energy modes, the low battery, missed frames, what the
// gauges get, the data-list button, the port dialog and tiling.
#include "K90Windows.h"

#include "displays/PanelText.h"
#include "platform/ui/SystemMetrics.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/Comparator.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/GraphicalRecord.h"
#include "shell/DlgAbout.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace series::streaming {

namespace {

QString Text(QLabel* panel) {
    return PanelText(panel);
}

class K90MainWindowTest : public K90WindowsTest {
protected:
    // COM2 is the port the program opens at its start, as the first test checks, so frames are
    // answered there until another port is chosen.
    serial::FakeDevice& Com2() { return ports.Device(2); }
};

} // namespace

TEST_F(K90MainWindowTest, StartsTitledWithItsWindowsAndTheRadioPortDialog) {
    Start();
    EXPECT_EQ(Main()->windowTitle(), "Ptk90 Vantlog");
    EXPECT_EQ(DlgAboutForm->Memo1->toPlainText().split('\n').value(0), "Ptk90");
    EXPECT_EQ(Main()->TimerGetSd->interval(), 750);
    EXPECT_TRUE(Com2().IsOpen());
    EXPECT_EQ(DigitalMeterForm, Meter()) << "the program's own digital meter";
    EXPECT_EQ(DigitalMeterForm->windowTitle(), "Digital Meter : COM 2");

    // The data grid is up from the start beside the digital meter; the page list stays hidden.
    ASSERT_NE(DataGridForm, nullptr);
    EXPECT_TRUE(DataGridForm->isVisible());
    EXPECT_EQ(DataGridForm->windowTitle(), "Data list");
    // The grid leaves the left quarter of the screen free and starts directly below the main
    // window.
    EXPECT_EQ(DataGridForm->Left(), ScreenWidth() / 4);
    EXPECT_EQ(DataGridForm->Top(), Main()->OuterHeight());
    EXPECT_FALSE(DataPageListForm->isVisible());
    EXPECT_EQ(DataPageListForm->Left(), ScreenWidth() / 4) << "where the grid is";
    // The width is written as the screen less its quarter, so that both parts fill the screen
    // exactly. At 1366 pixels the quarter is 341 and the rest 1025, while three quarters in whole
    // numbers would give 1024.
    EXPECT_EQ(DataPageListForm->OuterWidth(), ScreenWidth() - ScreenWidth() / 4);
    EXPECT_EQ(DataPageListForm->OuterHeight(), DigitalMeterForm->OuterHeight());
    Button("sbtnDataList")->click();
    EXPECT_FALSE(DataPageListForm->isVisible()) << "the data-list button brings the grid forward";

    // The port button: the eight radio buttons, the current port chosen; OK takes COM3.
    WhileModal(::DlgRsPortForm, [] {
        EXPECT_TRUE(::DlgRsPortForm->rbtnCom2->isChecked());
        ::DlgRsPortForm->rbtnCom3->setChecked(true);
        ::DlgRsPortForm->bbtnOk->click();
    });
    Button("sbtnPort")->click();
    // One OK has to reach three places: the stored port number, the port that is open and the
    // title of the digital meter.
    EXPECT_EQ(iPort, 3);
    EXPECT_TRUE(ports.Device(3).IsOpen());
    EXPECT_EQ(DigitalMeterForm->windowTitle(), "Digital Meter : COM 3");
}

TEST_F(K90MainWindowTest, FramesAsTheDigitalMeterShowsThem) {
    // The defaults are what a plain reading leaves on the face, so a row names only what it adds.
    // The sub display is the exception to the empty texts: it holds one space when there is no sub
    // reading.
    struct Case {
        const char* name;
        const char* frame; // B0 to B10
        const char* data;
        const char* prefix;
        const char* unit;
        const char* acDc;
        const char* sub = " ";
        const char* lag = "";
        const char* phases = "";
        const char* wires = "";
        const char* hold = "";
        const char* peak = "";
    };
    // Neighbouring rows often differ in a single bit. In the first two, B6 goes from F1 to F9 and
    // the text from 1234 to 12.34. In the hertz rows the same change brings "----", and 80 in B8
    // turns 1234 into 1.234 with the prefix k.
    const Case cases[] = {
        {"volts DC", "00 00 00 00 50 B5 F1 72 00 02 00", "1234", "", "V", "DC"},
        {"12.34 V", "00 00 00 00 50 B5 F9 72 00 02 00", "12.34", "", "V", "DC"},
        {"kW, power factor, lagging", "D7 F7 51 10 50 B5 F1 72 00 C0 80", "1.234", "k", "W", "AC", " 0.87 PF",
         "A-Lags"},
        {"three-phase W, 4W", "00 00 00 A1 50 B5 F1 72 0F 80 00", "1.234", "k", "W", "3-Ph", " ", "", "A: L3L2L1",
         "4W"},
        {"three-phase VA, L1, 3W", "00 00 00 20 50 B5 F1 72 03 06 00", "1.234", "k", "VA", "3-Ph", " ", "", "A: L1",
         "3W"},
        {"W at exponent 4", "00 00 00 10 50 B5 F9 72 80 80 00", "12.34", "k", "W", "AC", " ", "A-Leads"},
        {"AC amperes, Hold, Peak", "00 00 00 14 50 B5 F9 72 00 04 02", "12.34", "", "A", "AC", " ", "", "", "",
         "Hold", "Peak"},
        {"hertz at exponent 3", "00 00 00 00 50 B5 F1 72 00 20 00", "1234", "", "Hz", ""},
        {"hertz at exponent 6", "00 00 00 00 50 B5 F1 72 80 20 00", "1.234", "k", "Hz", ""},
        {"hertz at exponent 4", "00 00 00 00 50 B5 F9 72 00 20 00", "----", "", "Hz", ""},
        {"Auto", "00 00 00 00 77 C4 A6 E4 00 02 00", "Auto", "", "", ""},
        {"a word without a function", "00 00 00 00 E3 A6 24 A6 00 00 00", "Strt", "", "", ""},
        {"digits without a function", "00 00 00 00 50 B5 F1 72 00 00 00", "1234", "", "", ""},
        {"degrees C", "00 00 00 00 00 B5 E3 87 00 02 00", "025", "", "C", ""},
        {"1.2E11 volts in 15 digits", "00 00 00 00 50 B5 A7 E6 00 02 00", "120000000000000", "", "V", "DC"},
        {"1.2E11 volts too long to print", "00 00 00 00 50 B5 AF E6 00 02 00", "1.2E11", "", "V", "DC"},
        {"ohm overload", "00 00 00 00 00 D7 8E 00 00 10 00", "O.L", "", "W", ""},
        {"THD% of AC volts", "B5 F9 72 10 50 B5 F1 72 00 02 60", "1234", "", "V", "AC", " 2.34 THD%"},
        {"line volts", "50 F7 51 08 50 B5 F1 72 00 02 00", "1234", "", "V", "DC", " V-Line: 187 "},
    };
    // The rows run one after another on a single link, so a panel must also lose what the row
    // before put there. The Hold and Peak of the ampere row, for one, have to be gone in the hertz
    // row after it.
    Start();
    LinkHeld();
    for (const auto& c : cases) {
        // The answer is laid ready before the tick, since it is the tick that polls the meter and
        // takes in the frame.
        Answer(c.frame);
        Tick();
        EXPECT_EQ(Text(Meter()->DataPanel), c.data) << c.name;
        EXPECT_EQ(Text(Meter()->UnitPanel), c.prefix) << c.name;
        EXPECT_EQ(Text(Meter()->FuncPanel), c.unit) << c.name;
        EXPECT_EQ(Text(Meter()->pnlAcDc), c.acDc) << c.name;
        EXPECT_EQ(Text(Meter()->SubDataPanel), c.sub) << c.name;
        EXPECT_EQ(Text(Meter()->pnlALag), c.lag) << c.name;
        EXPECT_EQ(Text(Meter()->pnlST1), c.phases) << c.name;
        EXPECT_EQ(Text(Meter()->pnl3W4W), c.wires) << c.name;
        EXPECT_EQ(Text(Meter()->pnlHold), c.hold) << c.name;
        EXPECT_EQ(Text(Meter()->pnlMax), c.peak) << c.name;
    }
    // Words, overloads and dashes are ordinary readings here: none of the rows may bring up a box
    // or release the link button.
    EXPECT_TRUE(BoxScript::Shown().empty());
    EXPECT_TRUE(Main()->sbtnLink->Down());
    EXPECT_EQ(Com2().Events(serial::FakeEvent::Kind::Write).size(), 0u) << "a pulse of RTS asks, nothing is written";
}

TEST_F(K90MainWindowTest, TheReadingMembersTheRecorderTakes) {
    Start();
    LinkHeld();
    // This is the frame of the "kW, power factor, lagging" row. There its panels are checked, here
    // the members behind them.
    Answer("D7 F7 51 10 50 B5 F1 72 00 C0 80");
    Tick();
    EXPECT_EQ(Main()->ValueText, "1.234");
    EXPECT_EQ(Main()->ExponentText, "3");
    EXPECT_EQ(Main()->Code, 0x40001u);
    EXPECT_EQ(Main()->SubValueText, "0.87");
    EXPECT_EQ(Main()->SubFuncText, "PF");
    EXPECT_EQ(Main()->ModeFlags, 0x10);
    EXPECT_EQ(Main()->Decimals, 3);
    EXPECT_EQ(Main()->PrefixExponent, 3);
    EXPECT_STREQ(Main()->DisplayText, "1.234");
    EXPECT_STREQ(Main()->PrefixTextBuf, "k");
    EXPECT_STREQ(Main()->UnitTextBuf, "W");
    // An accepted frame leaves ReadingSeen at 1. The energy test relies on this when it expects 0.
    EXPECT_EQ(ReadingSeen, 1);

    // A display without a function is formatted as "%04.0f", then taken for degrees F; a number
    // text too long for the display field is shown as the meter's text.
    Answer("00 00 00 00 50 B5 F1 72 00 00 00");
    Tick();
    // RawCode keeps the 0 that was decoded while Code carries the substitute 64, so code that
    // needs to know whether a function was present has to look at RawCode.
    EXPECT_EQ(Main()->RawCode, 0u);
    EXPECT_EQ(Main()->Code, 64u);
    EXPECT_EQ(Meter()->LastFunctionCode, 64u);
    // The meter styles its panels by the substituted code, which is why the unit panel has the
    // Symbol font although the reading named no function.
    EXPECT_EQ(Meter()->UnitPanel->font().family(), "Symbol");
    EXPECT_EQ(Meter()->FuncPanel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    Answer("00 00 00 00 50 B5 AF E6 00 02 00");
    Tick();
    EXPECT_STREQ(Main()->DisplayText, "1.2E11");

    // Hertz at a point without a format keeps nothing of the reading before.
    Answer("00 00 00 00 50 B5 F9 72 00 20 00");
    Tick();
    EXPECT_STREQ(Main()->DisplayText, "1.234");
    EXPECT_EQ(Main()->Decimals, 4);
}

TEST_F(K90MainWindowTest, PanelFontsFollowEachReading) {
    Start();
    LinkHeld();
    Answer("00 00 00 00 00 D7 8E 00 00 10 00"); // ohms
    Tick();
    // The whole-number division comes before the factor, and a change of that order changes the
    // result. For a panel 99 pixels wide at 50 percent, 4950 / 100 gives 49, and 49 * 0.55 is cut
    // to 26. Without the early rounding it would be 27.
    const auto pointSize = [](QWidget* panel, int percent) {
        return static_cast<int>(panel->width() * percent / 100 * 0.55);
    };
    // The lower bound of 1 matters for very narrow panels, since Qt does not accept a point size
    // of 0: a width of 3 at 50 percent gives 1, and 1 * 0.55 is cut to 0.
    EXPECT_EQ(Meter()->UnitPanel->font().pointSize(), std::max(1, pointSize(Meter()->UnitPanel, 50)));
    EXPECT_EQ(Meter()->FuncPanel->font().pointSize(), std::max(1, pointSize(Meter()->FuncPanel, 40)));
    EXPECT_EQ(Meter()->FuncPanel->font().family(), "Symbol");
    EXPECT_EQ(Meter()->UnitPanel->font().family(), "Airal");

    // The face keeps its proportions: the state column a seventh, the sub display a quarter.
    Meter()->resize(700, 280);
    // Pending events are worked off first, so that the panels are measured after the new size has
    // reached them.
    QCoreApplication::processEvents();
    // The shares are taken from the area inside the face's frame. With the full width the border
    // would count too, and the expected widths could be off by a pixel.
    const QRect face = Meter()->LcdPanel->contentsRect();
    EXPECT_EQ(Meter()->StatePanel->width(), face.width() / 7);
    EXPECT_EQ(Meter()->SubLcdPanel->height(), face.height() / 4);
    EXPECT_EQ(Meter()->pnlHold->height(), Meter()->StatePanel->height() / 5);
    EXPECT_EQ(Meter()->pnlST1->width(), Meter()->SubLcdPanel->width() / 3);
    EXPECT_EQ(Meter()->FuncPanel->width(), face.width() / 5);
    EXPECT_EQ(Meter()->pnlHold->font().pointSize(), std::max(1, Meter()->pnlHold->width() / 4));
}

TEST_F(K90MainWindowTest, AnEnergyReadingEndsTheLinkBeforeItsWarning) {
    Start();
    // The flag is set by hand, without starting a recording, so that the test can see the refusal
    // clear it.
    GraphicalForm->Logging = true;
    LinkHeld();
    // A voltage is read first, so the face has a known text that must survive the energy frames.
    Answer("00 00 00 00 50 B5 F1 72 00 02 00");
    Tick();
    ASSERT_EQ(Text(Meter()->DataPanel), "1234");
    for (const char* energy : {"00 00 00 10 50 B5 F1 72 00 81 00", "00 00 00 20 50 B5 F1 72 00 81 00"}) {
        BoxScript::Clear();
        // The first energy frame finds the link of the voltage reading still up. It ends that
        // link, so the second frame needs a new one.
        if (!Main()->sbtnLink->Down()) LinkHeld();
        Answer(energy);
        Tick();
        EXPECT_FALSE(Main()->sbtnLink->Down());
        EXPECT_FALSE(Main()->TimerGetSd->isActive());
        // A reading that had been accepted would have left 1 here. With 0 there is nothing for the
        // recorder to take.
        EXPECT_EQ(ReadingSeen, 0);
        EXPECT_FALSE(GraphicalForm->Logging) << "the recorder stopped logging";
        const auto shown = BoxScript::Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, "Warning[W9015]");
        EXPECT_EQ(shown[0].icon, BoxIcon::Error);
        EXPECT_EQ(shown[0].buttons, BoxButtons::Ok);
        EXPECT_EQ(shown[0].text, QString::fromUtf8("The Data logging feature is not supported in KWHr mode\n"
                                                   "please change to active power mode\u2026"));
        EXPECT_EQ(Text(Meter()->DataPanel), "1234") << "nothing of the energy reading is shown";
    }
}

TEST_F(K90MainWindowTest, ALowBatteryWarnsAndTheReadingKeepsItsFunction) {
    Start();
    int shown = 0;
    // The window opens inside the Tick below, so its answer has to be arranged before that call.
    // Yes goes on with the link, as the last check shows, whereas Abort in the test of missed
    // frames ends it.
    WhileModal(AutoMsgForm, [&] {
        ++shown;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
        EXPECT_EQ(AutoMsgForm->lbMsg1->text(), "The battery power of the DMM is low.");
        AutoMsgForm->bbtnYes->click();
    });
    LinkHeld();
    // AC volts with the annunciators the meter remaps, on a low battery.
    Answer("00 00 00 10 50 B5 F1 72 10 02 60");
    Tick();
    EXPECT_EQ(shown, 1);
    // The raw code has its top bit set beside the 5 of the function. The panels still read V and
    // AC, so the extra bit must not reach the choice of texts.
    EXPECT_EQ(Main()->RawCode, 0x80000005u);
    EXPECT_EQ(Text(Meter()->DataPanel), "1234");
    EXPECT_EQ(Text(Meter()->FuncPanel), "V");
    EXPECT_EQ(Text(Meter()->pnlAcDc), "AC");
    EXPECT_TRUE(Main()->sbtnLink->Down());
}

TEST_F(K90MainWindowTest, TheThirdMissBringsTheNoDataWindowAndTheReadingStays) {
    Start();
    LinkHeld();
    Answer("00 00 00 00 50 B5 F1 72 00 02 00");
    Tick();
    Silence();
    // Two misses stay below the limit of three: they are counted and nothing is shown.
    Tick();
    Tick();
    EXPECT_EQ(Main()->FailCount, 2);
    // This frame reads 12.34 and not 1234 again, so the last reading can be told from the first at
    // the end.
    Answer("00 00 00 00 50 B5 F9 72 00 02 00");
    Tick();
    EXPECT_EQ(Main()->FailCount, 0) << "a frame clears the count";

    Silence();
    // With these two, four polls have been missed in all and still no window is due, because the
    // frame between them set the count back to 0. The Tick after the window's answer is arranged
    // is the third miss in a row.
    Tick();
    Tick();
    int windows = 0;
    WhileModal(AutoMsgForm, [&] {
        ++windows;
        EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8004]");
        EXPECT_EQ(AutoMsgForm->lbMsg1->text(), "No data received.");
        AutoMsgForm->bbtnAbort->click();
    });
    Tick();
    EXPECT_EQ(windows, 1);
    EXPECT_FALSE(Main()->sbtnLink->Down());
    EXPECT_EQ(Text(Meter()->DataPanel), "12.34") << "the unlink leaves the last reading on the face";
    EXPECT_EQ(Main()->ValueText, "1.234");
}

TEST_F(K90MainWindowTest, TheGaugesGetCountsFullScalesAndValues) {
    auto* comparator = new Counting<TComparatorForm>();
    Start();
    // Start has made the program's own comparator. It is replaced through the global pointer
    // before the first frame, so the readings arrive at the form that counts them.
    delete ComparatorForm;
    ComparatorForm = comparator;
    comparator->show();
    auto* analog = AnalogMeterForm;
    LinkHeld();

    Answer("D7 F7 51 10 50 B5 F1 72 00 C0 80"); // 1.234 kW
    Tick();
    // The count is the display without its decimal point: 1.234 kW gives 1234 on a full scale of
    // 10000. The kilo is carried separately as the exponent 3.
    EXPECT_DOUBLE_EQ(analog->Count, 1234);
    EXPECT_EQ(analog->FullScale, 10000);
    EXPECT_EQ(analog->MultiplierExponent, 3);
    EXPECT_EQ(analog->ReadingCode, 0x40001u);
    EXPECT_STREQ(analog->ReadingTexts[1], "k");
    EXPECT_FLOAT_EQ(comparator->ReadingValue, 1.234f);
    EXPECT_EQ(comparator->ReadingCode, 0x40001u);
    // Count and full scale are there straight after the tick. The needle, the dial and the
    // multiplier text are read after the event loop has run.
    QCoreApplication::processEvents();
    // The angle is 150 less 120 times the share of the full scale: 1234 / 10000 of 120 is 14.808,
    // which leaves 135.192. A larger reading therefore means a smaller angle.
    EXPECT_NEAR(analog->NeedleAngle, 135.192, 1e-9);
    EXPECT_EQ(analog->ScaleResource, scale::k0To10);
    EXPECT_EQ(analog->MultPanel->text(), "x1000");

    struct DialCase {
        const char* name;
        const char* b0ToB10;
        int64_t fullScale;
        int scale;
        const char* multiplier;
    };
    // The dial and its multiplier have to fit the full scale. For the volts a 0 to 5 dial times
    // 1000 makes 5000, and for the degrees a 0 to 20 dial times 100 makes 2000.
    const DialCase dials[] = {
        {"1234 V DC", "00 00 00 00 50 B5 F1 72 00 02 00", 5000, scale::k0To5, "x1000"},
        {"1234 Hz at exponent 3", "00 00 00 00 50 B5 F1 72 00 20 00", 1000, scale::k0To10, "x100"},
        {"1.234 MHz", "00 00 00 00 50 B5 F1 72 80 20 00", 10000, scale::k0To10, "x1"},
        {"no function: taken for degrees F", "00 00 00 00 50 B5 F1 72 00 00 00", 2000, scale::k0To20, "x100"},
        // An overload goes to its end of the scale, where the needle stops at 25 degrees.
        {"overload", "00 00 00 00 00 D7 8E 00 00 10 00", 5000, scale::k0To10, "x10"},
    };
    for (const auto& c : dials) {
        Answer(c.b0ToB10);
        Tick();
        QCoreApplication::processEvents();
        EXPECT_EQ(analog->FullScale, c.fullScale) << c.name;
        EXPECT_EQ(analog->ScaleResource, c.scale) << c.name;
        EXPECT_EQ(analog->MultPanel->text(), c.multiplier) << c.name;
    }
    // These checks depend on the overload being the last row. Its count of 5500 is 1.1 times the
    // full scale of 5000, which would put the needle at 150 - 132 = 18 degrees, so it is the stop
    // at 25 that is seen.
    EXPECT_EQ(comparator->ReadingCode, 128u);
    EXPECT_DOUBLE_EQ(analog->Count, 5500);
    EXPECT_DOUBLE_EQ(analog->NeedleAngle, 25);

    // "Auto" gives the comparator nothing new.
    QCoreApplication::processEvents();
    const float before = comparator->ReadingValue;
    comparator->newReadings = 0;
    Answer("00 00 00 00 77 C4 A6 E4 00 02 00");
    Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(comparator->newReadings, 0);
    EXPECT_FLOAT_EQ(comparator->ReadingValue, before);
    EXPECT_DOUBLE_EQ(analog->Count, 5500) << "and the analog meter keeps its count";
}

TEST_F(K90MainWindowTest, TilingPutsTheRecorderUnderTheMetersAndTheGridBesideThem) {
    Start();
    GraphicalForm->show();
    DataPageListForm->show();
    AnalogMeterForm->show();
    // The grid is minimised on purpose: tiling has to restore it before giving it a place.
    DataGridForm->showMinimized();
    Button("sbtnWinTile")->click();
    const int sw = ScreenWidth();
    const int mainHeight = Main()->OuterHeight();
    const int digitalHeight = DigitalMeterForm->OuterHeight();
    EXPECT_EQ(GraphicalForm->Left(), 0);
    EXPECT_EQ(GraphicalForm->Top(), mainHeight + digitalHeight);
    EXPECT_EQ(GraphicalForm->OuterWidth(), sw);
    // The page list and the grid get the same rectangle, one over the other. The cast is needed
    // because a braced list in a range-for must have elements of one type.
    for (TForm* list : {static_cast<TForm*>(DataPageListForm), DataGridForm}) {
        EXPECT_FALSE(list->isMinimized());
        EXPECT_EQ(list->Left(), sw / 4);
        EXPECT_EQ(list->Top(), mainHeight);
        EXPECT_EQ(list->OuterWidth(), sw - sw / 4);
        EXPECT_EQ(list->OuterHeight(), digitalHeight);
    }
    EXPECT_EQ(AnalogMeterForm->Top(), mainHeight + digitalHeight);
}

} // namespace series::streaming
