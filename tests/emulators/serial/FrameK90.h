#pragma once
// The display frame of the k90 clamp meter: 20 bytes B0 to B19 with no mark and no checksum, sent
// for each RTS pulse. B0 to B2 are the sub display's digits, B4 to B7 the main display's, each a
// segment byte whose bit 3 is a point or a sign; B3 and B8 to B10 carry annunciators and state
// flags; B11 to B19 mean nothing.
#include "tests/emulators/serial/Meter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace serialemu::k90 {

constexpr std::size_t kFrameBytes = 20;
constexpr std::size_t kTailBytes = 9; // B11 to B19

enum class SubKind {
    Plain,    // digits only: THD% when the code's bits say so, else nothing
    PowerFactor, // "PF": the point after digit 1 is the display's own
    Hours,    // "Hr."
    LineVolts, // "V-Line: "
};

struct Reading {
    // Four characters, "-" in front, points before digits 2 to 4; words such as "Strt" ("S" shows
    // as 5) and "Auto"; a "C" or "F" in digit 4 for degrees.
    std::string main = "    ";
    // Sub display: three characters, "-" in front, points before digits 2 and 3 ("0.87", "12.3").
    std::string sub = "   ";
    SubKind subKind = SubKind::Plain;
    // Annunciators by function-code bit: AC 0x1, V 0x4, ohm 0x80, 0x100, A 0x200, Hz 0x400,
    // % 0x800, 0x10000, reactive 0x20000, watt 0x40000, three-phase 0x80000, energy 0x100000,
    // low battery 0x80000000.
    uint32_t code = 0;
    bool kilo = false; // the exponent grows by 3
    bool phaseShown = false;
    bool phase[3] = {false, false, false}; // L1, L2, L3
    bool lags = false;
    bool hold = false;
    bool peak = false;
    bool fourWire = false;
    std::array<uint8_t, kTailBytes> tail{};
};

// Throws FrameError for what the display cannot show.
std::vector<uint8_t> BuildFrame(const Reading& reading);

// 9600 8N1; each RTS pulse is answered by one frame.
std::unique_ptr<Meter> MakeMeter();

} // namespace serialemu::k90
