/*
 * Turns one 20-byte display frame into a reading: value text, function code, exponent text, sub
 * reading and state flags. DecodeFrame checks the size, then collects the code from the
 * annunciator bits. DecodeMain reads the main digits next and may replace that code, so the
 * exponent is worked out only after it. The sub display and the flags depend on the frame alone.
 * Nothing is kept between frames.
 */
#include "series/k90/FrameDecodeK90.h"

#include "link/SegmentTable.h"
#include "platform/ui/Numbers.h"
#include "series/streaming/73w/FrameDecode73w.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace series::k90 {
namespace {

// The 73w meters' patterns and two more, 'u' and 'o'.
constexpr SegmentGlyph kMoreGlyphs[] = {{0xC4, 'u'}, {0xE4, 'o'}};
constexpr SegmentTable kSegments = SegmentTable(pt73w::kSegmentGlyphs).With(kMoreGlyphs);

constexpr uint8_t kPointOrSign = 0x08;

enum Byte : std::size_t { B0, B1, B2, B3, B4, B5, B6, B7, B8, B9, B10 };

struct FrameBit {
    std::size_t Byte;
    unsigned Bit;
};

// Does no bounds check of its own: DecodeFrame's size test covers every byte index used here.
bool IsSet(std::span<const uint8_t> b, FrameBit bit) {
    return ((b[bit.Byte] >> bit.Bit) & 1u) != 0;
}

struct CodeBit {
    FrameBit Bit;
    FunctionCode Code;
};
// Each lit annunciator adds its bits to the code, so a quantity can be the sum of several rows.
// B9's bit 7 and B3's bit 5 together give 0x40000 | 0x80000 = 0xC0000, which is kWatt3Ph.
constexpr CodeBit kCodeBits[] = {
    {{B3, 4}, fc::kAc},          {{B9, 1}, fc::kVolt},     {{B9, 4}, fc::kOhm},
    {{B10, 3}, fc::kOhmVariant}, {{B9, 2}, fc::kAmpere},   {{B9, 5}, fc::kHertz},
    {{B10, 6}, fc::kPercent},    {{B10, 5}, 0x10000},      {{B9, 3}, 0x20000},
    {{B9, 7}, 0x40000},          {{B3, 5}, 0x80000},       {{B9, 0}, 0x100000},
    {{B8, 4}, fc::kLowBattery},
};

// The main display: digits B4 to B7; the minus is B4's bit 3, the points B5's to B7's.
constexpr std::array<std::size_t, 4> kMainDigits = {B4, B5, B6, B7};
constexpr FrameBit kMinus{B4, 3};
constexpr FrameBit kPointBeforeDigit2{B5, 3};
constexpr FrameBit kPointBeforeDigit3{B6, 3};
constexpr FrameBit kPointBeforeDigit4{B7, 3};
constexpr FrameBit kExponentPlus3{B8, 7};
constexpr int32_t kExponentStep = 3;

// Bit 3 has to go before the lookup, or a digit with its point or sign lit would match no pattern.
char CharOf(uint8_t byte) {
    return SegmentToChar(byte & ~kPointOrSign);
}

// An 'E' in the third digit makes the fourth a hexadecimal exponent digit: 1.2E11.
constexpr std::string_view kExponentDigits = "AbCdEF";
constexpr int kFirstExponentDigit = 10;

// The digits 1, 2, E, b give "1.2E" and then "11", as 'b' is at index 1 and the count starts at
// 10. Without an 'E', or with a fourth character outside the list, that character is passed on as
// it is.
std::string LastPart(char m3, char m4) {
    if (m3 == 'E') {
        const auto at = kExponentDigits.find(m4);
        if (at != std::string_view::npos) return std::to_string(kFirstExponentDigit + static_cast<int>(at));
    }
    return std::string(1, m4);
}

// The meter shows S as a 5: the first 5 of a word is an S.
std::string Word(const serialdisplay::Digits& m) {
    std::string word(m.begin(), m.end());
    if (const auto at = word.find('5'); at != std::string::npos) word[at] = 'S';
    return word;
}

constexpr std::string_view kAutoWord = "Auto";

// Drops every annunciator bit except the low battery's, because the letters on the display, not
// the annunciators, name the function here.
FunctionCode Replaced(FunctionCode raw, FunctionCode code) {
    return code | (raw & fc::kLowBattery);
}

// The exponent of the point; for hertz three more when a point is lit.
int32_t PointExponent(unsigned points, FunctionCode code) {
    const int32_t exponent = serialdisplay::PointExponent(points);
    // The selector has one bit for each point, so 1, 2 and 4 are the cases with exactly one lit;
    // none or several leave the hertz exponent as it is.
    const bool onePoint = points == 1 || points == 2 || points == 4;
    return fc::Is(code, fc::kHertz) && onePoint ? exponent + kExponentStep : exponent;
}

struct MainDisplay {
    std::string ValueText;
    FunctionCode RawCode;
};

// Always writes the point after the first digit, and leaves the real scale to the exponent that
// DecodeFrame works out from the points. Text that parses as a number keeps the code it came with.
// Otherwise the digits are tried as an overload ("0L" in the middle), then as a temperature by the
// last letter, and last as a word.
MainDisplay DecodeMain(std::span<const uint8_t> b, FunctionCode raw, unsigned points) {
    serialdisplay::Digits m{};
    std::transform(kMainDigits.begin(), kMainDigits.end(), m.begin(), [&](std::size_t i) { return CharOf(b[i]); });
    std::string text = std::string{m[0], '.', m[1], m[2]} + LastPart(m[2], m[3]);
    if (!ParseFloat(text)) {
        if (m[1] == '0' && m[2] == 'L')
            text = serialdisplay::OverloadText(points);
        else if (m[3] == 'C')
            raw = Replaced(raw, fc::kDegreeC);
        else if (m[3] == 'F')
            raw = Replaced(raw, fc::kDegreeF);
        else
            text = Word(m);
        if (text == kAutoWord) raw = Replaced(raw, codes::kAuto);
    }
    // The sign goes on last, so that the number test and the comparison with "Auto" see the bare
    // text.
    if (IsSet(b, kMinus)) text = "-" + text;
    return {text, raw};
}

// The sub display: the first rule that holds names the reading.
constexpr FrameBit kPowerFactor{B10, 7};
constexpr FrameBit kPowerFactorMinus{B0, 3};
constexpr FrameBit kHours{B10, 0};
constexpr FrameBit kSubPointAfterDigit1{B1, 3};
constexpr FrameBit kSubPointAfterDigit2{B2, 3};
constexpr FrameBit kLineVoltage{B3, 3};
// Either of B10's bits 5 and 6 must be lit along with either of B9's bits 1 and 2, the volt and
// ampere annunciators; one group alone doesn't make the reading a distortion.
constexpr uint8_t kDistortionB10 = 0x60;
constexpr uint8_t kDistortionB9 = 0x06;
constexpr std::string_view kLineVoltagePrefix = "V-Line: ";

// The digits 1, 2, 3 read "1.23", "12.3" or "123". If both points are lit, the first one wins.
std::string PointedSub(std::span<const uint8_t> b, const std::array<char, 3>& u) {
    if (IsSet(b, kSubPointAfterDigit1)) return {u[0], '.', u[1], u[2]};
    if (IsSet(b, kSubPointAfterDigit2)) return {u[0], u[1], '.', u[2]};
    return {u[0], u[1], u[2]};
}

// The order decides when several annunciators are lit: power factor comes before hours, hours
// before distortion and line voltage last. When no rule holds, both texts stay empty.
void DecodeSub(std::span<const uint8_t> b, TFrameReading& reading) {
    const std::array<char, 3> u = {CharOf(b[B0]), CharOf(b[B1]), CharOf(b[B2])};
    if (IsSet(b, kPowerFactor)) {
        reading.SubFuncText = "PF";
        // The point is fixed after the first digit, because B0's bit 3 is the sign in this case:
        // 0, 9, 5 with that bit lit reads "-0.95".
        reading.SubValueText = std::string(IsSet(b, kPowerFactorMinus) ? "-" : "") + u[0] + '.' + u[1] + u[2];
    } else if (IsSet(b, kHours)) {
        reading.SubFuncText = "Hr.";
        reading.SubValueText = PointedSub(b, u);
    } else if ((b[B10] & kDistortionB10) != 0 && (b[B9] & kDistortionB9) != 0) {
        reading.SubFuncText = "THD%";
        reading.SubValueText = PointedSub(b, u);
    } else if (IsSet(b, kLineVoltage)) {
        reading.SubValueText = std::string(kLineVoltagePrefix) + u[0] + u[1] + u[2];
    }
}

constexpr uint8_t kPhaseBits = 0x0F;
constexpr FrameBit kPhasesShown{B8, 0};
constexpr FrameBit kALags{B9, 6};
constexpr FrameBit kHold{B3, 2};
constexpr FrameBit kPeak{B10, 1};
constexpr FrameBit kWiring4W{B3, 7};
constexpr FrameBit kWiringSelect0{B3, 0};
constexpr FrameBit kWiringSelect1{B3, 1};

// B8's low four bits already have the layout of mode::kPhases and kL1 to kL3, so they are copied
// without a shift: 0x07 means phases shown, L1 and L2. With bit 0 clear the phase bits are
// dropped. 4W needs B3's bit 7 and at least one of its bits 0 and 1.
uint8_t ModeFlags(std::span<const uint8_t> b) {
    uint8_t flags = IsSet(b, kPhasesShown) ? static_cast<uint8_t>(b[B8] & kPhaseBits) : 0;
    if (IsSet(b, kALags)) flags |= mode::kALags;
    if (IsSet(b, kHold)) flags |= mode::kHold;
    if (IsSet(b, kPeak)) flags |= mode::kPeak;
    if (IsSet(b, kWiring4W) && (IsSet(b, kWiringSelect0) || IsSet(b, kWiringSelect1))) flags |= mode::k4W;
    return flags;
}

} // namespace

char SegmentToChar(uint8_t pattern) {
    return kSegments(pattern);
}

std::optional<TFrameReading> DecodeFrame(std::span<const uint8_t> frame) {
    // The fixed indices up to B10 rely on this test.
    if (frame.size() != kFrameBytes) return std::nullopt;

    FunctionCode raw = 0;
    for (const CodeBit& c : kCodeBits)
        if (IsSet(frame, c.Bit)) raw |= c.Code;
    raw = pt73w::AsPlainAc(raw);

    const unsigned points = serialdisplay::PointSelector(IsSet(frame, kPointBeforeDigit2), IsSet(frame, kPointBeforeDigit3),
                                                         IsSet(frame, kPointBeforeDigit4));
    const MainDisplay main = DecodeMain(frame, raw, points);

    TFrameReading reading;
    reading.ValueText = main.ValueText;
    reading.RawCode = main.RawCode;
    // Uses the code from DecodeMain, not the raw one, since a temperature or "Auto" may have
    // replaced it. Hertz with one point lit and the plus-3 bit set gets both steps, 6 in all.
    const int32_t exponent = PointExponent(points, main.RawCode) + (IsSet(frame, kExponentPlus3) ? kExponentStep : 0);
    reading.ExponentText = serialdisplay::ExponentText(main.RawCode, exponent);
    DecodeSub(frame, reading);
    reading.ModeFlags = ModeFlags(frame);
    return reading;
}

} // namespace series::k90
