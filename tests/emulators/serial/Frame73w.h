#pragma once
// The display frame of the 73w meters: 16 bytes without frame mark, each its position (0 to 15) in
// the high nibble and a nibble of the display below. Digits are seven-segment patterns split over
// two positions; two point flags give the point's place; a two-digit sub display shows the power
// factor "0.xx".
#include "tests/emulators/serial/Meter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace serialemu::pt73w {

constexpr std::size_t kFrameBytes = 16;

struct Reading {
    // Four characters, "-" in front, at most one point, before digit 2, 3 or 4 ("123.4", "1234").
    std::string main = "    ";
    // Power factor: "0." and two characters ("0.87"), or empty when the sub display is off.
    std::string powerFactor;
    // Annunciators by function-code bit: AC 0x01, volt 0x04, ohm 0x80, 0x100, ampere 0x200,
    // hertz 0x400, percent 0x800, 0x10000, 0x20000, watt 0x40000 (degrees from digit 4's letter).
    uint32_t code = 0;
    bool kilo = false;
    bool lowBattery = false;
};

// Positions 0 to 15 in order; throws FrameError for what the display cannot show.
std::vector<uint8_t> BuildFrame(const Reading& reading);
// The frame's 16 nibbles alone (position n is nibble n), which the 71w frame carries the same way.
std::vector<uint8_t> BuildNibbles(const Reading& reading);

// The segment byte of a character in the 73w table (d 0x80, c 0x40, g 0x20, b 0x10, e 0x04,
// f 0x02, a 0x01), which the 71w frame lays out too.
uint8_t DigitSegments(char character);

// 2400 8N1, positions in any order.
std::unique_ptr<Meter> MakeMeter();

} // namespace serialemu::pt73w
