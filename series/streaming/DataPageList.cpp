#include "series/streaming/DataPageList.h"

#include "platform/ui/SystemMetrics.h"
#include "series/streaming/AnalogMeter.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Main4.h"
#include "shell/Globalvar.h"

namespace series::streaming {

TDataPageListForm* DataPageListForm = nullptr;

namespace {

int OuterHeightOf(const TForm* form) {
    return form != nullptr ? form->OuterHeight() : 0;
}

} // namespace

TDataPageListForm::TDataPageListForm(const SerialRecorder& recorder, QWidget* parent)
    : TDataStringGridForm(QStringLiteral("DataPageListForm"), parent), appendLine_(recorder.AppendListLine) {
    const int top =
        OuterHeightOf(FormMain) + OuterHeightOf(DigitalMeterForm) + OuterHeightOf(AnalogMeterForm);
    SetBounds(0, top, ScreenWidth() / 4, ScreenHeight() - top - TaskbarHeight);
    ApplyMinTrackSize();
    show();
}

int32_t TDataPageListForm::BufferCount() const {
    return DataBuffer.Count();
}

std::string TDataPageListForm::LineOf(int32_t index) const {
    std::string line;
    appendLine_(line, index, DataBuffer[index]);
    return line;
}

const TForm* TDataPageListForm::MainWindow() const {
    return FormMain;
}

} // namespace series::streaming
