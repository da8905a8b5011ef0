#pragma once
// Builds the meter's 20 LCD bytes from a reading, the way the meter lights its display: four
// seven-segment digits per display with a decimal-point selector, minus signs, one exponent
// annunciator per display and one annunciator per function-code bit. Also lays the LCD bytes into
// the three input reports of a live reply. The cable emulator plays frames built here.
#include "tests/emulators/common/ScriptWords.h"

#include <array>
#include <cstdint>
#include <string>

namespace emulator {

constexpr int kLcdBytes = 20;
constexpr int kReportBytes = 9;
constexpr int kLiveReports = 3;
constexpr int kLiveReplyBytes = kLiveReports * kReportBytes;
using Lcd = std::array<uint8_t, kLcdBytes>;
using Reply = std::array<uint8_t, kLiveReplyBytes>;

constexpr uint8_t kStatusLive = 0x82;   // the meter shows its live display
constexpr uint8_t kStatusMemory = 0x52; // the meter's memory is ready to be read
constexpr uint32_t kLowBatteryBit = 0x80000000u;

struct DisplayReading {
    // Four characters with an optional leading "-" and at most one "." after the first, second or
    // third character, for example "-1.234", "0.L  " or "25.0C" (a "C" or "F" last lights degrees).
    std::string text = "    ";
    int exponent = 0;  // -9, -6, -3, 0, 3 or 6
    uint32_t code = 0; // function code without the degree bits, which the last digit gives
};

struct FrameReading {
    DisplayReading main;
    DisplayReading sub; // code 0: the sub display shows no function
    bool lowBattery = false;
    uint8_t status = kStatusLive;
};

// Throws FrameError for a text, exponent or code the display cannot show.
Lcd BuildLcd(const FrameReading& reading);
// Reports 0 to 2 with report id 0: L0 to L6 in bytes 2 to 8 of report 0, L7 to L14 in bytes 1 to 8
// of report 1, L15 to L19 in bytes 1 to 5 of report 2; every other byte 0.
Reply BuildReply(const Lcd& lcd);

} // namespace emulator
