#pragma once
// The serial programs' graphical recorder: the recorder window on DataBuffer's reading records. Its
// logger timer only marks a sample as due; after each good frame the poll loop hands the due
// sample on (NotifyNewReading), and the recorder takes it from the main window's reading members.
// Unlinking sends UM_RECORD_STOP. What a program's recorder differs in is its SerialRecorder.
#include "recorder/GraphicalRecord.h"
#include "series/streaming/SerialRecorder.h"

class QLabel;

namespace series::streaming {

class TGraphicalForm : public ::TGraphicalForm {
    Q_OBJECT
public:
    explicit TGraphicalForm(const SerialRecorder& recorder = {}, QWidget* parent = nullptr);

    const SerialRecorder Recorder;
    bool& BufferEmpty = Empty; // the serial programs' name of it

    QLabel* Label3;  // "PF"
    QLabel* PFPanel; // the cursor sample's sub text

    // The poll loop's call after each good frame: while a sample is due, one UM_NEW_READING is
    // posted, and no other until the recorder has handled it.
    void NotifyNewReading();

    void TimerLoggerTimer() override;
    void TakeSample() override;
    void sbtnImportClick() override;

protected:
    TForm* MainWindow() const override;
    TForm* DataList() const override;
    bool ReadingAvailable() const override;
    void AnnounceSample(int32_t index) override;
    QString AxisLabel(uint32_t code, const QString& unitText) const override;
    void CursorSampleShown(int32_t index) override;
    void PrepareOpenDialog(TFileDialog& dialog) const override;
    std::unique_ptr<TSampleFile> OpenSampleFile(const QString& path) const override;
    int32_t PagesOfFile(int32_t count) const override;
    bool OpensEmptyFile() const override { return true; }
    void PrepareSaveDialog(TFileDialog& dialog) const override;
    bool WriteSamples(const QString& path) const override;
    std::string TextExport(int32_t firstPage, int32_t lastPage) const override;
    void UMNewReading() override;
    // Fields a program's own recorder adds to a sample's record, of the sample's plotted value.
    virtual void AddSampleFields(TRecordTexts& texts, float value) {
        (void)texts;
        (void)value;
    }

private:
    bool samplePosted_ = false; // a UM_NEW_READING is on its way
};

extern TGraphicalForm* GraphicalForm;

} // namespace series::streaming
