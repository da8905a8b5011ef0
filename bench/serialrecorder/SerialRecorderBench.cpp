// The 94w/95w recorder: one sample with 1,000 and with 1,000,000 samples held, taken as the program
// takes it (a logger tick, a good frame, the posted message through the event loop, the record to
// the buffer and the temporary file, the chart, the readout and the status bar); and opening,
// saving and exporting a 1,000,000-record ".g52" (96 MB) through the recorder's own commands, with
// the data list shown as at start-up.
// Run each file benchmark in a process of its own, so that its peak memory is its own:
//   build/bench/serialrecorder/serial_recorder_bench --benchmark_filter=BM_OpenG52
// The counter peak_rss_MB is the process's peak resident memory; file_MB the file's size.
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "records/FixedText.h"
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/DataPageList.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/SerialStartup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

// Inside the namespace, the form variables are the serial generation's.
namespace series::streaming {
namespace {

constexpr int kFileRecords = 1000000;
// DMM_BENCH_SAMPLES sets another number of samples to time, for profiling.
const int kSampleIterations = qEnvironmentVariableIsSet("DMM_BENCH_SAMPLES")
                                  ? qEnvironmentVariableIntValue("DMM_BENCH_SAMPLES")
                                  : 20000;

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// An AC volt reading with a frequency on the sub display, as a logging run records it.
TARecord Sample(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%03d", (i / 1000) % 10, i % 1000);
    char time[16];
    std::snprintf(time, sizeof time, "%3d:%02d:%02d.%-3d", (i / 36000) % 24, (i / 600) % 60, (i / 10) % 60,
                  i % 10);
    return MakeRecord(kSubDisplayRecordLayout, {text, "0", 5, time, text, "", "V",
                                                static_cast<float>(i % 10000) / 1000.0f, "60.00", "Hz", 0});
}

// The program's windows in a scratch directory, with scripted boxes and file dialogs.
struct Program {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    Program() {
        QDir::setCurrent(dir.path());
        BoxScript::Start();
        FileDialogScript::Start();
        CreateProgramWindows(series::pt94w95w::Description(series::pt94w95w::kModelPt94wPt95w));
        GraphicalForm->hide(); // the figures are those of the work, not of painting a window
        BoxScript::Clear();    // the start-up's word on a missing port
    }
    ~Program() {
        DestroyProgramWindows();
        FileDialogScript::Stop();
        BoxScript::Stop();
        QDir::setCurrent(previous);
    }
};

// The good frame the poll loop has just read.
void Publish() {
    TFormMain* m = FormMain;
    m->ValueText = "1.234";
    m->ExponentText = "0";
    m->RawCode = m->Code = 5;
    SetFixedText(m->DisplayText, "1.234");
    SetFixedText(m->UnitTextBuf, "V");
    SetFixedText(m->SubDisplayText, "60.00");
    SetFixedText(m->SubUnitTextBuf, "Hz");
    ReadingSeen = 1;
}

void TakeSamples(benchmark::State& state, bool listShown) {
    Program program;
    if (!listShown) DataPageListForm->hide();
    TGraphicalForm* form = GraphicalForm;
    const int held = static_cast<int>(state.range(0));
    for (int i = 0; i < held; ++i) DataBuffer.Add(Sample(i));
    form->SampleCount = held;
    form->PageCount = form->CurrentPage = (held - 1) / form->PointsPerPage + 1;
    form->Empty = false;
    form->ShowPage();
    Publish();
    form->sbtnRecordStart->Click();
    form->TimerLogger->stop(); // the benchmark ticks it
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form->TimerLoggerTimer();
        form->NotifyNewReading();
        QCoreApplication::processEvents();
    }
    if (form->SampleCount != held + static_cast<int>(state.iterations()))
        state.SkipWithError("a sample was not taken");
    form->sbtnRecordStop->Click();
    state.SetItemsProcessed(state.iterations());
}

// The cost of sampling itself, with the data list hidden as the recorder is.
void BM_TakeSample(benchmark::State& state) {
    TakeSamples(state, false);
}
BENCHMARK(BM_TakeSample)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Iterations(kSampleIterations);

// With the data list shown, as at start-up: its new line is drawn and it scrolls at every sample.
void BM_TakeSampleListShown(benchmark::State& state) {
    TakeSamples(state, true);
}
BENCHMARK(BM_TakeSampleListShown)
    ->Arg(1000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSampleIterations);

// The million-record file, written once per process.
struct Fixture {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("million.g52"));
    Fixture() {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) std::abort();
        std::array<uint8_t, 96> bytes{};
        for (int i = 0; i < kFileRecords; ++i) {
            WriteRecord(kSubDisplayRecordLayout, Sample(i), bytes);
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    double FileMb() const { return static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0); }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

// The process's resident memory now, in MB.
double RssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0.0;
}

// base_rss_MB is what the process held before the file was first read: the program's windows and
// the written fixture's pages, which the recorder's own figure (peak_rss_MB - base_rss_MB) leaves out.
void Report(benchmark::State& state, double baseMb) {
    state.counters["file_MB"] = TheFixture().FileMb();
    state.counters["base_rss_MB"] = baseMb;
    state.counters["peak_rss_MB"] = PeakRssMb();
    state.SetItemsProcessed(state.iterations() * kFileRecords);
}

void Open(const QString& file) {
    GraphicalForm->Unsaved = false; // the next open clears without asking
    FileDialogScript::Answer(file);
    GraphicalForm->sbtnOpenFile->Click();
}

// The whole Open command: the file dialog, both phases under the progress window, the chart, the
// max/min panels and the data list.
void BM_OpenG52(benchmark::State& state) {
    const QString file = TheFixture().file;
    Program program;
    const double base = RssMb();
    for (auto _ : state) {
        Open(file);
        if (GraphicalForm->SampleCount != kFileRecords) state.SkipWithError("open failed");
    }
    Report(state, base);
}
BENCHMARK(BM_OpenG52)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SaveG52(benchmark::State& state) {
    Program program;
    const double base = RssMb();
    Open(TheFixture().file);
    const QString out = TheFixture().dir.filePath(QStringLiteral("saved.g52"));
    for (auto _ : state) {
        FileDialogScript::Answer(out);
        GraphicalForm->sbtnSaveFile->Click();
        if (GraphicalForm->Unsaved) state.SkipWithError("save failed");
    }
    Report(state, base);
}
BENCHMARK(BM_SaveG52)->Unit(benchmark::kMillisecond)->Iterations(3);

// The text export of every page, as the export dialog's OK runs it.
void BM_ExportText(benchmark::State& state) {
    Program program;
    const double base = RssMb();
    Open(TheFixture().file);
    DlgExportForm->SetFileName(TheFixture().dir.filePath(QStringLiteral("export.csv")));
    for (auto _ : state) GraphicalForm->ExportText(1, GraphicalForm->PageCount);
    if (!BoxScript::Shown().empty()) state.SkipWithError("export failed");
    Report(state, base);
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace series::streaming

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
