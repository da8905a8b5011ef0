// Taking a million samples: into DataBuffer and the temporary file, first as the bare sample path,
// then through the recorder window's TakeSample with its chart, panels and status bar.
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/SampleValue.h"
#include "recorder/TempFile.h"
#include "records/FixedText.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// DMM_BENCH_SAMPLES sets another count, for profiling.
const int kSamples = qEnvironmentVariableIsSet("DMM_BENCH_SAMPLES")
                         ? qEnvironmentVariableIntValue("DMM_BENCH_SAMPLES")
                         : 1'000'000;
constexpr int kSamplesPerEventLoop = 100;

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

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

void ReportMemory(benchmark::State& state, std::size_t before, int samples, const QString& file) {
    state.counters["heap_bytes_per_sample"] = static_cast<double>(HeapInUse() - before) / samples;
    state.counters["file_bytes_per_sample"] = static_cast<double>(QFile(file).size()) / samples;
    state.counters["samples_per_second"] = benchmark::Counter(samples, benchmark::Counter::kIsRate);
}

// The bare sample path: copy, convert, build the node, append to the buffer and the file.
void BM_SamplePath(benchmark::State& state) {
    PublishReading();
    QTemporaryDir dir;
    const QString path = TempFileName(dir.path(), QStringLiteral("~WKTZN"), 1);
    for (auto _ : state) {
        DataBuffer.Clear();
        TTempFile file;
        file.Create(path);
        const std::size_t before = HeapInUse();
        for (int i = 0; i < kSamples; ++i) {
            TSampleReading reading;
            {
                std::lock_guard lock(ReadingLock);
                reading = CopySampleReading(LiveReading);
            }
            const auto values = ConvertSample(reading);
            const SampleNode node = MakeSampleNode(reading, *values, " 14:05:09.7");
            DataBuffer.Add(node);
            file.Append(node);
        }
        file.Close();
        state.PauseTiming();
        ReportMemory(state, before, kSamples, path);
        DataBuffer.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SamplePath)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same million samples through the logging recorder window: chart append, cursor readout,
// max/min panels, status bar and enable rules each time.
void BM_RecorderTakeSample(benchmark::State& state) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    CreateProgramWindows();
    SetLinked(true);
    SetAlive(true);
    PublishReading();
    // Hidden, so that the figures are those of sampling; BM_RecorderPaint measures a repaint.
    GraphicalForm->hide();
    GraphicalForm->sbtnRecordStart->Click();
    GraphicalForm->TimerLogger->stop(); // the benchmark ticks itself
    const QString path = dir.filePath(QStringLiteral("~WKTZN1.TMP"));
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        for (int i = 0; i < kSamples; ++i) {
            GraphicalForm->TimerLoggerTimer();
            // The event loop runs between ticks: the posted data-list messages are delivered.
            if (i % kSamplesPerEventLoop == 0) QCoreApplication::processEvents();
        }
        state.PauseTiming();
        GraphicalForm->sbtnRecordStop->Click();
        ReportMemory(state, before, kSamples, path);
        state.ResumeTiming();
    }
    SetLinked(false);
    SetAlive(false);
    DestroyProgramWindows();
    QDir::setCurrent(previous);
}
BENCHMARK(BM_RecorderTakeSample)->Unit(benchmark::kMillisecond)->Iterations(1);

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
