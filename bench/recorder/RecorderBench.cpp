// Taking samples as the logging recorder takes them: the logger timer's handler runs TakeSample, then
// the event loop makes one pass, which delivers the posted data-list line and repaints what changed.
// The data list already holds 1,000 or 31,000 lines of its current sheet, and the buffer as many
// samples. BM_TakeSample has the recorder and the data list hidden, so that its figure is the cost of
// sampling itself; BM_TakeSampleListShown shows the data list, as at start-up, and adds the drawing
// of its new line and scroll bar; BM_RecorderPaint measures a repaint of the chart.
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DataStringGrid.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "records/FixedText.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSamplesTimed = 500; // stays within the sheet: 31,000 + 500 < 32,000

void PublishReading() {
    std::lock_guard lock(ReadingLock);
    LiveReading = TLiveReading{};
    LiveReading.MainData = " 1.234";
    LiveReading.MainExponent = "-3";
    LiveReading.MainCodeFull = 6;
    SetFixedText(LiveReading.MainText, " 1.234");
    SetFixedText(LiveReading.MainUnit, "m");
    SetFixedText(LiveReading.MainFunc, "V");
    LiveReading.MainMode = "DC";
    LiveReading.SubData = "60.00";
    LiveReading.SubExponent = "0";
    LiveReading.SubCodeFull = 1024;
    SetFixedText(LiveReading.SubText, "60.00");
    SetFixedText(LiveReading.SubFunc, "Hz");
}

// The program's windows, linked and logging, with `rows` samples taken before the timing starts.
class LoggingRecorder {
public:
    LoggingRecorder(int rows, bool listShown) {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        CreateProgramWindows();
        SetLinked(true);
        SetAlive(true);
        PublishReading();
        GraphicalForm->hide();
        if (!listShown) DataStringGridForm->hide();
        GraphicalForm->sbtnRecordStart->Click();
        GraphicalForm->TimerLogger->stop(); // the benchmark ticks itself
        for (int i = 0; i < rows; ++i) {
            GraphicalForm->TimerLoggerTimer();
            if (i % 1000 == 0) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    ~LoggingRecorder() {
        GraphicalForm->sbtnRecordStop->Click();
        SetLinked(false);
        SetAlive(false);
        DestroyProgramWindows();
        QDir::setCurrent(previous_);
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

void TakeSamples(benchmark::State& state, bool listShown) {
    LoggingRecorder recorder(static_cast<int>(state.range(0)), listShown);
    for (auto _ : state) {
        GraphicalForm->TimerLoggerTimer();
        QCoreApplication::processEvents();
    }
    state.counters["rows_before"] = static_cast<double>(state.range(0));
}

void BM_TakeSample(benchmark::State& state) {
    TakeSamples(state, false);
}
BENCHMARK(BM_TakeSample)->Arg(1'000)->Arg(31'000)->Iterations(kSamplesTimed)->Unit(benchmark::kMicrosecond);

void BM_TakeSampleListShown(benchmark::State& state) {
    TakeSamples(state, true);
}
BENCHMARK(BM_TakeSampleListShown)
    ->Arg(1'000)
    ->Arg(31'000)
    ->Iterations(kSamplesTimed)
    ->Unit(benchmark::kMicrosecond);

// One repaint of the recorder window showing a full page, as the event loop makes after a sample.
void BM_RecorderPaint(benchmark::State& state) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    CreateProgramWindows();
    SetLinked(true);
    SetAlive(true);
    PublishReading();
    GraphicalForm->sbtnRecordStart->Click();
    for (int i = 0; i < 400; ++i) GraphicalForm->TimerLoggerTimer();
    GraphicalForm->sbtnRecordStop->Click();
    GraphicalForm->resize(1024, 600);
    for (auto _ : state) benchmark::DoNotOptimize(GraphicalForm->grab());
    SetLinked(false);
    SetAlive(false);
    DestroyProgramWindows();
    QDir::setCurrent(previous);
}
BENCHMARK(BM_RecorderPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
