/*
 * Decodes one 15-byte frame into value text, function code and exponent text. DecodeFrame sorts
 * the nibbles by position, checks the mark, then reads digits, points and annunciators through the
 * constant tables below. The code is built before the exponent, because the farad shift and the
 * exponent text both depend on it.
 */
#include "series/streaming/39w/FrameDecode39w.h"

#include "link/NibbleFrame.h"
#include "link/SegmentTable.h"


namespace series::pt39w {
namespace {

constexpr std::size_t kMarkPosition = 0;
constexpr uint8_t kFrameMark = 2;

// Digit k (1 to 4): N[2k+2] << 4 | (N[2k+1] & 0xE); bit 0 of N[2k+1] is the minus (k = 1) or
// the point before the digit.
constexpr std::array<DigitNibbles, 4> kDigitNibbles = {{{4, 3}, {6, 5}, {8, 7}, {10, 9}}};
// Drops bit 0, so a lit minus or point cannot alter the digit's pattern: nibbles 0xB and 0x5 give
// 0xB4, and the 1 lost from the 5 is the flag.
constexpr uint8_t kLowSegmentMask = 0x0E;

constexpr NibbleBitRef kMinus{3, 0};
constexpr NibbleBitRef kPointBeforeDigit2{5, 0};
constexpr NibbleBitRef kPointBeforeDigit3{7, 0};
constexpr NibbleBitRef kPointBeforeDigit4{9, 0};

// Prefix selector t = 8 x (N[11] & 3) + 2 x (N[13] & 3) + (N[12] & 1): one flag alone gives its
// exponent; none or several give 0.
struct PrefixFlag {
    unsigned Selector;
    int32_t Exponent;
};
constexpr PrefixFlag kPrefixFlags[] = {{1, -9}, {2, -3}, {4, -6}, {8, 3}, {16, 6}};

// N[11] = 1 alone gives t = 8 and exponent 3; with N[12] bit 0 lit too, t = 9 matches no row and
// the result is 0. The masks keep out the farad, ohm, hertz and decibel bits that share these
// nibbles.
int32_t PrefixExponent(const Nibbles& n) {
    const unsigned t = 8u * (n[11] & 3u) + 2u * (n[13] & 3u) + (n[12] & 1u);
    for (const PrefixFlag& flag : kPrefixFlags)
        if (flag.Selector == t) return flag.Exponent;
    return 0;
}

constexpr NibbleCodeBit kCodeBits[] = {
    {{1, 1}, fc::kAc},      {{1, 2}, fc::kDc},      {{14, 2}, fc::kVolt},
    {{13, 2}, fc::kFarad},  {{12, 2}, fc::kOhm},    {{2, 3}, fc::kOhmVariant},
    {{14, 1}, fc::kAmpere}, {{12, 1}, fc::kHertz},  {{11, 2}, fc::kDecibel},
    {{2, 2}, fc::kLowBattery},
};

// Capacitance is read in microfarads.
constexpr int32_t kFaradExponentShift = 6;

} // namespace

std::optional<TSerialReading> DecodeFrame(std::span<const uint8_t> frame) {
    if (frame.size() != kFrameBytes) return std::nullopt;
    const Nibbles n = NibblesByPosition(frame);
    // The mark can be tested only after sorting, since the read may start anywhere in the meter's
    // cycle.
    if (n[kMarkPosition] != kFrameMark) return std::nullopt;

    const serialdisplay::Digits digits =
        serialdisplay::DigitChars(DigitSegments(n, kDigitNibbles, kLowSegmentMask), SerialSegmentToChar);
    const unsigned points =
        serialdisplay::PointSelector(IsSet(n, kPointBeforeDigit2), IsSet(n, kPointBeforeDigit3), IsSet(n, kPointBeforeDigit4));

    TSerialReading reading;
    reading.ValueText = serialdisplay::ValueText(digits, points, IsSet(n, kMinus));
    reading.RawCode = CodeOfLitBits(n, kCodeBits) | serialdisplay::DegreeLetterCode(digits.back());

    int32_t exponent = PrefixExponent(n) + serialdisplay::PointExponent(points);
    // A nano flag counts as -9 + 6 = -3 here, before the point's share, because the value is
    // expressed in microfarads.
    if (fc::Is(reading.RawCode, fc::kFarad)) exponent += kFaradExponentShift;
    reading.ExponentText = serialdisplay::ExponentText(reading.RawCode, exponent);
    return reading;
}

} // namespace series::pt39w
