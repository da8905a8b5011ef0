// What fills the max/min window or keeps its records: the import of the meter's dump over the
// serial port, and the ".mmr" files. The import and the file read run under the progress window and
// let window messages run between bytes, pairs and records, so that its Abort is seen; whatever way
// they end early, the window is left empty.
#include "series/polled/71w/UnitImportMain.h"

#include "platform/chart/PEGraph.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "recorder/MesgForm.h"
#include "series/polled/71w/MaxMinDump.h"
#include "series/polled/71w/MaxMinFile.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <new>

namespace series::pt71w {

namespace {

// String ids.
enum : int {
    kDataDestroyed = 6001,
    kTranslating = 6004,
    kReadingData = 7999,
    kNoDataReceived = 8004,
    kReadingFile = 8005,
    kAddingData = 8006,
    kProceed = 8010,
    kAcquiring = 8012,
    kProcessing = 8013,
    kFileOpenError = 9004,
    kFileSaveError = 9005,
    kCheckConnection = 9010,
    kTransmissionError = 9012,
    kChecksumError = 9015,
};

constexpr int kFileProgressMax = 64;
constexpr int kDecodeProgressMax = 32;

const QString kFileExt = QStringLiteral("mmr");
const QString kFileFilter = QStringLiteral("Max Min record files(*.mmr)|*.mmr");
const QString kUntitled = QStringLiteral("Untitled.mmr");

QString TwoLines(int first, int second) {
    return LoadStr(first) + QStringLiteral("\n") + LoadStr(second);
}

// The id only numbers the caption. The text is passed separately, so a box can carry two lines, as
// the one for a missing header does, while its caption names just one of them.
int ErrorBox(QWidget* owner, int id, const QString& text, BoxIcon icon = BoxIcon::Error) {
    return MessageBox(owner, text, FormatStr(kErrorCaptionId, id), BoxButtons::Ok, icon);
}

} // namespace

// BusyFlag is the guard and the abort signal at once. It turns a second click away while messages
// run inside the import, and Abort is noticed by finding it back at 0, so every stage that lets
// messages run has to test it afterwards.
void TFormImport::sbtnImportClick() {
    if (BusyFlag != 0) return;
    // Any answer but Yes leaves the present records untouched, and No is the preset button.
    // Nothing is emptied before this point.
    if (MessageBox(this, TwoLines(kDataDestroyed, kProceed), FormatStr(kWarningCaptionId, kProceed),
                   BoxButtons::YesNo, BoxIcon::Question, IDNO) != IDYES)
        return;

    EmptyWindow();
    BusyFlag = 1;
    UpdateButtons();
    UpdateMenus();
    TWaitCursor cursor;
    TMsgForm* progress = Progress();
    QProgressBar* bar = progress->ProgressBar;
    progress->show();
    progress->ShowMessageLine(kAcquiring);
    progress->Label1->clear();
    bar->setValue(bar->minimum());
    progress->repaint();

    // Ends the import early: the window empties before any box is shown.
    const auto endEarly = [&] {
        progress->hide();
        cursor.Restore();
        SendMessage(this, UM_RESET_STATE);
    };
    // The first hook runs waiting messages and returns false once BusyFlag has dropped to 0, which
    // tells the reader to stop. It needs no capture because BusyFlag is not a member of this
    // window object. The second hook shows how far the dump has come, and takes the bar's maximum
    // from the total it is handed.
    const DumpHooks hooks{[] {
                              QApplication::processEvents();
                              return BusyFlag != 0;
                          },
                          [progress, bar](std::size_t read, std::size_t total, uint32_t sum) {
                              if (bar->maximum() != static_cast<int>(total)) bar->setMaximum(static_cast<int>(total));
                              bar->setValue(static_cast<int>(read));
                              progress->Label1->setText(QString::fromStdString(DumpProgressText(read, total, sum)));
                              progress->Label1->repaint();
                          }};
    MaxMinDump dump = ReadMaxMinDump(port_.get(), hooks);
    // The beep marks the end of a transfer, whether or not its checksum then matched. The other
    // results end without it.
    if (dump.Result == DumpResult::Ok || dump.Result == DumpResult::ChecksumMismatch) QApplication::beep();
    switch (dump.Result) {
    case DumpResult::Ok:
        break;
    case DumpResult::NoHeader:
        endEarly();
        ErrorBox(this, kCheckConnection, TwoLines(kNoDataReceived, kCheckConnection));
        return;
    case DumpResult::TooShort: // a length below a dump's is a failed transfer
    case DumpResult::MissingData:
        ErrorBox(this, kTransmissionError, LoadStr(kTransmissionError));
        endEarly();
        return;
    case DumpResult::Aborted:
        endEarly();
        return;
    case DumpResult::ChecksumMismatch:
        endEarly();
        ErrorBox(this, kChecksumError, LoadStr(kChecksumError), BoxIcon::None);
        return;
    }

    progress->ShowMessageLine(kProcessing);
    progress->Label1->setText(LoadStr(kTranslating));
    progress->Label1->repaint();
    bar->setRange(0, kDecodeProgressMax);
    bar->setValue(0);
    const std::size_t pairs = PairCount(dump.Header);
    MaxMinList.reserve(pairs);
    // Messages run before each pair, so an Abort takes effect before the next one is decoded. With
    // an Abort seen at i = 10, ten records are already in MaxMinList, and endEarly has to get rid
    // of them.
    for (std::size_t i = 0; i < pairs; ++i) {
        QApplication::processEvents();
        if (BusyFlag == 0) {
            endEarly();
            return;
        }
        MaxMinList.push_back(LoggRecordOf(DecodePair(dump.Header, i, PairBytes(dump, i))));
    }
    // PointCount is set before ClearGraph and ShowRecords, the same order as in sbtnOpenClick. It
    // counts the records really stored.
    PointCount = static_cast<int32_t>(MaxMinList.size());
    // From here on MaxMinList is the only copy needed, so the raw dump is dropped before the
    // records are shown.
    dump = {};
    ClearGraph();
    ShowRecords();

    progress->hide();
    cursor.Restore();
    BufferEmpty = 0;
    // Imported records exist only in this window until they are saved. The flags are all set
    // before the buttons and menus are updated.
    DataSaved = 0;
    BusyFlag = 0;
    UpdateButtons();
    UpdateMenus();
}

void TFormImport::sbtnOpenClick() {
    if (BusyFlag != 0) return;
    OpenDialog.DefaultExt = kFileExt;
    OpenDialog.FileName.clear();
    OpenDialog.Filter = kFileFilter;
    if (!OpenDialog.Execute(this)) return;

    QApplication::processEvents();
    TMaxMinFileReader reader;
    // The file is opened before the window is emptied, so one that can't be opened costs the user
    // nothing and the present records stay. After EmptyWindow below, every failure leaves an empty
    // window.
    if (!reader.Open(OpenDialog.FileName)) {
        ShowMessageById(this, kErrorCaptionId, kFileOpenError);
        return;
    }
    TWaitCursor cursor;
    TMsgForm* progress = Progress();
    QProgressBar* bar = progress->ProgressBar;
    progress->show();
    progress->Label1->clear();
    bar->setRange(0, kFileProgressMax);
    bar->setValue(0);
    progress->ShowMessageLine(kReadingFile, "red");

    BusyFlag = 1;
    UpdateButtons();
    UpdateMenus();
    EmptyWindow();
    const std::size_t count = reader.Count();
    // The count is limited while still a std::size_t, so narrowing it to 32 bits can't wrap. A
    // count above kMaxPoints is only limited here for PointCount; the test below still rejects the
    // file.
    PointCount = static_cast<int32_t>(std::min<std::size_t>(count, kMaxPoints));
    ClearGraph();

    // Ends a read that was aborted or failed: nothing of the file stays.
    const auto endEmpty = [&] {
        reader.Close();
        progress->hide();
        cursor.Restore();
        ResetImport();
    };
    // The file is closed, the progress window hidden and the records cleared before the box
    // appears, so no half-read list stands behind it.
    const auto failed = [&] {
        endEmpty();
        ShowMessageById(this, kErrorCaptionId, kFileOpenError);
    };
    if (count > static_cast<std::size_t>(kMaxPoints)) return failed(); // more than the chart can hold
    // The count is the file's own claim, so the memory for it is requested in one go and a refusal
    // is treated like an unreadable file. Later push_back calls then stay within the reserved
    // room.
    try {
        MaxMinList.reserve(count);
    } catch (const std::bad_alloc&) {
        return failed();
    }
    const int total = static_cast<int>(count);
    TMessagePump pump;
    tagLoggRecord record;
    for (int i = 0; i < total; ++i) {
        // The bar, the text and the Abort test are all skipped until Due() returns true, so an
        // Abort is seen at the next due step and not at every record.
        if (pump.Due()) {
            bar->setValue(SteppedPosition(bar, i));
            progress->Label1->setText(FormatStr(kReadingData, i, total));
            QApplication::processEvents();
            if (BusyFlag == 0) return endEmpty(); // Abort
        }
        // One failed record rejects the whole file. If record 300 of 500 can't be read, the 300
        // already in the list (0 to 299) are dropped too.
        if (!reader.Next(record)) return failed();
        MaxMinList.push_back(record);
    }
    reader.Close();

    bar->setValue(bar->maximum());
    progress->Label1->setText(FormatStr(kReadingData, total, total));
    // BusyFlag is not tested again after the loop, so Abort is switched off before messages run
    // once more and the records are shown.
    progress->bbtnAbort->setEnabled(false);
    QApplication::processEvents();
    progress->ShowMessageLine(kAddingData, "blue");
    ShowRecords();
    // Neither handler enables Abort when it starts, so it must be switched on again here before
    // the progress window is hidden.
    progress->bbtnAbort->setEnabled(true);
    progress->hide();
    cursor.Restore();
    RedrawChart();
    // The cursor is put on the record of the overall maximum, and the handler is called directly
    // so that the panels follow it.
    PEGraph->CursorPoint = MaxIndex;
    PEGraphCursorMoved(nullptr);

    BufferEmpty = 0;
    DataSaved = 1;
    BusyFlag = 0;
    UpdateButtons();
    UpdateMenus();
}

void TFormImport::sbtnSaveClick() {
    SaveDialog.DefaultExt = kFileExt;
    SaveDialog.FileName = kUntitled;
    SaveDialog.Filter = kFileFilter;
    SaveDialog.OverwritePrompt = true;
    if (!SaveDialog.Execute(this)) return;
    bool written = false;
    {
        // The inner block ends the wait cursor's life before an error box can open.
        TWaitCursor cursor;
        written = WriteMaxMinFile(SaveDialog.FileName, MaxMinList);
    }
    if (!written) { // the records stay unsaved, so the close question still protects them
        ShowMessageById(this, kErrorCaptionId, kFileSaveError);
        return;
    }
    BufferEmpty = 0;
    DataSaved = 1;
    UpdateButtons();
    UpdateMenus();
}

} // namespace series::pt71w
