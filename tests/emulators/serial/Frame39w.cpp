/*
 * Lays a reading out as display nibbles and tags them with their positions as the last step. The
 * digit patterns come from the 94w95w segment table, so a change to that table changes this frame
 * too.
 */
#include "tests/emulators/serial/Frame39w.h"

#include "tests/emulators/serial/Frame94w95w.h"
#include "tests/emulators/serial/FrameFields.h"

namespace serialemu::pt39w {
namespace {

constexpr int kMarkPosition = 0;
constexpr uint8_t kMarkNibble = 2;
constexpr Place kMinus{3, 0};
constexpr Place kLowBattery{2, 2};

const std::vector<CodeBit> kCodeBits = {
    {0x0001, {1, 1}},  // AC
    {0x0002, {1, 2}},  // DC
    {0x0004, {14, 2}}, // volt
    {0x0008, {13, 2}}, // farad
    {0x0080, {12, 2}}, // ohm
    {0x0100, {2, 3}},
    {0x0200, {14, 1}}, // ampere
    {0x0400, {12, 1}}, // hertz
    {0x2000, {11, 2}},
};
const std::vector<PrefixPlace> kPrefixes = {
    {'M', {11, 1}}, {'k', {11, 0}}, {'n', {12, 0}}, {'u', {13, 1}}, {'m', {13, 0}},
};

} // namespace

std::vector<uint8_t> BuildFrame(const Reading& reading) {
    FrameFields nibbles(kFrameBytes);
    nibbles.Put(kMarkPosition, kMarkNibble);
    const DisplayText main = ParseDisplayText(reading.main, 4);
    // Bit 0 of position 3, where a point before digit 1 would go, is the minus sign, and index 4
    // means a point after the last digit.
    if (main.pointBefore[0] || main.pointBefore[4])
        throw FrameError("a point only goes before digit 2, 3 or 4: \"" + reading.main + "\"");
    for (int digit = 1; digit <= 4; ++digit) {
        // Digit k: b g c d in the nibble of position 2k + 2, a f e in bits 3 to 1 of position 2k + 1.
        const uint8_t segments = pt94w95w::DigitSegments(main.digits[static_cast<std::size_t>(digit - 1)]);
        nibbles.Put(2 * digit + 2, static_cast<uint8_t>(segments >> 4));
        // The mask keeps bit 0 free for the point or, at digit 1, the minus. A '5' (0x7C) as digit
        // 1 puts 7 in position 4 and 0xC in position 3.
        nibbles.Put(2 * digit + 1, static_cast<uint8_t>(segments & 0x0E));
        if (digit > 1 && main.pointBefore[static_cast<std::size_t>(digit - 1)]) nibbles.Light({2 * digit + 1, 0});
    }
    if (main.minus) nibbles.Light(kMinus);
    nibbles.LightCode(reading.code, kCodeBits);
    LightPrefix(nibbles, reading.prefix, kPrefixes);
    if (reading.lowBattery) nibbles.Light(kLowBattery);
    return PositionTagged(nibbles.Fields());
}

} // namespace serialemu::pt39w
