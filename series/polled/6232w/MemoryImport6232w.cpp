#include "series/polled/6232w/MemoryImport6232w.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StringTable.h"
#include "recorder/MesgForm.h"
#include "series/polled/6232w/LoggerMemory.h"
#include "series/polled/6232w/LoggerRead.h"
#include "series/polled/6232w/Rs6232wctrl.h"
#include "series/streaming/AutoMsg.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "shell/Rscomm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace series::pt6232w {

namespace {

using logger_memory::kRecordNibbles;
using streaming::TGraphicalForm;

constexpr int kDestroyDataId = 6001;    // "All existing data in buffer will be destroyed."
constexpr int kRetryLaterId = 6003;     // "Will retry automatically in 5 seconds."
constexpr int kTranslatingId = 6004;    // "Translating..."
constexpr int kClearBufferId = 8002;    // "Do you really want to clear the data in buffer ?"
constexpr int kNoDataId = 8004;         // "No data received."
constexpr int kProceedId = 8010;        // "Do you really want to proceed?"
constexpr int kHandshakeId = 8011;      // "A handshaking error occurred."
constexpr int kAcquiringId = 8012;      // "Acquiring  data from DMM ... please wait ..."
constexpr int kProcessingId = 8013;     // "Processing data ... please wait ..."
constexpr int kCheckPortId = 9010;      // "Please check communication port selection and wire connection."
constexpr int kLoggingRunsId = 9011;    // "The DMM data logging function is running."
constexpr int kTransmissionId = 9012;   // "Transmission/connection error."
constexpr int kNoDataLoggerId = 9014;   // "The DMM connected to this PC does not support built-in DATA LOGGING function."
constexpr int kConversionBarMax = 32;   // the progress bar while the records are converted

void ErrorBox(QWidget* owner, int id, const QString& text) {
    MessageBox(owner, text, FormatStr(kErrorCaptionId, id), BoxButtons::Ok, BoxIcon::Error);
}

// E9010: no answer from the meter, and what to check.
void NoAnswerBox(QWidget* owner) {
    ErrorBox(owner, kCheckPortId, LoadStr(kNoDataId) + QLatin1Char('\n') + LoadStr(kCheckPortId));
}

// The hourglass for the steps that wait on the meter; every box comes with the default cursor.
class ImportCursor {
public:
    ~ImportCursor() { Restore(); }
    void Wait() {
        if (!waiting_) QApplication::setOverrideCursor(Qt::WaitCursor);
        waiting_ = true;
    }
    void Restore() {
        if (waiting_) QApplication::restoreOverrideCursor();
        waiting_ = false;
    }

private:
    bool waiting_ = false;
};

// A pause during which the windows keep painting; the user's input waits until it ends.
void PaintingPause(int ms) {
    QElapsedTimer waited;
    waited.start();
    for (qint64 left = ms; left > 0; left = ms - waited.elapsed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(left));
}

class MemoryImport {
public:
    explicit MemoryImport(TGraphicalForm& recorder) : recorder_(recorder), progress_(MsgForm) {}

    void Run() {
        if (!AskFirst()) return;
        ClearRecorder();
        try {
            const LoggerRead read = ReadMemory();
            if (read.End != LoggerReadEnd::Read) return;
            if (!Convert(read)) return;
            Load();
        } catch (...) {
            // Nothing leaves the recorder busy under the progress window.
            GiveUp();
            throw;
        }
    }

private:
    // Steps 1 to 5: the link stops, the meter must keep a memory, the user agrees.
    bool AskFirst() {
        cursor_.Wait();
        SendMessage(streaming::FormMain, UM_MAIN_UNLINK);
        cursor_.Restore();
        // Nothing runs while the meter is asked: the recorder is not busy yet, and its import
        // button must not be clicked again.
        int32_t model = 0;
        if (QueryMeterModel(MeterLink(PortHandle.get()), model) != kLinkOk) {
            NoAnswerBox(&recorder_);
            return false;
        }
        if (!HasDataLogger(model)) {
            ErrorBox(&recorder_, kNoDataLoggerId, LoadStr(kNoDataLoggerId));
            return false;
        }
        if (MessageBox(&recorder_, LoadStr(kDestroyDataId) + QLatin1Char('\n') + LoadStr(kProceedId),
                       FormatStr(kWarningCaptionId, kProceedId), BoxButtons::YesNo, BoxIcon::Question,
                       IDNO) != IDYES)
            return false;
        if (!recorder_.BufferEmpty && recorder_.Unsaved &&
            MessageBox(&recorder_, LoadStr(kClearBufferId), FormatStr(kWarningCaptionId, kClearBufferId),
                       BoxButtons::OkCancel, BoxIcon::Question, IDCANCEL) != IDOK)
            return false;
        return true;
    }

    // Steps 6 and 7: the recorder empty and busy, the main window's link controls off, the
    // progress window up.
    void ClearRecorder() {
        recorder_.ResetRecorder();
        BusyFlag = 1;
        recorder_.BufferEmpty = false;
        recorder_.Unsaved = true;
        recorder_.UpdateButtons();
        recorder_.UpdateMenus();

        cursor_.Wait();
        SendMessage(streaming::FormMain, UM_MAIN_UNLINK);
        if (progress_) {
            progress_->ShowMessageLine(kAcquiringId);
            progress_->Label1->clear();
            progress_->ProgressBar->setValue(0);
            progress_->ShowPainted();
        }
    }

    // Steps 8 to 11: status, header and blocks.
    LoggerRead ReadMemory() {
        LoggerReadHooks hooks;
        hooks.ProcessMessages = [] { QApplication::processEvents(); };
        hooks.Aborted = [] { return BusyFlag == 0; };
        hooks.HeaderRead = [this](const LoggerHeader& header) {
            if (progress_) progress_->ProgressBar->setRange(0, static_cast<int>(header.BlockCount));
        };
        hooks.ByteRead = [this](int64_t read, int64_t total) {
            if (!progress_) return;
            progress_->Label1->setText(QStringLiteral("Bytes read : %1 of %2").arg(read).arg(total));
            progress_->Label1->repaint();
        };
        hooks.BlockRead = [this] {
            if (progress_) progress_->ProgressBar->setValue(SteppedPosition(progress_->ProgressBar, ++blocksRead_));
            QApplication::beep();
        };
        hooks.BlockCommandFailed = [this] {
            cursor_.Restore();
            const int answer = streaming::ShowAutoMessage(kHandshakeId, kRetryLaterId);
            cursor_.Wait();
            return answer != mrAbort;
        };
        hooks.Pause = PaintingPause;

        LoggerRead read = ReadLoggerMemory(MeterLink(PortHandle.get(), PaintPendingWindows), hooks);
        switch (read.End) {
        case LoggerReadEnd::Read:
            break;
        case LoggerReadEnd::StatusFailed:
        case LoggerReadEnd::HeaderFailed:
        case LoggerReadEnd::UnusableHeader: // no page to read, or no record in it
            GiveUp();
            NoAnswerBox(&recorder_);
            break;
        case LoggerReadEnd::Logging:
            CloseProgress();
            ErrorBox(&recorder_, kLoggingRunsId, LoadStr(kLoggingRunsId));
            GiveUp();
            break;
        case LoggerReadEnd::BlockByteMissing:
            cursor_.Restore();
            ErrorBox(&recorder_, kTransmissionId, LoadStr(kTransmissionId));
            GiveUp();
            break;
        case LoggerReadEnd::Aborted:
            GiveUp();
            break;
        }
        return read;
    }

    // Steps 12 and 13: the records unpacked and converted into DataBuffer. Records that cannot be
    // converted are left out; their intervals still count.
    bool Convert(const LoggerRead& read) {
        if (progress_) {
            progress_->ShowMessageLine(kProcessingId);
            progress_->Label1->setText(LoadStr(kTranslatingId));
            progress_->Label1->repaint();
            progress_->ProgressBar->setRange(0, kConversionBarMax);
            progress_->ProgressBar->setValue(0);
        }
        const auto records = UnpackLoggerMemory(read.Header, read.Image);
        if (!records) { // cannot happen: the image always covers the header's records
            GiveUp();
            NoAnswerBox(&recorder_);
            return false;
        }
        const TRecordLayout& layout = *recorder_.Recorder.Record;
        LoggerRecordConverter converter(read.Header);
        for (std::size_t at = 0; at < records->size(); at += kRecordNibbles) {
            QApplication::processEvents();
            if (BusyFlag == 0) { // Abort
                GiveUp();
                return false;
            }
            const auto fields = converter.Convert(std::span<const uint8_t, kRecordNibbles>(records->data() + at, kRecordNibbles));
            if (!fields) continue;
            streaming::DataBuffer.Add(streaming::MakeRecord(
                layout, {.Value = fields->ValueText,
                         .Exponent = fields->ExponentText,
                         .Code = fields->Code,
                         .Time = fields->TimeText,
                         .Display = fields->DisplayText,
                         .Prefix = fields->Prefix,
                         .Unit = fields->Unit,
                         .Number = fields->Value}));
        }
        if (streaming::DataBuffer.Count() == 0) { // nothing to show
            GiveUp();
            return false;
        }
        return true;
    }

    // Steps 14 and 15: the recorder takes the records in and shows the last page.
    void Load() {
        const int32_t count = static_cast<int32_t>(streaming::DataBuffer.Count());
        recorder_.PageCount = (count - 1) / recorder_.PointsPerPage + 1;
        recorder_.ProgressBar->setRange(0, recorder_.PointsPerPage);
        recorder_.ProgressBar->setValue(0);
        recorder_.TakeInLoadedSamples(count);
        recorder_.CurrentPage = recorder_.PageCount;
        recorder_.ShowPage();
        recorder_.ResetChartToLastPoint();

        CloseProgress();
        recorder_.BufferEmpty = false;
        recorder_.Unsaved = true;
        BusyFlag = 0;
        recorder_.UpdateButtons();
        recorder_.UpdateMenus();
        SendMessage(streaming::FormMain, UM_RESET_STATE);
    }

    void CloseProgress() {
        if (progress_) progress_->hide();
        cursor_.Restore();
    }

    // An import aborted or failed after the recorder was cleared: the recorder resets itself to
    // empty and lets the main window's link controls work again.
    void GiveUp() {
        CloseProgress();
        SendMessage(&recorder_, UM_RESET_STATE);
    }

    TGraphicalForm& recorder_;
    TMsgForm* progress_;
    ImportCursor cursor_;
    int64_t blocksRead_ = 0;
};

} // namespace

void ImportMeterMemory(streaming::TGraphicalForm& recorder) {
    MemoryImport(recorder).Run();
}

} // namespace series::pt6232w
