// The 71w max/min window as the program runs it, the event loop included:
//   BM_ShowRecordsLargestDump  the display of the largest dump's records (L = 65535, 10910 pairs) and
//                              the event-loop pass after it; chart_paints counts the chart's paints.
//   BM_ImportLargestDump       the whole import of that dump from a port whose bytes are all there,
//                              so that it times the program's work a byte (s_per_byte), not the line.
//   BM_OpenMillionRecords      the Open command on a ".mmr" file of 1,000,000 records (136 MB).
// Run BM_OpenMillionRecords in a process of its own, so that its peak memory is its own:
//   build/bench/maxmin71w/maxmin_bench --benchmark_filter=BM_OpenMillionRecords
// peak_rss_MB is the process's peak resident memory, file_MB the file's size.
#include "series/polled/71w/MaxMinFile.h"
#include "series/polled/71w/UnitImportMain.h"

#include "Dump71w.h"
#include "platform/chart/PEGraph.h"
#include "platform/serial/FakeSerialPort.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"
#include "tests/support/PaintCounter.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace series::pt71w;

constexpr uint32_t kLargestLength = 65535;
constexpr int kMillion = 1000000;

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The largest dump: volt pairs of changing counts, some overloaded, some negative.
dump71w::Bytes LargestDump() {
    dump71w::Bytes data;
    const uint32_t pairs = (kLargestLength - 70) / 6;
    for (uint32_t i = 0; i < pairs; ++i) {
        const auto pair = dump71w::Pair({i % 10000 + 1, 0, i % 50 == 0}, {i % 5000 + 1, 0, false, i % 3 == 0});
        data.insert(data.end(), pair.begin(), pair.end());
    }
    data.resize(kLargestLength - 70);
    return dump71w::Dump(1, 0, 0, data);
}

// The window shown, on a scripted port that answers the import's RTS raise with the dump.
struct Window {
    std::shared_ptr<serial::FakeDevice> device = serial::FakeDevice::Create();
    TPortHandle port = device->Open();
    dump71w::Bytes dump = LargestDump();
    TMsgForm progress;
    TFormImport form{port};

    Window() {
        MsgForm = &progress;
        BoxScript::Start();
        port->SetTimeouts({1, 1, 1500, 0, 1000});
        device->SetResponder([this](serial::FakeDevice& d, const serial::FakeEvent& e) {
            if (e.kind == serial::FakeEvent::Kind::ControlLine && e.line == serial::Line::Rts && e.raised)
                d.Feed(dump);
        });
        form.resize(1024, 600);
        form.show();
        QApplication::processEvents();
    }
    ~Window() {
        BoxScript::Stop();
        MsgForm = nullptr;
    }
    bool Import() {
        BoxScript::Answer(IDYES);
        form.sbtnImport->Click();
        return form.MaxMinList.size() == (kLargestLength - 70) / 6;
    }
};

void BM_ShowRecordsLargestDump(benchmark::State& state) {
    Window w;
    if (!w.Import()) state.SkipWithError("import failed");
    QApplication::processEvents();
    PaintCounter chart(w.form.PEGraph);
    for (auto _ : state) {
        // The window as the import leaves it before the display: an empty grid, and the chart
        // cleared for the records.
        std::vector<tagLoggRecord> records = std::move(w.form.MaxMinList);
        w.form.MaxMinList.clear();
        w.form.ResetState();
        w.form.ResetGrid();
        w.form.MaxMinList = std::move(records);
        w.form.PointCount = static_cast<int32_t>(w.form.MaxMinList.size());
        w.form.ClearGraph();
        QApplication::processEvents();
        chart.paints = 0;
        const auto start = std::chrono::steady_clock::now();
        w.form.ShowRecords();
        QApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["records"] = static_cast<double>(w.form.MaxMinList.size());
    state.counters["chart_paints"] = chart.paints;
}
BENCHMARK(BM_ShowRecordsLargestDump)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportLargestDump(benchmark::State& state) {
    Window w;
    for (auto _ : state)
        if (!w.Import()) state.SkipWithError("import failed");
    state.counters["s_per_byte"] = benchmark::Counter(static_cast<double>(w.dump.size()),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportLargestDump)->Unit(benchmark::kMillisecond)->Iterations(3);

// A file of a million records, written record by record, so that no buffer adds to the peak.
struct MillionFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("million.mmr"));
    MillionFile() {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) std::abort();
        const dump71w::Bytes dump = LargestDump();
        const DumpHeader header = DecodeDumpHeader(std::span<const uint8_t, 19>(dump.data(), 19));
        for (int i = 0; i < kMillion; ++i) {
            const std::size_t pair = static_cast<std::size_t>(i) % PairCount(header);
            const auto bytes = SerialiseLoggRecord(LoggRecordOf(DecodePair(
                header, static_cast<std::size_t>(i), std::span<const uint8_t, 6>(dump.data() + 19 + 6 * pair, 6))));
            if (out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
                std::abort();
        }
    }
};

void BM_OpenMillionRecords(benchmark::State& state) {
    static MillionFile file;
    Window w;
    FileDialogScript::Start();
    for (auto _ : state) {
        FileDialogScript::Answer(file.path);
        w.form.sbtnOpen->Click();
        QApplication::processEvents();
        if (w.form.MaxMinList.size() != static_cast<std::size_t>(kMillion)) state.SkipWithError("open failed");
    }
    FileDialogScript::Stop();
    state.counters["file_MB"] = static_cast<double>(QFileInfo(file.path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_OpenMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
