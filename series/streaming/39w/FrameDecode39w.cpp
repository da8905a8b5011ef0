#include "series/streaming/39w/FrameDecode39w.h"

#include "link/NibbleFrame.h"
#include "link/SegmentTable.h"

#include <array>
#include <string>

namespace series::pt39w {
namespace {

struct NibbleBitRef {
    std::size_t Position;
    unsigned Bit;
};

constexpr bool IsSet(const Nibbles& n, NibbleBitRef ref) {
    return NibbleBit(n, ref.Position, ref.Bit);
}

constexpr std::size_t kMarkPosition = 0;
constexpr uint8_t kFrameMark = 2;

// Digit k (1 to 4): segment byte N[2k+2] << 4 | (N[2k+1] & 0xE); bit 0 of N[2k+1] is the point
// before the digit (for k > 1) or the minus (k = 1).
constexpr std::size_t kDigits = 4;
constexpr uint8_t kLowSegmentMask = 0x0E;
constexpr std::size_t HighNibbleOfDigit(std::size_t k) { return 2 * k + 2; }
constexpr std::size_t LowNibbleOfDigit(std::size_t k) { return 2 * k + 1; }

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

unsigned PrefixSelector(const Nibbles& n) {
    return 8u * (n[11] & 3u) + 2u * (n[13] & 3u) + (n[12] & 1u);
}

int32_t PrefixExponent(const Nibbles& n) {
    const unsigned t = PrefixSelector(n);
    for (const PrefixFlag& flag : kPrefixFlags)
        if (flag.Selector == t) return flag.Exponent;
    return 0;
}

struct CodeBit {
    NibbleBitRef Bit;
    FunctionCode Code;
};
constexpr CodeBit kCodeBits[] = {
    {{1, 1}, fc::kAc},      {{1, 2}, fc::kDc},      {{14, 2}, fc::kVolt},
    {{13, 2}, fc::kFarad},  {{12, 2}, fc::kOhm},    {{2, 3}, fc::kOhmVariant},
    {{14, 1}, fc::kAmpere}, {{12, 1}, fc::kHertz},  {{11, 2}, fc::kDecibel},
    {{2, 2}, fc::kLowBattery},
};

// Capacitance is read in microfarads.
constexpr int32_t kFaradExponentShift = 6;

serialdisplay::Digits DigitsOf(const Nibbles& n) {
    serialdisplay::Digits digits{};
    for (std::size_t k = 1; k <= kDigits; ++k)
        digits[k - 1] = SerialSegmentToChar(SegmentByte(n, HighNibbleOfDigit(k), LowNibbleOfDigit(k), kLowSegmentMask));
    return digits;
}

} // namespace

std::optional<TSerialReading> DecodeFrame(std::span<const uint8_t> frame) {
    if (frame.size() != kFrameBytes) return std::nullopt;
    const Nibbles n = NibblesByPosition(frame);
    if (n[kMarkPosition] != kFrameMark) return std::nullopt;

    const serialdisplay::Digits digits = DigitsOf(n);
    const unsigned points =
        serialdisplay::PointSelector(IsSet(n, kPointBeforeDigit2), IsSet(n, kPointBeforeDigit3), IsSet(n, kPointBeforeDigit4));

    TSerialReading reading;
    reading.ValueText = serialdisplay::ValueText(digits, points, IsSet(n, kMinus));
    for (const CodeBit& b : kCodeBits)
        if (IsSet(n, b.Bit)) reading.RawCode |= b.Code;
    reading.RawCode |= serialdisplay::DegreeLetterCode(digits.back());

    int32_t exponent = PrefixExponent(n) + serialdisplay::PointExponent(points);
    const FunctionCode code = fc::WithoutLowBattery(reading.RawCode);
    if (code == fc::kFarad) exponent += kFaradExponentShift;
    reading.ExponentText = (code == fc::kDegreeC || code == fc::kDegreeF) ? std::string(serialdisplay::kDegreeExponentText)
                                                                          : std::to_string(exponent);
    return reading;
}

} // namespace series::pt39w
