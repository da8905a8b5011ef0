// Data-logger files and text export at a million samples (a 169 MB ".g53" file): reading it, saving
// it, exporting it as CSV, and opening it in the recorder window with the data list filled.
// Run each benchmark in a process of its own, so that its peak memory is its own:
//   build/bench/files/files_bench --benchmark_filter=BM_ReadDataFile
// The counter peak_rss_MB is the process's peak resident memory; file_MB the file's size.
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DataLoggerFile.h"
#include "recorder/DataStringGrid.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/TextExport.h"
#include "records/FixedText.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kSamples = 1000000;

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A DC volt main reading with an AC frequency sub reading, as a logging run records them.
SampleNode Sample(int i) {
    SampleNode node;
    char text[16];
    std::snprintf(text, sizeof text, "%d.%03d", (i / 1000) % 10, i % 1000);
    char time[16];
    std::snprintf(time, sizeof time, "%3d:%02d:%02d.%1d", (i / 36000) % 24, (i / 600) % 60, (i / 10) % 60,
                  i % 10);
    SetFixedText(node.Main.ValueStr, text);
    SetFixedText(node.Main.ExponentStr, "0");
    node.Main.Code = 6;
    SetFixedText(node.Main.TimeStr, time);
    SetFixedText(node.Main.DisplayStr, text);
    SetFixedText(node.Main.UnitStr, "V");
    node.Main.Value = static_cast<float>(i % 10000) / 1000.0f;
    SetFixedText(node.Main.ModeStr, "DC");
    node.HasSub = 1;
    SetFixedText(node.Sub.ValueStr, "60.00");
    SetFixedText(node.Sub.ExponentStr, "0");
    node.Sub.Code = 0x400;
    SetFixedText(node.Sub.TimeStr, time);
    SetFixedText(node.Sub.DisplayStr, "60.00");
    SetFixedText(node.Sub.UnitStr, "Hz");
    node.Sub.Value = 60.0f;
    return node;
}

// The million-sample file, written once per process.
struct Fixture {
    QTemporaryDir dir;
    QString file;
    Fixture() {
        // Written node by node, so that no buffer of samples adds to the peak memory measured.
        file = dir.filePath(QStringLiteral("million.g53"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) std::abort();
        const int32_t count = kSamples;
        const char header[4] = {static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF),
                                static_cast<char>((count >> 16) & 0xFF),
                                static_cast<char>((count >> 24) & 0xFF)};
        out.write(header, 4);
        for (int i = 0; i < kSamples; ++i) {
            const SampleNodeBytes bytes = SerialiseSampleNode(Sample(i));
            if (out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != qint64(bytes.size()))
                std::abort();
        }
    }
    double FileMb() const { return static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0); }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state) {
    state.counters["file_MB"] = TheFixture().FileMb();
    state.counters["peak_rss_MB"] = PeakRssMb();
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_ReadDataFile(benchmark::State& state) {
    const QString file = TheFixture().file;
    TSampleList list;
    for (auto _ : state) {
        if (!ReadDataFile(file, list)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(list.Count());
    }
    Report(state);
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveDataLoggerFile(benchmark::State& state) {
    TSampleList list;
    ReadDataFile(TheFixture().file, list);
    const QString out = TheFixture().dir.filePath(QStringLiteral("saved.g53"));
    for (auto _ : state)
        if (!WriteDataLoggerFile(out, list, nullptr)) state.SkipWithError("save failed");
    Report(state);
}
BENCHMARK(BM_SaveDataLoggerFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportText(benchmark::State& state) {
    TSampleList list;
    ReadDataFile(TheFixture().file, list);
    const int32_t pages = list.Count() / 200 + 1;
    const QString out = TheFixture().dir.filePath(QStringLiteral("export.csv"));
    for (auto _ : state)
        if (!WriteTextFile(out, BuildTextExport(list, pages, 1, pages), nullptr))
            state.SkipWithError("export failed");
    Report(state);
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole open command of the recorder: file dialog, both phases under the progress window, the
// chart and a data list of 32 sheets.
void BM_OpenInRecorder(benchmark::State& state) {
    const QString file = TheFixture().file;
    BoxScript::Start();
    FileDialogScript::Start();
    CreateProgramWindows();
    for (auto _ : state) {
        GraphicalForm->Unsaved = false; // the next open clears without asking
        FileDialogScript::Answer(file);
        GraphicalForm->sbtnOpenFile->Click();
        if (GraphicalForm->SampleCount != kSamples) state.SkipWithError("open failed");
    }
    Report(state);
    DestroyProgramWindows();
    FileDialogScript::Stop();
    BoxScript::Stop();
}
BENCHMARK(BM_OpenInRecorder)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TheFixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
