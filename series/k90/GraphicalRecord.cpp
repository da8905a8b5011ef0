/*
 * Adapts the shared serial recorder to the k90. Recorder() describes the differences as data and
 * callbacks, among them MakeWindow, which creates the window class defined here. While recording,
 * the window adds the energy text to each sample, and TakeSubReading copies the sub reading and
 * state flags from the main window. The data grid does the text export on request. The window's
 * place and limits are worked out from the heights of the main window and the digital meter.
 */
#include "series/k90/GraphicalRecord.h"

#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/Globalvar.h"
#include "records/FixedText.h"
#include "series/k90/FrameDecodeK90.h"
#include "series/k90/SampleK90.h"
#include "series/k90/Tarecord.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Main4.h"
#include "shell/Globalvar.h"

#include <QLabel>
#include <QLayout>
#include <chrono>

namespace series::k90 {

namespace {

constexpr streaming::AxisUnit kAxisUnits[] = {{fc::kFarad, "(uF)"},
                                              {fc::kOhm, "(Ohm)"},
                                              {fc::kOhmHigh, "(Ohm)"},
                                              {codes::kWattHour, "(KWHr)"},
                                              {codes::kWattHour3Ph, "(KWHr)"}};

// Cutting the count to 32 bits makes it wrap after about 49.7 days; SampleSpanMs subtracts in 32
// bits too, so a span across the wrap still comes out right.
uint32_t SystemTickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Counts as 0 while there is no meter, so the recorder then starts directly under the main window.
int DigitalMeterHeight() {
    return streaming::DigitalMeterForm != nullptr ? streaming::DigitalMeterForm->OuterHeight() : 0;
}

// The sub reading's value and word and the state byte of the main window's latest reading.
void TakeSubReading(const streaming::TFormMain& main, streaming::TRecordTexts& texts) {
    texts.SubDisplay = main.SubValueText;
    texts.SubUnit = main.SubFuncText;
    texts.ModeFlags = main.ModeFlags;
}

// The graph viewer's sub panels: the value, and the word after it.
QString SubValueText(const TBRecord& record) {
    return FieldText(record.SubDisplayStr);
}
QString SubFuncText(const TBRecord& record) {
    return FieldText(record.SubUnitStr);
}

streaming::TGraphicalForm* MakeWindow(const streaming::SerialRecorder& recorder) {
    return new TGraphicalForm(recorder);
}

} // namespace

TGraphicalForm::TGraphicalForm(const streaming::SerialRecorder& recorder, QWidget* parent)
    : streaming::TGraphicalForm(recorder, parent), TickCount(SystemTickCount) {
    LabelSubFunc = new QLabel(DisplayPanel);
    LabelSubFunc->setObjectName(QStringLiteral("LabelSubFunc"));
    DisplayPanel->layout()->addWidget(LabelSubFunc);

    const int sw = ScreenWidth();
    // On a 1920 x 1080 screen with a main window of 100, a meter of 300 and a taskbar of 40, the
    // top is 400 and the height 1080 - 400 - 40 = 640.
    const int top = MainWindowHeight() + DigitalMeterHeight();
    ApplyMinTrackSize(); // the k90's limits first, which let the window be lower
    SetBounds(0, top, sw, ScreenHeight() - top - TaskbarHeight);
}

// Reads the heights anew on each call, so the limits follow the meter's current size. With the
// constructor's example the maximized size is 1920 x 940 and the smallest 1440 x 640, so the
// starting height is exactly the lowest allowed.
std::optional<TMinMaxInfo> TGraphicalForm::WMGetMinMaxInfo() const {
    const int sw = ScreenWidth();
    const int mh = MainWindowHeight();
    const int below = ScreenHeight() - mh - TaskbarHeight;
    return TMinMaxInfo{QPoint(0, mh), QSize(sw, below), QSize(sw - sw / 4, below - DigitalMeterHeight())};
}

void TGraphicalForm::ExportText(int32_t firstPage, int32_t lastPage) {
    SendMessage(DataList(), UM_DATALIST_EXPORT, static_cast<uintptr_t>(firstPage), lastPage);
}

TForm* TGraphicalForm::DataList() const {
    return streaming::DataGridForm;
}

void TGraphicalForm::AddSampleFields(streaming::TRecordTexts& texts, float value) {
    // Kept in a member so that the text outlives this call; the next sample overwrites it. Samples
    // other than watts go through here as well, which keeps the energy's last tick current.
    energyText_ =
        TakeEnergySample(Energy, static_cast<FunctionCode>(texts.Code), value, TickCount(), IntervalMs);
    texts.Energy = energyText_;
}

void TGraphicalForm::ResetOwnState() {
    // Clears the tick along with the total, so the first sample afterwards stands for one interval
    // and not for the time since the old recording.
    Energy = {};
}

void TGraphicalForm::CursorSampleShown(int32_t index) {
    streaming::TGraphicalForm::CursorSampleShown(index);
    // A negative index names no sample and leaves the last word standing; any other must lie
    // within DataBuffer.
    if (index >= 0) LabelSubFunc->setText(FieldText(streaming::DataBuffer[index].SubUnitStr));
}

// Layouts are passed by address and the k90's own steps as functions, so the shared recorder can
// call them without knowing this program's types.
streaming::SerialRecorder Recorder() {
    streaming::SerialRecorder recorder;
    recorder.Record = &kTBRecordLayout;
    recorder.DataFileExt = "k90";
    recorder.OpenDefaultExt = "g52";
    recorder.OpenFilter = "Data Logger files(*.k90)|*.k90|Data Logger files(*.g52)|*.g52|"
                          "Data Logger files(*.g51)|*.g51|Temporary files(*.TMP)|*.tmp";
    recorder.SaveFilter = "Data Logger files(*.k90)|*.k90";
    recorder.OtherFiles = kK90Files;
    recorder.TagsAreExtensions = true;
    recorder.UntaggedFiles = &kSerialRecordLayout;
    recorder.TakeValue = PlottedValue;
    recorder.Overloads = kOverloads;
    recorder.TakeSubFields = TakeSubReading;
    recorder.ShowsPFPanel = true;
    recorder.ViewerSubText = SubValueText;
    recorder.ViewerSubFuncText = SubFuncText;
    recorder.AxisUnits = kAxisUnits;
    recorder.MakeWindow = MakeWindow;
    return recorder;
}

} // namespace series::k90
