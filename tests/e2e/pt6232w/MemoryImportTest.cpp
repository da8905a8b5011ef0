// The 6232w program's import of the meter's logging memory against the emulated meter on the
// socket line, as a user works it: the import button, the boxes, the progress window and its
// Abort, the handshake warning, and what the recorder, the data list and the main window show
// afterwards. The meter sends fast and the pause after each block command is short, so that a
// memory of many blocks reads in a moment; an unanswered byte takes 300 ms.
#include "platform/ui/FileDialogs.h"
#include "platform/ui/ListBox.h"
#include "recorder/DlgExportUnit.h"
#include "series/streaming/DataPageList.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"
#include "series/polled/6232w/LoggerRead.h"
#include "series/polled/6232w/Program6232w.h"
#include "series/polled/6232w/Rs6232wctrl.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <QAbstractButton>
#include <QFile>
#include <QTabWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {

namespace {

using serialemu::LineEvent;

constexpr uint32_t kShortReadMs = 300;
constexpr const char* kFast = "pace 100\n";
// Two records of raw value 1234, which these settings turn into 12.34 mV.
constexpr const char* kTwoMillivolts = "logger function=3\nrecord r0=0 r1=4 value=1234 count=2\n";

// The captions of the boxes shown since the last BoxScript::Clear, in order. Tests compare the
// whole list, so an extra box fails as surely as a missing one.
std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const BoxRecord& box : BoxScript::Shown()) captions.push_back(box.caption.toStdString());
    return captions;
}

class MemoryImport6232w : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(meter.meter.Ready()) << meter.meter.Error();
        savedPort_ = pt6232w::CurrentLinkPort();
        auto settings = savedPort_;
        settings.readConstantMs = kShortReadMs;
        // Set before CreateProgramWindows, which opens the port. The settings outlive the windows,
        // so TearDown puts the saved ones back for the next test.
        pt6232w::SetLinkPort(settings);
        pt6232w::CurrentLoggerReadWaits().BlockPauseMs = 1;
        program = pt6232w::Description(pt6232w::kBuildY3);
        CreateProgramWindows(program);
        ASSERT_NE(PortHandle, nullptr) << "COM2 opened";
        recorder = GraphicalForm;
    }
    void TearDown() override {
        DestroyProgramWindows();
        pt6232w::SetLinkPort(savedPort_);
        pt6232w::CurrentLoggerReadWaits() = {};
    }

    // The import button clicked with the meter playing script, the boxes answered in order.
    void Import(const std::string& script, const std::vector<int>& answers = {IDYES}) {
        // The status is reset each time, so a "status logging" from an earlier script does not
        // last; a script that sets its own comes later and wins.
        meter.meter.Play(std::string(kFast) + "status idle\n" + script);
        // Drops the earlier import's boxes, so that Captions afterwards tells of this import
        // alone.
        BoxScript::Clear();
        for (const int answer : answers) BoxScript::Answer(answer);
        // The click returns only when the import has ended. Whatever has to act during it, such as
        // a WhileModal callback or a timer, must be set up before Import is called.
        recorder->sbtnImport->click();
    }

    // The recorder after an import that ended: nothing busy, the main window's link controls back.
    void ExpectSettled(const char* what) {
        EXPECT_EQ(BusyFlag, 0) << what;
        EXPECT_FALSE(MsgForm->isVisible()) << what;
        EXPECT_TRUE(FormMain->sbtnLink->isEnabled()) << what;
        EXPECT_TRUE(FormMain->sbtnPort->isEnabled()) << what;
        EXPECT_FALSE(FormMain->sbtnLink->Down()) << what;
        EXPECT_TRUE(recorder->sbtnImport->isEnabled()) << what;
    }

    static QStringList DataListLines() {
        QStringList lines;
        auto* sheets = DataPageListForm->findChild<QTabWidget*>("PageControl");
        for (int sheet = 0; sheet < sheets->count(); ++sheet) {
            const auto* list = sheets->widget(sheet)->findChild<TListBox*>("DataList");
            for (int row = 0; row < list->Count(); ++row) lines << list->Line(row);
        }
        return lines;
    }

    // How often a command went out. Each command byte is sent twice, so four bytes of 0x4E make 2.
    // A command sent again after a failure counts again, and the byte is counted wherever it
    // occurs in what the meter received.
    int Transactions(uint8_t command) const {
        long sent = 0;
        for (const LineEvent& e : meter.meter.Log())
            if (e.kind == LineEvent::Kind::Received) sent += std::count(e.bytes.begin(), e.bytes.end(), command);
        return static_cast<int>(sent / 2);
    }

    ScratchDir dir_;
    ScriptedBoxes boxes_;
    EmulatedSerialMeter meter{serialemu::MeterKind::Pt6232w, serialemu::LineKind::Socket, 2};
    SerialProgram program;
    TGraphicalForm* recorder = nullptr;
    LinkPortSettings savedPort_{};
};

} // namespace

TEST_F(MemoryImport6232w, TwoRecordsFillTheRecorderAsIfJustLogged) {
    Import(kTwoMillivolts);
    // One question only: the recorder was empty, so there was nothing to ask about clearing.
    EXPECT_EQ(Captions(), std::vector<std::string>{"Warning[W8010]"});
    ExpectSettled("after the import");
    ASSERT_EQ(DataBuffer.Count(), 2);
    // Display text, prefix and value must agree: 1234 with exponent -2 shows as 12.34, and the
    // prefix m makes it 0.01234 V.
    for (int i = 0; i < 2; ++i) {
        const TARecord& r = DataBuffer[i];
        EXPECT_EQ(r.Code, 6);
        EXPECT_STREQ(r.ExponentStr, "-2");
        EXPECT_STREQ(r.DisplayStr, "12.34");
        EXPECT_STREQ(r.PrefixStr, "m");
        EXPECT_STREQ(r.UnitStr, "V");
        EXPECT_FLOAT_EQ(r.Value, 0.01234f);
    }
    EXPECT_STREQ(DataBuffer[1].TimeStr, "0:01'0.000\"");
    EXPECT_EQ(DataListLines(), (QStringList{"1,0:00'0.000\",12.34mV", "2,0:01'0.000\",12.34mV"}));
    EXPECT_EQ(recorder->StatusText(1), "Data in buffer : 2");
    EXPECT_EQ(recorder->StatusText(2), "Page : 1 of 1");
    EXPECT_FALSE(recorder->BufferEmpty);
    EXPECT_TRUE(recorder->Unsaved);
    // Block 0 twice: the header, then the first block.
    EXPECT_EQ(Transactions(0x4E), 2);
    // Everything fitted in block 0, so the command for the later blocks was never needed.
    EXPECT_EQ(Transactions(0x52), 0);

    // The imported records are unsaved: closing asks first, and Cancel keeps the program.
    BoxScript::Clear();
    BoxScript::Answer(IDCANCEL);
    FormMain->close();
    EXPECT_EQ(Captions(), std::vector<std::string>{"Warning[W8003]"});
    EXPECT_TRUE(FormMain->isVisible());
}

TEST_F(MemoryImport6232w, ATwoPageMemorySavedClearedReopenedExportedThenTheLinkPollsAgain) {
    // All of page 0 and ten records of page 1: 129 blocks.
    Import("logger function=2\nrecord r0=1 r1=1 value=1234 count=10885\nrecord r0=2 r1=2 value=567 neg count=10\n");
    ExpectSettled("after the import");
    ASSERT_EQ(DataBuffer.Count(), 10895);
    // Block 0 is read with 0x4E, which leaves 128 of the 129 blocks for 0x52.
    EXPECT_EQ(Transactions(0x52), 128);
    // 3:04'44 is 11084 seconds over 10894 steps. No single whole-second interval gives that, so
    // the time has to run on correctly from page 0 into page 1.
    EXPECT_STREQ(DataBuffer[10894].TimeStr, "3:04'44.000\"");
    // The raw 567 is padded to four digits and has one decimal under r0=2, where r0=1 gives two.
    EXPECT_STREQ(DataBuffer[10894].DisplayStr, "-056.7");
    // The recorder ends on its last page, which is only partly filled.
    EXPECT_EQ(recorder->StatusText(2), "Page : 55 of 55");

    ScriptedFileDialogs files;
    const QString saved = dir_.file("memory.g51");
    // Answered before the click, because the file dialog opens and closes inside it.
    FileDialogScript::Answer(saved);
    recorder->sbtnSaveFile->Click();
    EXPECT_FALSE(recorder->Unsaved);
    // The size is exactly 740860 bytes, so the file holds the records and nothing else, no header.
    EXPECT_EQ(QFile(saved).size(), 10895 * 68) << "68 bytes a record";

    // From here to the Captions check after the export no box may appear: the records are saved,
    // so clearing and reopening have nothing to ask.
    BoxScript::Clear();
    recorder->sbtnClear->Click();
    ASSERT_EQ(DataBuffer.Count(), 0);
    FileDialogScript::Answer(saved);
    recorder->sbtnOpenFile->Click();
    ASSERT_EQ(DataBuffer.Count(), 10895);
    EXPECT_STREQ(DataBuffer[10894].TimeStr, "3:04'44.000\"");
    EXPECT_FLOAT_EQ(DataBuffer[10894].Value, -56.7f);

    const QString text = dir_.file("memory.txt");
    FileDialogScript::Answer(text);
    // The export form holds up the Click below until it closes, so its buttons are pressed from a
    // timer that fires once the form's event loop runs. Browse takes the scripted file name.
    QTimer::singleShot(0, DlgExportForm, [] {
        DlgExportForm->findChild<QAbstractButton*>("btnBrowse")->click();
        DlgExportForm->findChild<QAbstractButton*>("rbtnPageAll")->click();
        DlgExportForm->findChild<QAbstractButton*>("btnExport")->click();
    });
    recorder->sbtnExport->Click();
    const QList<QByteArray> lines = ReadAll(text).split('\n');
    // Each of the 10895 lines ends in CR LF. Splitting at LF leaves the CR on each line and one
    // empty piece after the last.
    ASSERT_EQ(lines.size(), 10896);
    EXPECT_EQ(lines[0], "1,0:00'0.000\",12.34\r");
    // The export writes the number without the display's padding: -056.7 becomes -56.7.
    EXPECT_EQ(lines[10894], "10895,3:04'44.000\",-56.7\r");
    EXPECT_EQ(Captions(), std::vector<std::string>{});

    // The import has to leave the port usable: the ordinary link must poll again without a
    // restart.
    meter.meter.Play("reading main=4.000 code=6\nhold\n");
    FormMain->sbtnLink->click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    EXPECT_TRUE(WaitUntil([] { return FormMain->ValueText == "4.000"; }, 10000));
}

TEST_F(MemoryImport6232w, RefusalsAndFailuresLeaveTheStateTheirTableGives) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<int> answers;
        std::vector<std::string> captions;
        bool cleared; // the recorder's old record is gone
    };
    const std::string noAnswer = "No data received.\nPlease check communication port selection and wire connection.";
    // The captions tell how far an import got: W8010 asks to proceed, W8002 asks to clear the old
    // record. A failure after OK to W8002 finds the recorder already empty; one before it keeps
    // the record. Only the questions need an answer here, the closing error box has none scripted.
    const Case cases[] = {
        {"model query fails", "echo none at=0x5A\n", {}, {"Error[E9010]"}, false},
        {"62w model", "model 626\n", {}, {"Error[E9014]"}, false},
        {"No to proceed", kTwoMillivolts, {IDNO}, {"Warning[W8010]"}, false},
        {"Cancel to clearing", kTwoMillivolts, {IDYES, IDCANCEL}, {"Warning[W8010]", "Warning[W8002]"}, false},
        {"logging", "status logging\n", {IDYES, IDOK}, {"Warning[W8010]", "Warning[W8002]", "Error[E9011]"}, true},
        {"header byte missing", "logger\nrecord value=1\ncut 100 at=0x4E\n", {IDYES, IDOK},
         {"Warning[W8010]", "Warning[W8002]", "Error[E9010]"}, true},
        {"block byte missing", "logger\nrecord value=1 count=100\ncut 300 at=0x52\n", {IDYES, IDOK},
         {"Warning[W8010]", "Warning[W8002]", "Error[E9012]"}, true},
        {"page above 3", "logger page=4\nrecord value=1\n", {IDYES, IDOK},
         {"Warning[W8010]", "Warning[W8002]", "Error[E9010]"}, true},
        {"no record on page 0", "logger end=100\nrecord value=1\n", {IDYES, IDOK},
         {"Warning[W8010]", "Warning[W8002]", "Error[E9010]"}, true},
    };
    for (const Case& c : cases) {
        recorder->Unsaved = false; // no question before the record the case starts from
        // Gives each case one unsaved record, which is what makes W8002 appear. The model is set
        // again because an earlier case may have changed it.
        Import("model 324\nlogger function=2\nrecord r0=1 value=1234\n");
        ASSERT_EQ(DataBuffer.Count(), 1) << c.name;
        Import(std::string("model 324\n") + c.script, c.answers);
        EXPECT_EQ(Captions(), c.captions) << c.name;
        ExpectSettled(c.name);
        EXPECT_EQ(DataBuffer.Count(), c.cleared ? 0 : 1) << c.name;
        EXPECT_EQ(recorder->BufferEmpty, c.cleared) << c.name;
    }
    // The E9010 box names what to check.
    EXPECT_EQ(BoxScript::Shown().back().text.toStdString(), noAnswer);
}

TEST_F(MemoryImport6232w, AFailedBlockCommandWarnsContinueSendsItAgainAbortGivesUp) {
    // Ten wrong echoes use up the retries of the second block's command.
    const std::string twoBlocks = "logger\nrecord value=1 count=100\necho wrong at=0x52 count=10\n";
    QString title, line2;
    // The texts are copied while the window is up and compared after the import.
    WhileModal(AutoMsgForm, [&] {
        title = AutoMsgForm->windowTitle();
        line2 = AutoMsgForm->lbMsg2->text();
        // Yes is Continue. The ten wrong echoes are used up by then, so the command sent again
        // succeeds and all 100 records arrive.
        AutoMsgForm->bbtnYes->click();
    });
    Import(twoBlocks);
    EXPECT_EQ(title, "Warning[W8011]");
    EXPECT_EQ(line2, "Will retry automatically in 5 seconds.");
    EXPECT_EQ(DataBuffer.Count(), 100);
    ExpectSettled("after Continue");

    // With the records marked as saved, W8002 does not come and Import's single default answer is
    // enough.
    recorder->Unsaved = false;
    WhileModal(AutoMsgForm, [] { AutoMsgForm->bbtnAbort->click(); });
    Import(twoBlocks);
    EXPECT_EQ(Captions(), std::vector<std::string>{"Warning[W8010]"}) << "no box after Abort";
    // Neither the block already read nor the first import's 100 records remain.
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_TRUE(recorder->BufferEmpty);
    ExpectSettled("after Abort");
}

TEST_F(MemoryImport6232w, AbortOnTheProgressWindowDuringTheBlocksOrTheConversion) {
    struct Case {
        const char* name;
        const char* messageLine; // the progress window's lines when Abort is clicked
        const char* detailLine;
    };
    // The two lines together identify the stage. They are compared by their beginnings, since a
    // changing count may follow.
    const Case cases[] = {{"blocks", "[W8012] ", "Bytes read : "}, {"conversion", "[W8013] ", "Translating..."}};
    for (const Case& c : cases) {
        recorder->Unsaved = false;
        QString detailAtAbort;
        // Both start as true, so the checks below fail if the callback never reached its end.
        bool linkEnabled = true, importEnabled = true;
        auto* watch = new QTimer;
        // Runs whenever the import lets events through, and returns until the wanted stage is on
        // the window.
        QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
            if (!MsgForm->isVisible() || !MsgForm->MsgPanel->text().startsWith(c.messageLine) ||
                !MsgForm->Label1->text().startsWith(c.detailLine))
                return;
            // Stopped before Abort is clicked, so that events handled during Abort's own question
            // cannot bring this callback round again.
            watch->stop();
            watch->deleteLater();
            detailAtAbort = MsgForm->Label1->text();
            // Joined with "or", so false means that both buttons were disabled.
            linkEnabled = FormMain->sbtnLink->isEnabled() || FormMain->sbtnPort->isEnabled();
            importEnabled = recorder->sbtnImport->isEnabled();
            MsgForm->bbtnAbort->click();
        });
        watch->start(0);
        // Yes to the question, then Yes to Abort's own question.
        Import("logger\nrecord value=1 count=40\n", {IDYES, IDYES});
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Warning[W8010]", "Warning[W8014]"})) << c.name;
        // Empty would mean that the stage was never seen and nothing was aborted.
        EXPECT_FALSE(detailAtAbort.isEmpty()) << c.name;
        EXPECT_FALSE(linkEnabled) << c.name << ": the main window keeps off the port meanwhile";
        EXPECT_FALSE(importEnabled) << c.name;
        // Holds for the conversion too: records already translated when Abort comes are not kept.
        EXPECT_EQ(DataBuffer.Count(), 0) << c.name;
        EXPECT_TRUE(recorder->BufferEmpty) << c.name;
        EXPECT_EQ(recorder->StatusText(1), "Data in buffer : 0") << c.name;
        ExpectSettled(c.name);
    }
}

} // namespace series::streaming
