/*
 * Places the data list window and supplies what the shared sheet grid asks of it: the sample
 * count, the text of a line and the main window. The place given at construction decides both the
 * bounds and the size limits.
 */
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

// Only the recorder's function pointer is copied, so the recorder itself, which may be a
// temporary, need not outlive this call.
TDataPageListForm::TDataPageListForm(const SerialRecorder& recorder, PageListPlace place, QWidget* parent)
    : TDataStringGridForm(QStringLiteral("DataPageListForm"), parent), appendLine_(recorder.AppendListLine),
      place_(place) {
    const int sw = ScreenWidth();
    if (place_ == PageListPlace::BesideTheDigitalMeter) {
        // The width is taken as the rest of the screen, so no pixel is lost to rounding: 1366
        // gives a left edge of 341 and a width of 1025.
        SetBounds(sw / 4, OuterHeightOf(FormMain), sw - sw / 4, OuterHeightOf(DigitalMeterForm));
        ApplyMinTrackSize();
        return;
    }
    // The list starts below the three stacked windows; one that does not exist counts as height 0.
    const int top =
        OuterHeightOf(FormMain) + OuterHeightOf(DigitalMeterForm) + OuterHeightOf(AnalogMeterForm);
    SetBounds(0, top, sw / 4, ScreenHeight() - top - TaskbarHeight);
    ApplyMinTrackSize();
    show();
}

std::optional<TMinMaxInfo> TDataPageListForm::WMGetMinMaxInfo() const {
    if (place_ != PageListPlace::BesideTheDigitalMeter) return TDataStringGridForm::WMGetMinMaxInfo();
    const int sw = ScreenWidth();
    const int mh = OuterHeightOf(FormMain);
    const int height = ScreenHeight() - mh - TaskbarHeight;
    return TMinMaxInfo{QPoint(sw / 4, mh), QSize(sw - sw / 4, height), QSize(sw - sw / 4, height / 4)};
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
