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

// "L13 bit 5" of the byte map is Bit(13, 5).
constexpr LcdBit Bit(uint8_t byte, int bit) {
    return {byte, static_cast<uint8_t>(1u << bit)};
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

constexpr DisplayLayout kMainDisplay{{2, 3, 4, 5}, Bit(1, 7)};
constexpr DisplayLayout kSubDisplay{{7, 8, 9, 10}, Bit(6, 5)};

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
    {Bit(13, 3), -9}, {Bit(13, 7), -6}, {Bit(13, 6), -3}, {Bit(12, 7), 3}, {Bit(12, 6), 6},
};
constexpr ExponentBit kSubExponents[] = {
    {Bit(11, 2), -9}, {Bit(11, 6), -6}, {Bit(11, 7), -3}, {Bit(12, 2), 3}, {Bit(12, 3), 6},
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
    {fc::kAc, Bit(0, 4), Bit(6, 6)},       {fc::kDc, Bit(0, 5), Bit(6, 7)},
    {fc::kVolt, Bit(13, 5), Bit(11, 4)},   {fc::kFarad, Bit(13, 0), Bit(11, 0)},
    {fc::kOhm, Bit(12, 5), Bit(12, 1)},    {fc::kOhmVariant, Bit(6, 0), kNone},
    {fc::kAmpere, Bit(13, 4), Bit(11, 5)}, {fc::kHertz, Bit(12, 4), Bit(12, 0)},
    {fc::kPercent, Bit(13, 2), kNone},     {fc::kSiemens, Bit(13, 1), Bit(11, 1)},
    {fc::kDecibel, Bit(5, 4), kNone},      {fc::kT2, Bit(1, 3), Bit(6, 1)},
    {fc::kT1, Bit(1, 0), Bit(6, 2)},       {fc::kLowBattery, Bit(6, 3), kNone},
};

// The volt variant bit joins only a plain AC or DC volt main code.
constexpr LcdBit kVoltVariantBit = Bit(14, 3);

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
    if (IsLit(lcd, kVoltVariantBit) && fc::IsAnyOf(codes.Main, {fc::kAcVolt, fc::kDcVolt}))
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
