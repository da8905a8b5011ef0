/*
 * Decodes the LCD bytes of one frame with a map passed in by the caller, keeping no state of its
 * own. Digits, minus signs, code bits and exponents are each found by testing annunciator bits,
 * and the frame decoder gathers the results. Points and exponents share one rule: a group counts
 * only when exactly one of its annunciators is lit.
 */
#include "link/LcdMap.h"

namespace lcdmap {
namespace {

struct ScaleDigit {
    char Char;
    FunctionCode Code;
};
constexpr ScaleDigit kScaleDigits[] = {{'C', fc::kDegreeC}, {'F', fc::kDegreeF}};

} // namespace

FunctionCode ScaleOfDigit(char c) {
    for (const ScaleDigit& s : kScaleDigits)
        if (s.Char == c) return s.Code;
    return 0;
}

} // namespace lcdmap

namespace {

using lcdmap::IsLit;

// Zero doubles as "no point", so a point in front of the first digit cannot be expressed.
constexpr std::size_t kNoPoint = 0;

template <typename T> T OneLit(const LcdBytes& lcd, std::span<const lcdmap::Marked<T>> group, T none) {
    T value = none;
    int lit = 0;
    for (const auto& m : group) {
        if (IsLit(lcd, m.Where)) {
            value = m.Value;
            ++lit;
        }
    }
    // Two lit annunciators contradict each other, so the result is none and not the last value
    // seen.
    return lit == 1 ? value : none;
}

std::string DisplayText(const TLcdMap& map, const LcdBytes& lcd, const lcdmap::DigitDisplay& display) {
    const std::size_t pointAfter = OneLit(lcd, display.Points, kNoPoint);
    std::string text;
    if (IsLit(lcd, display.Minus)) text += '-';
    for (std::size_t i = 0; i < display.DigitBytes.size(); ++i) {
        // The point goes in before digit i: four digits 1234 with pointAfter 2 give "12.34". A
        // value equal to the digit count adds no point.
        if (pointAfter != kNoPoint && i == pointAfter) text += '.';
        text += SegmentToChar(map, lcd[display.DigitBytes[i]]);
    }
    return text;
}

} // namespace

char SegmentToChar(const TLcdMap& map, uint8_t segments) {
    // Without the mask, a lit bit that is no segment would select another table entry and the
    // digit would be misread.
    return (*map.Chars)[static_cast<uint8_t>(segments & ~map.NotASegment)];
}

TDisplayTexts DecodeDigits(const TLcdMap& map, const LcdBytes& lcd) {
    return {DisplayText(map, lcd, map.Main), DisplayText(map, lcd, map.Sub)};
}

TDisplayCodes DecodeFunctionCodes(const TLcdMap& map, const LcdBytes& lcd) {
    TDisplayCodes codes;
    for (const lcdmap::CodeBit& b : map.CodeBits) {
        if (IsLit(lcd, b.Main)) codes.Main |= b.Code;
        if (IsLit(lcd, b.Sub)) codes.Sub |= b.Code;
    }
    // Runs last so that the series' rule sees the codes already collected and can change them; a
    // map without such a rule leaves the pointer null.
    if (map.AddCodes) map.AddCodes(map, lcd, codes);
    return codes;
}

TDisplayExponents DecodeExponents(const TLcdMap& map, const LcdBytes& lcd) {
    return {OneLit<int32_t>(lcd, map.MainExponents, 0), OneLit<int32_t>(lcd, map.SubExponents, 0)};
}

bool MainMinusLit(const TLcdMap& map, const LcdBytes& lcd) {
    return IsLit(lcd, map.Main.Minus);
}

bool SubMinusLit(const TLcdMap& map, const LcdBytes& lcd) {
    return IsLit(lcd, map.Sub.Minus);
}

TDecodedFrame DecodeFrame(const TLcdMap& map, const LcdBytes& lcd) {
    TDecodedFrame frame;
    TDisplayTexts texts = DecodeDigits(map, lcd);
    frame.MainData = std::move(texts.Main);
    frame.SubData = std::move(texts.Sub);
    frame.MainMinus = MainMinusLit(map, lcd) ? 1 : 0;
    frame.SubMinus = SubMinusLit(map, lcd) ? 1 : 0;
    const TDisplayCodes codes = DecodeFunctionCodes(map, lcd);
    frame.MainCodeFull = codes.Main;
    frame.SubCodeFull = codes.Sub;
    const TDisplayExponents exponents = DecodeExponents(map, lcd);
    frame.MainExponent = exponents.Main;
    frame.SubExponent = exponents.Sub;
    return frame;
}
