/*
 * Decodes one 16-byte frame into the main reading and the power-factor text. DecodeFrame sorts the
 * nibbles, has DecodeMainDisplay build the triple from them, then remaps the code and adds the sub
 * text. DecodeMainDisplay leaves the remap out, so a direct caller gets the code as the
 * annunciators and degree letter give it.
 */
#include "series/streaming/73w/FrameDecode73w.h"

#include <array>

namespace series::pt73w {
namespace {

constexpr SegmentTable kSegments{kSegmentGlyphs};

// Digit k (1 to 4): N[2k+1] << 4 | (N[2k-2] & 7); bit 3 of N[2k-2] is the minus (k = 1) or a
// point flag (k = 3, 4).
constexpr std::array<DigitNibbles, 4> kDigitNibbles = {{{3, 0}, {5, 2}, {7, 4}, {9, 6}}};
// Bit 3 of the low nibble is a flag, not a segment: nibbles 0xD and 0xF give 0xD7, the glyph '0',
// with the flag lit.
constexpr uint8_t kLowSegmentMask = 0x07;

constexpr NibbleBitRef kMinus{0, 3};
// The point selector s = 2 x N[4].3 + N[6].3 reads as the points before digits 3 and 4; both
// together are the point after digit 1.
constexpr NibbleBitRef kPointWeight2{4, 3};
constexpr NibbleBitRef kPointWeight1{6, 3};
constexpr NibbleBitRef kKilo{12, 1};
constexpr int32_t kKiloExponent = 3;

constexpr NibbleCodeBit kCodeBits[] = {
    {{1, 1}, fc::kAc},         {{15, 1}, fc::kVolt},    {{12, 2}, fc::kOhm},
    {{14, 2}, fc::kOhmVariant}, {{14, 0}, fc::kAmpere}, {{15, 2}, fc::kHertz},
    {{10, 3}, fc::kPercent},   {{14, 3}, 0x10000},      {{14, 1}, 0x20000},
    {{15, 0}, kWatt},          {{1, 3}, fc::kLowBattery},
};
constexpr FunctionCode kAllAnnunciators = 0xFFFFFFFF;

struct Remap {
    FunctionCode From;
    FunctionCode To;
};
constexpr Remap kRemaps[] = {{0x10805, fc::kAcVolt}, {0x10A01, fc::kAcAmpere}};

// The sub display: two digits after "0.", shown while N[8].3 is set.
constexpr NibbleBitRef kSubShown{8, 3};
constexpr DigitNibbles kSubDigitNibbles[] = {{11, 8}, {13, 10}};
constexpr std::string_view kSubPrefix = "0.";

// Position 8 holds both the shown flag and segments of the first digit, and bit 3 of position 10
// is the percent annunciator; the segment mask keeps both flags out of the digits.
std::string SubText(const Nibbles& n) {
    if (!IsSet(n, kSubShown)) return {};
    std::string text(kSubPrefix);
    for (const DigitNibbles& digit : kSubDigitNibbles)
        text += SegmentToChar(SegmentByte(n, digit, kLowSegmentMask));
    return text;
}

} // namespace

FunctionCode AsPlainAc(FunctionCode raw) {
    // The replacement drops the other bits of the raw code, so low battery has to be carried over:
    // 0x80010805 becomes 0x80000005.
    for (const Remap& r : kRemaps)
        if (fc::Is(raw, r.From)) return r.To | (raw & fc::kLowBattery);
    return raw;
}

char SegmentToChar(uint8_t pattern) {
    return kSegments(pattern);
}

TSerialReading DecodeMainDisplay(const Nibbles& n, FunctionCode annunciators) {
    const serialdisplay::Digits digits =
        serialdisplay::DigitChars(DigitSegments(n, kDigitNibbles, kLowSegmentMask), SegmentToChar);
    // There is no separate flag for the point before digit 2, hence the constant false; both
    // weights lit together stand for it.
    const unsigned points = serialdisplay::PointSelector(false, IsSet(n, kPointWeight2), IsSet(n, kPointWeight1));

    TSerialReading reading;
    reading.ValueText = serialdisplay::ValueText(digits, points, IsSet(n, kMinus));
    // The degree letter is joined after the filter, so it stays in the code whatever annunciators
    // leaves out.
    reading.RawCode = CodeOfLitBits(n, kCodeBits, annunciators) | serialdisplay::DegreeLetterCode(digits.back());

    const int32_t exponent = serialdisplay::PointExponent(points) + (IsSet(n, kKilo) ? kKiloExponent : 0);
    reading.ExponentText = serialdisplay::ExponentText(reading.RawCode, exponent);
    return reading;
}

std::optional<TFrameReading> DecodeFrame(std::span<const uint8_t> frame) {
    if (frame.size() != kFrameBytes) return std::nullopt;
    const Nibbles n = NibblesByPosition(frame);
    TFrameReading reading;
    static_cast<TSerialReading&>(reading) = DecodeMainDisplay(n, kAllAnnunciators);
    // The exponent text has already been made from the code before this remap.
    reading.RawCode = AsPlainAc(reading.RawCode);
    reading.SubText = SubText(n);
    return reading;
}

} // namespace series::pt73w
