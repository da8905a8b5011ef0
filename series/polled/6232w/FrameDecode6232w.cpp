/*
 * Decodes the 6232w meter's replies without touching a port or keeping state. DecodeDisplayFrame
 * first strips the 16 bytes to nibbles, then reads the digits, points, sign, function bits and
 * prefix from them, and leaves a mantissa text, an exponent text and a function code. The model
 * and status replies go through the same NibbleOf.
 */
#include "series/polled/6232w/FrameDecode6232w.h"

#include "link/NibbleFrame.h"
#include "link/SegmentTable.h"

#include <algorithm>

namespace series::pt6232w {

namespace {

constexpr int kNibbleShift = 2;
constexpr uint8_t kNibbleMask = 0x0F;

uint8_t NibbleOf(uint8_t byte) {
    return (byte >> kNibbleShift) & kNibbleMask;
}

Nibbles NibblesOf(std::span<const uint8_t, kFrameBytes> frame) {
    Nibbles n{};
    std::transform(frame.begin(), frame.end(), n.begin(), NibbleOf);
    return n;
}

// Digits from the left; bit 7 of a segment byte is the point after the digit.
constexpr std::array<DigitNibbles, 4> kDigitNibbles = {{{10, 11}, {8, 9}, {6, 7}, {4, 5}}};
constexpr uint8_t kWholeNibble = 0x0F;
constexpr std::size_t kLastDigit = 3;

// Bit 3 of a digit's upper nibble is bit 7 of its segment byte. The fourth digit has no point of
// its own here.
constexpr NibbleBitRef kPointAfterDigit1{10, 3}, kPointAfterDigit2{8, 3}, kPointAfterDigit3{6, 3};
constexpr NibbleBitRef kMinus{13, 1};

// Prefix bits: nibble 0 above nibble 3, bits 0 of nibble 3 and 0, 1 of nibble 0 masked away. One
// bit alone gives its exponent; none or several give 0.
constexpr std::size_t kPrefixHighNibble = 0, kPrefixLowNibble = 3;
constexpr uint8_t kPrefixMask = 0xCE;
struct PrefixBit {
    uint8_t Bits;
    int32_t Exponent;
};
constexpr PrefixBit kPrefixBits[] = {{0x02, -9}, {0x04, -6}, {0x08, -3}, {0x40, 3}, {0x80, 6}};

int32_t PrefixExponent(const Nibbles& n) {
    // The mask is needed because bits 0 and 1 of nibble 0 are the hertz and ohm bits of kCodeBits.
    // With ohm and kilo lit nibble 0 is 6, the byte is 0x60, and only after masking does it equal
    // 0x40 and give exponent 3.
    const uint8_t bits = static_cast<uint8_t>(n[kPrefixHighNibble] << 4 | n[kPrefixLowNibble]) & kPrefixMask;
    for (const PrefixBit& p : kPrefixBits)
        if (p.Bits == bits) return p.Exponent;
    return 0;
}

// Each lit bit adds its part to the code, so volt (4) and DC (2) together make code 6.
constexpr NibbleCodeBit kCodeBits[] = {
    {{13, 0}, fc::kAc},     {{12, 3}, fc::kDc},          {{2, 3}, fc::kVolt},    {{2, 2}, fc::kFarad},
    {{13, 2}, fc::kVoltSecondMode},                      {{0, 1}, fc::kOhm},     {{2, 1}, fc::kOhmVariant},
    {{1, 3}, fc::kAmpere},  {{0, 0}, fc::kHertz},        {{1, 2}, fc::kPercent}, {{14, 0}, fc::kLowBattery},
};

// The degree letters are read from the last digit's whole segment byte, its point bit included,
// so that a "C" or "F" with a point lit is no temperature.
struct DegreeSegments {
    uint8_t Segments;
    FunctionCode Code;
};
// The same patterns stand in kGlyphs as "C" and "F", so a temperature also ends its value text
// with that letter.
constexpr DegreeSegments kDegreeSegments[] = {{0x0F, fc::kDegreeC}, {0x27, fc::kDegreeF}};

// Capacitance is read in microfarads.
constexpr int32_t kFaradExponentShift = 6;

// Segment bits: a 0, f 1, e 2, d 3, b 4, g 5, c 6.
constexpr uint8_t kSegmentMask = 0x7F;
// The patterns are sums of the bits above: "1" lights b and c, 0x10 + 0x40 = 0x50.
constexpr SegmentGlyph kGlyphs[] = {
    {0x00, ' '}, {0x04, 'i'}, {0x0E, 'L'}, {0x0F, 'C'}, {0x20, '-'}, {0x26, 'r'}, {0x27, 'F'},
    {0x2E, 't'}, {0x2F, 'E'}, {0x37, 'P'}, {0x3D, '2'}, {0x50, '1'}, {0x51, '7'}, {0x7C, 'd'},
    {0x5F, '0'}, {0x64, 'n'}, {0x6B, '5'}, {0x6E, 'b'}, {0x6F, '6'}, {0x72, '4'}, {0x7E, 'U'},
    {0x73, 'g'}, {0x76, 'H'}, {0x77, 'A'}, {0x78, 'y'}, {0x79, '3'}, {0x7B, '9'}, {0x7F, '8'},
};
constexpr SegmentTable kSegments{kGlyphs};

struct ModelCode {
    uint8_t Code;
    int32_t Model;
};
// Codes 4 to 7 and the same codes plus 8 name the same models; codes 1 and 9 name different ones.
constexpr ModelCode kModels[] = {{1, 324}, {3, 320}, {4, 620}, {12, 620}, {5, 623}, {13, 623},
                                 {6, 626}, {14, 626}, {7, 629}, {15, 629}, {9, 327}};
constexpr int32_t kNoModel = 0;
constexpr int32_t kModelsWithoutLogger[] = {620, 623, 626, 629};

} // namespace

char SegmentToChar(uint8_t segment) {
    return kSegments(segment & kSegmentMask);
}

TSerialReading DecodeDisplayFrame(std::span<const uint8_t, kFrameBytes> frame) {
    const Nibbles n = NibblesOf(frame);
    // The whole nibbles are kept, point bit included, since the degree test below compares
    // complete bytes; SegmentToChar drops the point itself.
    const DigitSegmentBytes segments = DigitSegments(n, kDigitNibbles, kWholeNibble);
    const serialdisplay::Digits digits = serialdisplay::DigitChars(segments, SegmentToChar);
    const unsigned points = serialdisplay::PointSelector(IsSet(n, kPointAfterDigit1), IsSet(n, kPointAfterDigit2),
                                                         IsSet(n, kPointAfterDigit3));

    TSerialReading reading;
    reading.ValueText = serialdisplay::ValueText(digits, points, IsSet(n, kMinus));
    reading.RawCode = CodeOfLitBits(n, kCodeBits);
    for (const DegreeSegments& d : kDegreeSegments)
        if (segments[kLastDigit] == d.Segments) reading.RawCode |= d.Code;

    // The mantissa has its point after the first digit, so the shown point adds its own power of
    // ten: 12.34 with kilo lit is 1.234 with exponent 1 + 3 = 4.
    int32_t exponent = serialdisplay::PointExponent(points) + PrefixExponent(n);
    // This has to follow the code bits, which tell that the reading is a capacitance. 12.34
    // nanofarads gives 1 - 9 + 6 = -2, and 1.234E-2 is the value in microfarads.
    if (fc::Is(reading.RawCode, fc::kFarad)) exponent += kFaradExponentShift;
    reading.ExponentText = serialdisplay::ExponentText(reading.RawCode, exponent);
    return reading;
}

// A reply of 0x10 holds nibble 4 and so gives model 620.
int32_t ModelOfReply(uint8_t reply) {
    const uint8_t code = NibbleOf(reply);
    const auto it = std::find_if(std::begin(kModels), std::end(kModels), [code](const ModelCode& m) { return m.Code == code; });
    return it == std::end(kModels) ? kNoModel : it->Model;
}

// Tests only for the listed models, so 0, the answer for an unknown code, also gives true; a
// caller has to tell that case apart first.
bool HasDataLogger(int32_t model) {
    return std::find(std::begin(kModelsWithoutLogger), std::end(kModelsWithoutLogger), model) ==
           std::end(kModelsWithoutLogger);
}

StatusNibbles StatusOfReply(std::span<const uint8_t, kStatusBytes> reply) {
    StatusNibbles status{};
    for (std::size_t k = 0; k < kStatusNibbles; ++k) status[k] = NibbleOf(reply[k]);
    return status;
}

} // namespace series::pt6232w
