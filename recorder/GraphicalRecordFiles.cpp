// The recorder's data-logger files: open and save. A file is read in two phases under the progress
// window: first its samples into DataBuffer (Abort stops it and leaves the recorder empty), then the
// chart, the data list, the max/min panels and the Y range are rebuilt from them.
#include "recorder/GraphicalRecord.h"

#include "platform/chart/PEGraph.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/StringTable.h"
#include "recorder/DataLoggerFile.h"
#include "recorder/DataStringGrid.h"
#include "recorder/Globalvar.h"
#include "recorder/MesgForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kReadingMessageId = 8005; // "Reading data from selected file. Please wait ..."
constexpr int kAddingMessageId = 8006;  // "Adding data into buffer. Please wait..."
constexpr int kReadingDetailId = 7999;  // "Reading Data : %d of %d"
constexpr int kOpenErrorId = 9004;      // "File open error."
constexpr int kSaveErrorId = 9005;      // "File save error."
constexpr int kProgressMax = 64;        // the progress window's bar while a file is read

const QString kDataFileExt = QStringLiteral("g53");
const QString kOpenFilter = QStringLiteral("Data Logger files(*.g53)|*.g53|Temporary files(*.TMP)|*.tmp");
const QString kSaveFilter = QStringLiteral("Data Logger files(*.g53)|*.g53");
const QString kSaveName = QStringLiteral("Untitled.g53");

} // namespace

void TGraphicalForm::sbtnOpenFileClick() {
    if (BusyFlag != 0) return;
    sbtnClearClick();
    if (!Empty) return; // the user kept the unsaved samples

    TFileDialog openDialog(TFileDialog::Open);
    PrepareOpenDialog(openDialog);
    if (!openDialog.Execute(this)) return;

    QApplication::processEvents();
    std::unique_ptr<TSampleFile> file = OpenSampleFile(openDialog.FileName);
    if (!file) {
        ShowMessageById(this, kErrorCaptionId, kOpenErrorId);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMsgForm* progress = MsgForm;
    if (progress) {
        progress->show();
        progress->Label1->clear();
        progress->ProgressBar->setRange(0, kProgressMax);
        progress->ProgressBar->setValue(0);
        progress->ShowMessageLine(kReadingMessageId, "red");
    }
    BusyFlag = 1;
    UpdateButtons();
    UpdateMenus();

    const int32_t count = file->Count();
    PageCount = PagesOfFile(count);
    ProgressBar->setRange(0, PointsPerPage);

    // Ends a load that was aborted, failed or found nothing: the recorder stays empty, and so does
    // the chart, which the paging keys may have drawn on meanwhile.
    const auto endEmpty = [&] {
        if (progress) progress->hide();
        QApplication::restoreOverrideCursor();
        Samples().Clear();
        ResetState();
        ClearGraph();
        BusyFlag = 0;
        UpdateButtons();
        UpdateMenus();
        UpdateStatusBar();
    };

    // Phase 1: the samples into the buffer.
    TMessagePump pump;
    for (int32_t i = 0; i < count; ++i) {
        if (pump.Due()) {
            if (progress) {
                progress->ProgressBar->setValue(SteppedPosition(progress->ProgressBar, i));
                progress->Label1->setText(FormatStr(kReadingDetailId, i, count));
            }
            QApplication::processEvents();
            if (BusyFlag == 0) { // Abort
                endEmpty();
                return;
            }
        }
        if (!file->AddNext()) { // the file cannot be read to its end
            endEmpty();
            ShowMessageById(this, kErrorCaptionId, kOpenErrorId);
            return;
        }
    }
    file.reset();
    if (count == 0 && !OpensEmptyFile()) {
        endEmpty();
        return;
    }

    // Phase 2: chart, data list, max/min and Y range; it cannot be aborted.
    if (progress) {
        progress->ProgressBar->setValue(progress->ProgressBar->maximum());
        progress->Label1->setText(FormatStr(kReadingDetailId, count, count));
        progress->bbtnAbort->setEnabled(false);
    }
    QApplication::processEvents();
    if (progress) progress->ShowMessageLine(kAddingMessageId, "blue");
    TakeInLoadedSamples(count);

    CurrentPage = PageCount;
    ShowPage();
    if (progress) {
        progress->bbtnAbort->setEnabled(true);
        progress->hide();
    }
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
    ResetChartToLastPoint();

    Empty = false;
    Unsaved = true; // a loaded buffer counts as unsaved
    BusyFlag = 0;
    UpdateButtons();
    UpdateMenus();
}

void TGraphicalForm::TakeInLoadedSamples(int32_t count) {
    // No message runs meanwhile, so nothing is drawn before it ends: the max/min panels are
    // written only when a sample moves an index, and the status bar and the recorder's progress bar
    // (which repaints at once when its value changes) every so often and at the end.
    const int barStart = ProgressBar->value();
    TMessagePump pump;
    pump.Restart();
    // The data list is drawn once at the end, not marked for drawing and scrolled line by line.
    TForm* list = DataList();
    const bool listUpdates = list != nullptr && list->updatesEnabled();
    if (listUpdates) list->setUpdatesEnabled(false);
    for (int32_t i = 0; i < count; ++i) {
        const float v = Samples().Value(i);
        AutoScaleY(v);
        const bool inside = SampleCount > 0 && v < Samples().Value(MaxIndex) && v > Samples().Value(MinIndex);
        if (!inside) UpdateMaxMin(v);
        CurrentPage = SampleCount / PointsPerPage + 1;
        SendMessage(DataList(), UM_DATALIST_ADD, static_cast<uintptr_t>(SampleCount));
        ++SampleCount;
        if (i + 1 == count || pump.Due()) {
            ProgressBar->setValue(SteppedPosition(ProgressBar, int64_t{barStart} + i + 1));
            UpdateStatusBar();
        }
    }
    if (listUpdates) list->setUpdatesEnabled(true);
}

void TGraphicalForm::ResetChartToLastPoint() {
    PEGraph->PEnarg1 = 0;
    PEGraph->PEnarg2 = 0;
    PEGraph->PEactions = gReinitAndReset;
    PEGraph->CursorPoint = PointsPerPage - 1;
    PEGraphCursorMoved(nullptr);
}

void TGraphicalForm::sbtnSaveFileClick() {
    TFileDialog saveDialog(TFileDialog::Save);
    PrepareSaveDialog(saveDialog);
    if (!saveDialog.Execute(this)) return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = WriteSamples(saveDialog.FileName);
    QApplication::restoreOverrideCursor();
    if (!saved) { // the samples stay unsaved, so the exit question still protects them
        ShowMessageById(this, kErrorCaptionId, kSaveErrorId);
        return;
    }
    Empty = false;
    Unsaved = false;
    UpdateButtons();
    UpdateMenus();
}

namespace {

// A data file of sample nodes or records, read into DataBuffer.
class TNodeFile final : public TSampleFile {
public:
    explicit TNodeFile(const TRecordLayouts& layouts) : reader_(layouts) {}
    bool Open(const QString& path) { return reader_.Open(path); }
    int32_t Count() const override { return reader_.Count(); }
    bool AddNext() override {
        if (!reader_.Next(node_)) return false;
        DataBuffer.Add(node_);
        return true;
    }

private:
    TDataFileReader reader_;
    SampleNode node_;
};

} // namespace

void TGraphicalForm::PrepareOpenDialog(TFileDialog& dialog) const {
    dialog.DefaultExt = kDataFileExt;
    dialog.FileName.clear();
    dialog.Filter = kOpenFilter;
}

std::unique_ptr<TSampleFile> TGraphicalForm::OpenSampleFile(const QString& path) const {
    auto file = std::make_unique<TNodeFile>(Description.Records);
    if (!file->Open(path)) return nullptr;
    return file;
}

int32_t TGraphicalForm::PagesOfFile(int32_t count) const {
    return count / PointsPerPage + 1;
}

void TGraphicalForm::PrepareSaveDialog(TFileDialog& dialog) const {
    dialog.DefaultExt = kDataFileExt;
    dialog.FileName = kSaveName;
    dialog.Filter = kSaveFilter;
    dialog.OverwritePrompt = true;
}

bool TGraphicalForm::WriteSamples(const QString& path) const {
    return WriteDataLoggerFile(path, DataBuffer, nullptr, Description.Records);
}
