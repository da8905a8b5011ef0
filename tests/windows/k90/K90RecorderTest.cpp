// The k90 program's recorder and data grid as a user drives them, the meter on COM2 answering each
// poll: watt samples adding up their kilowatt-hours, the state words and overloads, the 128-byte
// temporary and ".k90" files and the older files it opens, the grid's rows and its CSV export, and
// the cursor readout with the sub reading.
#include "K90Windows.h"

#include "platform/chart/PEGraph.h"
#include "platform/ui/CellGrid.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/MesgForm.h"
#include "recorder/ViewGraphUnit.h"
#include "records/FixedText.h"
#include "series/k90/DataStringGrid.h"
#include "series/k90/GraphicalRecord.h"
#include "series/k90/GridCells.h"
#include "series/k90/Tarecord.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/SerialRecords.h"
#include "shell/Globalvar.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace series::streaming {
namespace {

// The frames are the bytes B0 to B10 in hex. The main window tests check the same five on the
// digital meter's panels, so what is tested here is their way into records, files and rows.
constexpr const char* kKilowatts = "D7 F7 51 10 50 B5 F1 72 00 C0 80";       // 1.234 kW, PF 0.87, lagging
constexpr const char* kThreePhaseWatts = "00 00 00 A1 50 B5 F1 72 0F 80 00"; // 1.234 kW, L1-L3, 4W
constexpr const char* kThreePhaseVA = "00 00 00 20 50 B5 F1 72 03 06 00";    // 1.234 kVA, L1, 3W
constexpr const char* kTwelveKilowatts = "00 00 00 10 50 B5 F9 72 80 80 00"; // 12.34 kW
constexpr const char* kStart = "00 00 00 00 E3 A6 24 A6 00 00 00";           // "Strt"

// A ".k90" file of n records: sample i reads i millivolts, or as record(i) makes it.
QByteArray K90File(int n, const std::function<k90::TBRecord(int)>& record = {}) {
    QByteArray bytes;
    std::array<uint8_t, 128> out{};
    for (int i = 0; i < n; ++i) {
        char text[16];
        // The digit before the point wraps after 9, so the text keeps its five characters in the
        // longest files: sample 449 reads "0.449" and sample 12345 reads "2.345". The numeric
        // value beside it does not wrap.
        std::snprintf(text, sizeof text, "%d.%03d", i / 1000 % 10, i % 1000);
        const k90::TBRecord r =
            record ? record(i)
                   : MakeRecord(k90::kTBRecordLayout, {text, "-3", 6, " 10:00:00.0  ", text, "m", "V",
                                                       static_cast<float>(i) / 1000.0f, "", "", 0, "----"});
        WriteRecord(k90::kTBRecordLayout, r, out);
        // The append copies the 128 bytes, which is why one buffer can serve all the records.
        bytes.append(reinterpret_cast<const char*>(out.data()), out.size());
    }
    return bytes;
}

class K90RecorderTest : public K90WindowsTest {
protected:
    void SetUp() override {
        K90WindowsTest::SetUp();
        Start();
        // The globals are declared with more general types, so the k90 forms are reached by a cast
        // that gives null for any other form. A failed ASSERT in SetUp keeps the test body from
        // running on a null pointer.
        form = dynamic_cast<k90::TGraphicalForm*>(GraphicalForm);
        grid = dynamic_cast<k90::TDataStringGridForm*>(DataGridForm);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(grid, nullptr);
        // The recorder's clock is replaced by a plain number, so the time between samples, and
        // with it the energy, does not depend on how fast the test runs.
        form->TickCount = [this] { return tick; };
    }
    void TearDown() override {
        K90WindowsTest::TearDown();
        // ReadingSeen is shared by the whole program and outlives the fixture. It is reset so that
        // the next test does not begin with a reading already seen.
        ReadingSeen = 0;
    }

    // Links, reads a first frame and starts logging at the given interval, the logger timer held.
    void StartLogging(int intervalMs = 1000) {
        LinkHeld();
        Answer(kKilowatts);
        Tick();
        form->IntervalMs = intervalMs;
        Rec("sbtnRecordStart")->Click();
        ASSERT_TRUE(form->Logging);
        // With the real timer stopped, samples come only from Sample(), at the times the test
        // names.
        form->TimerLogger->stop();
    }
    // The logger's tick at ms, then the meter's next frame.
    void Sample(const char* frame, uint32_t ms) {
        tick = ms;
        Answer(frame);
        // The logger's tick has to come before the poll: it asks for a sample, and the frame taken
        // in by the following Tick is the one recorded. Thus the second Sample call of a test
        // fills record 1 with its own frame.
        form->TimerLoggerTimer();
        Tick();
        QCoreApplication::processEvents();
    }
    void Open(const QString& path) {
        FileDialogScript::Answer(path);
        Rec("sbtnOpenFile")->Click();
    }
    void Save(const QString& path) {
        FileDialogScript::Answer(path);
        Rec("sbtnSaveFile")->Click();
    }
    void ExportPages(const char* from, const char* to, const QString& path) {
        FileDialogScript::Answer(path);
        // The export dialog is modal, so Click() below does not return until it closes. The zero
        // timer fires once the dialog's own event loop runs, and works its controls from there.
        QTimer::singleShot(0, DlgExportForm, [from, to] {
            TDlgExportForm& d = *DlgExportForm;
            // Browse takes the path that was scripted above, so it has to be clicked before
            // Export.
            d.findChild<QPushButton*>("btnBrowse")->click();
            d.findChild<QRadioButton*>("rbtnPage")->click();
            d.editPageFrom->setText(from);
            d.editPageTo->setText(to);
            d.findChild<QPushButton*>("btnExport")->click();
        });
        Rec("sbtnExport")->Click();
    }
    // The readout at chart point `point` of the page in view.
    void CursorTo(int point) {
        // The handler is called directly after the point is set, so the readout is brought up to
        // date without a key or mouse event.
        form->PEGraph->CursorPoint = point;
        form->PEGraphCursorMoved(nullptr);
    }

    TSpeedButton* Rec(const char* name) { return Find<TSpeedButton>(form, name); }
    QString Panel(const char* name) { return Find<QLabel>(form, name)->text(); }
    TCellGrid* Grid() { return Find<TCellGrid>(grid, "StringGrid1"); }
    QStringList Captions() {
        QStringList captions;
        for (const auto& box : BoxScript::Shown()) captions << box.caption;
        return captions;
    }

    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    k90::TGraphicalForm* form = nullptr;
    k90::TDataStringGridForm* grid = nullptr;
    uint32_t tick = 0;
};

TEST_F(K90RecorderTest, PlacedAcrossTheScreenUnderTheMetersWithThePFPanel) {
    const int top = Main()->OuterHeight() + DigitalMeterForm->OuterHeight();
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), top);
    EXPECT_EQ(form->OuterWidth(), ScreenWidth());
    // The starting height is all that remains between the meters and the taskbar. It equals the
    // minimum height checked below, so the window can grow from here but not shrink.
    EXPECT_EQ(form->OuterHeight(), ScreenHeight() - top - TaskbarHeight);
    const auto limits = form->WMGetMinMaxInfo();
    ASSERT_TRUE(limits);
    // Only the main window and the taskbar are taken off. At its largest the recorder may
    // therefore cover the digital meter.
    const int below = ScreenHeight() - Main()->OuterHeight() - TaskbarHeight;
    EXPECT_EQ(limits->maxSize, QSize(ScreenWidth(), below));
    EXPECT_EQ(limits->minTrackSize,
              QSize(ScreenWidth() - ScreenWidth() / 4, below - DigitalMeterForm->OuterHeight()));
    EXPECT_TRUE(Find<QLabel>(form, "PFPanel")->isVisibleTo(form));

    // The grid: 13 columns of 72 pixels under their headers, one blank row.
    EXPECT_EQ(Grid()->ColCount(), 13);
    EXPECT_EQ(Grid()->Header(0), "Item#");
    EXPECT_EQ(Grid()->Header(12), "KWHr");
    EXPECT_EQ(Grid()->ColWidth(7), 72);
    EXPECT_EQ(Grid()->Count(), 1);
    const auto gridLimits = grid->WMGetMinMaxInfo();
    ASSERT_TRUE(gridLimits);
    // The grid shares the recorder's minimum width but may become much lower, down to a quarter of
    // the height below the main window.
    EXPECT_EQ(gridLimits->minTrackSize, QSize(ScreenWidth() - ScreenWidth() / 4, below / 4));
}

TEST_F(K90RecorderTest, WattSamplesAddUpTheirKilowattHoursIntoRecordsTemporaryFileAndGrid) {
    StartLogging(1000);
    Sample(kKilowatts, 20000);
    Sample(kKilowatts, 21000);
    // A sample in VA falls between the watts: it makes a record and a grid row but adds no energy.
    Sample(kThreePhaseVA, 22000);
    Sample(kThreePhaseWatts, 40000); // after a pause: one interval
    Rec("sbtnRecordStop")->Click();
    ASSERT_EQ(DataBuffer.Count(), 4);
    // One interval of a second at 1.234 kW is 1.234 / 3600, about 0.00034 kWh. The first sample
    // counts one interval, the second another and the VA sample none. The last comes 18 seconds
    // later and still counts one, which makes three.
    EXPECT_DOUBLE_EQ(form->Energy.EnergyTotal, 3 * 1.234 / 3600);
    // After two intervals the total is about 0.00069 and rounds to "0.001". After the first it was
    // 0.00034, which gives the "0.000" found in the temporary file below.
    EXPECT_EQ(FixedText(DataBuffer[1].EnergyStr), "0.001");
    EXPECT_EQ(FixedText(DataBuffer[2].EnergyStr), "----");
    EXPECT_EQ(FixedText(DataBuffer[0].SubDisplayStr), "0.87");
    EXPECT_EQ(FixedText(DataBuffer[0].SubUnitStr), "PF");
    EXPECT_EQ(DataBuffer[0].ModeFlags, 0x10);
    // The value is stored in the base unit, so 1.234 with the prefix k becomes 1234 watts.
    EXPECT_EQ(DataBuffer[0].Value, 1234.0f);

    const QByteArray temp = ReadAll(dir.file("~WKTZN1.TMP"));
    ASSERT_EQ(temp.size(), 4 * 128);
    // The length 6 is given because the text contains its closing zero byte. Without it QByteArray
    // would stop at that byte and compare five characters.
    EXPECT_EQ(temp.mid(96, 6), QByteArray("0.000\0", 6));

    // The grid has a row a sample and the blank row.
    ASSERT_EQ(Grid()->Count(), 5);
    EXPECT_EQ(Grid()->Cell(1, 0), "2");
    EXPECT_EQ(Grid()->Cell(1, 2), "AC");
    EXPECT_EQ(Grid()->Cell(1, 9), "A-Lags");
    EXPECT_EQ(Grid()->Cell(1, 12), "0.001");
    EXPECT_EQ(Grid()->Cell(3, 3), "4-Wire");
    EXPECT_EQ(Grid()->Cell(3, 9), "A: L3L2L1");
    EXPECT_EQ(Grid()->Cell(4, 0), "");
    // The selection rests on the row of the newest sample, index 3, and not on the blank row after
    // it.
    EXPECT_EQ(Grid()->ItemIndex(), 3);

    // Stopping and starting again keeps the last tick: the first sample counts one interval.
    Rec("sbtnRecordStart")->Click();
    form->TimerLogger->stop();
    // The clock jumps by 50 seconds, from 40000 to 90000, and the sample still adds a single
    // interval, which brings the total to four.
    Sample(kKilowatts, 90000);
    Rec("sbtnRecordStop")->Click();
    EXPECT_DOUBLE_EQ(form->Energy.EnergyTotal, 4 * 1.234 / 3600);
    // A second start opens a temporary file of its own. It holds the one new sample, while the
    // energy total runs on from the first recording.
    EXPECT_EQ(ReadAll(dir.file("~WKTZN2.TMP")).size(), 128);

    // Clearing empties the grid and the total.
    BoxScript::Answer(IDOK);
    Rec("sbtnClear")->Click();
    EXPECT_EQ(form->Energy.EnergyTotal, 0.0);
    EXPECT_EQ(form->Energy.LastSampleTick, 0u);
    EXPECT_EQ(Grid()->Count(), 1);
    EXPECT_EQ(Grid()->Cell(0, 0), "");
}

TEST_F(K90RecorderTest, StateWordsPlotZeroWithoutMovingTheExtremes) {
    StartLogging(1000);
    Sample(kKilowatts, 1000);
    Sample(kStart, 2000);
    Sample(kTwelveKilowatts, 3000);
    Rec("sbtnRecordStop")->Click();
    ASSERT_EQ(DataBuffer.Count(), 3);
    // The word is kept as the record's text, and the value beside it is 0, so the chart has a
    // number to plot.
    EXPECT_EQ(DataBuffer[1].Value, 0.0f);
    EXPECT_EQ(FixedText(DataBuffer[1].ValueStr), "Strt");
    // The three samples are 1.234 kW, the word and 12.34 kW. The maximum is therefore record 2,
    // and the minimum stays on record 0 although record 1 holds a smaller number.
    EXPECT_EQ(form->MaxIndex, 2);
    EXPECT_EQ(form->MinIndex, 0) << "the word's 0 is no minimum";
    EXPECT_EQ(Panel("MinDataPanel"), "1.234");
}

TEST_F(K90RecorderTest, SavedFilesAreK90FilesThatReopenByteForByte) {
    StartLogging(1000);
    // VA and watt frames alternate, so the file holds both kinds of energy text: "----" for the VA
    // records and a running total for the watts.
    for (int i = 0; i < 10; ++i) Sample(i % 2 ? kKilowatts : kThreePhaseVA, 1000 * (i + 1));
    Rec("sbtnRecordStop")->Click();
    // The name is given without an extension, and the file is expected as "run.k90".
    Save(dir.file("run"));
    const auto shown = FileDialogScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fileName, "Untitled.k90");
    EXPECT_EQ(shown[0].filter, "Data Logger files(*.k90)|*.k90");
    const QByteArray saved = ReadAll(dir.file("run.k90"));
    ASSERT_EQ(saved.size(), 1280);
    // The saved file is the temporary file byte for byte. The size of 1280 is ten records of 128
    // bytes, with no header.
    EXPECT_EQ(saved, ReadAll(dir.file("~WKTZN1.TMP")));
    EXPECT_FALSE(form->Unsaved);

    // Saved under an extension in capitals, it opens as the same records.
    ASSERT_TRUE(QFile::copy(dir.file("run.k90"), dir.file("RUN.K90")));
    Open(dir.file("RUN.K90"));
    EXPECT_EQ(FileDialogScript::Shown()[1].filter,
              "Data Logger files(*.k90)|*.k90|Data Logger files(*.g52)|*.g52|Data Logger files(*.g51)|*.g51|"
              "Temporary files(*.TMP)|*.tmp");
    EXPECT_EQ(FileDialogScript::Shown()[1].defaultExt, "g52");
    ASSERT_EQ(form->SampleCount, 10);
    EXPECT_EQ(Grid()->Count(), 11);
    EXPECT_EQ(Grid()->Cell(9, 8), "PF");
    // Opening and saving again must give the same bytes, so a field that is lost or reformatted on
    // loading shows up here.
    Save(dir.file("again.k90"));
    EXPECT_EQ(ReadAll(dir.file("again.k90")), saved);
}

TEST_F(K90RecorderTest, OlderFilesOpenAsRecordsWithoutSubReadingOrEnergy) {
    const QByteArray k90 = K90File(10, [](int i) {
        return MakeRecord(k90::kTBRecordLayout,
                          {"1.234", "3", static_cast<int32_t>(k90::codes::kWatt), " 10:00:00.0  ", "1.234",
                           "k", "W", 1000.0f + i, "0.87", "PF", 0x10, "0.001"});
    });
    QByteArray g52, g51;
    for (int i = 0; i < 10; ++i) {
        // The older files are made by cutting the new record short, to its first 96 or its first
        // 68 bytes. The main reading and its value lie within the 68, so they must come back from
        // both.
        g52 += k90.mid(i * 128, 96);
        g51 += k90.mid(i * 128, 68);
    }
    ASSERT_TRUE(WriteAll(dir.file("old.g52"), g52));
    ASSERT_TRUE(WriteAll(dir.file("old.g51"), g51));
    for (const char* name : {"old.g52", "old.g51"}) {
        SCOPED_TRACE(name);
        BoxScript::Answer(IDOK); // clear what the last one loaded
        Open(dir.file(name));
        ASSERT_EQ(DataBuffer.Count(), 10);
        // The values run from 1000 to 1009, so the last one also shows that the reader keeps step
        // with the shorter records. An error in their length would grow with each record.
        EXPECT_EQ(DataBuffer[9].Value, 1009.0f);
        EXPECT_EQ(FixedText(DataBuffer[9].DisplayStr), "1.234");
        EXPECT_EQ(FixedText(DataBuffer[9].SubDisplayStr), "");
        EXPECT_EQ(DataBuffer[9].ModeFlags, 0);
        EXPECT_EQ(FixedText(DataBuffer[9].EnergyStr), "");
        EXPECT_EQ(Grid()->Cell(9, 7), "");
        // Without mode flags a watt record reads "A-Leads". The flag 0x10, which gives "A-Lags" in
        // a new recording, is absent after loading an older file.
        EXPECT_EQ(Grid()->Cell(9, 9), "A-Leads");
    }
}

TEST_F(K90RecorderTest, PagesOfAnOpenedFile) {
    // A page holds 200 points, so 200 records fill one page exactly and the next record starts a
    // second.
    for (const auto& [records, pages] : {std::pair{200, 1}, std::pair{201, 2}}) {
        SCOPED_TRACE(records);
        // The four bytes at the end are less than a record. They must be passed over without
        // adding a sample or stopping the file from opening.
        ASSERT_TRUE(WriteAll(dir.file("run.k90"), K90File(records) + "tail"));
        BoxScript::Answer(IDOK);
        Open(dir.file("run.k90"));
        EXPECT_EQ(form->SampleCount, records);
        EXPECT_EQ(form->PageCount, pages);
        EXPECT_EQ(Grid()->Count(), records + 1);
    }
}

TEST_F(K90RecorderTest, AnAbortedOpenLeavesNothing) {
    // The file is made large so that loading is still under way when the timer looks for it.
    ASSERT_TRUE(WriteAll(dir.file("big.k90"), K90File(20000)));
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        // The zero timer fires on every pass of the event loop and does nothing until BusyFlag
        // shows that loading has begun.
        if (BusyFlag == 0) return;
        // The timer is stopped before the abort, so that it cannot fire again while the steps
        // below run. It is freed with deleteLater because its own signal is still being handled.
        poll->stop();
        poll->deleteLater();
        int key = 34; // PgDn pages the chart through records that are not there yet
        GraphicalForm->PEGraphKeyDown(nullptr, key, {});
        MsgForm->bbtnAbort->click();
    });
    poll->start(0);
    BoxScript::Answer(IDYES);
    Open(dir.file("big.k90"));
    // The records read before the abort have to go as well. The buffer, the status text, the grid,
    // the save button and the flags must all be as in an empty window.
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 0");
    EXPECT_EQ(Grid()->Count(), 1);
    EXPECT_FALSE(Rec("sbtnSaveFile")->isEnabled());
    EXPECT_FALSE(form->Unsaved);
    EXPECT_EQ(BusyFlag, 0);
}

TEST_F(K90RecorderTest, TheCsvExportWritesTheGridRowsOfThePagesThatExist) {
    ASSERT_TRUE(WriteAll(dir.file("run.k90"), K90File(450)));
    Open(dir.file("run.k90"));
    ASSERT_EQ(form->PageCount, 3);
    // The pages are filled from the end, so the odd records stand on the first: of 450, page 1
    // holds items 1 to 50, page 2 items 51 to 250 and page 3 items 251 to 450.
    ExportPages("2", "3", dir.file("two.csv"));
    const QList<QByteArray> lines = ReadAll(dir.file("two.csv")).split('\n');
    // Splitting at the line feed gives the 400 lines and one empty piece after the last of them.
    ASSERT_EQ(lines.size(), 401);
    EXPECT_EQ(lines[0], "51, 10:00:00.0  ,,,0.050,m,V,,,,,,----,\r");
    EXPECT_EQ(lines[399], "450, 10:00:00.0  ,,,0.449,m,V,,,,,,----,\r");
    // There is a comma after every one of the 13 columns, the last included, so the count is 13
    // and not 12.
    EXPECT_EQ(lines[0].count(','), 13);
    EXPECT_EQ(lines[400], "");

    // Page numbers outside the file are cut to what exists: 0 to 9 becomes the three pages there
    // are, and 5 to 9 leaves nothing to write. Neither brings up a message.
    ExportPages("0", "9", dir.file("all.csv"));
    EXPECT_EQ(ReadAll(dir.file("all.csv")).count("\r\n"), 450);
    ExportPages("5", "9", dir.file("none.csv"));
    EXPECT_EQ(ReadAll(dir.file("none.csv")), "");
    EXPECT_TRUE(Captions().isEmpty());

    // The folder does not exist, so the file cannot be created. This is the one export here that
    // has to show a box.
    ExportPages("1", "1", dir.file("missing/one.csv"));
    ASSERT_EQ(Captions().size(), 1);
    EXPECT_FALSE(QFile::exists(dir.file("missing/one.csv")));
}

TEST_F(K90RecorderTest, TheCursorReadoutNamesTheAxisAndShowsTheSubReading) {
    const struct {
        uint32_t code;
        const char* unit;
        const char* label;
    } cases[] = {
        {fc::kFarad, "F", "Reading(uF)"},       {fc::kOhm, "W", "Reading(Ohm)"},
        {fc::kOhmHigh, "W", "Reading(Ohm)"},    {k90::codes::kWattHour, "Wh", "Reading(KWHr)"},
        {k90::codes::kWatt, "W", "Reading(W)"},
    };
    const int n = static_cast<int>(std::size(cases));
    ASSERT_TRUE(WriteAll(dir.file("run.k90"), K90File(n, [&](int i) {
                             // The last record alone gets a sub reading, so the panels checked
                             // after the loop can have their texts from no other record.
                             return MakeRecord(k90::kTBRecordLayout,
                                               {"1.234", "0", static_cast<int32_t>(cases[i].code),
                                                " 10:00:00.0  ", "1.234", "", cases[i].unit, 1.0f,
                                                i == n - 1 ? "0.87" : "", i == n - 1 ? "PF" : "", 0, ""});
                         })));
    Open(dir.file("run.k90"));
    for (int i = 0; i < n; ++i) {
        // A page that is not full has its records at the right. With five records they stand at
        // points 195 to 199, and the points before them are blank.
        CursorTo(200 - n + i);
        EXPECT_EQ(form->PEGraph->YAxisLabel, cases[i].label) << i;
    }
    EXPECT_EQ(Panel("PFPanel"), "0.87");
    EXPECT_EQ(Panel("LabelSubFunc"), "PF");
    CursorTo(0); // a blank point of page 1
    EXPECT_EQ(Panel("TimePanel"), "");
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading");
}

TEST_F(K90RecorderTest, TheViewerShowsTheSubReadingsValueAndWordOfTheExtremes) {
    ASSERT_TRUE(WriteAll(dir.file("run.k90"), K90File(300, [](int i) {
                             return MakeRecord(k90::kTBRecordLayout,
                                               {"1.234", "3", static_cast<int32_t>(k90::codes::kWatt),
                                                " 10:00:00.0  ", "1.234", "k", "W", static_cast<float>(i),
                                                i == 299 ? "2.34" : "0.87", i == 299 ? "THD%" : "PF", 0x10,
                                                "0.001"});
                         })));
    Open(dir.file("run.k90"));
    TFormViewGraphic* viewer = FormViewGraphic;
    QString maxSub, maxWord, minSub, minWord;
    bool wordsShown = false;
    // The viewer is modal, so the reading is put on a zero timer before the click that opens it.
    // The texts are copied out and checked after it has closed.
    QTimer::singleShot(0, viewer, [&] {
        maxSub = viewer->MaxPFPanel->text();
        maxWord = Find<QLabel>(viewer, "LabelMaxSubFunc")->text();
        minSub = viewer->MinPFPanel->text();
        minWord = Find<QLabel>(viewer, "LabelMinSubFunc")->text();
        // Visibility has to be read while the viewer is open, because isVisible() is false for a
        // label whose window is hidden.
        wordsShown = viewer->LabelMaxSubFunc->isVisible() && viewer->LabelMinSubFunc->isVisible();
        viewer->findChild<QPushButton*>("bbtnClose")->click();
    });
    Rec("sbtnFitView")->Click();
    EXPECT_EQ(maxSub, "2.34");
    EXPECT_EQ(maxWord, "THD%");
    EXPECT_EQ(minSub, "0.87");
    EXPECT_EQ(minWord, "PF");
    EXPECT_TRUE(wordsShown);
}

} // namespace
} // namespace series::streaming
