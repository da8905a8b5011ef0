#pragma once
// What the 71w meters send for an RTS request. A short pulse brings a 17-byte display frame: B0
// means nothing, B1 to B16 carry the nibbles 0 to 15 in their low halves, laid out as the 73w
// meter's main display. A long raise brings the max/min dump: 19 header bytes (the length L, the
// function and its flags), L - 70 bytes of 6-byte max/min pairs, and a 24-bit checksum of the
// header bytes H1 to H18 and the data.
#include "tests/emulators/serial/Meter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace serialemu::pt71w {

constexpr std::size_t kFrameBytes = 17;

struct Reading {
    // Four characters, "-" in front, at most one point, before digit 2, 3 or 4.
    std::string main = "    ";
    // Annunciators by function-code bit: AC 0x1, V 0x4, ohm 0x80, 0x100, A 0x200, Hz 0x400,
    // % 0x800, low battery 0x80000000 (degrees from a "C" or "F" in digit 4).
    uint32_t code = 0;
    bool kilo = false;
};

// Throws FrameError for what the display cannot show.
std::vector<uint8_t> BuildFrame(const Reading& reading);

// One half of a pair: the count's five decimal digits, the range, the overload and minus flags;
// or its three bytes as they stand (nibbles above 9 included).
struct Half {
    int count = 0; // 0 to 99999
    int range = 0; // 0 to 3
    bool overload = false;
    bool negative = false;
    std::optional<std::array<uint8_t, 3>> raw;
};

struct Pair {
    Half max, min;
};

struct DumpHeader {
    int function = 1; // 0 amperes, 1 volts, 2 temperature, 3 ohms, others none
    int variant = 0;
    bool hertz = false;
    bool dashes = false;       // the overload shows "----"
    std::optional<int> length; // L; 70 + 6 per pair unless given
};

// The dump byte for byte; a bad checksum is one off. Throws FrameError for a half out of range.
std::vector<uint8_t> BuildDump(const DumpHeader& header, const std::vector<Pair>& pairs, bool badChecksum = false);

// 2400 8N1: a short RTS pulse is answered by one frame when RTS falls; RTS raised for a second
// starts the dump.
std::unique_ptr<Meter> MakeMeter();

} // namespace serialemu::pt71w
