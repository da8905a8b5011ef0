#pragma once
// The display frame of the 39w meters: 15 bytes, each its position (0 to 14) in the high nibble and
// a nibble of the display below; position 0 carries the frame mark 2. Digits are seven-segment
// patterns split over two positions, with the points before digits 2 to 4 and the minus sign in
// bit 0 of the first of the two.
#include "tests/emulators/serial/Meter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace serialemu::pt39w {

constexpr std::size_t kFrameBytes = 15;
constexpr uint8_t kFrameMark = 0x02; // position 0, nibble 2

struct Reading {
    // Four characters, "-" in front, points before digits 2 to 4 ("1.234", " 0.L ", " 25C").
    std::string main = "    ";
    // Annunciators by function-code bit: AC 0x01, DC 0x02, volt 0x04, farad 0x08, ohm 0x80, 0x100,
    // ampere 0x200, hertz 0x400, 0x2000 (the degree bits come from a "C" or "F" in digit 4).
    uint32_t code = 0;
    char prefix = ' '; // ' ', 'n', 'u', 'm', 'k' or 'M'
    bool lowBattery = false;
};

// Positions 0 to 14 in order; throws FrameError for what the display cannot show.
std::vector<uint8_t> BuildFrame(const Reading& reading);

// 9600 8N1, positions in any order.
std::unique_ptr<Meter> MakeMeter();

} // namespace serialemu::pt39w
