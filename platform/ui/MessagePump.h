#pragma once
// When a long loop in the GUI thread lets pending window messages run: at its first step and then
// every 15 ms. Often enough for an Abort button and a progress display, seldom enough that a
// million steps take a moment.
#include <QElapsedTimer>

class TMessagePump {
public:
    static constexpr qint64 kIntervalMs = 15;

    TMessagePump() { clock_.start(); }
    // True at the first call and once the interval has passed since the last true.
    bool Due() {
        if (!first_ && clock_.elapsed() < kIntervalMs) return false;
        first_ = false;
        clock_.restart();
        return true;
    }
    // The interval starts now; the next call is due only after it.
    void Restart() {
        first_ = false;
        clock_.restart();
    }

private:
    QElapsedTimer clock_;
    bool first_ = true;
};
