// What the 6232w version-4 program costs while it waits: its windows in this process, their event
// loop running, linked to the emulated meter in a process of its own on the socket line (the
// program asks for a reading every 750 ms), and unlinked. The figures are the CPU time of all the
// program's threads per minute and per exchange with the meter.
// Run it under xvfb-run to count what the window system takes too. DMM_BENCH_SECONDS sets the time
// each figure is measured over (60 by default).
#include "platform/ui/SpeedButton.h"
#include "series/polled/6232w/Program6232w.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"

#include "bench/idle/IdleRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

using idle::RunEventLoop;

// The emulator program playing the 6232w meter's round of readings on COM2 for as long as the
// object lives; it counts the attention bytes it receives, one an exchange.
class EmulatorProcess {
public:
    EmulatorProcess() {
        socket_ = dir_.filePath(QStringLiteral("meter.sock"));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process_, &QProcess::readyRead, [this] {
            while (process_.canReadLine())
                if (process_.readLine().contains("received 5A")) ++exchanges_;
        });
        process_.start(QStringLiteral(DMM_SERIAL_EMULATOR), {QStringLiteral("--meter"), QStringLiteral("6232w"),
                                                             QStringLiteral("--socket"), socket_});
        process_.waitForStarted();
        for (int i = 0; i < 500 && !QFileInfo::exists(socket_); ++i) QThread::msleep(10);
        qputenv("DMM_SERIAL_PORTS", (",unix:" + socket_).toUtf8());
    }
    ~EmulatorProcess() {
        qunsetenv("DMM_SERIAL_PORTS");
        process_.terminate();
        process_.waitForFinished();
    }
    int Exchanges() const { return exchanges_; }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
    int exchanges_ = 0;
};

class Program {
public:
    Program() : description_(series::pt6232w::Description(series::pt6232w::kBuildY3)) {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        series::streaming::CreateProgramWindows(description_);
        RunEventLoop(500); // shown and settled
    }
    ~Program() {
        series::streaming::DestroyProgramWindows();
        QDir::setCurrent(previous_);
    }
    bool Link() {
        series::streaming::FormMain->sbtnLink->click();
        return idle::RunUntil([] { return series::streaming::ReadingSeen != 0; });
    }

private:
    series::streaming::SerialProgram description_;
    QTemporaryDir dir_;
    QString previous_;
};

void ReportIdle(benchmark::State& state, bool linked) {
    EmulatorProcess emulator;
    Program program;
    if (linked && !program.Link()) {
        state.SkipWithError("the program did not link to the emulated meter");
        return;
    }
    RunEventLoop(1000);
    double cpu = 0;
    int exchanges = 0;
    for (auto _ : state) {
        const int before = emulator.Exchanges();
        cpu = idle::IdleCpuSeconds();
        exchanges = emulator.Exchanges() - before;
    }
    idle::ReportCpu(state, cpu);
    state.counters["exchanges"] = exchanges;
    if (exchanges > 0) state.counters["cpu_ms_per_exchange"] = cpu * 1000.0 / exchanges;
}

void BM_IdleLinked(benchmark::State& state) {
    ReportIdle(state, true);
}
BENCHMARK(BM_IdleLinked)->Unit(benchmark::kSecond)->Iterations(1);

void BM_IdleUnlinked(benchmark::State& state) {
    ReportIdle(state, false);
}
BENCHMARK(BM_IdleUnlinked)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return idle::RunInApplication(argc, argv);
}
