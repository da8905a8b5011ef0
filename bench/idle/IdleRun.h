#pragma once
// What the idle benchmarks share: the time a figure is measured over (DMM_BENCH_SECONDS, 60 by
// default), the CPU time of all the program's threads, the event loop run as the program runs it,
// and the application the benchmarks run in.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

namespace idle {

inline int MeasuredSeconds() {
    return qEnvironmentVariableIsSet("DMM_BENCH_SECONDS") ? qEnvironmentVariableIntValue("DMM_BENCH_SECONDS") : 60;
}

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the event loop for ms milliseconds, as the program's own loop runs.
inline void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool RunUntil(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        RunEventLoop(10);
    }
    return true;
}

// The CPU seconds the program takes while its event loop runs for the measured time.
inline double IdleCpuSeconds() {
    const double before = ProcessCpuSeconds();
    RunEventLoop(MeasuredSeconds() * 1000);
    return ProcessCpuSeconds() - before;
}

inline void ReportCpu(benchmark::State& state, double cpu) {
    state.counters["cpu_seconds_per_minute"] = cpu * 60.0 / MeasuredSeconds();
    state.counters["core_percent"] = cpu * 100.0 / MeasuredSeconds();
}

// The benchmarks in an application that, as the programs do, ends only when told to.
inline int RunInApplication(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace idle
