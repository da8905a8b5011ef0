/*
 * Maps a reading onto 16 display nibbles. BuildNibbles does the work and BuildFrame only adds the
 * position tags, which lets the 71w frame reuse the untagged nibbles. Digit patterns leave bit 3
 * of their low position free, and the minus, the point flags, the sub display flag and percent
 * live in those bits.
 */
#include "tests/emulators/serial/Frame73w.h"

#include "tests/emulators/serial/FrameFields.h"

#include <algorithm>

namespace serialemu::pt73w {
namespace {

constexpr Place kMinus{0, 3};
constexpr Place kPointWeightTwo{4, 3};
constexpr Place kPointWeightOne{6, 3};
constexpr Place kSubShown{8, 3};
constexpr Place kKilo{12, 1};
constexpr Place kLowBattery{1, 3};
// Digit k's pattern: high nibble at position 2k + 1, low three bits at position 2k - 2.
constexpr int kSubDigitHigh[] = {11, 13};
// The sub display follows the same rule as if it held digits 5 and 6: k = 5 gives positions 11 and
// 8.
constexpr int kSubDigitLow[] = {8, 10};

const std::vector<CodeBit> kCodeBits = {
    {0x00001, {1, 1}},  // AC
    {0x00004, {15, 1}}, // volt
    {0x00080, {12, 2}}, // ohm
    {0x00100, {14, 2}},
    {0x00200, {14, 0}}, // ampere
    {0x00400, {15, 2}}, // hertz
    {0x00800, {10, 3}}, // percent
    {0x10000, {14, 3}},
    {0x20000, {14, 1}},
    {0x40000, {15, 0}}, // watt
};

// No pattern here uses bit 3, so the 0x07 mask in LightDigit drops nothing; a new entry must keep
// that bit clear.
const std::vector<SegmentCode> kSegments = {
    {0x00, ' '}, {0x20, '-'}, {0x24, 'r'}, {0x27, 'F'}, {0x37, 'P'}, {0x40, 'i'}, {0x50, '1'},
    {0x51, '7'}, {0x64, 'n'}, {0x72, '4'}, {0x73, 'g'}, {0x76, 'H'}, {0x77, 'A'}, {0x86, 'L'},
    {0x87, 'C'}, {0xA6, 't'}, {0xA7, 'E'}, {0xB5, '2'}, {0xD6, 'U'}, {0xD7, '0'}, {0xE3, '5'},
    {0xE6, 'b'}, {0xE7, '6'}, {0xF1, '3'}, {0xF2, 'y'}, {0xF3, '9'}, {0xF4, 'd'}, {0xF7, '8'},
};

void LightDigit(FrameFields& nibbles, int high, int low, char character) {
    const uint8_t segments = DigitSegments(character);
    nibbles.Put(high, static_cast<uint8_t>(segments >> 4));
    // A '2' (0xB5) as digit 1 puts 0xB in position 3 and 5 in position 0.
    nibbles.Put(low, static_cast<uint8_t>(segments & 0x07));
}

} // namespace

uint8_t DigitSegments(char character) {
    return SegmentsOf(character, kSegments);
}

std::vector<uint8_t> BuildFrame(const Reading& reading) {
    return PositionTagged(BuildNibbles(reading));
}

std::vector<uint8_t> BuildNibbles(const Reading& reading) {
    FrameFields nibbles(kFrameBytes);
    const DisplayText main = ParseDisplayText(reading.main, 4);
    for (int digit = 1; digit <= 4; ++digit)
        LightDigit(nibbles, 2 * digit + 1, 2 * digit - 2, main.digits[static_cast<std::size_t>(digit - 1)]);
    // Two points must be refused because their flags would merge: points before digits 3 and 4
    // would light both, which means a point before digit 2.
    const auto points = std::count(main.pointBefore.begin(), main.pointBefore.end(), true);
    if (points > 1 || main.pointBefore[0] || main.pointBefore[4])
        throw FrameError("one point at most, before digit 2, 3 or 4: \"" + reading.main + "\"");
    // The flags give the point's place: both before digit 2, weight 2 before 3, weight 1 before 4.
    if (main.pointBefore[1] || main.pointBefore[2]) nibbles.Light(kPointWeightTwo);
    // So "1.234" lights both flags, "12.34" only the one in position 4, "123.4" only the one in
    // position 6, and "1234" neither.
    if (main.pointBefore[1] || main.pointBefore[3]) nibbles.Light(kPointWeightOne);
    if (main.minus) nibbles.Light(kMinus);

    // An empty text leaves the sub display dark, its flag included. The "0." has no digit patterns
    // of its own: "0.87" sends just the 8, to positions 11 and 8, and the 7, to 13 and 10.
    if (!reading.powerFactor.empty()) {
        const std::string& pf = reading.powerFactor;
        if (pf.size() != 4 || pf.compare(0, 2, "0.") != 0)
            throw FrameError("the power factor reads 0. and two characters: \"" + pf + "\"");
        nibbles.Light(kSubShown);
        for (int digit = 0; digit < 2; ++digit)
            LightDigit(nibbles, kSubDigitHigh[digit], kSubDigitLow[digit], pf[static_cast<std::size_t>(2 + digit)]);
    }
    nibbles.LightCode(reading.code, kCodeBits);
    if (reading.kilo) nibbles.Light(kKilo);
    if (reading.lowBattery) nibbles.Light(kLowBattery);
    return nibbles.Fields();
}

} // namespace serialemu::pt73w
