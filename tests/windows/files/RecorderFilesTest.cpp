/*
 * Drives the recorder window through its buttons and checks how sample files are opened, aborted,
 * saved and exported as text. The tests build files in a scratch directory, queue answers for
 * dialogs and message boxes, click, and compare the recorder's counters, panels, chart and lists.
 * A click runs its whole operation before it returns, so answers must be queued first, and what
 * happens midway is caught by a timer that fires while the operation lets events through.
 * BusyFlag, DataBuffer and the windows are globals, so the fixture creates and destroys the
 * windows around each test.
 */
#include "platform/chart/PEGraph.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DataStringGrid.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/MesgForm.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"
#include "tests/unit/files/SampleBuilder.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kFixtureDir = QStringLiteral(FILES_FIXTURE_DIR);

// The members are built before SetUp and destroyed after TearDown, so the scratch directory and
// the scripted boxes and dialogs are in place for as long as the program windows exist.
class RecorderFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateProgramWindows();
        form = GraphicalForm;
    }
    void TearDown() override { DestroyProgramWindows(); }

    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Puts the nodes back to back with no count in front. The .g53 files here get one through
    // AppendInt32, while the .TMP files start straight with the first node.
    static QByteArray Nodes(int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i) AppendBytes(bytes, SerialiseSampleNode(NumberedNode(i)));
        return bytes;
    }
    void Open(const QString& path) {
        FileDialogScript::Answer(path);
        form->findChild<TSpeedButton*>(QStringLiteral("sbtnOpenFile"))->Click();
    }
    // Adds up the rows of the DataList on each tab page, which therefore has to hold one.
    static int DataListLines() {
        auto* pages = DataStringGridForm->findChild<QTabWidget*>(QStringLiteral("PageControl"));
        int lines = 0;
        for (int i = 0; i < pages->count(); ++i)
            lines += pages->widget(i)->findChild<TListBox*>(QStringLiteral("DataList"))->Count();
        return lines;
    }
    // The state expected after clearing, an abort, a missing file and a file without samples.
    // PageCount is 1, not 0, since 0 / 200 + 1 = 1.
    void ExpectEmptyRecorder() {
        EXPECT_TRUE(form->Empty);
        EXPECT_FALSE(form->Unsaved);
        EXPECT_EQ(BusyFlag, 0);
        EXPECT_EQ(DataBuffer.Count(), 0);
        EXPECT_EQ(form->SampleCount, 0);
        EXPECT_EQ(form->PageCount, 1);
        EXPECT_FALSE(MsgForm->isVisible());
        EXPECT_EQ(DataListLines(), 0);
        EXPECT_TRUE(form->sbtnOpenFile->isEnabled());
        EXPECT_FALSE(form->sbtnSaveFile->isEnabled());
    }

    ScratchDir dir_;
    ScriptedBoxes boxes_;
    ScriptedFileDialogs dialogs_;
    TGraphicalForm* form = nullptr;
};

TEST_F(RecorderFilesTest, OpenReadsTheWholeNodesAndRebuildsTheRecorder) {
    QByteArray bytes;
    // The count claims 5 nodes but 3 whole ones follow, and the 100 trailing bytes are less than a
    // node of 169. Reading has to stop at 3.
    AppendInt32(bytes, 5);
    Write("run.g53", bytes + Nodes(3) + QByteArray(100, '\x33'));
    // The second phase starts with Abort disabled and the bar full.
    QTimer poll;
    bool secondPhaseSeen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Abort is still enabled during the first phase, so those calls of the timer are passed
        // over.
        if (!MsgForm->isVisible() || MsgForm->bbtnAbort->isEnabled()) return;
        secondPhaseSeen = true;
        EXPECT_EQ(MsgForm->ProgressBar->value(), MsgForm->ProgressBar->maximum());
        EXPECT_EQ(MsgForm->Label1->text(), QStringLiteral("Reading Data : 3 of 3"));
        EXPECT_EQ(BusyFlag, 1);
    });
    poll.start(0);
    Open(dir_.file("run.g53"));
    // Without this flag the expectations inside the timer could go unchecked unnoticed.
    EXPECT_TRUE(secondPhaseSeen);
    EXPECT_EQ(MsgForm->MsgPanel->text(), QStringLiteral("[W8006] Adding data into buffer. Please wait..."));

    const auto shown = FileDialogScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, TFileDialog::Open);
    EXPECT_EQ(shown[0].defaultExt, QStringLiteral("g53"));
    EXPECT_EQ(shown[0].filter, QStringLiteral("Data Logger files(*.g53)|*.g53|Temporary files(*.TMP)|*.tmp"));
    EXPECT_TRUE(BoxScript::Shown().empty());

    EXPECT_EQ(DataBuffer.Count(), 3);
    EXPECT_EQ(form->SampleCount, 3);
    EXPECT_EQ(form->PageCount, 1);
    EXPECT_EQ(form->CurrentPage, 1);
    EXPECT_FALSE(form->Empty);
    EXPECT_TRUE(form->Unsaved);
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_FALSE(MsgForm->isVisible());
    EXPECT_TRUE(MsgForm->bbtnAbort->isEnabled());
    EXPECT_EQ(DataListLines(), 3);
    EXPECT_EQ(form->StatusText(1), QStringLiteral("Data in buffer : 3"));
    EXPECT_EQ(form->PEGraph->YData[0].At(199), 2.0f); // the newest sample on the last point
    // Three samples fill points 197 to 199, so point 196 still holds the chart's empty value.
    EXPECT_EQ(form->PEGraph->YData[0].At(196), -99999.0f);
    EXPECT_EQ(form->ReadingDataPanel->text(), QStringLiteral("2")); // the cursor on the last point
    EXPECT_EQ(form->MaxDataPanel->text(), QStringLiteral("2"));
    EXPECT_EQ(form->MinDataPanel->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->sbtnSaveFile->isEnabled());
}

TEST_F(RecorderFilesTest, PageCountFollowsTheSamplesRead) {
    // The page count is samples / 200 + 1: 199 gives 0 + 1, 200 gives 1 + 1 and 401 gives 2 + 1. A
    // page filled with 200 samples thus already opens the next one.
    for (const auto& [samples, pages] : {std::pair{199, 1}, {200, 2}, {401, 3}}) {
        const QString name = QStringLiteral("~WKTZN%1.TMP").arg(samples);
        Write(name, Nodes(samples));
        form->Unsaved = false; // the next open clears without asking
        Open(dir_.file(name));
        EXPECT_EQ(form->SampleCount, samples);
        EXPECT_EQ(form->PageCount, pages);
        EXPECT_EQ(form->CurrentPage, pages);
        EXPECT_EQ(DataListLines(), samples);
    }
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(RecorderFilesTest, OpenOverUnsavedDataAsksAndCancelKeepsIt) {
    // Nodes of a .g52 file take 84 bytes and have no count before them, so these 845 bytes hold
    // ten nodes and the 5 left over are dropped.
    Write("a.g52", QByteArray(84 * 10 + 5, '\0'));
    Open(dir_.file("a.g52"));
    ASSERT_EQ(DataBuffer.Count(), 10);

    BoxScript::Answer(IDCANCEL);
    // Forgets the dialog of the first open, so that the check below speaks of the second click
    // alone.
    FileDialogScript::Clear();
    form->sbtnOpenFile->Click();
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Warning[W8002]"));
    EXPECT_EQ(BoxScript::Shown()[0].defaultButton, IDCANCEL);
    EXPECT_TRUE(FileDialogScript::Shown().empty()); // the dialog is not shown
    EXPECT_EQ(DataBuffer.Count(), 10);
    EXPECT_TRUE(form->Unsaved);
    EXPECT_EQ(DataListLines(), 10);
}

TEST_F(RecorderFilesTest, OpenOverSavedDataClearsEvenWhenTheDialogIsCancelled) {
    Write("a.g52", QByteArray(84 * 3, '\0'));
    Open(dir_.file("a.g52"));
    // A file just opened counts as unsaved, so the flag is cleared by hand to get past the
    // question. The recorder is emptied before the dialog is answered, which is why cancelling
    // does not keep the old samples.
    form->Unsaved = false;
    FileDialogScript::Cancel();
    form->sbtnOpenFile->Click();
    EXPECT_TRUE(BoxScript::Shown().empty());
    ExpectEmptyRecorder();
}

TEST_F(RecorderFilesTest, AMissingFileIsReportedAndAFileWithoutSamplesLeavesTheRecorderEmpty) {
    Open(dir_.file("none.g53"));
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Error[E9004]"));
    EXPECT_EQ(BoxScript::Shown()[0].text, QStringLiteral("File open error."));
    ExpectEmptyRecorder();

    BoxScript::Clear();
    QByteArray bytes;
    // A count of 0 wins over the two whole nodes that follow. Together with run.g53 above, this
    // shows that the smaller of the count and the whole nodes decides.
    AppendInt32(bytes, 0);
    Write("empty.g53", bytes + Nodes(2));
    Open(dir_.file("empty.g53"));
    EXPECT_TRUE(BoxScript::Shown().empty());
    ExpectEmptyRecorder();
}

TEST_F(RecorderFilesTest, AbortWhileReadingDropsTheSamplesRead) {
    Write("long.TMP", Nodes(500));
    // Abort as soon as the progress window is up, as the user would.
    QTimer poll;
    bool clicked = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The timer keeps firing after the click, so the flag makes sure Abort is pressed once.
        if (clicked || !MsgForm->isVisible()) return;
        clicked = true;
        EXPECT_EQ(MsgForm->MsgPanel->text(),
                  QStringLiteral("[W8005] Reading data from selected file. Please wait ..."));
        EXPECT_EQ(BusyFlag, 1);
        EXPECT_FALSE(GraphicalForm->sbtnOpenFile->isEnabled()); // commands locked while busy
        MsgForm->bbtnAbort->click();
    });
    poll.start(0);
    Open(dir_.file("long.TMP"));
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(BoxScript::Shown().empty());
    ExpectEmptyRecorder();
}

TEST_F(RecorderFilesTest, SaveWritesTheCountAndEveryNode) {
    Write("old.g52", QByteArray(84 * 10 + 5, '\0'));
    Open(dir_.file("old.g52"));
    ASSERT_EQ(DataBuffer.Count(), 10);

    FileDialogScript::Clear();
    FileDialogScript::Answer(dir_.file("saved")); // the default extension is added
    form->sbtnSaveFile->Click();
    const auto shown = FileDialogScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, TFileDialog::Save);
    EXPECT_EQ(shown[0].fileName, QStringLiteral("Untitled.g53"));
    EXPECT_EQ(shown[0].filter, QStringLiteral("Data Logger files(*.g53)|*.g53"));
    EXPECT_TRUE(shown[0].overwritePrompt);

    const QByteArray saved = ReadAll(dir_.file("saved.g53"));
    // Read from nodes of 84 bytes, the samples are written as nodes of 169 after a 4-byte count: 4
    // + 1690 = 1694 bytes.
    ASSERT_EQ(saved.size(), 4 + 10 * 169);
    // Ten as a little-endian 32-bit number. The length is passed because the literal contains zero
    // bytes, at which a plain string would end.
    EXPECT_EQ(saved.left(4), QByteArray("\x0a\x00\x00\x00", 4));
    EXPECT_FALSE(form->Unsaved);
    EXPECT_FALSE(form->Empty);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(RecorderFilesTest, AFailedOrCancelledSaveLeavesTheDataUnsaved) {
    Write("old.g52", QByteArray(84 * 2, '\0'));
    Open(dir_.file("old.g52"));

    FileDialogScript::Answer(dir_.file("no/such/dir/run.g53"));
    form->sbtnSaveFile->Click();
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, QStringLiteral("Error[E9005]"));
    EXPECT_EQ(BoxScript::Shown()[0].text, QStringLiteral("File save error."));
    EXPECT_TRUE(form->Unsaved);

    // A full disk: the file written so far fits the write buffer, so only its flush fails.
    Write("run.g53", "the run saved before");
    FileDialogScript::Answer(dir_.file("run.g53"));
    {
        // Two nodes need 4 + 2 * 169 = 342 bytes, more than the limit of 100. The limit ends with
        // the block, before the old file is read back.
        FileSizeLimit limit(100);
        form->sbtnSaveFile->Click();
    }
    ASSERT_EQ(BoxScript::Shown().size(), 2u);
    EXPECT_EQ(BoxScript::Shown()[1].caption, QStringLiteral("Error[E9005]"));
    EXPECT_TRUE(form->Unsaved);
    EXPECT_EQ(ReadAll(dir_.file("run.g53")), QByteArray("the run saved before"));

    FileDialogScript::Cancel();
    form->sbtnSaveFile->Click();
    EXPECT_TRUE(form->Unsaved);
    EXPECT_EQ(BoxScript::Shown().size(), 2u);
}

TEST_F(RecorderFilesTest, TextExportOfTheFixtureRecording) {
    Open(kFixtureDir + QStringLiteral("/recording.g53"));
    ASSERT_EQ(DataBuffer.Count(), 10);
    // The name is set on the export form directly and ExportText is called without showing that
    // form. Ten samples make one page, so PageCount is 1 here.
    DlgExportForm->SetFileName(dir_.file("out.csv"));
    form->ExportText(1, form->PageCount);
    EXPECT_EQ(ReadAll(dir_.file("out.csv")), ReadAll(kFixtureDir + QStringLiteral("/recording.csv")));
    EXPECT_TRUE(BoxScript::Shown().empty());

    DlgExportForm->SetFileName(dir_.file("missing/out.csv"));
    form->ExportText(1, 1);
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
    EXPECT_TRUE(BoxScript::Shown()[0].text.contains(dir_.file("missing/out.csv")));

    // On a full disk the export says why and the file exported before stays.
    DlgExportForm->SetFileName(dir_.file("out.csv"));
    {
        FileSizeLimit limit(100);
        form->ExportText(1, form->PageCount);
    }
    ASSERT_EQ(BoxScript::Shown().size(), 2u);
    EXPECT_TRUE(BoxScript::Shown()[1].text.contains(dir_.file("out.csv")));
    EXPECT_EQ(ReadAll(dir_.file("out.csv")), ReadAll(kFixtureDir + QStringLiteral("/recording.csv")));
}

} // namespace
