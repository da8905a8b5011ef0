// The 47w program as its users work it, against the cable emulator playing a 47w meter: both builds,
// the link with its own request and decoding, the end of a link after its third failed poll, the
// unlink's rest of the gauges, and a recording saved, reopened and exported.
#include "displays/AnalogMeter.h"
#include "displays/DigitalMeter.h"
#include "displays/PanelText.h"
#include "import/UnitImportMain.h"
#include "link/Globalthreadvaribales.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/ViewGraphUnit.h"
#include "records/FixedText.h"
#include "series/47w/Series47w.h"
#include "shell/Build.h"
#include "shell/DlgAbout.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/support/Fixtures.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Waits short enough that a silent meter costs little, long enough that an answer always makes it
// on a loaded machine: the tests count the polls.
CableWaits SilenceWaits() {
    // Only the wait for the first live report is cut; the other waits stay as Generous gives them.
    CableWaits waits = EmulatedCable::Generous();
    waits.liveFirstReport = 400;
    return waits;
}

constexpr int kPt47w = 64;
constexpr int kRvln9u = 66;

// EXPECT reports a wrong name but does not stop the test, and the pointer returned is then null.
TSpeedButton* Button(QWidget* window, const char* name) {
    auto* button = window->findChild<TSpeedButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

QString Panel(QWidget* window, const char* name) {
    return PanelText(window->findChild<QLabel*>(QString::fromLatin1(name)));
}

// A frame with a main reading alone. The default code serves the tests that need a plain reading;
// the last test passes another to get one without a unit.
emulator::Lcd Frame(const char* main, uint32_t code = 0x6) {
    emulator::FrameReading reading;
    reading.main = {main, 0, code};
    return emulator::BuildLcd47w(reading);
}

// The members are built before SetUp and destroyed after TearDown, so the emulator and the
// scripted boxes are there for as long as the windows are. The model id and the sample buffer are
// globals that outlive a test, which is why TearDown puts one back and clears the other.
class Program47w : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ModelStringId;
        ModelStringId = kPt47w;
        emulated.cable.SetSeries(emulator::Series::k47w);
    }
    void TearDown() override {
        // Null when the test created no windows or has already destroyed them.
        if (FormMain) {
            // The answer is set before close, which may ask its question at once.
            BoxScript::Answer(IDNO); // unsaved samples: leave without saving
            FormMain->close();
            // Lets events posted by the close run while the windows still exist.
            QCoreApplication::processEvents();
        }
        DestroyProgramWindows();
        DataBuffer.Clear();
        ModelStringId = saved_;
    }
    // Creates the windows, presses the link button and waits until the link is alive. The tests
    // queue their frames before calling this, so that the meter has an answer ready for the first
    // poll. A failed ASSERT leaves only this helper, not the test that called it.
    void Link() {
        CreateProgramWindows(series::pt47w::Series());
        Button(FormMain, "sbtnLink")->click();
        ASSERT_TRUE(FormMain->sbtnLink->Down());
        ASSERT_TRUE(WaitUntil([] { return IsAlive(); }));
    }

    ScratchDir dir;
    ScriptedBoxes boxes;
    EmulatedCable emulated;
    int saved_ = 0;
};

} // namespace

TEST(Program47wBuilds, BothStartAndRun) {
    for (const char* program : {"Pt47wV6003s_Pt47w", "Pt47wV6003s_RVLN-9U"}) {
        // The directory macro is joined to "/" by the preprocessor's literal concatenation, so it
        // has to expand to a string literal.
        std::string errors;
        EXPECT_TRUE(KeepsRunning(QStringLiteral(DMM_PROGRAMS_DIR "/") + program, 1500, &errors))
            << program << ": " << errors;
    }
}

// Goes through both model ids in one process, so it also checks that the windows can be created
// again after they were destroyed. TearDown then finds null pointers and has nothing left to free.
TEST_F(Program47w, EachBuildNamesItsModelAndVersion) {
    for (const auto& [id, title] :
         {std::pair{kPt47w, "Pt47w Vantlog Brisk"}, std::pair{kRvln9u, "RVLN-9U Vantlog Brisk"}}) {
        ModelStringId = id;
        CreateProgramWindows(series::pt47w::Series());
        EXPECT_EQ(FormMain->windowTitle(), QString::fromLatin1(title));
        const QStringList about = DlgAboutForm->Memo1->toPlainText().split('\n');
        ASSERT_GE(about.size(), 3);
        EXPECT_EQ(about[0] + QStringLiteral(" Vantlog Brisk"), QString::fromLatin1(title));
        EXPECT_EQ(about[2], QStringLiteral("Ver 6.0.0.3s"));
        DestroyProgramWindows();
    }
}

TEST_F(Program47w, TheRecorderOffersNoImport) {
    CreateProgramWindows(series::pt47w::Series());
    EXPECT_EQ(FormImport, nullptr);
    // isVisibleTo tells whether the button would show if the recorder window did, so the result
    // does not depend on that window being open.
    EXPECT_FALSE(Button(GraphicalForm, "sbtnImport")->isVisibleTo(GraphicalForm));
    // Separators are written as "-", so the comparison covers order and grouping, and an import
    // entry would show up as an extra item.
    QStringList items;
    for (QAction* action : GraphicalForm->miFile->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (QStringList{"&Open...", "Save &As...", "&Clear", "-", "E&xport ...",
                                  "&Print this page ...", "Printer Set&up...", "-", "E&xit"}));
}

TEST_F(Program47w, ShowsTheMetersReadingThroughItsOwnRequest) {
    // Raw bytes instead of a frame from BuildLcd47w, so that the decoding is checked against fixed
    // data and not against the emulator's own encoder.
    LcdBytes lcd{0x10, 0x00, 0xA0, 0xDA, 0xF9, 0xE4, 0x7C, 0x7F}; // L0 to L7, the rest 0
    emulator::Lcd frame{};
    std::copy(lcd.begin(), lcd.end(), frame.begin());
    emulated.cable.QueueFrame(frame);
    emulated.cable.SetWhenDone(emulator::WhenDone::Hold);
    Link();
    ASSERT_TRUE(WaitUntil([] { return Panel(DigitalMeterForm, "DataPanel") == QStringLiteral("12.3456"); }));
    EXPECT_EQ(Panel(DigitalMeterForm, "pnlAcDc"), QStringLiteral("DC"));
    EXPECT_EQ(Panel(DigitalMeterForm, "FuncPanel"), QStringLiteral("V"));
    EXPECT_EQ(Panel(DigitalMeterForm, "SubDataPanel"), QString());
    const auto requests = emulated.cable.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), (std::array<uint8_t, 4>{0x00, 0x00, 0x86, 0x66}));
}

// The script is one silent poll, thirty answered ones and two silent ones: 1 + 30 + 2 = 33 polls.
// The link must end on the 33rd, so failures add up over the whole link and good answers between
// them do not reset the count. As the script loops, a count of failures in a row would only reach
// three at poll 34, with the silence that starts the next round.
TEST_F(Program47w, TheThirdFailedPollOfTheLinkEndsIt) {
    SetCableWaits(SilenceWaits());
    emulated.cable.QueueSilence(1);
    emulated.cable.QueueFrame(Frame("1.00000"), 30);
    emulated.cable.QueueSilence(2);
    emulated.cable.SetWhenDone(emulator::WhenDone::Loop);
    Link();
    ASSERT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down(); }));
    EXPECT_FALSE(IsLinked());
    const auto shown = BoxScript::Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].caption, QStringLiteral("Error[E9015]"));
    EXPECT_EQ(shown[0].text, QStringLiteral("No data received."));
    EXPECT_EQ(emulated.cable.LiveRequests(), 33);
}

// The same unlink is done twice, first with the analog meter minimized and then with it shown. The
// first must leave the scale of the last reading; the second must bring the rest values.
TEST_F(Program47w, UnlinkRestsOnlyTheGaugesShown) {
    emulated.cable.QueueFrame(Frame("1.23400"));
    emulated.cable.SetWhenDone(emulator::WhenDone::Hold);
    Link();
    // The count is the reading's digits without the point: 1.23400 gives 123400.
    ASSERT_TRUE(WaitUntil([] { return AnalogMeterForm->Count == 123400; }));
    const int fullScale = AnalogMeterForm->FullScale;
    EXPECT_EQ(fullScale, 500000);
    AnalogMeterForm->showMinimized();
    Button(FormMain, "sbtnLink")->click();
    // Work that the unlink has posted gets its chance to run before the test claims that nothing
    // changed.
    QCoreApplication::processEvents();
    EXPECT_EQ(AnalogMeterForm->FullScale, fullScale) << "a minimized meter keeps its last reading";
    EXPECT_EQ(AnalogMeterForm->MultiplierExponent, 0);

    AnalogMeterForm->showNormal();
    Button(FormMain, "sbtnLink")->click();
    // Waits for a live reading again, so that the second unlink starts from a gauge in use.
    ASSERT_TRUE(WaitUntil([] { return AnalogMeterForm->Count == 123400; }));
    Button(FormMain, "sbtnLink")->click();
    ASSERT_TRUE(WaitUntil([] { return AnalogMeterForm->FullScale == 2000; }));
    EXPECT_EQ(AnalogMeterForm->MultiplierExponent, 2);
    EXPECT_DOUBLE_EQ(AnalogMeterForm->NeedleAngle, 150);
}

TEST_F(Program47w, ARecordingIsSavedReopenedAndExported) {
    ScriptedFileDialogs files;
    emulated.cable.QueueFrame(Frame("-123.456"));
    emulated.cable.SetWhenDone(emulator::WhenDone::Hold);
    Link();
    // The mode is set directly, not by a click, so the buttons have to be brought in line with it
    // by hand.
    GraphicalForm->ManualMode = true;
    GraphicalForm->UpdateButtons();
    // The reading must have arrived before the clicks, because each click records the current one.
    ASSERT_TRUE(WaitUntil([] { return Panel(DigitalMeterForm, "DataPanel") == QStringLiteral("-123.456"); }));
    for (int i = 0; i < 10; ++i) Button(GraphicalForm, "sbtnManualLogging")->click();
    ASSERT_EQ(GraphicalForm->SampleCount, 10);
    EXPECT_EQ(FixedText(DataBuffer[0].Main.ValueStr), "-123.456");
    EXPECT_EQ(GraphicalForm->PEGraph->YAxisLabel, QStringLiteral("Reading(V)"));

    FileDialogScript::Answer(dir.file("ten.g53"));
    Button(GraphicalForm, "sbtnSaveFile")->click();
    const QByteArray saved = ReadAll(dir.file("ten.g53"));
    EXPECT_EQ(saved.size(), 1534);
    // The length is given so that the closing zero byte counts. The eight characters of -123.456
    // are saved with a 0 added, which makes nine and the terminator: ten bytes. The buffer itself
    // holds the shorter text, before saving and after reopening.
    EXPECT_EQ(saved.mid(5, 10), QByteArray("-123.4560\0", 10)) << "the value text fills its field";

    // Emptying the recorder first makes sure that the ten samples checked below come from the
    // file.
    Button(GraphicalForm, "sbtnClear")->click();
    FileDialogScript::Answer(dir.file("ten.g53"));
    Button(GraphicalForm, "sbtnOpenFile")->click();
    ASSERT_EQ(GraphicalForm->SampleCount, 10);
    EXPECT_EQ(FixedText(DataBuffer[9].Main.ValueStr), "-123.456");
    EXPECT_FLOAT_EQ(DataBuffer[9].Main.Value, -123.456f);

    bool presets = false;
    // Queued before the click that opens the dialog, since that click returns only when the dialog
    // has closed; the timer fires in the dialog's own message loop. For the same reason the
    // captured references are still valid then.
    QTimer::singleShot(0, DlgExportForm, [&] {
        TDlgExportForm& d = *DlgExportForm;
        presets = d.rbtnText->isChecked() && d.rbtnPageAll->isChecked() &&
                  d.stxFileName->text() == QStringLiteral("Untitled.csv");
        d.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
    });
    Button(GraphicalForm, "sbtnExport")->click();
    EXPECT_TRUE(presets) << "Text, All Pages and Untitled.csv";
    const QList<QByteArray> lines = ReadAll(dir.file("Untitled.csv")).split('\n');
    ASSERT_EQ(lines.size(), 12); // header, ten samples, nothing after the last line end
    // The header is at index 0, so sample n stands at index n and this is the tenth.
    EXPECT_TRUE(lines[10].startsWith("10,")) << lines[10].toStdString();
}

TEST_F(Program47w, TheCursorReadoutLeavesAnEmptyUnitOutOfBrackets) {
    emulated.cable.QueueFrame(Frame("1.00000", 0x4000)); // T2 without a degree letter: no unit text
    emulated.cable.SetWhenDone(emulator::WhenDone::Hold);
    Link();
    GraphicalForm->ManualMode = true;
    GraphicalForm->UpdateButtons();
    ASSERT_TRUE(WaitUntil([] { return Panel(DigitalMeterForm, "DataPanel") == QStringLiteral("1.00000"); }));
    Button(GraphicalForm, "sbtnManualLogging")->click();
    ASSERT_EQ(GraphicalForm->SampleCount, 1);
    EXPECT_EQ(GraphicalForm->ReadingFuncPanel->text(), QString());
    // With the unit V this label is "Reading(V)"; without a unit the brackets must go as well.
    EXPECT_EQ(GraphicalForm->PEGraph->YAxisLabel, QStringLiteral("Reading"));
    EXPECT_EQ(FormViewGraphic->sbtnExport->toolTip(), QStringLiteral("Image Export..."));
}
