/*
 * Turns a meter's four segment bytes into the value and exponent texts of a reading. DigitChars
 * gives the characters that ValueText and DegreeLetterCode take. The same point selector must go
 * to ValueText and PointExponent, or the text and its power of ten disagree.
 */
#include "link/SerialReading.h"

namespace serialdisplay {
namespace {

constexpr char kOverloadDigit = 'L';
constexpr std::size_t kOverloadDigitIndex = 2;
// What PointedText builds from four blank digits; it must match that layout character for
// character, or a blank display would show a lone point.
constexpr std::string_view kBlankPointed = " .   ";
constexpr std::string_view kBlankDisplay = "    ";
constexpr std::string_view kDegreeExponentText = "2";

struct PointRow {
    unsigned Selector;
    std::string_view Overload;
    int32_t Exponent;
};

// Point selector to overload text and exponent; any other selector is no point or several.
constexpr PointRow kPointRows[] = {{0, "OL", 3}, {1, "OL.", 2}, {2, "O.L", 1}, {4, ".OL", 0}};
constexpr std::string_view kOverloadOfSeveralPoints = "OL";
constexpr int32_t kExponentOfSeveralPoints = 0;

const PointRow* FindPoint(unsigned selector) {
    for (const PointRow& row : kPointRows)
        if (row.Selector == selector) return &row;
    return nullptr;
}

} // namespace

Digits DigitChars(const std::array<uint8_t, 4>& segments, char (*segmentToChar)(uint8_t)) {
    Digits digits{};
    for (std::size_t i = 0; i < segments.size(); ++i) digits[i] = segmentToChar(segments[i]);
    return digits;
}

std::string_view OverloadText(unsigned selector) {
    const PointRow* row = FindPoint(selector);
    return row ? row->Overload : kOverloadOfSeveralPoints;
}

int32_t PointExponent(unsigned selector) {
    const PointRow* row = FindPoint(selector);
    return row ? row->Exponent : kExponentOfSeveralPoints;
}

// Digits 1234 give "1.234" wherever the point is lit; with the point before digit 3 (selector 2)
// PointExponent gives 1, which makes it 12.34.
std::string PointedText(const Digits& digits) {
    std::string text{digits[0], '.', digits[1], digits[2], digits[3]};
    return text == kBlankPointed ? std::string(kBlankDisplay) : text;
}

// The minus goes in front of an overload text too: selector 2 gives "-O.L".
std::string ValueText(const Digits& digits, unsigned selector, bool minus) {
    std::string text =
        digits[kOverloadDigitIndex] == kOverloadDigit ? std::string(OverloadText(selector)) : PointedText(digits);
    return minus ? "-" + text : text;
}

FunctionCode DegreeLetterCode(char lastDigit) {
    if (lastDigit == 'C') return fc::kDegreeC;
    if (lastDigit == 'F') return fc::kDegreeF;
    return 0;
}

std::string ExponentText(FunctionCode code, int32_t exponent) {
    if (fc::IsPlainDegree(code)) return std::string(kDegreeExponentText);
    return std::to_string(exponent);
}

} // namespace serialdisplay
