#pragma once
// The display frame of the 94w/95w meters as the meter sends it: 31 bytes, each a 5-bit index in
// its upper bits and 3 data bits below; the sync byte 0x01 (index 0, data 1) first, then indices 1
// to 30. Seven-segment digits are spread over three indices each; the meter lights annunciators,
// points, signs and the sub display's unit letters, and the reader works out the reading from them.
#include "tests/emulators/serial/Meter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace serialemu::pt94w95w {

constexpr std::size_t kFrameBytes = 31;
constexpr uint8_t kSyncByte = 0x01;

struct Reading {
    // Main display: four characters with an optional leading "-" and points before digits 2 to 4,
    // for example "1.234", "-12.34", " 0.L " or "Auto".
    std::string main = "    ";
    // Sub display: digit 1 is "1" or blank; it also shows unit letters ("  uA", "  nF", "   C").
    std::string sub = "    ";
    // Annunciators by the bits of the function code they stand for: AC 0x01, DC 0x02, volt 0x04,
    // farad 0x08, 0x10, ohm 0x80, 0x100, ampere 0x200 (the degree bits come from the sub letters).
    uint32_t code = 0;
    char prefix = ' '; // ' ', 'k' or 'M'
    bool subHertz = false;
    bool lowBattery = false;
    bool vfd = false;
    bool loz = false;
};

// The frame with its indices in ascending order; throws FrameError for what the display cannot show.
std::vector<uint8_t> BuildFrame(const Reading& reading);

// The segment byte of a character in the serial generation's table (b 0x80, g 0x40, c 0x20,
// d 0x10, a 0x08, f 0x04, e 0x02), which the 39w frame lays out too; bit 0 is no segment, so a
// pattern of the table with bit 0 set cannot be carried and throws FrameError.
uint8_t DigitSegments(char character);

// The meter on the line: 9600 8N1, frames in any order after the sync byte.
std::unique_ptr<Meter> MakeMeter();

} // namespace serialemu::pt94w95w
