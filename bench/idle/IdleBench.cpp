// What the 6434w program costs while it waits: the whole program in this process, its event loop
// running, linked to the cable emulator in a process of its own (which plays about 13 readings a
// second), and unlinked; the figure is the CPU time of all the program's threads per minute. Also the
// time from closing the main window while linked to the end of the program.
// Run it under xvfb-run to count what the window system takes too. DMM_BENCH_SECONDS sets the time
// each idle figure is measured over (60 by default).
#include "link/Globalthreadvaribales.h"
#include "platform/hid/HidDevice.h"
#include "platform/ui/SpeedButton.h"
#include "shell/Main.h"
#include "shell/Startup.h"

#include "bench/idle/IdleRun.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

using idle::RunEventLoop;
using idle::RunUntil;

// The cable emulator program, playing its round of readings, for as long as the object lives.
class EmulatorProcess {
public:
    EmulatorProcess() {
        socket_ = dir_.filePath(QStringLiteral("cable.sock"));
        process_.start(QStringLiteral(DMM_CABLE_EMULATOR), {QStringLiteral("--socket"), socket_});
        process_.waitForStarted();
        for (int i = 0; i < 500 && !QFileInfo::exists(socket_); ++i) QThread::msleep(10);
        hid::UseEmulator(socket_.toStdString());
    }
    ~EmulatorProcess() {
        hid::UseEmulator({});
        process_.terminate();
        process_.waitForFinished();
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
};

// The program's windows in a directory of their own, for as long as the object lives.
class Program {
public:
    Program() {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        CreateProgramWindows();
        RunEventLoop(500); // shown and settled
    }
    ~Program() {
        if (FormMain) DestroyProgramWindows();
        QDir::setCurrent(previous_);
    }
    bool Link() {
        FormMain->sbtnLink->click();
        return RunUntil([] { return IsAlive(); });
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

void ReportIdle(benchmark::State& state, bool linked) {
    EmulatorProcess emulator;
    Program program;
    if (linked && !program.Link()) {
        state.SkipWithError("the program did not link to the cable emulator");
        return;
    }
    RunEventLoop(1000); // the first readings have been drawn
    double cpu = 0;
    for (auto _ : state) cpu = idle::IdleCpuSeconds();
    idle::ReportCpu(state, cpu);
}

void BM_IdleLinked(benchmark::State& state) {
    ReportIdle(state, true);
}
BENCHMARK(BM_IdleLinked)->Unit(benchmark::kSecond)->Iterations(1);

void BM_IdleUnlinked(benchmark::State& state) {
    ReportIdle(state, false);
}
BENCHMARK(BM_IdleUnlinked)->Unit(benchmark::kSecond)->Iterations(1);

// Closing the main window while linked, to the last window freed: the program's end.
void BM_QuitLinked(benchmark::State& state) {
    EmulatorProcess emulator;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>();
        if (!program->Link()) {
            state.SkipWithError("the program did not link to the cable emulator");
            return;
        }
        RunEventLoop(300);
        state.ResumeTiming();
        QTimer::singleShot(0, FormMain, [] { FormMain->close(); });
        QApplication::exec();
        DestroyProgramWindows();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuitLinked)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The program ends when its main window closes, as its own close handler says.
    return idle::RunInApplication(argc, argv);
}
