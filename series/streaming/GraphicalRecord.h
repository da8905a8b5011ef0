#pragma once
// The serial programs' graphical recorder. Its logger timer marks a sample as due; the poll loop
// then posts UM_NEW_READING, and the recorder takes the sample from the main window's reading
// members. Unlinking sends UM_RECORD_STOP.
#include "platform/ui/Form.h"

namespace series::streaming {

class TGraphicalForm : public TForm {
    Q_OBJECT
public:
    explicit TGraphicalForm(QWidget* parent = nullptr);

    void Dispatch(TMessage& message) override;

    bool Logging = false;
    bool SampleDue = false;
    bool BufferEmpty = true;
    bool Unsaved = false; // samples were taken or loaded since the last save

    // Saves the buffer through the save dialog; Unsaved is false afterwards when it was saved.
    virtual void sbtnSaveFileClick();

private:
    void UMNewReading();
    void UMRecordStop();
};

extern TGraphicalForm* GraphicalForm;

} // namespace series::streaming
