#pragma once
// The reading triple that every serial decoder gives, and the display rules the decoders share.
// A meter's four digits become a value text with its point always after the first character; the
// point's true place goes into the exponent. A third digit 'L' is an overload, whose text follows
// the point; a 'C' or 'F' in the last digit is a temperature.
#include "link/FunctionCode.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TSerialReading {
    std::string ValueText;    // "1.234", "-1.234", an overload text, a word, or four blanks
    std::string ExponentText; // the power of ten that turns ValueText into the base unit
    FunctionCode RawCode = 0; // bit 31 = low battery
    bool operator==(const TSerialReading&) const = default;
};

namespace serialdisplay {

using Digits = std::array<char, 4>;

// The characters of four segment bytes through a meter's segment table.
Digits DigitChars(const std::array<uint8_t, 4>& segments, char (*segmentToChar)(uint8_t));

// The point selector of a four-digit display: 4 x point before digit 2 + 2 x before digit 3 +
// before digit 4.
constexpr unsigned PointSelector(bool beforeDigit2, bool beforeDigit3, bool beforeDigit4) {
    return (beforeDigit2 ? 4u : 0u) | (beforeDigit3 ? 2u : 0u) | (beforeDigit4 ? 1u : 0u);
}

// ".OL", "O.L" or "OL." after the one lit point; "OL" with none or several.
std::string_view OverloadText(unsigned selector);

// The power of ten of the lit point for a text with its point after the first digit: 3 with no
// point, 2, 1 and 0 for the point before digit 4, 3 and 2; 0 with several.
int32_t PointExponent(unsigned selector);

// The digits as c1 "." c2 c3 c4; a blank display gives four blanks.
std::string PointedText(const Digits& digits);

// The value text of a display whose third digit 'L' means overload: the overload text of the
// point, else the pointed text; with the minus lit, a "-" in front.
std::string ValueText(const Digits& digits, unsigned selector, bool minus);

// The temperature bit the last digit lights: 0x20 for 'C', 0x40 for 'F', none otherwise.
FunctionCode DegreeLetterCode(char lastDigit);

// The exponent text of a reading: the exponent in decimal, but "2" for a temperature (codes 32
// and 64, low battery or not) whatever its point and prefix.
std::string ExponentText(FunctionCode code, int32_t exponent);

} // namespace serialdisplay
