// The 6232w program's import of a full logging memory (four pages, S = 32764 on page 3: 512
// blocks, 43651 records), run by its import button with the program's windows up, the meter
// answering at once on a scripted port and no pause after the block commands. The figures split
// the import where its message line changes: the blocks (per_byte_us: the work for each received
// byte, the message pump and the detail line's redraw, beside the 2.3 ms a byte takes on the
// line) and the conversion and loading of the records with the data list and the chart filled
// (convert_load_ms).
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"
#include "series/polled/6232w/LoggerRead.h"
#include "series/polled/6232w/Program6232w.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/SerialStartup.h"
#include "tests/support/FakeComPorts.h"

#include "FakeMeter6232w.h"
#include "LoggerImage6232w.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace series::streaming {
namespace {

constexpr int kBlocks = 512;
constexpr uint8_t kStatus = 0x4A, kModel = 0x46, kFirstBlock = 0x4E, kNextBlock = 0x52;

// Block 0 (the header of DC volts and the first records) or a block after it, full of records of
// changing counts, ranges and intervals; every next-block command gets the same block.
std::vector<uint8_t> FullMemoryBlock(bool first) {
    using namespace logger6232w;
    Image image(32764, 3, 0, 2);
    image.Blocks(2);
    for (int i = 0; i < 134; ++i)
        image.At(0, i, Rec(static_cast<uint8_t>(i % 4), static_cast<uint8_t>(i % 9), static_cast<uint32_t>(i * 97 % 16384),
                           i % 31 == 0 ? kOverload : 0));
    const auto from = image.Bytes().begin() + (first ? 0 : 0x200);
    return {from, from + 0x200};
}

void ImportFullMemory(benchmark::State& state) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    FakeComPorts ports;
    meter6232w::FakeMeter meter(ports.Device(2));
    meter.Data[kModel] = {0x04}; // a 324
    meter.Data[kStatus] = std::vector<uint8_t>(6, 0);
    meter.Data[kFirstBlock] = FullMemoryBlock(true);
    meter.Data[kNextBlock] = FullMemoryBlock(false);
    pt6232w::CurrentLoggerReadWaits().BlockPauseMs = 0;
    const SerialProgram program = pt6232w::Description(pt6232w::kBuildY3);
    CreateProgramWindows(program);

    double blocksMs = 0, totalMs = 0;
    for (auto _ : state) {
        BoxScript::Clear();
        GraphicalForm->Unsaved = false; // no question about the records of the run before
        BoxScript::Answer(IDYES);       // the data in the buffer may go
        QElapsedTimer clock;
        qint64 blocksEnd = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (blocksEnd < 0 && MsgForm->MsgPanel->text().startsWith(QStringLiteral("[W8013]")))
                blocksEnd = clock.nsecsElapsed();
        });
        watch.start(0);
        clock.start();
        GraphicalForm->sbtnImport->click();
        const qint64 total = clock.nsecsElapsed();
        watch.stop();
        blocksMs += static_cast<double>(blocksEnd) / 1e6;
        totalMs += static_cast<double>(total) / 1e6;
        if (blocksEnd < 0 || BoxScript::Shown().size() != 1) state.SkipWithError("the import did not run");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["records"] = DataBuffer.Count();
    state.counters["per_byte_us"] = blocksMs / n * 1000.0 / (kBlocks * 0x200);
    state.counters["convert_load_ms"] = (totalMs - blocksMs) / n;
    DestroyProgramWindows();
    pt6232w::CurrentLoggerReadWaits() = {};
    QDir::setCurrent(previous);
}
BENCHMARK(ImportFullMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace series::streaming

