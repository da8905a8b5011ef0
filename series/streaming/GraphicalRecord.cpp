#include "series/streaming/GraphicalRecord.h"

#include "platform/ui/StringTable.h"

namespace series::streaming {

TGraphicalForm* GraphicalForm = nullptr;

namespace {

constexpr int kCaptionId = 104;

} // namespace

TGraphicalForm::TGraphicalForm(QWidget* parent) : TForm(QStringLiteral("GraphicalForm"), parent) {
    setWindowTitle(LoadStr(kCaptionId));
}

void TGraphicalForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case UM_NEW_READING:
        UMNewReading();
        break;
    case UM_RECORD_STOP:
        UMRecordStop();
        break;
    default:
        TForm::Dispatch(message);
    }
}

void TGraphicalForm::UMNewReading() {
    SampleDue = false;
}

void TGraphicalForm::UMRecordStop() {
    Logging = false;
}

void TGraphicalForm::sbtnSaveFileClick() {}

} // namespace series::streaming
