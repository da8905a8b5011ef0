/*
 * Writes a test reading into the shared LiveReading and can then signal it. Publish calls Fill,
 * whose lock ends on return, so ReadingLock is free again when the event wakes a reader.
 */
#include "tests/windows/displays/Readings.h"

#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "tests/support/Fixtures.h"

#include <QElapsedTimer>
#include <QEvent>
#include <cstring>
#include <mutex>

namespace {

template <size_t N> void Put(char (&field)[N], const std::string& text) {
    // Text longer than N - 1 bytes is cut, so the zero fill leaves a closing null: 10 bytes in a
    // char[8] keep 7.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

void Fill(const Reading& r) {
    std::lock_guard lock(ReadingLock);
    LiveReading = TLiveReading{};
    LiveReading.MainData = r.data;
    Put(LiveReading.MainText, r.data);
    LiveReading.MainExponent = r.exponent;
    LiveReading.MainCode = r.code;
    // Code 6 with a low battery gives 0x80000006, while MainCode stays 6.
    LiveReading.MainCodeFull = r.code | (r.lowBattery ? 0x80000000u : 0u);
    LiveReading.MainMinus = r.minus ? 1 : 0;
    LiveReading.MainMode = r.mode;
    Put(LiveReading.MainUnit, r.unit);
    Put(LiveReading.MainFunc, r.func);
    LiveReading.SubMode = r.subMode;
    Put(LiveReading.SubText, r.subText);
    Put(LiveReading.SubUnit, r.subUnit);
    Put(LiveReading.SubFunc, r.subFunc);
    LiveReading.LowBattery = r.lowBattery ? 1 : 0;
}

void Publish(const Reading& reading) {
    Fill(reading);
    ReadingReadyEvent.Set();
}

void Settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    WaitUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

