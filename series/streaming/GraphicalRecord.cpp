/*
 * Samples the serial meter's readings at the logger's pace, keeps them as records in DataBuffer
 * and moves them to and from files. A sample takes three steps: the timer marks it due, the next
 * good frame posts a message, and the message's handler copies the main window's current reading
 * into a record. The base window calls back here for files, pages, axis labels and availability.
 * Recorder, the program's description, decides the record layout, the conversion of a value and
 * the optional parts.
 */
#include "series/streaming/GraphicalRecord.h"

#include "platform/files/CheckedFile.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/Readout.h"
#include "recorder/TextExport.h"
#include "records/FixedText.h"
#include "records/RecordFileReader.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/Main4.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace series::streaming {

TGraphicalForm* GraphicalForm = nullptr;

namespace {

const QString kPFCaption = QStringLiteral("PF");
const QString kDataFileName = QStringLiteral("Untitled.");
constexpr std::size_t kWriteBlockRecords = 8192;

// What the shared window does differently here: the import of the meter memory only where the
// program has one.
TRecorderDescription RecorderWindow(const SerialRecorder& recorder) {
    TRecorderDescription window;
    window.MeterMemoryImport = recorder.ImportMeterMemory != nullptr;
    return window;
}

// The adapter is a static local, made on the first call, because the base constructor needs it
// before any member of this class exists.
TRecordedSamples& RecordSamples() {
    static TListSamples<TRecordList> samples(DataBuffer);
    return samples;
}

// A data-logger or temporary file read as records of one layout into DataBuffer.
class TRecordFile final : public TSampleFile {
public:
    // The layout is held by reference and has to outlive this object.
    explicit TRecordFile(const TRecordLayout& layout) : layout_(layout) {}
    bool Open(const QString& path) {
        if (!reader_.Open(path)) return false;
        // The whole records the file holds; a partial one at its end is left out.
        const auto records = static_cast<std::size_t>(reader_.File().size()) / layout_.Size;
        // Capped at the largest int32_t, so that the cast in Count() cannot turn negative.
        reader_.Start(layout_.Size, std::min<std::size_t>(records, std::numeric_limits<int32_t>::max()));
        return true;
    }
    int32_t Count() const override { return static_cast<int32_t>(reader_.Count()); }
    // A record that cannot be read returns false and adds nothing; the records added before it
    // stay in DataBuffer.
    bool AddNext() override {
        const auto record = ReadRecord<TARecord>(layout_, reader_.Next());
        if (!record) return false;
        DataBuffer.Add(*record);
        return true;
    }

private:
    const TRecordLayout& layout_;
    TRecordFileReader reader_;
};

} // namespace

// The base is built from the parameter, not from the member Recorder, which is initialized only
// after the base.
TGraphicalForm::TGraphicalForm(const SerialRecorder& recorder, QWidget* parent)
    : ::TGraphicalForm(RecordSamples(), RecorderWindow(recorder), parent), Recorder(recorder) {
    PlaceWindow();

    Label3 = new QLabel(kPFCaption, DisplayPanel);
    Label3->setObjectName(QStringLiteral("Label3"));
    PFPanel = MakeReadoutPanel(QStringLiteral("PFPanel"), DisplayPanel, "black", "white");
    DisplayPanel->layout()->addWidget(Label3);
    DisplayPanel->layout()->addWidget(PFPanel);
    // Both widgets are made for each program and merely hidden where unused, so CursorSampleShown
    // can set the text without a null check.
    Label3->setVisible(Recorder.ShowsPFPanel);
    PFPanel->setVisible(Recorder.ShowsPFPanel);
}

void TGraphicalForm::NotifyNewReading() {
    if (!SampleDue || samplePosted_) return;
    samplePosted_ = true;
    PostMessage(this, UM_NEW_READING);
}

void TGraphicalForm::UMNewReading() {
    // Cleared before the due check, so that a message overtaken by a stop does not block the
    // posting of later samples.
    samplePosted_ = false;
    if (!SampleDue) return; // stopped since it was posted
    SampleDue = false;
    TakeSample();
}

void TGraphicalForm::TimerLoggerTimer() {
    // A flag and not a count: three ticks without a good frame between them leave one sample due,
    // not three.
    SampleDue = true;
}

void TGraphicalForm::TakeSample() {
    ShowNewestPage();
    const std::string timeText = NowTimeText(kTimeTenthsWidth);
    const TFormMain* main = FormMain;
    if (main == nullptr) return;
    // A reading that yields no value is not recorded. SampleDue is already down by then, so the
    // next attempt waits for another timer tick.
    const auto taken = Recorder.TakeValue(main->ValueText, main->ExponentText, main->Code, Recorder.Overloads);
    if (!taken) return;
    const float value = taken->Value;
    AutoScaleY(value);

    TRecordTexts texts{.Value = main->ValueText,
                       .Exponent = main->ExponentText,
                       .Code = static_cast<int32_t>(main->Code),
                       .Time = timeText,
                       .Display = FixedText(main->DisplayText),
                       .Prefix = FixedText(main->PrefixTextBuf),
                       .Unit = FixedText(main->UnitTextBuf),
                       .Number = value};
    // The program's hook runs on the filled texts and AddSampleFields after it, so a subclass has
    // the last word on a field that both set.
    if (Recorder.TakeSubFields) Recorder.TakeSubFields(*main, texts);
    AddSampleFields(texts, value);
    const TRecordLayout& layout = *Recorder.Record;
    const TARecord record = MakeRecord(layout, texts);
    const int index = DataBuffer.Add(record);
    bool writeFailed = false;
    if (TempFileHandle.IsOpen()) {
        std::array<uint8_t, kMaxSerialRecordSize> bytes{};
        // The buffer is sized for the largest serial record, and only the layout's own bytes go to
        // the file; a layout must not exceed kMaxSerialRecordSize.
        WriteRecord(layout, record, bytes);
        if (!TempFileHandle.AppendRecord(std::span(bytes).first(layout.Size))) {
            // The run goes on in memory; the file keeps the records written before.
            TempFileHandle.Close();
            writeFailed = true;
        }
    }
    SampleAdded(value, timeText, index, taken->MovesMaxMin);
    // Reported last, so that a failed write does not hold back the handling of a sample that is
    // already in DataBuffer.
    if (writeFailed) ReportTempWriteFailure();
}

void TGraphicalForm::sbtnImportClick() {
    if (Recorder.ImportMeterMemory) {
        Recorder.ImportMeterMemory(*this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SendMessage(FormMain, UM_MAIN_UNLINK);
    QApplication::restoreOverrideCursor();
}

TForm* TGraphicalForm::MainWindow() const {
    return FormMain;
}

TForm* TGraphicalForm::DataList() const {
    return DataPageListForm;
}

bool TGraphicalForm::ReadingAvailable() const {
    return ReadingSeen != 0;
}

void TGraphicalForm::AnnounceSample(int32_t index) {
    SendMessage(DataList(), UM_DATALIST_ADD, static_cast<uintptr_t>(index));
}

QString TGraphicalForm::AxisLabel(uint32_t code, const QString& unitText) const {
    // The program's own label for a code wins; otherwise the unit text is put in brackets, so "V"
    // gives "(V)" after kAxisLabel.
    for (const AxisUnit& unit : Recorder.AxisUnits)
        if (unit.Code == code) return kAxisLabel + QString::fromLatin1(unit.Label);
    return kAxisLabel + QStringLiteral("(") + unitText + QStringLiteral(")");
}

void TGraphicalForm::CursorSampleShown(int32_t index) {
    if (index >= 0) PFPanel->setText(FieldText(DataBuffer[index].SubDisplayStr));
}

void TGraphicalForm::PrepareOpenDialog(TFileDialog& dialog) const {
    dialog.DefaultExt = QString::fromLatin1(Recorder.OpenDefaultExt ? Recorder.OpenDefaultExt : Recorder.DataFileExt);
    dialog.FileName.clear();
    dialog.Filter = QString::fromLatin1(Recorder.OpenFilter);
}

std::unique_ptr<TSampleFile> TGraphicalForm::OpenSampleFile(const QString& path) const {
    auto file = std::make_unique<TRecordFile>(LayoutOfFile(Recorder, path));
    if (!file->Open(path)) return nullptr;
    return file;
}

int32_t TGraphicalForm::PagesOfFile(int32_t count) const {
    // With 100 points a page, 100 samples fill 1 page and 101 need 2. An empty file still has one
    // page.
    return count == 0 ? 1 : (count - 1) / PointsPerPage + 1;
}

void TGraphicalForm::PrepareSaveDialog(TFileDialog& dialog) const {
    dialog.DefaultExt = QString::fromLatin1(Recorder.DataFileExt);
    dialog.FileName = kDataFileName + dialog.DefaultExt;
    dialog.Filter = QString::fromLatin1(Recorder.SaveFilter);
    dialog.OverwritePrompt = true;
}

bool TGraphicalForm::WriteSamples(const QString& path) const {
    const std::size_t size = Recorder.Record->Size;
    TCheckedFile file(path);
    if (!file.Open()) return false;
    std::vector<uint8_t> block;
    block.reserve(kWriteBlockRecords * size);
    for (int32_t i = 0; i < DataBuffer.Count(); ++i) {
        // The block grows by one record, which is then written into its tail. 20000 records go out
        // as two full blocks of 8192 and a rest of 3616.
        block.resize(block.size() + size);
        WriteRecord(*Recorder.Record, DataBuffer[i], std::span(block).last(size));
        if (block.size() == kWriteBlockRecords * size) {
            if (!file.Write(std::span<const uint8_t>(block))) return false;
            block.clear();
        }
    }
    // Writes the rest, which may be empty. Success needs this write and the commit; an earlier
    // failed write has returned without committing.
    return file.Write(std::span<const uint8_t>(block)) && file.Commit();
}

std::string TGraphicalForm::TextExport(int32_t firstPage, int32_t lastPage) const {
    std::string out;
    for (int32_t page = firstPage; page <= lastPage; ++page) {
        const TPageSamples range = PageSamples(DataBuffer.Count(), PageCount, page, PointsPerPage);
        // End is exclusive while lastPage is inclusive. The line routine gets the sample's index
        // in the whole buffer, not its place on the page.
        for (int32_t i = range.First; i < range.End; ++i) Recorder.AppendExportLine(out, i, DataBuffer[i]);
    }
    return out;
}

} // namespace series::streaming
