#include "series/streaming/AnalogMeter.h"

#include "displays/Pictures.h"
#include "platform/ui/StringTable.h"

namespace series::streaming {

TAnalogMeterForm* AnalogMeterForm = nullptr;

namespace {

constexpr int kCaptionId = 101;
constexpr int kIconId = 1;
constexpr int kFrameId = 11;

} // namespace

TAnalogMeterForm::TAnalogMeterForm(QWidget* parent) : TForm(QStringLiteral("AnalogMeterForm"), parent) {
    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    resize(FrameBitmap.size());
}

void TAnalogMeterForm::Dispatch(TMessage& message) {
    if (message.Msg == UM_NEW_READING) {
        UMNewReading();
        return;
    }
    TForm::Dispatch(message);
}

void TAnalogMeterForm::UMNewReading() {}

} // namespace series::streaming
