// The serial recorder of the 94w/95w program and of the k90 program: one sample with 1,000 and with
// 1,000,000 samples held, taken as the program takes it (a logger tick, a good frame, the posted
// message through the event loop, the record to the buffer and the temporary file, the chart, the
// readout, the status bar and the row of the data list or the grid); and opening, saving and
// exporting a 1,000,000-record ".g52" (96 MB) or ".k90" (128 MB) through the recorder's commands.
// Run each file benchmark in a process of its own, so that its peak memory is its own:
//   build/bench/serialrecorder/serial_recorder_bench --benchmark_filter='BM_Open/k90'
// The counter peak_rss_MB is the process's peak resident memory; file_MB the file's size.
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "records/FixedText.h"
#include "series/k90/FrameDecodeK90.h"
#include "series/k90/ProgramK90.h"
#include "series/k90/Tarecord.h"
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
#include <map>
#include <memory>
#include <string>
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

// The reading numbered i, as a logging run of the program records it.
struct SampleTexts {
    char value[16];
    char time[16];
    SampleTexts(int i) {
        std::snprintf(value, sizeof value, "%d.%03d", (i / 1000) % 10, i % 1000);
        std::snprintf(time, sizeof time, "%3d:%02d:%02d.%-3d", (i / 36000) % 24, (i / 600) % 60,
                      (i / 10) % 60, i % 10);
    }
};

// A program as the benchmarks run it: its description, its record and file, a record of its
// logging runs and the good frame its poll loop has just read.
struct Variant {
    const char* name;
    SerialProgram (*description)();
    const TRecordLayout* layout;
    const char* fileName;
    TARecord (*sample)(int i);
    void (*publish)(TFormMain& main);
};

// The 94w/95w program: an AC volt reading with a frequency on the sub display.
SerialProgram Description94w95w() {
    return series::pt94w95w::Description(series::pt94w95w::kModelPt94wPt95w);
}
TARecord Sample94w95w(int i) {
    const SampleTexts t(i);
    return MakeRecord(kSubDisplayRecordLayout, {t.value, "0", 5, t.time, t.value, "", "V",
                                                static_cast<float>(i % 10000) / 1000.0f, "60.00", "Hz", 0});
}
void Publish94w95w(TFormMain& m) {
    m.ValueText = "1.234";
    m.ExponentText = "0";
    m.RawCode = m.Code = 5;
    SetFixedText(m.DisplayText, "1.234");
    SetFixedText(m.UnitTextBuf, "V");
    SetFixedText(m.SubDisplayText, "60.00");
    SetFixedText(m.SubUnitTextBuf, "Hz");
}

// The k90 program: kilowatts with the power factor, the kilowatt-hours added up.
TARecord SampleK90(int i) {
    const SampleTexts t(i);
    return MakeRecord(k90::kTBRecordLayout,
                      {t.value, "3", static_cast<int32_t>(k90::codes::kWatt), t.time, t.value, "k", "W",
                       static_cast<float>(i % 10000), "0.87", "PF", 0x10, "0.123"});
}
void PublishK90(TFormMain& m) {
    m.ValueText = "1.234";
    m.ExponentText = "3";
    m.RawCode = m.Code = k90::codes::kWatt;
    SetFixedText(m.DisplayText, "1.234");
    SetFixedText(m.PrefixTextBuf, "k");
    SetFixedText(m.UnitTextBuf, "W");
    m.SubValueText = "0.87";
    m.SubFuncText = "PF";
    m.ModeFlags = 0x10;
}

const Variant kVariants[] = {
    {"94w95w", Description94w95w, &kSubDisplayRecordLayout, "million.g52", Sample94w95w, Publish94w95w},
    {"k90", k90::Description, &k90::kTBRecordLayout, "million.k90", SampleK90, PublishK90},
};

// The program's windows in a scratch directory, with scripted boxes and file dialogs.
struct Program {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    explicit Program(const Variant& variant) {
        QDir::setCurrent(dir.path());
        BoxScript::Start();
        FileDialogScript::Start();
        CreateProgramWindows(variant.description());
        // The figures are those of the work, not of painting a window.
        GraphicalForm->hide();
        if (DataGridForm) DataGridForm->hide();
        if (DataPageListForm) DataPageListForm->hide();
        BoxScript::Clear(); // the start-up's word on a missing port
    }
    ~Program() {
        DestroyProgramWindows();
        FileDialogScript::Stop();
        BoxScript::Stop();
        QDir::setCurrent(previous);
    }
};

void BM_TakeSample(benchmark::State& state, const Variant& variant) {
    Program program(variant);
    TGraphicalForm* form = GraphicalForm;
    const int held = static_cast<int>(state.range(0));
    for (int i = 0; i < held; ++i) {
        DataBuffer.Add(variant.sample(i));
        if (DataGridForm)
            SendMessage(DataGridForm, UM_DATALIST_ADD, static_cast<uintptr_t>(i)); // the grid's rows
    }
    form->SampleCount = held;
    form->PageCount = form->CurrentPage = (held - 1) / form->PointsPerPage + 1;
    form->Empty = false;
    form->ShowPage();
    variant.publish(*FormMain);
    ReadingSeen = 1;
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

// The million-record file of a program, written once per process.
struct Fixture {
    QTemporaryDir dir;
    QString file;
    explicit Fixture(const Variant& variant) : file(dir.filePath(QString::fromLatin1(variant.fileName))) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) std::abort();
        std::vector<uint8_t> bytes(variant.layout->Size);
        for (int i = 0; i < kFileRecords; ++i) {
            WriteRecord(*variant.layout, variant.sample(i), bytes);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        }
    }
    double FileMb() const { return static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0); }
};

Fixture& TheFixture(const Variant& variant) {
    static std::map<std::string, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[variant.name];
    if (!fixture) fixture = std::make_unique<Fixture>(variant);
    return *fixture;
}

void Report(benchmark::State& state, const Variant& variant) {
    state.counters["file_MB"] = TheFixture(variant).FileMb();
    state.counters["peak_rss_MB"] = PeakRssMb();
    state.SetItemsProcessed(state.iterations() * kFileRecords);
}

void Open(const QString& file) {
    GraphicalForm->Unsaved = false; // the next open clears without asking
    FileDialogScript::Answer(file);
    GraphicalForm->sbtnOpenFile->Click();
}

// The whole Open command: the file dialog, both phases under the progress window, the chart, the
// max/min panels and the data list or grid.
void BM_Open(benchmark::State& state, const Variant& variant) {
    const QString file = TheFixture(variant).file;
    Program program(variant);
    for (auto _ : state) {
        Open(file);
        if (GraphicalForm->SampleCount != kFileRecords) state.SkipWithError("open failed");
    }
    Report(state, variant);
}

void BM_Save(benchmark::State& state, const Variant& variant) {
    Program program(variant);
    Open(TheFixture(variant).file);
    const QString out = TheFixture(variant).dir.filePath(QStringLiteral("saved"));
    for (auto _ : state) {
        FileDialogScript::Answer(out);
        GraphicalForm->sbtnSaveFile->Click();
        if (GraphicalForm->Unsaved) state.SkipWithError("save failed");
    }
    Report(state, variant);
}

// The text export of every page, as the export dialog's OK runs it.
void BM_ExportText(benchmark::State& state, const Variant& variant) {
    Program program(variant);
    Open(TheFixture(variant).file);
    DlgExportForm->SetFileName(TheFixture(variant).dir.filePath(QStringLiteral("export.csv")));
    for (auto _ : state) GraphicalForm->ExportText(1, GraphicalForm->PageCount);
    if (!BoxScript::Shown().empty()) state.SkipWithError("export failed");
    Report(state, variant);
}

void RegisterAll() {
    for (const Variant& v : kVariants) {
        const std::string name = v.name;
        benchmark::RegisterBenchmark(("BM_TakeSample/" + name).c_str(), BM_TakeSample, v)
            ->Arg(1000)
            ->Arg(1000000)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kSampleIterations);
        benchmark::RegisterBenchmark(("BM_Open/" + name).c_str(), BM_Open, v)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("BM_Save/" + name).c_str(), BM_Save, v)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("BM_ExportText/" + name).c_str(), BM_ExportText, v)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

} // namespace
} // namespace series::streaming

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    series::streaming::RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
