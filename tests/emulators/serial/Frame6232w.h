#pragma once
// What the 6232w meters send over their command/echo link: the 16-byte display frame, the model
// byte and the logging memory image. Every byte carries a nibble in its bits 2 to 5. In the frame
// each digit is a segment byte of two nibbles (a f e d in the low one, b g c and the point after
// the digit in the high one); prefixes, the minus and the annunciators have bits of their own.
#include "tests/emulators/serial/Meter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace serialemu::pt6232w {

constexpr std::size_t kFrameBytes = 16;
constexpr std::size_t kBlockBytes = 0x200;

struct Reading {
    // Four characters, "-" in front, a point after any digit (after digit 4 too: ".25C." lights
    // the point of the "C"); a "C" or "F" in digit 4 lights degrees.
    std::string main = "    ";
    // Annunciators by function-code bit: AC 0x1, DC 0x2, V 0x4, F 0x8, 0x10, ohm 0x80, 0x100,
    // A 0x200, Hz 0x400, % 0x800, low battery 0x80000000.
    uint32_t code = 0;
    char prefix = ' '; // ' ', 'n', 'u', 'm', 'k' or 'M'
};

// Throws FrameError for what the display cannot show.
std::vector<uint8_t> BuildFrame(const Reading& reading);

// The model byte for a model number (320, 324, 327, 620, 623, 626, 629, or 0 for none); throws
// FrameError for another.
uint8_t ModelByte(int model);

// One logged reading: the nibbles R0 (range), R1 (interval code), R2 to R4 (count bits 0 to 11),
// R5 (count bits 12 and 13, 4 negative, 8 overload).
using LoggerRecord = std::array<uint8_t, 6>;
LoggerRecord MakeRecord(int range, int interval, int count, bool negative, bool overload);

// The logging memory's header fields; page and end pointer follow from the number of records
// unless given.
struct LoggerHeader {
    int function = 1; // the rotary switch, 0 to 9
    bool alternate = false;
    bool frequency = false;
    std::optional<int> page;
    std::optional<int> end;
};

// The memory image as the meter sends it, whole blocks up to the newest record; throws FrameError
// when the records do not fit the four pages.
std::vector<uint8_t> BuildImage(const LoggerHeader& header, const std::vector<LoggerRecord>& records);

// 3906 7N1: every command byte is answered with two bytes, the second the echo; after a complete
// transaction the command's data.
std::unique_ptr<Meter> MakeMeter();

} // namespace serialemu::pt6232w
