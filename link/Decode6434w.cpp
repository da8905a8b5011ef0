#include "link/Decode6434w.h"

#include "link/Getunitfuncstr.h"

#include <algorithm>
#include <array>
#include <span>

namespace decode6434w {
namespace {

// One annunciator: an LCD byte and the bit mask within it.
struct LcdBit {
    uint8_t Byte;
    uint8_t Mask;
};

constexpr bool IsLit(const LcdBytes& lcd, LcdBit bit) {
    return bit.Mask != 0 && (lcd[bit.Byte] & bit.Mask) != 0;
}

constexpr LcdBit kNone{0, 0};

// Seven-segment bytes: a 0x08, b 0x80, c 0x20, d 0x01, e 0x02, f 0x04, g 0x40; 0x10 is the
// decimal-point selector (or an annunciator) and no segment.
constexpr uint8_t kNotASegment = 0x10;

struct SegmentChar {
    uint8_t Segments;
    char Char;
};

constexpr SegmentChar kSegmentChars[] = {
    {0x00, ' '}, {0x07, 'L'}, {0x0F, 'C'}, {0x20, 'i'}, {0x23, 'u'}, {0x40, '-'}, {0x42, 'r'}, {0x47, 't'},
    {0x4E, 'F'}, {0x4F, 'E'}, {0x62, 'n'}, {0x63, 'o'}, {0x67, 'b'}, {0x6D, '5'}, {0x6F, '6'}, {0xA0, '1'},
    {0xA7, 'U'}, {0xA8, '7'}, {0xAF, '0'}, {0xCB, '2'}, {0xCE, 'P'}, {0xE3, 'd'}, {0xE4, '4'}, {0xE5, 'y'},
    {0xE6, 'H'}, {0xE9, '3'}, {0xEC, 'g'}, {0xED, '9'}, {0xEE, 'A'}, {0xEF, '8'},
};
constexpr char kUnknownSegments = '?';

constexpr std::array<char, 256> MakeCharTable() {
    std::array<char, 256> table{};
    table.fill(kUnknownSegments);
    for (const SegmentChar& sc : kSegmentChars) table[sc.Segments] = sc.Char;
    return table;
}
constexpr std::array<char, 256> kCharOfSegments = MakeCharTable();

constexpr std::size_t kDigits = 4;

struct DisplayLayout {
    std::array<uint8_t, kDigits> DigitBytes; // left to right
    LcdBit Minus;
};

constexpr DisplayLayout kMainDisplay{{2, 3, 4, 5}, {1, 0x80}};
constexpr DisplayLayout kSubDisplay{{7, 8, 9, 10}, {6, 0x20}};

// Point selector = 4 x (first digit's 0x10) + 2 x (second's) + (third's); the entry is the number
// of digits before the point, 0 for no point (also for the selectors that light two points).
constexpr uint8_t kPointSelectorMask = kNotASegment;
constexpr std::array<std::size_t, 8> kDigitsBeforePoint = {0, 3, 2, 0, 1, 0, 0, 0};

std::string DisplayText(const LcdBytes& lcd, const DisplayLayout& layout) {
    std::size_t selector = 0;
    for (std::size_t i = 0; i + 1 < kDigits; ++i)
        selector = selector * 2 + ((lcd[layout.DigitBytes[i]] & kPointSelectorMask) ? 1 : 0);
    const std::size_t pointAfter = kDigitsBeforePoint[selector];

    std::string text;
    if (IsLit(lcd, layout.Minus)) text += '-';
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (pointAfter != 0 && i == pointAfter) text += '.';
        text += SegmentToChar(lcd[layout.DigitBytes[i]]);
    }
    return text;
}

// Exponent annunciators: exactly one lit gives its exponent, none or several give 0.
struct ExponentBit {
    LcdBit Bit;
    int32_t Exponent;
};

constexpr ExponentBit kMainExponents[] = {
    {{13, 0x08}, -9}, {{13, 0x80}, -6}, {{13, 0x40}, -3}, {{12, 0x80}, 3}, {{12, 0x40}, 6},
};
constexpr ExponentBit kSubExponents[] = {
    {{11, 0x04}, -9}, {{11, 0x40}, -6}, {{11, 0x80}, -3}, {{12, 0x04}, 3}, {{12, 0x08}, 6},
};

int32_t DisplayExponent(const LcdBytes& lcd, std::span<const ExponentBit> bits) {
    int32_t exponent = 0;
    int lit = 0;
    for (const ExponentBit& e : bits) {
        if (IsLit(lcd, e.Bit)) {
            exponent = e.Exponent;
            ++lit;
        }
    }
    return lit == 1 ? exponent : 0;
}

// Annunciators of the function codes; kNone where a display has no such annunciator.
struct CodeBit {
    FunctionCode Code;
    LcdBit Main;
    LcdBit Sub;
};

constexpr CodeBit kCodeBits[] = {
    {fc::kAc, {0, 0x10}, {6, 0x40}},       {fc::kDc, {0, 0x20}, {6, 0x80}},
    {fc::kVolt, {13, 0x20}, {11, 0x10}},   {fc::kFarad, {13, 0x01}, {11, 0x01}},
    {fc::kOhm, {12, 0x20}, {12, 0x02}},    {fc::kOhmVariant, {6, 0x01}, kNone},
    {fc::kAmpere, {13, 0x10}, {11, 0x20}}, {fc::kHertz, {12, 0x10}, {12, 0x01}},
    {fc::kPercent, {13, 0x04}, kNone},     {fc::kSiemens, {13, 0x02}, {11, 0x02}},
    {fc::kDecibel, {5, 0x10}, kNone},      {fc::kT2, {1, 0x08}, {6, 0x02}},
    {fc::kT1, {1, 0x01}, {6, 0x04}},       {fc::kLowBattery, {6, 0x08}, kNone},
};

// The volt variant bit joins only a plain AC or DC volt main code.
constexpr LcdBit kVoltVariantBit{14, 0x08};
constexpr FunctionCode kVoltVariantCodes[] = {fc::kAcVolt, fc::kDcVolt};

// A temperature reading shows its scale in the fourth digit.
struct ScaleDigit {
    char Char;
    FunctionCode Code;
};
constexpr ScaleDigit kScaleDigits[] = {{'C', fc::kDegreeC}, {'F', fc::kDegreeF}};

FunctionCode ScaleOfDigit(uint8_t segments) {
    const char c = SegmentToChar(segments);
    for (const ScaleDigit& s : kScaleDigits)
        if (s.Char == c) return s.Code;
    return 0;
}

} // namespace

bool IsCompleteLiveReply(std::size_t receivedBytes) {
    return receivedBytes >= kLiveReplyBytes;
}

char SegmentToChar(uint8_t segments) {
    return kCharOfSegments[static_cast<uint8_t>(segments & ~kNotASegment)];
}

TDisplayTexts DecodeDigits(const LcdBytes& lcd) {
    return {DisplayText(lcd, kMainDisplay), DisplayText(lcd, kSubDisplay)};
}

TDisplayCodes DecodeFunctionCodes(const LcdBytes& lcd) {
    TDisplayCodes codes;
    for (const CodeBit& b : kCodeBits) {
        if (IsLit(lcd, b.Main)) codes.Main |= b.Code;
        if (IsLit(lcd, b.Sub)) codes.Sub |= b.Code;
    }
    const FunctionCode plainMain = fc::WithoutLowBattery(codes.Main);
    if (IsLit(lcd, kVoltVariantBit) && std::find(std::begin(kVoltVariantCodes), std::end(kVoltVariantCodes),
                                                 plainMain) != std::end(kVoltVariantCodes))
        codes.Main |= fc::kVoltVariant;
    codes.Main |= ScaleOfDigit(lcd[kMainDisplay.DigitBytes.back()]);
    codes.Sub |= ScaleOfDigit(lcd[kSubDisplay.DigitBytes.back()]);
    return codes;
}

TDisplayExponents DecodeExponents(const LcdBytes& lcd) {
    return {DisplayExponent(lcd, kMainExponents), DisplayExponent(lcd, kSubExponents)};
}

bool MainMinusLit(const LcdBytes& lcd) {
    return IsLit(lcd, kMainDisplay.Minus);
}

bool SubMinusLit(const LcdBytes& lcd) {
    return IsLit(lcd, kSubDisplay.Minus);
}

TDecodedFrame DecodeFrame(const LcdBytes& lcd) {
    TDecodedFrame frame;
    TDisplayTexts texts = DecodeDigits(lcd);
    frame.MainData = std::move(texts.Main);
    frame.SubData = std::move(texts.Sub);
    frame.MainMinus = MainMinusLit(lcd) ? 1 : 0;
    frame.SubMinus = SubMinusLit(lcd) ? 1 : 0;
    const TDisplayCodes codes = DecodeFunctionCodes(lcd);
    frame.MainCodeFull = codes.Main;
    frame.SubCodeFull = codes.Sub;
    const TDisplayExponents exponents = DecodeExponents(lcd);
    frame.MainExponent = exponents.Main;
    frame.SubExponent = exponents.Sub;
    return frame;
}

std::string CodeUnit(FunctionCode code) {
    return FuncUnitString(code);
}

std::string ExponentPrefix(int32_t exponent) {
    // The live path has no decibel exchange: the plain prefix table, asked with no function.
    std::array<char, 4> prefix{};
    PrefixText(0, exponent, prefix);
    return prefix.data();
}

} // namespace decode6434w
