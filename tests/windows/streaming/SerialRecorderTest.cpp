// The serial recorder of the 94w/95w program as a user drives it: the reading members that the poll
// loop writes stand in for the meter. Sampling and its handshake, pages, the chart's Y range, the
// readout, the temporary file, data-logger files, the text and picture export, and the acquisition
// modes in the status bar.
#include "SerialWindows.h"

#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/DlgOption.h"
#include "recorder/MesgForm.h"
#include "recorder/ViewGraphUnit.h"
#include "records/FixedText.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/SerialRecords.h"
#include "shell/Globalvar.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTabWidget>

namespace series::streaming {
namespace {

// One good frame as the main window would hold it, by default 1.234 V DC. The value text and the
// power of ten give the number, while the display, prefix and unit are what is shown. The struct
// keeps pointers only, so the texts must outlive it.
struct Reading {
    Reading(const char* value = "1.234", const char* exponent = "0", uint32_t code = fc::kDcVolt,
            const char* display = "1.234", const char* prefix = "", const char* unit = "V",
            const char* sub = "", const char* subUnit = "", uint8_t modes = 0)
        : value(value), exponent(exponent), code(code), display(display), prefix(prefix), unit(unit),
          sub(sub), subUnit(subUnit), modes(modes) {}
    const char* value;
    const char* exponent;
    uint32_t code;
    const char* display;
    const char* prefix;
    const char* unit;
    const char* sub;
    const char* subUnit;
    uint8_t modes;
};

// Turns a number into its thousandth in volts: 201 gives "0.201". The whole part wraps after 9, so
// 32000 gives "2.000". The text lies in one static buffer that the next call overwrites, so a
// result must be used before another is made.
Reading Volts(int i) {
    static char text[16];
    std::snprintf(text, sizeof text, "%d.%03d", i / 1000 % 10, i % 1000);
    return {text, "0", fc::kDcVolt, text};
}

// A 96-byte record file of n volt readings numbered by their value.
QByteArray RecordFile(int n) {
    QByteArray bytes;
    std::array<uint8_t, 96> record{};
    for (int i = 0; i < n; ++i) {
        const Reading r = Volts(i);
        // The numeric value does not wrap as the text does, so the last record stays the largest
        // in long files. Records with an odd index carry a sub display and those with an even one
        // have none, which gives both line forms in lists and exports.
        const TARecord rec = MakeRecord(kSubDisplayRecordLayout,
                                        {r.value, r.exponent, 6, " 10:00:00.0  ", r.display, "", "V",
                                         static_cast<float>(i) / 1000.0f, i % 2 ? "60.00" : "", "Hz", 1});
        WriteRecord(kSubDisplayRecordLayout, rec, record);
        // The length is passed because the record is binary and may contain zero bytes, at which a
        // plain string copy would stop.
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class SerialRecorderTest : public SerialWindowsTest {
protected:
    // The input script is started before the windows are built. The form pointer is taken after
    // Start, because that is what makes the recorder.
    void SetUp() override {
        SerialWindowsTest::SetUp();
        InputScript::Start();
        Start();
        form = GraphicalForm;
    }
    void TearDown() override {
        SerialWindowsTest::TearDown();
        InputScript::Stop();
        // The flag is global and outlives the windows. Left at 1, it would let a later test record
        // before its first good frame.
        ReadingSeen = 0;
    }

    // The poll loop's latest good frame.
    static void Publish(const Reading& r) {
        // Writes the fields of the main window directly, so no port or poll is needed. Both codes
        // get the same value, as for a frame without the battery flag. Nothing is told to the
        // recorder yet; that takes NotifyNewReading.
        TFormMain* m = Main();
        m->ValueText = r.value;
        m->ExponentText = r.exponent;
        m->RawCode = m->Code = r.code;
        SetFixedText(m->DisplayText, r.display);
        SetFixedText(m->PrefixTextBuf, r.prefix);
        SetFixedText(m->UnitTextBuf, r.unit);
        SetFixedText(m->SubDisplayText, r.sub);
        SetFixedText(m->SubUnitTextBuf, r.subUnit);
        m->ModeFlags = r.modes;
        ReadingSeen = 1;
    }
    // Starts logging, once the link has seen a frame, with the logger timer held, so that the test
    // ticks it.
    void StartLogging() {
        ReadingSeen = 1;
        Rec("sbtnRecordStart")->Click();
        ASSERT_TRUE(form->Logging);
        // The tick by hand makes a sample due at once. The timer is then stopped, so that the
        // clock adds no samples of its own. The tick inside the first Tick call merges with this
        // one.
        form->TimerLoggerTimer();
        form->TimerLogger->stop();
    }
    // One logger tick and one good frame after it.
    void Tick(const Reading& r) {
        // The order matters: the tick marks a sample as due and the frame after it delivers that
        // sample. A frame without a tick before it records nothing.
        form->TimerLoggerTimer();
        Frame(r);
    }
    // The notification posts a message to the recorder, and the sample is taken when the event
    // loop delivers it. Without processEvents the buffer would still be unchanged on return.
    void Frame(const Reading& r) {
        Publish(r);
        form->NotifyNewReading();
        QCoreApplication::processEvents();
    }
    // n samples of Volts(first ...) while logging.
    void Record(int n, int first = 0) {
        // Each call is a run of its own with its own temporary file, but the samples go on in the
        // same buffer. Record(200) followed by Record(1, 200) leaves 201 samples.
        StartLogging();
        for (int i = first; i < first + n; ++i) Tick(Volts(i));
        Rec("sbtnRecordStop")->Click();
    }
    void Open(const QString& path) {
        // The answer is queued first because the click does not return before the file dialog has
        // been answered.
        FileDialogScript::Answer(path);
        Rec("sbtnOpenFile")->Click();
    }
    void Export(const std::function<void(TDlgExportForm&)>& act) {
        // The export dialog is modal, so the click below blocks. The timer fires inside the
        // dialog's own event loop, and the steps must end by closing the dialog.
        QTimer::singleShot(0, DlgExportForm, [act] { act(*DlgExportForm); });
        Rec("sbtnExport")->Click();
    }
    // Works on radio buttons and push buttons alike. A name that fits neither clicks nothing, so a
    // dialog step with a wrong name shows only in the later checks.
    static void Click(QWidget& w, const char* name) {
        if (auto* r = w.findChild<QRadioButton*>(QString::fromLatin1(name))) r->click();
        if (auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name))) b->click();
    }

    // The data list's sheets, and sheet i's lines.
    static QTabWidget* Sheets() { return DataPageListForm->findChild<QTabWidget*>("PageControl"); }
    // Sheets count from 0 here, while their tabs count from 1: index 0 is "Sheet1".
    static TListBox* Sheet(int i) { return Sheets()->widget(i)->findChild<TListBox*>("DataList"); }
    static QStringList Lines(int sheet) {
        QStringList lines;
        for (int row = 0; row < Sheet(sheet)->Count(); ++row) lines << Sheet(sheet)->Line(row);
        return lines;
    }

    TSpeedButton* Rec(const char* name) { return Find<TSpeedButton>(form, name); }
    QString Panel(const char* name) { return Find<QLabel>(form, name)->text(); }
    // The chart has 200 points to a page, numbered from 0, and is filled from the right. Point 199
    // is therefore the newest sample of the page in view.
    float Point(int i) { return form->PEGraph->YData[0].At(i); }
    QStringList Captions() {
        QStringList captions;
        for (const auto& box : BoxScript::Shown()) captions << box.caption;
        return captions;
    }

    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    TGraphicalForm* form = nullptr;
};

TEST_F(SerialRecorderTest, StartsEmptyAtFullSpeedWithoutImportOrPFPanel) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Left(), ScreenWidth() / 4);
    EXPECT_EQ(form->Top(), Main()->OuterHeight());
    // The recorder takes the screen below the main window and above the taskbar, and the three
    // quarters of the width right of the gauges. The same size is also its smallest.
    const int below = ScreenHeight() - Main()->OuterHeight() - TaskbarHeight;
    ASSERT_TRUE(form->WMGetMinMaxInfo());
    EXPECT_EQ(form->WMGetMinMaxInfo()->maxPosition, QPoint(0, Main()->OuterHeight()))
        << "maximized under this program's main window";
    EXPECT_EQ(form->WMGetMinMaxInfo()->minTrackSize, QSize(ScreenWidth() - ScreenWidth() / 4, below));
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 0");
    EXPECT_EQ(form->StatusText(2), "Page : 1 of 1");
    EXPECT_EQ(form->StatusText(3), "Full Speed");
    EXPECT_TRUE(form->BufferEmpty);
    EXPECT_FALSE(Rec("sbtnImport")->isVisibleTo(form));
    EXPECT_FALSE(Find<QMenu>(form, "miFile")->actions().contains(form->miImport));
    EXPECT_FALSE(form->PFPanel->isVisibleTo(form));
    EXPECT_FALSE(form->Label3->isVisibleTo(form));
    EXPECT_TRUE(Rec("sbtnRecordStop")->Down());
}

// Drives the option dialog as a user would and reads the result in the status bar. The manual mode
// also swaps which of the two logging buttons can be used.
TEST_F(SerialRecorderTest, StatusBarNamesTheAcquisitionMode) {
    auto option = [this](const std::function<void()>& steps) {
        // The steps run once the dialog is open. They are copied into the timer, and OK after them
        // ends the dialog, so the click below can return.
        QTimer::singleShot(0, [steps] {
            steps();
            DialogOption->btnOk->click();
        });
        Rec("sbtnOption")->Click();
    };
    option([] {
        InputScript::Answer("10");
        DialogOption->cbxInterval->setCurrentIndex(1);
        // Setting the index in code does not emit this signal, which Qt keeps for choices by the
        // user. It is emitted by hand to bring up the question for the seconds, whose answer is
        // queued above.
        emit DialogOption->cbxInterval->activated(1);
    });
    EXPECT_EQ(form->IntervalMs, 10000);
    EXPECT_EQ(form->StatusText(3), "Interval in second(s):10S");
    option([] { DialogOption->rbtnManual->click(); });
    EXPECT_EQ(form->StatusText(3), "Manual");
    EXPECT_TRUE(Rec("sbtnManualLogging")->isEnabled());
    EXPECT_FALSE(Rec("sbtnRecordStart")->isEnabled());
    option([] {
        DialogOption->rbtnAutomatic->click();
        // 2147484 seconds are 2147484000 milliseconds, just over the 32-bit limit of 2147483647.
        // The refusal shows one box and asks again, and the 0 queued next selects full speed.
        InputScript::Answer("2147484"); // its milliseconds would not fit: refused, asked again
        InputScript::Answer("0");
        DialogOption->cbxInterval->setCurrentIndex(1);
        emit DialogOption->cbxInterval->activated(1);
    });
    EXPECT_EQ(form->StatusText(3), "Full Speed");
    EXPECT_EQ(Captions(), QStringList{"Error[E9007]"});
}

// Both ways to record, the start button and the sample by hand, must refuse while no frame has
// been read, and each shows its own box. The start button also has to spring back to Stop.
TEST_F(SerialRecorderTest, NoSampleBeforeAGoodFrame) {
    Rec("sbtnRecordStart")->Click();
    EXPECT_FALSE(form->Logging);
    EXPECT_TRUE(Rec("sbtnRecordStop")->Down());
    QTimer::singleShot(0, [] {
        DialogOption->rbtnManual->click();
        DialogOption->btnOk->click();
    });
    Rec("sbtnOption")->Click();
    Rec("sbtnManualLogging")->Click();
    ASSERT_EQ(BoxScript::Shown().size(), 2u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9002]");
    EXPECT_EQ(BoxScript::Shown()[0].text,
              "You must link to the DMM by clicking the link button before starting data logging.");
    EXPECT_EQ(BoxScript::Shown()[1].caption, "Error[E9002]");
    EXPECT_EQ(DataBuffer.Count(), 0);
    Publish(Volts(3)); // a good frame: a sample by hand now
    Rec("sbtnManualLogging")->Click();
    EXPECT_EQ(DataBuffer.Count(), 1);
    // A sample by hand goes to memory only. Temporary files belong to runs that the start button
    // begins.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.TMP"}).isEmpty());
}

TEST_F(SerialRecorderTest, OneLoggerTickGivesOneSampleAtTheFirstGoodFrame) {
    Publish(Volts(1));
    Rec("sbtnRecordStart")->Click();
    form->TimerLogger->stop();
    EXPECT_TRUE(form->SampleDue) << "Start asks for the first sample";
    // Frames come faster than the recorder handles its messages: one sample all the same.
    Publish(Volts(1));
    // The first call finds a sample due, posts the message and clears the flag, so the second one
    // posts nothing. The message posted by hand then reaches the recorder with no sample due and
    // must be ignored.
    form->NotifyNewReading();
    form->NotifyNewReading();
    PostMessage(form, UM_NEW_READING); // a reading that arrives with no sample due
    QCoreApplication::processEvents();
    EXPECT_EQ(DataBuffer.Count(), 1);

    Frame(Volts(2)); // no tick since: no sample
    EXPECT_EQ(DataBuffer.Count(), 1);
    form->TimerLoggerTimer();
    form->TimerLoggerTimer(); // two ticks without a frame between them merge
    Frame(Volts(3));
    Frame(Volts(4));
    // The frames 0.002 and 0.004 found no sample due, and the two ticks before 0.003 made only
    // one. So the second sample is 0.003.
    ASSERT_EQ(DataBuffer.Count(), 2);
    EXPECT_EQ(FixedText(DataBuffer[1].DisplayStr), "0.003");

    // Stopped between the frame and the recorder's turn: no sample.
    form->TimerLoggerTimer();
    Publish(Volts(5));
    form->NotifyNewReading();
    Rec("sbtnRecordStop")->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(DataBuffer.Count(), 2);
    EXPECT_FALSE(form->SampleDue);
}

TEST_F(SerialRecorderTest, ASampleKeepsTheReadingTheTimeAndTheSubDisplay) {
    StartLogging();
    // The stored number is the value times the power of ten: -1.234 with exponent -3 gives
    // -0.001234. The display text and the prefix are kept as they were shown and are not worked
    // out from it.
    Tick({"-1.234", "-3", fc::kAcVolt, "-1.234", "m", "V", "60.00", "Hz", 3});
    ASSERT_EQ(DataBuffer.Count(), 1);
    const TARecord& r = DataBuffer[0];
    EXPECT_EQ(FixedText(r.ValueStr), "-1.234");
    EXPECT_EQ(FixedText(r.ExponentStr), "-3");
    EXPECT_EQ(r.Code, 5);
    EXPECT_EQ(FixedText(r.DisplayStr), "-1.234");
    EXPECT_EQ(FixedText(r.PrefixStr), "m");
    EXPECT_FLOAT_EQ(r.Value, -0.001234f);
    EXPECT_EQ(FixedText(r.SubDisplayStr), "60.00");
    EXPECT_EQ(FixedText(r.SubUnitStr), "Hz");
    EXPECT_EQ(r.ModeFlags, 3);
    // The time takes 13 characters, as in " 10:00:00.0  ": a leading blank, up to two digits of
    // hours, tenths of a second and two trailing blanks.
    EXPECT_TRUE(
        QRegularExpression(R"(^[ \d]{2}\d:\d\d:\d\d\.\d  $)").match(FixedText(r.TimeStr).data()).hasMatch())
        << FixedText(r.TimeStr);
    EXPECT_EQ(Panel("ReadingDataPanel"), "-1.234");
    EXPECT_EQ(form->PFPanel->text(), "60.00") << "the readout's PF panel shows the sub text";
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading(V)");
    EXPECT_EQ(form->StatusText(0), "Data Logging ...");
    EXPECT_FALSE(form->BufferEmpty);
    EXPECT_TRUE(form->Unsaved);
}

TEST_F(SerialRecorderTest, TheDataListShowsEachSampleAsItIsTaken) {
    EXPECT_TRUE(DataPageListForm->isVisible());
    StartLogging();
    Tick({"-1.234", "-3", fc::kAcVolt, "-1.234", "m", "V", "60.00", "Hz"});
    Tick({"1.234", "3", fc::kOhm, "1.234", "K", "W"});
    const QStringList lines = Lines(0);
    ASSERT_EQ(lines.size(), 2);
    const QString time = Latin1Text(FixedText(DataBuffer[0].TimeStr));
    // A line holds the sample number from 1, the time, the display with its unit and, if there is
    // a sub display, a fourth field. The stored unit W is written as "Ohm", since a text list
    // cannot rely on the Symbol font.
    EXPECT_EQ(lines[0], "1," + time + ",-1.234mV,60.00 Hz");
    EXPECT_TRUE(lines[1].startsWith("2,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(",1.234K Ohm")) << "no fourth field, and ohms by name";
    Rec("sbtnRecordStop")->Click();

    BoxScript::Answer(IDOK);
    Rec("sbtnClear")->Click();
    ASSERT_EQ(Sheets()->count(), 1);
    EXPECT_EQ(Sheets()->tabText(0), "Sheet1");
    EXPECT_EQ(Sheet(0)->Count(), 0);
}

// An overload is plotted as a number that depends on its function and exponent, here 9900 and
// -6.6, with the sign kept. Where the function has no such number, as for siemens, or the text is
// blank, no sample is stored at all. So four ticks give two samples.
TEST_F(SerialRecorderTest, OverloadsPlotTheirSubstituteAndUnlistedOnesNothing) {
    StartLogging();
    Tick({"OL", "3", fc::kOhm, "OL", "K", "W"});
    Tick({"-OL", "0", fc::kDcVolt, "-OL"});
    Tick({"OL", "0", fc::kSiemens, "OL"});
    Tick({"    ", "0", fc::kDcVolt, "    "});
    ASSERT_EQ(DataBuffer.Count(), 2);
    EXPECT_FLOAT_EQ(Point(198), 9900.0f);
    EXPECT_FLOAT_EQ(Point(199), -6.6f);
    EXPECT_FLOAT_EQ(DataBuffer[0].Value, 9900.0f);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 2");

    // Point 198 is the first of the two samples. The cursor handler is called by hand, and the
    // axis label and the unit font must then follow that sample and not the newest one.
    form->PEGraph->CursorPoint = 198;
    form->PEGraphCursorMoved(nullptr);
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading(Ohm)");
    EXPECT_EQ(Find<QLabel>(form, "ReadingFuncPanel")->font().family(), "Symbol");
}

// The upper end is 1.33 times the value and moves only if that lies above the present end. With
// the end at 100, a value of 50 asks for 66.5 and changes nothing, while 80 asks for 106.4 and
// widens it. A first sample of 0 would give an empty range, so it starts at 1 and -1.
TEST_F(SerialRecorderTest, TheYRangeStartsAtTheFirstSampleAndOnlyWidens) {
    StartLogging();
    Tick({"0.000", "0", fc::kDcVolt, "0.000"});
    EXPECT_EQ(form->YMax, 1.0f);
    EXPECT_EQ(form->YMin, -1.0f);
    // Set by hand, to have a round upper end that is wider than the next sample needs.
    form->YMax = 100.0f;
    Tick({"5.000", "1", fc::kDcVolt, "50.00"});
    EXPECT_EQ(form->YMax, 100.0f);
    Tick({"8.000", "1", fc::kDcVolt, "80.00"});
    EXPECT_FLOAT_EQ(form->YMax, 106.4f);
    EXPECT_EQ(form->PEGraph->ManualMaxY, form->YMax);
}

TEST_F(SerialRecorderTest, MaxAndMinPanelsFillFromTheSecondSample) {
    StartLogging();
    Tick({"2.000", "0", fc::kDcVolt, "2.000"});
    EXPECT_EQ(Panel("MaxDataPanel"), "");
    // The trailing blank makes the display texts of two equal values differ, which shows which
    // sample a panel took. On a tie the maximum moves to the newer sample and the minimum stays
    // with the older one.
    Tick({"2.000", "0", fc::kDcVolt, "2.0 "}); // equal: the newer one is the maximum
    EXPECT_EQ(Panel("MaxDataPanel"), "2.0 ");
    EXPECT_EQ(Panel("MinDataPanel"), "2.000");
    Tick({"1.000", "0", fc::kDcVolt, "1.000"});
    EXPECT_EQ(Panel("MinDataPanel"), "1.000");
    // Indexes count from 0, so this is the third sample.
    EXPECT_EQ(form->MinIndex, 2);
}

TEST_F(SerialRecorderTest, The201stSampleOpensAPageAndPageOneHoldsTheOldestRightAligned) {
    Record(200);
    EXPECT_EQ(form->PageCount, 1);
    EXPECT_FALSE(Rec("sbtnFirstPage")->isEnabled());
    Record(1, 200);
    EXPECT_EQ(form->PageCount, 2);
    EXPECT_EQ(form->StatusText(2), "Page : 2 of 2");
    // The newest page holds the last 200 of the 201 samples, so it begins with the sample of index
    // 1 and ends with index 200. Only index 0 is left for page one.
    EXPECT_FLOAT_EQ(Point(0), 0.001f);
    EXPECT_FLOAT_EQ(Point(199), 0.2f);

    Rec("sbtnFirstPage")->Click();
    EXPECT_EQ(form->StatusText(2), "Page : 1 of 2");
    // Pages are counted back from the newest sample, so the oldest page may be partly filled. Its
    // sample stands at the right edge, and -99999 marks the points that have none.
    for (int i = 0; i < 199; ++i) ASSERT_EQ(Point(i), -99999.0f) << i;
    EXPECT_EQ(Point(199), 0.0f);
    EXPECT_EQ(form->PEGraph->PointLabels.At(198), " ");
    form->PEGraph->CursorPoint = 10; // a blank point: the readout empties
    form->PEGraphCursorMoved(nullptr);
    EXPECT_EQ(Panel("ReadingDataPanel"), "");
    EXPECT_EQ(form->PEGraph->YAxisLabel, "Reading");

    // A sample while an older page is shown brings the newest one back.
    Record(1, 201);
    EXPECT_EQ(form->CurrentPage, 2);
    EXPECT_FLOAT_EQ(Point(199), 0.201f);
}

// Follows three runs and their files, numbered in order. The size is 96 bytes for each sample,
// which shows that a run writes its own samples only and not the whole buffer.
TEST_F(SerialRecorderTest, EachRunWritesItsTemporaryFileWhichGoesAtExit) {
    Record(3);
    const QString first = dir.file("~WKTZN1.TMP");
    EXPECT_EQ(ReadAll(first).size(), 3 * 96);
    // Start while logging closes the run's file and makes the next.
    StartLogging();
    Tick(Volts(7));
    Rec("sbtnRecordStart")->Click();
    Tick(Volts(8));
    Tick(Volts(9));
    Rec("sbtnRecordStop")->Click();
    EXPECT_EQ(ReadAll(dir.file("~WKTZN2.TMP")).size(), 96);
    EXPECT_EQ(ReadAll(dir.file("~WKTZN3.TMP")).size(), 2 * 96);
    EXPECT_EQ(ReadAll(first).size(), 3 * 96) << "Stop closed it";

    // The temporary file opens as the recorder's own records.
    BoxScript::Answer(IDOK); // clear the unsaved samples
    Open(first);
    ASSERT_EQ(DataBuffer.Count(), 3);
    EXPECT_EQ(FixedText(DataBuffer[2].DisplayStr), "0.002");

    DestroyProgramWindows();
    // Hidden files are listed too, because the default filter would leave them out and the check
    // could pass while a file is still there.
    EXPECT_TRUE(QDir(dir.path()).entryList({"~WKTZN*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SerialRecorderTest, AFailedTemporaryWriteIsReportedOnceAndTheRunGoesOnInMemory) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Writing to this device fails as on a full disk. The link takes the name of the first run's
    // temporary file, so it must be there before logging starts.
    ASSERT_TRUE(QFile::link("/dev/full", dir.file("~WKTZN1.TMP")));
    StartLogging();
    for (int i = 0; i < 3; ++i) Tick(Volts(i));
    // Three samples meet the failed file but give one box. A box for each would stop the user at
    // every sample while the data is still complete in memory.
    EXPECT_EQ(Captions(), QStringList{"Error[E9005]"});
    EXPECT_EQ(DataBuffer.Count(), 3);
    EXPECT_TRUE(form->Logging);
    Rec("sbtnRecordStop")->Click();
}

TEST_F(SerialRecorderTest, ASavedFileReopensByteForByte) {
    // The name is given without an ending, and the file that is read back shows that the save adds
    // ".g52".
    Record(5);
    FileDialogScript::Answer(dir.file("run"));
    Rec("sbtnSaveFile")->Click();
    const auto shown = FileDialogScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fileName, "Untitled.g52");
    EXPECT_EQ(shown[0].filter, "Data Logger files(*.g52)|*.g52");
    EXPECT_TRUE(shown[0].overwritePrompt);
    EXPECT_FALSE(form->Unsaved);
    const QByteArray saved = ReadAll(dir.file("run.g52"));
    EXPECT_EQ(saved, ReadAll(dir.file("~WKTZN1.TMP")));

    Rec("sbtnClear")->Click(); // saved: no question
    EXPECT_TRUE(form->BufferEmpty);
    EXPECT_TRUE(BoxScript::Shown().empty());
    Open(dir.file("run.g52"));
    EXPECT_EQ(FileDialogScript::Shown()[1].filter,
              "Data Logger files(*.g52)|*.g52|Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp");
    EXPECT_EQ(form->SampleCount, 5);
    // A file just opened counts as unsaved, so clearing it or opening another asks first. Several
    // tests below queue an OK for that reason.
    EXPECT_TRUE(form->Unsaved);
    FileDialogScript::Answer(dir.file("again.g52"));
    Rec("sbtnSaveFile")->Click();
    EXPECT_EQ(ReadAll(dir.file("again.g52")), saved);
}

TEST_F(SerialRecorderTest, AFailedSaveSaysSoAndKeepsTheDataUnsavedAndTheOldFile) {
    Record(300);
    FileDialogScript::Answer(dir.file("missing/run.g52")); // no such folder
    Rec("sbtnSaveFile")->Click();
    WriteFile(dir.file("old.g52"), "old");
    {
        // The limit is 9600 bytes, but 300 records need 28800, so the write fails after it has
        // begun. The block ends the limit before the later checks.
        const FileSizeLimit full(96 * 100); // the disk fills up within the records
        FileDialogScript::Answer(dir.file("old.g52"));
        Rec("sbtnSaveFile")->Click();
    }
    EXPECT_EQ(Captions(), (QStringList{"Error[E9005]", "Error[E9005]"}));
    EXPECT_TRUE(form->Unsaved);
    // The old content has to survive a failure halfway through the records, so the new data must
    // not go into the existing file until it is complete.
    EXPECT_EQ(ReadAll(dir.file("old.g52")), "old");
}

TEST_F(SerialRecorderTest, AG51FileOpensWithEmptySubTextsAndSavesAsG52) {
    QByteArray g51;
    // An older record is the first 68 bytes of the 96-byte one, without the sub display and the
    // mode flags. Cutting the longer records gives valid short ones.
    for (int i = 0; i < 3; ++i) g51 += RecordFile(3).mid(i * 96, 68);
    // Four bytes are too few for a record and must be dropped. The file has 3 * 68 + 4 = 208 bytes
    // and gives three samples.
    g51 += "tail";
    WriteFile(dir.file("old.g51"), g51);
    Open(dir.file("old.g51"));
    ASSERT_EQ(DataBuffer.Count(), 3);
    EXPECT_EQ(FixedText(DataBuffer[1].DisplayStr), "0.001");
    EXPECT_EQ(FixedText(DataBuffer[1].SubDisplayStr), "");
    EXPECT_EQ(DataBuffer[1].ModeFlags, 0);
    FileDialogScript::Answer(dir.file("new.g52"));
    Rec("sbtnSaveFile")->Click();
    const QByteArray g52 = ReadAll(dir.file("new.g52"));
    ASSERT_EQ(g52.size(), 3 * 96);
    EXPECT_EQ(g52.mid(96, 68), g51.mid(68, 68));
    // The 28 bytes that the older form lacks are written as zeros, and 68 + 28 makes the full 96.
    EXPECT_EQ(g52.mid(96 + 68, 28), QByteArray(28, '\0'));

    // The upper-case name is no ".g51": read as 96-byte records.
    WriteFile(dir.file("OLD.G51"), g51);
    Open(dir.file("OLD.G51"));
    // The same 208 bytes hold two whole records of 96, with 16 bytes left over.
    EXPECT_EQ(DataBuffer.Count(), 2);
}

TEST_F(SerialRecorderTest, AnEmptyFileOpensAsALoadedBufferWithoutSamples) {
    // One byte short of a record, so the file opens without an error and gives no sample.
    WriteFile(dir.file("empty.g52"), QByteArray(95, 'x'));
    Open(dir.file("empty.g52"));
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 0");
    EXPECT_EQ(form->StatusText(2), "Page : 1 of 1");
    // BufferEmpty tells whether something has been loaded or recorded, not whether there are
    // samples. That is why the save button is enabled here and clearing still asks.
    EXPECT_FALSE(form->BufferEmpty);
    EXPECT_TRUE(form->Unsaved);
    EXPECT_TRUE(Rec("sbtnSaveFile")->isEnabled());
    EXPECT_EQ(Point(199), -99999.0f);
    BoxScript::Answer(IDCANCEL);
    Rec("sbtnClear")->Click();
    EXPECT_EQ(Captions(), QStringList{"Warning[W8002]"});
    EXPECT_FALSE(form->BufferEmpty);

    // A file that cannot be opened.
    BoxScript::Answer(IDOK);
    Open(dir.file("none.g52"));
    EXPECT_EQ(Captions().back(), "Error[E9004]");
}

TEST_F(SerialRecorderTest, OpeningFillsPagesAndTheDataList) {
    WriteFile(dir.file("run.g52"), RecordFile(201));
    Open(dir.file("run.g52"));
    EXPECT_EQ(form->PageCount, 2);
    EXPECT_EQ(form->CurrentPage, 2);
    EXPECT_EQ(form->MaxIndex, 200);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 201");
    EXPECT_FALSE(MsgForm->isVisible());
    Rec("sbtnFirstPage")->Click();
    EXPECT_EQ(Point(198), -99999.0f);
    EXPECT_EQ(Point(199), 0.0f);

    EXPECT_EQ(Sheet(0)->Count(), 201);
    EXPECT_EQ(Sheet(0)->Line(0), "1, 10:00:00.0  ,0.000V");
    EXPECT_EQ(Sheet(0)->Line(200), "201, 10:00:00.0  ,0.200V");

    BoxScript::Answer(IDOK);
    // One more record than the 32000 lines that a sheet takes, so the last one opens the second
    // sheet. Its number goes on from the first sheet and does not start again at 1.
    WriteFile(dir.file("sheets.g52"), RecordFile(32001));
    Open(dir.file("sheets.g52"));
    ASSERT_EQ(Sheets()->count(), 2);
    EXPECT_EQ(Sheet(0)->Count(), 32000);
    EXPECT_EQ(Sheets()->tabText(1), "Sheet2");
    EXPECT_EQ(Sheets()->currentIndex(), 1);
    EXPECT_EQ(Lines(1), QStringList{"32001, 10:00:00.0  ,2.000V"});
    EXPECT_TRUE(Sheet(1)->viewport()->updatesEnabled()) << "the list draws again after the load";

    BoxScript::Answer(IDOK);
    WriteFile(dir.file("full.g52"), RecordFile(200));
    Open(dir.file("full.g52"));
    EXPECT_EQ(form->PageCount, 1);
    // With 200 samples a single page shows the whole buffer, and the button for the full view
    // stays off.
    EXPECT_FALSE(Rec("sbtnFitView")->isEnabled());
}

TEST_F(SerialRecorderTest, TheViewerShowsLongBuffersAsTheExtremesOfTheirRuns) {
    // For the reduced view, each default differs from the expected value, so a viewer that did not
    // open cannot pass that part of the test.
    struct Shown {
        int points = 0;
        bool full = true;
        QString maxData, maxSub;
        bool subShown = false, pfLabel = true;
        int maxCursor = -1;
    };
    const auto view = [this](int records) {
        WriteFile(dir.file("run.g52"), RecordFile(records));
        if (!form->BufferEmpty) BoxScript::Answer(IDOK); // clear what the last view loaded
        Open(dir.file("run.g52"));
        Shown shown;
        TFormViewGraphic* viewer = FormViewGraphic;
        // Runs while the viewer is open. The variable is captured by reference, which works
        // because the click below returns only after the viewer has been closed by the last step.
        QTimer::singleShot(0, viewer, [&shown, viewer] {
            shown.points = viewer->PointCount;
            shown.full = viewer->FullPlot;
            shown.maxData = viewer->MaxDataPanel->text();
            shown.maxSub = viewer->MaxPFPanel->text();
            shown.subShown = viewer->MaxPFPanel->isVisible() && viewer->MinPFPanel->isVisible();
            shown.pfLabel = viewer->findChild<QLabel*>("LabelPFMain")->isVisible();
            QTest::mouseClick(viewer->MaxDataPanel, Qt::LeftButton);
            shown.maxCursor = viewer->PEGraphView->CursorPoint;
            viewer->findChild<QPushButton*>("bbtnClose")->click();
        });
        Rec("sbtnFitView")->Click();
        return shown;
    };
    const Shown whole = view(8191);
    EXPECT_TRUE(whole.full);
    EXPECT_EQ(whole.points, 8191);
    EXPECT_EQ(whole.maxCursor, 8190) << "the cursor goes to the largest sample";
    EXPECT_EQ(whole.maxData, "8.190");

    // One record more than before switches to the reduced plot. The largest sample, index 8191,
    // falls in the last of the 4096 points. Its index is odd, so it has the sub display that the
    // panel must show.
    const Shown reduced = view(8192);
    EXPECT_FALSE(reduced.full);
    EXPECT_EQ(reduced.points, 4096);
    EXPECT_EQ(reduced.maxCursor, 4095) << "the point of the largest sample";
    EXPECT_EQ(reduced.maxData, "8.191");
    EXPECT_EQ(reduced.maxSub, "60.00Hz");
    EXPECT_TRUE(reduced.subShown);
    EXPECT_FALSE(reduced.pfLabel) << "the 94w/95w viewer names no PF";
    EXPECT_EQ(FormViewGraphic->PointCount, 100) << "closed";
}

TEST_F(SerialRecorderTest, AbortAsksFirstAndAnAbortedOpenLeavesTheRecorderEmpty) {
    WriteFile(dir.file("big.g52"), RecordFile(150000));
    // Abort at the load's first look at its messages, after a PgDn on the chart, which pages
    // through records that are not there yet.
    auto abortOnce = [] {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            // The flag is set while the load runs, so the timer waits for that. It fires whenever
            // the loader lets events through, and it is stopped before the click so that only one
            // abort is made.
            if (BusyFlag == 0) return;
            poll->stop();
            poll->deleteLater();
            int key = 34;
            GraphicalForm->PEGraphKeyDown(nullptr, key, {});
            MsgForm->bbtnAbort->click();
        });
        poll->start(0);
    };
    BoxScript::Answer(IDNO);
    abortOnce();
    Open(dir.file("big.g52"));
    EXPECT_EQ(form->SampleCount, 150000) << "No lets the load go on";
    ASSERT_GE(BoxScript::Shown().size(), 1u);
    const auto question = BoxScript::Shown()[0];
    EXPECT_EQ(question.caption, "Warning[W8014]");
    EXPECT_EQ(question.text, "Do you really want to abort import data ?");
    EXPECT_EQ(question.buttons, BoxButtons::YesNo);
    EXPECT_EQ(question.defaultButton, IDNO);

    BoxScript::Clear();
    // The answers are used in the order of the questions: first the one about clearing the loaded
    // buffer, then the one about aborting. In the other order the test would refuse to abort.
    BoxScript::Answer(IDOK); // clear the loaded buffer first
    BoxScript::Answer(IDYES);
    abortOnce();
    Open(dir.file("big.g52"));
    // What had been loaded up to the abort is thrown away, not kept as a shorter buffer. The
    // buttons, the page count and the busy flag must match an empty recorder too.
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_EQ(form->SampleCount, 0);
    EXPECT_EQ(form->PageCount, 1);
    EXPECT_EQ(form->StatusText(1), "Data in buffer : 0");
    EXPECT_TRUE(form->BufferEmpty);
    EXPECT_FALSE(form->Unsaved);
    EXPECT_FALSE(Rec("sbtnSaveFile")->isEnabled());
    EXPECT_FALSE(Rec("sbtnFitView")->isEnabled());
    EXPECT_FALSE(Rec("sbtnPageUp")->isEnabled());
    EXPECT_EQ(Point(199), -99999.0f);
    EXPECT_FALSE(MsgForm->isVisible());
    EXPECT_EQ(BusyFlag, 0);
}

TEST_F(SerialRecorderTest, TextExportWritesTheChosenPagesWithoutAHeader) {
    WriteFile(dir.file("run.g52"), RecordFile(250));
    Open(dir.file("run.g52"));
    // Browse takes the queued file name, and the page radio button goes before the two page
    // numbers. The numbers are passed as texts, so that entries which are no numbers can be tried
    // as well.
    const auto exportPages = [this](const char* from, const char* to, const QString& name) {
        FileDialogScript::Answer(dir.file(name));
        Export([from, to](TDlgExportForm& d) {
            Click(d, "btnBrowse");
            Click(d, "rbtnPage");
            d.editPageFrom->setText(from);
            d.editPageTo->setText(to);
            Click(d, "btnExport");
        });
    };
    exportPages("2", "2", "two.csv");
    const QList<QByteArray> lines = ReadAll(dir.file("two.csv")).split('\n');
    // Page two holds the last 200 of the 250 samples, numbers 51 to 250. The split gives one piece
    // more, the empty one after the last line end.
    ASSERT_EQ(lines.size(), 201);
    EXPECT_EQ(lines[0], "51, 10:00:00.0  ,0.050V\r");
    EXPECT_EQ(lines[1], "52, 10:00:00.0  ,0.051V,60.00 Hz\r");
    EXPECT_EQ(lines[199], "250, 10:00:00.0  ,0.249V,60.00 Hz\r");

    // The range is cut to what exists: 0 to 1 becomes page one, which holds the 50 oldest samples.
    // A range outside the pages, or one that runs backwards, leaves nothing to write.
    exportPages("0", "1", "one.csv");
    EXPECT_EQ(ReadAll(dir.file("one.csv")).count("\r\n"), 50) << "cut to the pages that exist";
    exportPages("3", "9", "none.csv");
    exportPages("2", "1", "reversed.csv");
    EXPECT_EQ(ReadAll(dir.file("none.csv")), "") << "no page: no line";
    EXPECT_EQ(ReadAll(dir.file("reversed.csv")), "");
    exportPages("x", "2", "letters.csv");
    EXPECT_FALSE(QFile::exists(dir.file("letters.csv")));
    EXPECT_EQ(Captions().size(), 1u) << "a page that is not a whole number gets a box";
}

TEST_F(SerialRecorderTest, PicturesOfPagesGoToAFileAndThePrinter) {
    WriteFile(dir.file("run.g52"), RecordFile(250));
    Open(dir.file("run.g52"));
    FileDialogScript::Answer(dir.file("page.bmp"));
    Export([](TDlgExportForm& d) {
        Click(d, "rbtnBitMap");
        Click(d, "rbtnFile");
        Click(d, "btnBrowse");
        Click(d, "btnExport");
    });
    EXPECT_EQ(QImage(dir.file("page.bmp")).size(), QSize(1000, 681));

    // The shared printer writes a PDF file, so the test needs no device and can count the pages
    // afterwards.
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(dir.file("all.pdf"));
    Export([](TDlgExportForm& d) {
        Click(d, "rbtnMetaFile");
        Click(d, "rbtnPrinter");
        Click(d, "rbtnPageAll");
        Click(d, "btnExport");
    });
    const QByteArray pdf = ReadAll(dir.file("all.pdf"));
    // The character after the word matters: the page tree of a PDF has the type "/Pages", which a
    // shorter search would count as well.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
    EXPECT_EQ(form->CurrentPage, 2);
    // The export draws each page on the way, so the page in view has to be restored at the end.
    EXPECT_FLOAT_EQ(Point(199), 0.249f) << "the page in view comes back";
}

TEST_F(SerialRecorderTest, UnlinkStopsLoggingAndAResetEmptiesTheRecorder) {
    Publish(Volts(1));
    StartLogging();
    Tick(Volts(1));
    // The two messages do different things: stopping keeps the samples and only ends the run,
    // while the reset also empties the buffer and the readout.
    SendMessage(form, UM_RECORD_STOP);
    EXPECT_FALSE(form->Logging);
    EXPECT_TRUE(Rec("sbtnRecordStop")->Down());
    SendMessage(form, UM_RESET_STATE);
    EXPECT_TRUE(form->BufferEmpty);
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_EQ(Panel("TimePanel"), "");
}

} // namespace
} // namespace series::streaming
