/*
 * Drives the recorder window through its buttons, menu items, messages and handlers, and checks
 * the controls, chart, sample buffer and temporary files that result. A logging test sets the link
 * flags and publishes a reading, then lets the recorder take it by hand, by a direct call of the
 * timer handler or by the real timer. The newest sample sits at chart point 199 and older ones
 * move left, so many checks look at that point. A modal window blocks the call that opens it, so
 * its answer must be arranged before that call.
 */
#include "RecorderFixture.h"

#include "import/UnitImportMain.h"
#include "recorder/MesgForm.h"
#include "recorder/ViewGraphUnit.h"
#include "shell/AutoMsg.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

namespace {

using Recorder = RecorderTest;

// File numbers start at 1, and a further start of logging in the same run takes the next number.
QString TempPath(int n) {
    return StartDir + QStringLiteral("/~WKTZN%1.TMP").arg(n);
}

TEST_F(Recorder, FreshStartShowsAnEmptyStoppedRecorder) {
    EXPECT_EQ(form->windowTitle(), "Graphical Recorder");
    EXPECT_EQ(Find<QLabel>("ToolPanel")->text(), "Graphical Recorder   ");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->StatusText(0), "");
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 0");
    EXPECT_EQ(form->StatusText(2), "Page : 1 of 1");
    EXPECT_EQ(form->StatusText(3), "Full Speed");

    // The stopped state is shown by the Stop button being down, so later tests read this button
    // together with Logging.
    EXPECT_TRUE(Button("sbtnRecordStop")->Down());
    EXPECT_FALSE(Button("sbtnRecordStart")->Down());
    for (const char* on : {"sbtnRecordStart", "sbtnRecordStop", "sbtnOption", "sbtnOpenFile", "sbtnImport"})
        EXPECT_TRUE(Button(on)->isEnabled()) << on;
    for (const char* off :
         {"sbtnManualLogging", "sbtnSaveFile", "sbtnPrintGraphic", "sbtnClear", "sbtnExport", "sbtnFirstPage",
          "sbtnPageUp", "sbtnPageDown", "sbtnLastPage", "sbtnFitView", "sbtnUndoZoom"})
        EXPECT_FALSE(Button(off)->isEnabled()) << off;
    for (const char* on :
         {"miOpen", "miPrinterSetup", "miInterval", "miImport", "miStart", "miExit", "miLineColor"})
        EXPECT_TRUE(Item(on)->isEnabled()) << on;
    for (const char* off : {"miSaveAs", "miClear", "miPrint", "miExport", "miStop", "miManual", "miFirstPage",
                            "miPageUp", "miPageDown", "miLastPage", "miFitView", "miUndoZoom"})
        EXPECT_FALSE(Item(off)->isEnabled()) << off;
    EXPECT_EQ(Button("sbtnRecordStart")->toolTip(), "Acquisition start");
    EXPECT_EQ(Button("sbtnFitView")->toolTip(), "Fit all data");

    QStringList bar;
    for (auto* action : Find<QMenuBar>("Menu")->actions()) bar << action->text();
    EXPECT_EQ(bar, (QStringList{"&File", "&Acquisition", "&View"}));
    QStringList acquisition;
    // Separators have no text of their own, so they are written as "-" to let the comparison check
    // their position too.
    for (auto* action : Find<QMenu>("miAcquisition")->actions())
        acquisition << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(acquisition, (QStringList{"Star&t", "Sto&p", "&Manual", "-", "&Interval..."}));
    EXPECT_EQ(Item("miStart")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(Item("miLastPage")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));

    // The chart: one blank page, the cursor on its last point, the axis reading "Reading".
    EXPECT_EQ(form->PEGraph->Points, 200);
    // -99999 marks a point without a sample. Its label is a single space, not an empty string, so
    // a check for a blank point must compare with " ".
    for (int i = 0; i < 200; ++i) EXPECT_EQ(PointValue(i), -99999.0f) << i;
    EXPECT_EQ(PointLabel(199), " ");
    EXPECT_EQ(static_cast<int>(form->PEGraph->CursorPoint), 199);
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading");
    EXPECT_EQ(form->PEGraph->ManualMaxY, 100.0);
    EXPECT_EQ(form->PEGraph->ManualMinY, -100.0);
    EXPECT_EQ(Find<QLabel>("ReadingDataPanel")->text(), "");
}

TEST_F(Recorder, MenuSeparatorsOfEveryWindowShowOnlyTheirLine) {
    int separators = 0;
    // The list type is spelled out because the three pointers have different classes, from which
    // the loop could not deduce a common type.
    for (QWidget* window : std::initializer_list<QWidget*>{FormMain, form, FormImport})
        for (QMenu* menu : window->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->isSeparator()) {
                    ++separators;
                    EXPECT_TRUE(action->text().isEmpty()) << menu->title().toStdString() << " shows a label";
                }
    // The terms follow the order of the windows in the loop. Adding a separator to a menu of one
    // of them means changing its term here.
    EXPECT_EQ(separators, 1 + 5 + 4) << "main window, recorder, import window";
}

TEST_F(Recorder, ClockShowsTheDesignatorAndTheTimeWithAQuoteAtTheEnd) {
    // The handler is called directly, so the test need not wait for the clock's own timer.
    form->TimerTimeTimer();
    const QString clock = form->StatusText(4);
    // The pattern wants two leading spaces, one word without blanks, the time and then the closing
    // quote, with nothing before or after.
    EXPECT_TRUE(QRegularExpression(R"(^  \S+ \d\d:\d\d:\d\d"$)").match(clock).hasMatch())
        << clock.toStdString();
}

TEST_F(Recorder, ManualModeEnablesOnlyTheManualButton) {
    ChooseManualMode();
    EXPECT_FALSE(Button("sbtnRecordStart")->isEnabled());
    EXPECT_FALSE(Button("sbtnRecordStop")->isEnabled());
    EXPECT_TRUE(Button("sbtnManualLogging")->isEnabled());
    EXPECT_FALSE(Item("miStart")->isEnabled());
    EXPECT_FALSE(Item("miStop")->isEnabled());
    EXPECT_TRUE(Item("miManual")->isEnabled());
    EXPECT_EQ(form->StatusText(3), "Manual");
}

TEST_F(Recorder, SamplesByHandNeedTheLink) {
    ChooseManualMode();
    // The reading is published in full here, so the missing link is the one thing that can refuse
    // the sample.
    ManualSample("1.000");
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9002]");
    EXPECT_EQ(form->SampleCount, 0);
    EXPECT_EQ(DataBuffer.Count(), 0);
}

TEST_F(Recorder, SampleValuesAreConvertedPlottedAndCounted) {
    SetLinked(true);
    ChooseManualMode();
    ManualSample("2.5");
    // The axis limits leave room around the sample and are symmetric about zero: 2.5 x 1.33 =
    // 3.325, and the lower limit is the same number negated.
    EXPECT_FLOAT_EQ(form->YMax, 3.325f);
    EXPECT_FLOAT_EQ(form->YMin, -3.325f);
    EXPECT_FLOAT_EQ(static_cast<float>(form->PEGraph->ManualMaxY), 3.325f);
    EXPECT_FLOAT_EQ(static_cast<float>(form->PEGraph->ManualMinY), -3.325f);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 1");
    EXPECT_EQ(form->PageCount, 1);
    EXPECT_EQ(PointValue(199), 2.5f);
    EXPECT_EQ(PointLabel(199).size(), 11);
    // One sample is not enough to fill the maximum panel; the test of ties below sees it filled
    // after the second.
    EXPECT_TRUE(Find<QLabel>("MaxDataPanel")->text().isEmpty());
    EXPECT_TRUE(form->Unsaved);
    EXPECT_FALSE(form->Empty);
    EXPECT_TRUE(Button("sbtnClear")->isEnabled());
    EXPECT_TRUE(Item("miSaveAs")->isEnabled());

    // Readings that are not numbers still get a plotted value. The first two cases share text and
    // exponent but plot at 6600 and 110, so the value depends on the code and not on the text
    // alone.
    const struct {
        const char* data;
        const char* exponent;
        uint32_t code;
        float plotted;
    } cases[] = {{"0.L", "3", 5, 6600.0f}, {"0.L", "3", 2048, 110.0f}, {"---", "0", 32800, 1375.0f}};
    for (const auto& c : cases) {
        ManualSample(c.data, c.exponent, c.code);
        EXPECT_EQ(PointValue(199), c.plotted) << c.data << " " << c.code;
    }
    EXPECT_EQ(form->SampleCount, 4);
    // After four samples the first one stands three points left of the newest: 199 - 3 = 196.
    EXPECT_EQ(PointValue(196), 2.5f); // the older points moved to the left

    // A reading with a point but no digits is dropped silently: the count, the buffer and the
    // chart stay as they were and no box appears.
    ManualSample(".");
    ManualSample(" .");
    EXPECT_EQ(form->SampleCount, 4);
    EXPECT_EQ(DataBuffer.Count(), 4);
    EXPECT_EQ(PointValue(199), 1375.0f);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(Recorder, TheNewestSampleBecomesMaximumOnTies) {
    SetLinked(true);
    ChooseManualMode();
    ManualSample("1.0");
    ManualSample("2.0");
    EXPECT_EQ(form->MaxIndex, 1);
    EXPECT_EQ(form->MinIndex, 0);
    EXPECT_EQ(Find<QLabel>("MaxDataPanel")->text(), "2.0");
    EXPECT_EQ(Find<QLabel>("MinDataPanel")->text(), "1.0");
    EXPECT_EQ(Find<QLabel>("MaxFuncPanel")->text(), "V");
    // Indexes count from 0. The third sample equals the maximum at index 1 and takes over as index
    // 2, while the minimum stays at index 0.
    ManualSample("2.0");
    EXPECT_EQ(form->MaxIndex, 2);
    EXPECT_EQ(form->MinIndex, 0);
}

TEST_F(Recorder, TwoHundredAndOneSamplesMakeTwoPages) {
    SetLinked(true);
    ChooseManualMode();
    // Each sample's value equals its index in the buffer, so a plotted value tells directly which
    // sample stands at a point.
    for (int i = 0; i < 200; ++i) ManualSample(QByteArray::number(i).constData());
    EXPECT_EQ(form->StatusText(2), "Page : 1 of 1");
    for (const char* off : {"sbtnFirstPage", "sbtnPageUp", "sbtnFitView", "sbtnPageDown", "sbtnLastPage"})
        EXPECT_FALSE(Button(off)->isEnabled()) << off;
    // The bar shows how many samples the newest page adds: 200 for a full first page, then 201 -
    // 200 = 1 once the second page begins.
    EXPECT_EQ(form->ProgressBar->value(), 200);

    ManualSample("200");
    EXPECT_EQ(form->StatusText(2), "Page : 2 of 2");
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 201");
    EXPECT_EQ(form->ProgressBar->value(), 1);
    for (const char* on : {"sbtnFirstPage", "sbtnPageUp", "sbtnFitView"})
        EXPECT_TRUE(Button(on)->isEnabled()) << on;
    for (const char* off : {"sbtnPageDown", "sbtnLastPage"}) EXPECT_FALSE(Button(off)->isEnabled()) << off;
    // The last page is filled back from the newest sample, so it shows samples 1 to 200 and shares
    // most of them with no other page. Only sample 0 is left over for page 1.
    EXPECT_EQ(PointValue(0), 1.0f);
    EXPECT_EQ(PointValue(199), 200.0f);

    Button("sbtnFirstPage")->Click();
    EXPECT_EQ(form->StatusText(2), "Page : 1 of 2");
    // Page 1 holds the one remaining sample at its right end, so points 0 to 198 must be blank.
    for (int i = 0; i < 199; ++i) {
        EXPECT_EQ(PointValue(i), -99999.0f) << i;
        EXPECT_EQ(PointLabel(i), " ") << i;
    }
    EXPECT_EQ(PointValue(199), 0.0f);
    // The label of a point is the time text stored with its sample, so paging back must fetch the
    // label along with the value.
    EXPECT_EQ(PointLabel(199), QString::fromLatin1(DataBuffer[0].Main.TimeStr));
    EXPECT_FALSE(Button("sbtnPageUp")->isEnabled());
    EXPECT_TRUE(Button("sbtnPageDown")->isEnabled());
    EXPECT_TRUE(Item("miLastPage")->isEnabled());

    // The cursor on a blank point shows empty panels; on the last point, sample 0.
    form->PEGraph->CursorPoint = 10;
    form->PEGraphCursorMoved(form->PEGraph);
    EXPECT_EQ(Find<QLabel>("ReadingDataPanel")->text(), "");
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading");
    form->PEGraph->CursorPoint = 199;
    form->PEGraphCursorMoved(form->PEGraph);
    EXPECT_EQ(Find<QLabel>("ReadingDataPanel")->text(), "0");
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading(V)");

    // The Page Up key on the first page warns; Page Down goes on to the last page, where it warns.
    int key = 33;
    form->PEGraph->OnKeyDown(form->PEGraph, key, Qt::NoModifier);
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Warning[W8008]");
    EXPECT_EQ(BoxScript::Shown()[0].text, "First page.");
    key = 34;
    form->PEGraph->OnKeyDown(form->PEGraph, key, Qt::NoModifier);
    // Pages count from 1, so 2 is the last page here.
    EXPECT_EQ(form->CurrentPage, 2);
    EXPECT_EQ(PointValue(199), 200.0f);
    key = 34;
    form->PEGraph->OnKeyDown(form->PEGraph, key, Qt::NoModifier);
    ASSERT_EQ(BoxScript::Shown().size(), 2u);
    EXPECT_EQ(BoxScript::Shown()[1].text, "Last page.");

    // A sample taken while an older page is shown brings the newest page back first.
    Button("sbtnFirstPage")->Click();
    ManualSample("201");
    EXPECT_EQ(form->CurrentPage, 2);
    EXPECT_EQ(PointValue(199), 201.0f);
    // There are now 202 samples, so the last page starts at sample 202 - 200 = 2.
    EXPECT_EQ(PointValue(0), 2.0f);
}

TEST_F(Recorder, CursorReadoutNamesTheUnitAndUsesTheSymbolFontForOhms) {
    SetLinked(true);
    ChooseManualMode();
    // Published directly because ManualSample leaves the function at "V" and the unit empty, and
    // this test needs both to vary.
    Publish("1.234", "-6", 8, "F", "u");
    Button("sbtnManualLogging")->Click();
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading(uF)");
    EXPECT_EQ(Find<QLabel>("ReadingUnitPanel")->text(), "u");
    EXPECT_EQ(Find<QLabel>("ReadingFuncPanel")->text(), "F");
    EXPECT_FALSE(Find<QLabel>("TimePanel")->text().isEmpty());
    Publish("1.000", "3", 128, "W", "k");
    Button("sbtnManualLogging")->Click();
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading(Ohm)");
    // The function text stays "W"; the Symbol font draws that letter as the ohm sign. The font
    // must therefore change with the function, while the unit panel keeps an ordinary one.
    EXPECT_EQ(Find<QLabel>("ReadingFuncPanel")->font().family(), "Symbol");
    EXPECT_EQ(Find<QLabel>("ReadingUnitPanel")->font().family(), "Airal");
}

TEST_F(Recorder, ClearAsksForUnsavedSamplesAndCancelKeepsThem) {
    Button("sbtnClear")->Click(); // empty: disabled and nothing asked
    // Called directly as well, so that the handler itself is shown to ask nothing when empty,
    // whatever the disabled button lets through.
    form->sbtnClearClick();
    EXPECT_TRUE(BoxScript::Shown().empty());

    SetLinked(true);
    ChooseManualMode();
    ManualSample("1.0");
    ManualSample("2.0");
    // The answer is set before the click because the box opens and closes inside it.
    BoxScript::Answer(IDCANCEL);
    Button("sbtnClear")->Click();
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Warning[W8002]");
    // Cancel is the default button, so pressing Enter without reading keeps the unsaved samples.
    EXPECT_EQ(BoxScript::Shown()[0].defaultButton, IDCANCEL);
    EXPECT_EQ(form->SampleCount, 2);
    EXPECT_EQ(PointValue(199), 2.0f);

    BoxScript::Answer(IDOK);
    Button("sbtnClear")->Click();
    EXPECT_EQ(form->SampleCount, 0);
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_TRUE(form->Empty);
    EXPECT_EQ(PointValue(199), -99999.0f);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 0");
    EXPECT_TRUE(Find<QLabel>("MaxDataPanel")->text().isEmpty());
    EXPECT_FALSE(Button("sbtnClear")->isEnabled());

    // Saved samples are cleared without a question.
    ManualSample("3.0");
    // Stands in for a save, which would need a file dialog. The sample itself stays in the buffer.
    form->Unsaved = false;
    // Drops the boxes recorded above, so the check for an empty list speaks of the next click
    // alone.
    BoxScript::Clear();
    Button("sbtnClear")->Click();
    EXPECT_TRUE(BoxScript::Shown().empty());
    EXPECT_TRUE(form->Empty);
}

TEST_F(Recorder, StartWithoutTheLinkShowsTheErrorAndStaysStopped) {
    Item("miStart")->trigger();
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9002]");
    EXPECT_TRUE(Button("sbtnRecordStop")->Down());
    EXPECT_FALSE(form->Logging);
    // The link is checked before the file is made, so a refused start leaves nothing on the disk.
    EXPECT_FALSE(QFile::exists(TempPath(1)));
}

TEST_F(Recorder, FullSpeedLoggingTakesSamplesIntoTheChartAndTheTemporaryFile) {
    // Both flags matter: without the link a start is refused, and without arriving frames a tick
    // takes no sample.
    SetLinked(true);
    SetAlive(true);
    Publish("1.500", "0", 6);
    Button("sbtnRecordStart")->Click();
    EXPECT_TRUE(form->Logging);
    EXPECT_EQ(form->TimerLogger->interval(), 500);
    EXPECT_TRUE(QFile::exists(TempPath(1)));
    // Here the real timer takes the samples while the test waits; other tests call its handler
    // themselves.
    ASSERT_TRUE(WaitUntil([this] { return form->SampleCount >= 2; }));
    EXPECT_EQ(form->StatusText(0), "Data Logging ...");
    EXPECT_FALSE(Button("sbtnOption")->isEnabled());
    EXPECT_FALSE(Item("miStart")->isEnabled());
    EXPECT_TRUE(Item("miStop")->isEnabled());
    EXPECT_TRUE(Button("sbtnRecordStop")->isEnabled());
    EXPECT_EQ(PointValue(199), 1.5f);

    Button("sbtnRecordStop")->Click();
    EXPECT_FALSE(form->Logging);
    EXPECT_FALSE(form->TimerLogger->isActive());
    EXPECT_EQ(form->StatusText(0), "");
    // Taken after the stop, so the count and the file can no longer change between the two reads.
    const int taken = form->SampleCount;
    const QByteArray file = ReadAll(TempPath(1));
    ASSERT_EQ(file.size(), 169 * taken);
    // Records have a fixed size of 169 bytes and no header precedes them, so the last one starts
    // at 169 x (taken - 1); with three samples that is byte 338.
    const auto last = ParseSampleNode(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(file.constData()) + 169 * (taken - 1), 169));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Main.Value, 1.5f);
    EXPECT_EQ(FixedText(last->Main.DisplayStr), "1.500");
    // Publish sets no secondary display text, so the record must say that it has no second value.
    EXPECT_EQ(last->HasSub, 0);
}

TEST_F(Recorder, StartLocksTheCommandsBeforeTheFirstSample) {
    SetLinked(true);
    SetAlive(true);
    Publish("1.500", "0", 6);
    Button("sbtnRecordStart")->Click();
    // The first run leaves a sample in the buffer. With an empty buffer Clear, Save and Export
    // would be disabled anyway, and the checks below would not show that the start locks them.
    ASSERT_TRUE(WaitUntil([this] { return form->SampleCount >= 1; }));
    Button("sbtnRecordStop")->Click();
    SetAlive(false); // no frame comes: the logger takes nothing for now

    Button("sbtnRecordStart")->Click();
    EXPECT_EQ(form->StatusText(0), "Data Logging ...");
    for (const char* name :
         {"sbtnOption", "sbtnOpenFile", "sbtnImport", "sbtnClear", "sbtnSaveFile", "sbtnExport"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    for (const char* name : {"miInterval", "miOpen", "miImport", "miClear", "miStart"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    EXPECT_TRUE(Item("miStop")->isEnabled());
    EXPECT_TRUE(Button("sbtnRecordStop")->isEnabled());
}

TEST_F(Recorder, IntervalLoggingSamplesOnEachTickWhileFramesArrive) {
    SetLinked(true);
    // The dialog is modal, so the Click below returns only after it closes. The zero timer is set
    // first and fires inside the dialog's own event loop, where it can press the buttons.
    QTimer::singleShot(0, [] {
        DialogOption->cbxInterval->setCurrentIndex(1);
        InputScript::Answer("10");
        // QComboBox sends activated for a choice by the user but not for setCurrentIndex, so the
        // test emits it. The input box opens in response, and its answer has to be scripted by
        // then.
        emit DialogOption->cbxInterval->activated(1);
        DialogOption->btnOk->click();
    });
    Button("sbtnOption")->Click();
    EXPECT_EQ(form->IntervalMs, 10000);
    EXPECT_EQ(form->StatusText(3), "Interval in second(s):10S");

    // The sign is published twice, in the text and in the minus flag, and the plotted value must
    // still come out as -2 and not as +2.
    Publish("-2.000", "0", 6, "V", "", true);
    Item("miStart")->trigger();
    EXPECT_TRUE(form->Logging);
    EXPECT_EQ(form->TimerLogger->interval(), 10000);
    form->TimerLoggerTimer(); // no frame from the meter: the tick is skipped
    EXPECT_EQ(form->SampleCount, 0);
    SetAlive(true);
    // Ticks are made by direct calls, as the real timer would need ten seconds for each.
    for (int i = 0; i < 3; ++i) form->TimerLoggerTimer();
    EXPECT_EQ(form->SampleCount, 3);
    EXPECT_EQ(PointValue(199), -2.0f);
    EXPECT_EQ(ReadAll(TempPath(1)).size(), 3 * 169);

    // Start again while logging: the next file takes the later samples.
    Button("sbtnRecordStart")->Click();
    EXPECT_TRUE(QFile::exists(TempPath(2)));
    form->TimerLoggerTimer();
    // The restart leaves the first file at its three records. The fourth sample goes to the second
    // file alone, while SampleCount runs on across both.
    EXPECT_EQ(ReadAll(TempPath(1)).size(), 3 * 169);
    EXPECT_EQ(ReadAll(TempPath(2)).size(), 169);

    // The unlink's message stops logging; when not logging it changes nothing.
    SendMessage(form, UM_RECORD_STOP);
    EXPECT_FALSE(form->Logging);
    EXPECT_TRUE(Button("sbtnRecordStop")->Down());
    EXPECT_FALSE(form->TimerLogger->isActive());
    SendMessage(form, UM_RECORD_STOP);
    EXPECT_FALSE(form->Logging);
    EXPECT_EQ(form->SampleCount, 4);
}

// The temporary file is made when logging starts. Manual mode has no start, so its samples live in
// the buffer until the user saves them.
TEST_F(Recorder, ManualSamplesGoToNoFile) {
    SetLinked(true);
    ChooseManualMode();
    ManualSample("1.0");
    EXPECT_EQ(form->SampleCount, 1);
    EXPECT_FALSE(QFile::exists(TempPath(1)));
}

TEST_F(Recorder, ExitDeletesTheTemporaryFilesAlsoWhileLogging) {
    SetLinked(true);
    SetAlive(true);
    Publish("1.0", "0", 6);
    Button("sbtnRecordStart")->Click();
    form->TimerLoggerTimer();
    Button("sbtnRecordStop")->Click();
    // The second start leaves logging active with file 2 in use, so the exit has to remove a
    // finished file and one still being written.
    Button("sbtnRecordStart")->Click();
    form->TimerLoggerTimer();
    ASSERT_TRUE(QFile::exists(TempPath(1)));
    ASSERT_TRUE(QFile::exists(TempPath(2)));
    // Called here in place of TearDown, which skips its own call once GraphicalForm is null.
    DestroyProgramWindows();
    EXPECT_FALSE(QFile::exists(TempPath(1)));
    EXPECT_FALSE(QFile::exists(TempPath(2)));
    EXPECT_EQ(DataBuffer.Count(), 0);
}

TEST_F(Recorder, ATemporaryFileThatCannotBeMadeStopsTheStart) {
    SetLinked(true);
    // A directory of the same name makes the creation of the file fail whatever rights the user
    // has.
    ASSERT_TRUE(QDir(StartDir).mkdir(QStringLiteral("~WKTZN1.TMP"))); // a directory in the file's place
    Button("sbtnRecordStart")->Click();
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9003]");
    EXPECT_EQ(BoxScript::Shown()[0].text,
              "Unable to create file for real time temporary storage in hard disk.");
    EXPECT_FALSE(form->Logging);
    EXPECT_TRUE(Button("sbtnRecordStop")->Down());
    EXPECT_FALSE(form->TimerLogger->isActive());
}

TEST_F(Recorder, AFailedWriteIsReportedOnceAndSamplingGoesOnInMemory) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    SetLinked(true);
    SetAlive(true);
    // On Linux /dev/full can be opened, but a write to it fails as on a full disk. The start
    // therefore succeeds and the error comes only with the samples.
    ASSERT_TRUE(QFile::link("/dev/full", TempPath(1)));
    Publish("1.0", "0", 6);
    Button("sbtnRecordStart")->Click();
    for (int i = 0; i < 3; ++i) form->TimerLoggerTimer();
    // Three ticks but one box: a report for each sample would bury the user in messages. All three
    // samples still reach the buffer.
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9005]");
    EXPECT_EQ(form->SampleCount, 3);
    EXPECT_EQ(DataBuffer.Count(), 3);
    EXPECT_TRUE(form->Logging);
    EXPECT_TRUE(form->TimerLogger->isActive());
    Button("sbtnRecordStop")->Click();
}

TEST_F(Recorder, LowBatteryWarnsBeforeTheSampleAndAbortStopsLogging) {
    SetLinked(true);
    SetAlive(true);
    // The top bit of the code marks the low battery, and Publish derives the LowBattery flag from
    // it.
    Publish("0.L", "3", 5 | 0x80000000u);
    Button("sbtnRecordStart")->Click();
    // Arranged before the tick, which does not return until the warning is answered.
    WhileModal(AutoMsgForm, [] { AutoMsgForm->bbtnAbort->click(); });
    form->TimerLoggerTimer();
    // The warning has its own window, AutoMsgForm, so the list of message boxes stays empty.
    ASSERT_EQ(BoxScript::Shown().size(), 0u);
    EXPECT_EQ(AutoMsgForm->windowTitle(), "Warning[W8000]");
    EXPECT_EQ(AutoMsgForm->lbMsg1->text(), "The battery power of the DMM is low.");
    EXPECT_EQ(form->SampleCount, 0);
    EXPECT_FALSE(form->Logging);
    EXPECT_TRUE(Button("sbtnRecordStop")->Down());
    // The file was made by the start, but the tick asks before it stores, so Abort leaves the file
    // with no record.
    EXPECT_EQ(ReadAll(TempPath(1)).size(), 0);
}

TEST_F(Recorder, LowBatteryContinueTakesTheSampleWithItsCode) {
    SetLinked(true);
    SetAlive(true);
    Publish("0.L", "3", 5 | 0x80000000u);
    Button("sbtnRecordStart")->Click();
    WhileModal(AutoMsgForm, [] { AutoMsgForm->bbtnYes->click(); });
    form->TimerLoggerTimer();
    EXPECT_EQ(form->SampleCount, 1);
    EXPECT_EQ(PointValue(199), 6600.0f);
    // The battery bit is stored with the code, yet the plotted value is 6600, the same as for code
    // 5 without it. Code that picks a value by the code has to disregard this bit.
    EXPECT_EQ(static_cast<uint32_t>(DataBuffer[0].Main.Code), 5u | 0x80000000u);
    EXPECT_TRUE(form->TimerLogger->isActive());

    // An unlink while the warning is up stops logging, and the timer stays stopped.
    WhileModal(AutoMsgForm, [this] {
        SendMessage(form, UM_RECORD_STOP);
        AutoMsgForm->bbtnYes->click();
    });
    form->TimerLoggerTimer();
    EXPECT_FALSE(form->Logging);
    EXPECT_FALSE(form->TimerLogger->isActive());
    // Yes still takes the waiting sample into memory, so the count goes from 1 to 2. Logging had
    // ended by then, so the file keeps its single record.
    EXPECT_EQ(form->SampleCount, 2);
    EXPECT_EQ(ReadAll(TempPath(1)).size(), 169);
}

TEST_F(Recorder, ExitWhileLoggingHidesTheWindowAndStopsOnlyTheTimer) {
    SetLinked(true);
    SetAlive(true);
    Publish("1.0", "0", 6);
    Button("sbtnRecordStart")->Click();
    form->TimerLoggerTimer();
    // Exit hides the window and stops the timer but leaves Logging set, so Stop must stay enabled
    // as the way to end the run.
    Item("miExit")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->TimerLogger->isActive());
    EXPECT_TRUE(form->Logging);
    EXPECT_TRUE(Item("miStop")->isEnabled());
    // Showing the window again does not resume sampling; the timer stays off until a new start.
    form->show();
    EXPECT_FALSE(form->TimerLogger->isActive());
    Item("miStop")->trigger();
    EXPECT_FALSE(form->Logging);
    EXPECT_TRUE(Item("miStart")->isEnabled());
}

TEST_F(Recorder, BusyFlagLocksTheCommandsAndTheResetClearsIt) {
    SetLinked(true);
    ChooseManualMode();
    // Manual mode and one sample make Manual and Clear available, so finding them disabled below
    // is due to the busy flag.
    ManualSample("1.0");
    BusyFlag = 1;
    // The flag is a plain shared value set by the test, so both updates are called to bring the
    // controls into line with it.
    form->UpdateButtons();
    form->UpdateMenus();
    for (const char* off : {"sbtnRecordStart", "sbtnManualLogging", "sbtnOption", "sbtnOpenFile", "sbtnClear",
                            "sbtnSaveFile", "sbtnImport"})
        EXPECT_FALSE(Button(off)->isEnabled()) << off;
    for (const char* off : {"miOpen", "miManual", "miClear", "miInterval"})
        EXPECT_FALSE(Item(off)->isEnabled()) << off;
    EXPECT_TRUE(Item("miExit")->isEnabled());

    // The reset drops the unsaved sample along with the flag. Manual mode survives it, as the
    // enabled Manual button shows.
    SendMessage(form, UM_RESET_STATE);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_TRUE(Button("sbtnManualLogging")->isEnabled());
    EXPECT_EQ(form->SampleCount, 0);
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 0");
    EXPECT_EQ(PointValue(199), -99999.0f);
    EXPECT_TRUE(Find<QLabel>("ReadingDataPanel")->text().isEmpty());
}

TEST_F(Recorder, ImportUnlinksTheMeterFirstAndFitShowsTheViewer) {
    // Only the button's state is set, without a real connection; that is enough to see whether the
    // import releases it.
    FormMain->sbtnLink->SetDown(true);
    // Starts as true so that the test fails if the import window never opens, and not only if the
    // link is still down then.
    bool linkedWhenShown = true;
    WhileModal(FormImport, [&linkedWhenShown] {
        linkedWhenShown = FormMain->sbtnLink->Down();
        FormImport->SetModalResult(mrCancel);
    });
    Button("sbtnImport")->Click();
    EXPECT_FALSE(linkedWhenShown);
    EXPECT_FALSE(FormImport->isVisible());

    bool viewerShown = false;
    WhileModal(FormViewGraphic, [&viewerShown] {
        viewerShown = true;
        FormViewGraphic->SetModalResult(mrOk);
    });
    // The handler is called directly because the Fit button is disabled while the buffer is empty.
    form->sbtnFitViewClick();
    EXPECT_TRUE(viewerShown);
}

TEST_F(Recorder, ZoomEnablesUndoUntilTheUndo) {
    // Raises the chart's zoom event itself, so no mouse movement is needed. Undo becomes available
    // even with no samples, as it depends on the zoom and not on the data.
    form->PEGraph->OnZoomIn(form->PEGraph);
    EXPECT_TRUE(Button("sbtnUndoZoom")->isEnabled());
    EXPECT_TRUE(Item("miUndoZoom")->isEnabled());
    Button("sbtnUndoZoom")->Click();
    EXPECT_FALSE(Button("sbtnUndoZoom")->isEnabled());
    EXPECT_FALSE(Item("miUndoZoom")->isEnabled());
}

} // namespace
