#pragma once
// Readings for the display tests, published the way the acquisition thread publishes them.
#include "tests/support/PaintCounter.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

struct Reading {
    Reading(std::string data, std::string exponent = "0", uint32_t code = 6, bool minus = false,
            std::string mode = "", std::string unit = "", std::string func = "")
        : data(std::move(data)), exponent(std::move(exponent)), code(code), minus(minus),
          mode(std::move(mode)), unit(std::move(unit)), func(std::move(func)) {}

    std::string data;     // MainData and MainText
    std::string exponent; // MainExponent
    uint32_t code;        // MainCode
    bool minus;
    std::string mode, unit, func; // MainMode, MainUnit, MainFunc
    std::string subMode, subText, subUnit, subFunc;
    bool lowBattery = false;
};

// Fills LiveReading under ReadingLock and sets ReadingReadyEvent.
void Publish(const Reading& reading);
// Fills LiveReading only; the caller sets the event it wants.
void Fill(const Reading& reading);
// Runs the event loop for a short while, for checks that something does not happen.
void Settle(int ms = 100);

