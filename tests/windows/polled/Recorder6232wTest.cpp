// The recorder on the plain 68-byte reading record, as the 6232w version-4 program has it and a user
// drives it: the main window's reading members stand in for the poll loop. Its window (import
// button, no PF panel, the thin grid), its samples and temporary file, ".g51" files and any other
// file read as 68-byte records, and the three-field text export.
#include "platform/chart/PEGraph.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "records/FixedText.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/SerialRecords.h"

#include "Windows6232w.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

namespace series::streaming {
namespace {

// Value and exponent are separate texts: "1.234" with exponent "-4" means 0.0001234. The defaults
// let a plain voltage stop after its display text; a reading in another unit must give the prefix
// too, even an empty one, to reach the unit.
struct Reading {
    const char* value;
    const char* exponent;
    uint32_t code;
    const char* display;
    const char* prefix = "";
    const char* unit = "V";
};

constexpr Reading kVolts{"1.234", "0", fc::kDcVolt, "1.234"};

class Recorder6232wTest : public Main6232wTest {
protected:
    // The recorder window is created by Start, so the global pointer can be copied into form only
    // after it.
    void SetUp() override {
        Start();
        form = GraphicalForm;
    }
    // ReadingSeen is a global that outlives the windows. Left at 1, it would let the next test
    // begin as if a reading had already come.
    void TearDown() override {
        Main6232wTest::TearDown();
        ReadingSeen = 0;
    }

    // The poll loop's latest good frame.
    static void Publish(const Reading& r) {
        // The recorder reads these members when it takes a sample, so all of them have to describe
        // the same reading before it is notified.
        FormMain->ValueText = r.value;
        FormMain->ExponentText = r.exponent;
        FormMain->RawCode = FormMain->Code = r.code;
        SetFixedText(FormMain->DisplayText, r.display);
        SetFixedText(FormMain->PrefixTextBuf, r.prefix);
        SetFixedText(FormMain->UnitTextBuf, r.unit);
        ReadingSeen = 1;
    }
    // Logging with the logger timer held, one sample a call of Tick.
    void StartLogging() {
        // Set before the click, because no reading has been published yet when logging starts.
        ReadingSeen = 1;
        Rec("sbtnRecordStart")->Click();
        ASSERT_TRUE(form->Logging);
        // Both steps come after the click, which starts logging. With the timer stopped and no
        // sample pending, the number of samples depends on the calls of Tick and not on how fast
        // the test runs.
        form->TimerLogger->stop();
        form->SampleDue = false;
    }
    // The order matters: the logger timer's handler runs first, then the reading is put in place,
    // then the recorder is told. NotifyNewReading takes no argument, so a reading published after
    // it would miss this sample.
    void Tick(const Reading& r) {
        form->TimerLoggerTimer();
        Publish(r);
        form->NotifyNewReading();
        QCoreApplication::processEvents();
    }
    // The answer is queued first, because the file dialog is asked for during the click.
    void Open(const QString& path) {
        FileDialogScript::Answer(path);
        Rec("sbtnOpenFile")->Click();
    }

    // EXPECT is used because an ASSERT cannot stand in a function that returns a value; the name
    // in the message tells which button was missing.
    TSpeedButton* Rec(const char* name) {
        auto* button = form->findChild<TSpeedButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    // As members, both scripts are in place before SetUp creates the windows and stay until after
    // TearDown.
    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    TGraphicalForm* form = nullptr;
};

TEST_F(Recorder6232wTest, TheWindowShowsTheImportButtonNoPFPanelAndTheThinGrid) {
    // isVisibleTo asks whether the control would show if the form did, so the check holds whether
    // or not the form itself is on the screen.
    EXPECT_TRUE(Rec("sbtnImport")->isVisibleTo(form));
    EXPECT_FALSE(Rec("sbtnImport")->toolTip().isEmpty());
    const QMenu* file = form->findChild<QMenu*>("miFile");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(form->miImport));
    EXPECT_EQ(form->miImport->text(), "&Import data from DMM");
    EXPECT_FALSE(form->Label3->isVisibleTo(form));
    EXPECT_FALSE(form->PFPanel->isVisibleTo(form));
    EXPECT_EQ(form->PEGraph->GridStyle, gThin);
}

TEST_F(Recorder6232wTest, ThreeSamplesMakeA204ByteTemporaryFileThatOpensAsThreeRecords) {
    StartLogging();
    Tick(kVolts);
    Tick({"OL", "3", fc::kOhm, "OL", "K", "W"});
    Tick({" .25", "2", fc::kDegreeC, "025", "", "C"}); // the poll loop cut the degree letter
    Tick({"OL", "0", 0, "OL", "", ""});                // an overload without a function: no sample
    Rec("sbtnRecordStop")->Click();
    ASSERT_EQ(DataBuffer.Count(), 3);
    // An overload is stored as 5.5 scaled by its exponent: "OL" with exponent 3 gives 5.5 x 1000 =
    // 5500. The next sample follows the ordinary rule, .25 x 100 = 25.
    EXPECT_FLOAT_EQ(DataBuffer[1].Value, 5500.0f);
    EXPECT_FLOAT_EQ(DataBuffer[2].Value, 25.0f);
    EXPECT_EQ(FixedText(DataBuffer[2].ValueStr), " .25") << "kept as the main window had it";
    EXPECT_EQ(FixedText(DataBuffer[2].SubDisplayStr), "");

    const QByteArray recorded = ReadAll(dir.file("~WKTZN1.TMP"));
    // Three records of 68 bytes make 204. The check has to stop the test on failure, because the
    // next step views the first 68 bytes in place.
    ASSERT_EQ(recorded.size(), 204);
    const auto first = ReadRecord<TARecord>(kSerialRecordLayout,
                                            std::span(reinterpret_cast<const uint8_t*>(recorded.data()), 68));
    ASSERT_TRUE(first);
    EXPECT_EQ(FixedText(first->DisplayStr), "1.234");
    EXPECT_FLOAT_EQ(first->Value, 1.234f);

    FileDialogScript::Answer(dir.file("run.g51"));
    Rec("sbtnSaveFile")->Click();
    Rec("sbtnClear")->Click(); // saved: no question
    // The temporary file still holds the samples after the save and the clear, so the records
    // counted below come from disk and not from the buffer.
    Open(dir.file("~WKTZN1.TMP"));
    ASSERT_EQ(form->SampleCount, 3);
    EXPECT_EQ(FixedText(DataBuffer[1].PrefixStr), "K");
    EXPECT_EQ(FixedText(DataBuffer[2].UnitStr), "C");
    EXPECT_FLOAT_EQ(DataBuffer[1].Value, 5500.0f);
}

TEST_F(Recorder6232wTest, SavesG51FilesAndReadsEveryFileAs68ByteRecords) {
    StartLogging();
    for (int i = 0; i < 5; ++i) Tick(kVolts);
    Rec("sbtnRecordStop")->Click();
    // The answer has no extension, yet the file is looked for as run.g51 below: the default
    // extension must have been added.
    FileDialogScript::Answer(dir.file("run"));
    Rec("sbtnSaveFile")->Click();
    ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
    const FileDialogRecord save = FileDialogScript::Shown()[0];
    EXPECT_EQ(save.fileName, "Untitled.g51");
    EXPECT_EQ(save.defaultExt, "g51");
    EXPECT_EQ(save.filter, "Data Logger files(*.g51)|*.g51");
    EXPECT_TRUE(save.overwritePrompt);
    const QByteArray saved = ReadAll(dir.file("run.g51"));
    EXPECT_EQ(saved, ReadAll(dir.file("~WKTZN1.TMP")));
    EXPECT_EQ(saved.size(), 5 * 68);

    Rec("sbtnClear")->Click(); // saved: no question
    Open(dir.file("run.g51"));
    const FileDialogRecord open = FileDialogScript::Shown()[1];
    EXPECT_EQ(open.defaultExt, "g51");
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(open.filter, "Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp|All files(*.*)|*.*");
    ASSERT_EQ(form->SampleCount, 5);
    // Saving what was just loaded must give the same bytes, so no field may change on the way
    // through the buffer.
    FileDialogScript::Answer(dir.file("again.g51"));
    Rec("sbtnSaveFile")->Click();
    EXPECT_EQ(ReadAll(dir.file("again.g51")), saved);

    // Another program's file of 96-byte records, with a partial record at its end: read as
    // length / 68 misaligned records, whatever its name says.
    QByteArray other;
    std::array<uint8_t, 96> bytes{};
    for (int i = 0; i < 3; ++i) {
        WriteRecord(kSubDisplayRecordLayout,
                    MakeRecord(kSubDisplayRecordLayout, {"1.234", "0", 6, " 10:00:00.0  ", "1.234", "", "V",
                                                         1.234f, "60.00", "Hz", 1}),
                    bytes);
        other.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    ASSERT_TRUE(WriteAll(dir.file("other.g52"), other));
    Rec("sbtnClear")->Click();
    Open(dir.file("other.g52"));
    // Three records of 96 bytes are 288 bytes, which hold four whole records of 68 (272 bytes);
    // the last 16 are dropped. The later ones start at 68, 136 and 204, across the real boundaries
    // at 96 and 192, so only the first one's text is checked.
    EXPECT_EQ(form->SampleCount, 288 / 68);
    EXPECT_EQ(FixedText(DataBuffer[0].DisplayStr), "1.234") << "the first record's own fields stay";
}

TEST_F(Recorder6232wTest, EveryExportLineHasThreeFields) {
    StartLogging();
    Tick(kVolts);
    Tick({"1.234", "-4", fc::kDcAmpere, "1.234", "m", "A"});
    Tick({"-OL", "0", fc::kDcVolt, "-OL"});
    Tick({"9.999", "6", fc::kOhm, "9.999", "M", "W"});
    // The display shows the same amount in its own range: 12.34 with prefix u is 1.234 x 10^-5.
    Tick({"1.234", "-5", fc::kDcAmpere, "12.34", "u", "A"});
    Tick({"1.234", "-9", fc::kFarad, "1.234", "n", "F"});
    Tick({"9.999", "7", fc::kOhm, "99.99", "M", "W"});
    Rec("sbtnRecordStop")->Click();
    ASSERT_EQ(DataBuffer.Count(), 7);

    FileDialogScript::Answer(dir.file("run.csv"));
    // Queued before the click on Export, because the modal dialog holds that click until it
    // closes; the steps run in the dialog's event loop. Browse takes the file answer queued above.
    QTimer::singleShot(0, [] {
        DlgExportForm->btnBrowse->click();
        DlgExportForm->rbtnPageAll->click();
        DlgExportForm->findChild<QPushButton*>("btnExport")->click();
    });
    Rec("sbtnExport")->Click();
    const QList<QByteArray> lines = ReadAll(dir.file("run.csv")).split('\n');
    // Seven samples give seven lines, and the newline after the last one leaves an empty eighth
    // piece.
    ASSERT_EQ(lines.size(), 8);
    // Seven digits in the general form: fixed down to 0.00001 and up to seven whole digits.
    const char* values[] = {"1.234", "0.0001234", "-5.5", "9999000", "0.00001234", "1.234E-09", "9.999E07"};
    // "-OL" is exported as the number -5.5, not as text. 9.999 x 10^6 still fits in seven whole
    // digits, while 9.999 x 10^7 needs eight and turns to the exponent form, with two exponent
    // digits and no plus sign.
    for (int i = 0; i < 7; ++i) {
        const QByteArray time(FixedText(DataBuffer[i].TimeStr).data(),
                              static_cast<qsizetype>(FixedText(DataBuffer[i].TimeStr).size()));
        // The time is taken from the buffer because it depends on the clock. The lines end in CR
        // LF, so splitting at the newline leaves the "\r" on each.
        EXPECT_EQ(lines[i], QByteArray::number(i + 1) + "," + time + "," + values[i] + "\r");
    }
    EXPECT_EQ(lines[7], "");
}

} // namespace
} // namespace series::streaming
