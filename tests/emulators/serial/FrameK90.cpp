/*
 * BuildFrame starts from 20 zero bytes and ORs bits into them: the digits of both displays, the
 * sub display's kind, the function code, then the state flags. The tail is copied in last. Where
 * each bit goes stands in the tables and Place constants, and text or code bits that the display
 * lacks throw before a frame is returned.
 */
#include "tests/emulators/serial/FrameK90.h"

#include "tests/emulators/serial/FrameFields.h"

namespace serialemu::k90 {
namespace {

constexpr int kMainFirst = 4; // B4 to B7
constexpr int kSubFirst = 0;  // B0 to B2
constexpr int kPointBit = 3;  // of every digit byte: a point before it, or B4's and B0's minus
constexpr Place kKilo{8, 7};
constexpr Place kPhaseShown{8, 0};
constexpr Place kPhases[] = {{8, 1}, {8, 2}, {8, 3}};
constexpr Place kLags{9, 6};
constexpr Place kHold{3, 2};
constexpr Place kPeak{10, 1};
constexpr Place kFourWire[] = {{3, 7}, {3, 0}};
constexpr Place kPowerFactor{10, 7};
constexpr Place kHours{10, 0};
constexpr Place kLineVolts{3, 3};

// Code bits without a row here, such as 0x2, make LightCode throw.
const std::vector<CodeBit> kCodeBits = {
    {0x000001, {3, 4}},  // AC
    {0x000004, {9, 1}},  // volt
    {0x000080, {9, 4}},  // ohm
    {0x000100, {10, 3}},
    {0x000200, {9, 2}},  // ampere
    {0x000400, {9, 5}},  // hertz
    {0x000800, {10, 6}}, // percent
    {0x010000, {10, 5}},
    {0x020000, {9, 3}},  // reactive
    {0x040000, {9, 7}},  // watt
    {0x080000, {3, 5}},  // three-phase
    {0x100000, {9, 0}},  // energy
    {0x80000000u, {8, 4}}, // low battery
};

// No pattern uses bit 3 (0x08), which leaves it free for kPointBit in the same byte; a row with
// that bit set would show a point or minus of its own. "O" and "S" have no row and fall back on 0
// and 5 in SegmentsOf.
const std::vector<SegmentCode> kSegments = {
    {0x00, ' '}, {0x20, '-'}, {0x24, 'r'}, {0x27, 'F'}, {0x37, 'P'}, {0x40, 'i'}, {0x50, '1'}, {0x51, '7'},
    {0x64, 'n'}, {0x72, '4'}, {0x73, 'g'}, {0x76, 'H'}, {0x77, 'A'}, {0x86, 'L'}, {0x87, 'C'}, {0xA6, 't'},
    {0xA7, 'E'}, {0xB5, '2'}, {0xC4, 'u'}, {0xD6, 'U'}, {0xD7, '0'}, {0xE3, '5'}, {0xE4, 'o'}, {0xE6, 'b'},
    {0xE7, '6'}, {0xF1, '3'}, {0xF2, 'y'}, {0xF3, '9'}, {0xF4, 'd'}, {0xF7, '8'},
};

// The digits of a display with their points before digits 2 and up and the minus on the first.
void LightDisplay(FrameFields& frame, const DisplayText& display, int first, bool points, const std::string& text) {
    for (std::size_t digit = 0; digit < display.digits.size(); ++digit) {
        const int field = first + static_cast<int>(digit);
        frame.Put(field, SegmentsOf(display.digits[digit], kSegments));
        // With "12.34" on the main display the point belongs to digit index 2, so B6 holds 0xF1
        // for the 3 plus 0x08, that is 0xF9.
        if (digit > 0 && points && display.pointBefore[digit]) frame.Light({field, kPointBit});
    }
    // pointBefore has one entry more than there are digits, so ".123" sets its front and "123."
    // its back. Neither has a bit: on the first digit bit 3 is the minus.
    if (display.pointBefore.front() || display.pointBefore.back())
        throw FrameError("a point only goes between two digits: \"" + text + "\"");
    if (display.minus) frame.Light({first, kPointBit});
}

} // namespace

std::vector<uint8_t> BuildFrame(const Reading& reading) {
    FrameFields frame(kFrameBytes);
    LightDisplay(frame, ParseDisplayText(reading.main, 4), kMainFirst, true, reading.main);

    const DisplayText sub = ParseDisplayText(reading.sub, 3);
    // The power factor's point after digit 1 is the display's own; it has no bit.
    const bool fixedPoint = reading.subKind == SubKind::PowerFactor;
    // "0.87" passes and its point is left unlit, while "08.7" would lose its point unnoticed and
    // so is refused here. Points at either end are caught in LightDisplay.
    if (fixedPoint && sub.pointBefore[2]) throw FrameError("the power factor's point is after digit 1: \"" + reading.sub + "\"");
    LightDisplay(frame, sub, kSubFirst, !fixedPoint, reading.sub);
    if (reading.subKind == SubKind::PowerFactor) frame.Light(kPowerFactor);
    if (reading.subKind == SubKind::Hours) frame.Light(kHours);
    if (reading.subKind == SubKind::LineVolts) frame.Light(kLineVolts);

    frame.LightCode(reading.code, kCodeBits);
    if (reading.kilo) frame.Light(kKilo);
    if (reading.phaseShown) frame.Light(kPhaseShown);
    for (int phase = 0; phase < 3; ++phase)
        if (reading.phase[phase]) frame.Light(kPhases[phase]);
    if (reading.lags) frame.Light(kLags);
    if (reading.hold) frame.Light(kHold);
    if (reading.peak) frame.Light(kPeak);
    if (reading.fourWire)
        for (const auto place : kFourWire) frame.Light(place);

    std::vector<uint8_t> bytes = frame.Fields();
    // 20 - 9 = 11, so the copy fills B11 to B19 and leaves the annunciators, which end in B10,
    // untouched.
    std::copy(reading.tail.begin(), reading.tail.end(), bytes.end() - static_cast<long>(kTailBytes));
    return bytes;
}

} // namespace serialemu::k90
