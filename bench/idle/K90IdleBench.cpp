// What the k90 program costs while it waits: the program's windows in this process, its event loop
// running, linked to the emulated meter in a process of its own on the socket line. On a silent line
// every tick is a pulse and a read that waits out its time-out, and every third brings the
// auto-continue window; with a meter that answers, every tick is a frame. The figure is the CPU time
// of all the program's threads per minute. DMM_BENCH_SECONDS sets the time each figure is measured
// over (60 by default).
#include "platform/ui/SpeedButton.h"
#include "series/k90/ProgramK90.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "shell/Globalvar.h"

#include "bench/idle/IdleRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

using idle::RunEventLoop;

// The emulated k90 on a socket, playing the script given, with COM2 pointed at it, for as long as
// the object lives.
class EmulatorProcess {
public:
    explicit EmulatorProcess(const QByteArray& script) {
        const QString socket = dir_.filePath(QStringLiteral("k90.sock"));
        const QString scriptPath = dir_.filePath(QStringLiteral("meter.serial"));
        QFile file(scriptPath);
        if (file.open(QIODevice::WriteOnly)) file.write(script);
        file.close();
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(QStringLiteral(DMM_SERIAL_EMULATOR),
                       {QStringLiteral("--meter"), QStringLiteral("k90"), QStringLiteral("--socket"), socket, scriptPath});
        process_.waitForStarted();
        for (int i = 0; i < 500 && !QFileInfo::exists(socket); ++i) QThread::msleep(10);
        qputenv("DMM_SERIAL_PORTS", (QStringLiteral(",unix:") + socket).toLocal8Bit());
    }
    ~EmulatorProcess() {
        qunsetenv("DMM_SERIAL_PORTS");
        process_.terminate();
        process_.waitForFinished();
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
};

void ReportLinked(benchmark::State& state, const QByteArray& script) {
    EmulatorProcess emulator(script);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    series::streaming::CreateProgramWindows(series::k90::Description());
    RunEventLoop(500); // shown and settled
    if (PortHandle == nullptr) {
        state.SkipWithError("the program did not open the emulated meter's line");
    } else {
        series::streaming::FormMain->sbtnLink->click();
        RunEventLoop(1000);
        double cpu = 0;
        for (auto _ : state) cpu = idle::IdleCpuSeconds();
        idle::ReportCpu(state, cpu);
    }
    series::streaming::DestroyProgramWindows();
    QDir::setCurrent(previous);
}

void BM_K90SilentLine(benchmark::State& state) {
    ReportLinked(state, "silent\nloop\n");
}
BENCHMARK(BM_K90SilentLine)->Unit(benchmark::kSecond)->Iterations(1);

void BM_K90Answering(benchmark::State& state) {
    ReportLinked(state, "reading main=1234 sub=0.87 pf code=0x40001 lags\nhold\n");
}
BENCHMARK(BM_K90Answering)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return idle::RunInApplication(argc, argv);
}
