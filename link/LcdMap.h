#pragma once
// The LCD map of a meter series: where its digits, decimal points, minus signs, exponent
// annunciators and function-code annunciators lie in the 20 LCD bytes. The decoding itself is the
// same for every series and lives here; a series states its map as tables, and the one rule that
// is its own (AddCodes) as a small function.
#include "link/DecodedFrame.h"
#include "link/FunctionCode.h"
#include "link/LiveReading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lcdmap {

// One annunciator: an LCD byte and the bit mask within it.
struct Bit {
    uint8_t Byte;
    uint8_t Mask;
};

// "L13 bit 5" of a byte map is At(13, 5).
constexpr Bit At(uint8_t byte, int bit) {
    return {byte, static_cast<uint8_t>(1u << bit)};
}

constexpr Bit kNone{0, 0}; // a display without that annunciator

constexpr bool IsLit(const LcdBytes& lcd, Bit bit) {
    return bit.Mask != 0 && (lcd[bit.Byte] & bit.Mask) != 0;
}

// An annunciator and the value it stands for.
template <typename T> struct Marked {
    Bit Where;
    T Value;
};

// A function-code bit and where each display lights it (kNone where it has no such annunciator).
struct CodeBit {
    FunctionCode Code;
    Bit Main;
    Bit Sub;
};

// Seven-segment patterns and their characters; every other pattern reads "?".
struct SegmentChar {
    uint8_t Segments;
    char Char;
};
constexpr char kUnknownSegments = '?';
using CharTable = std::array<char, 256>;

constexpr CharTable MakeCharTable(std::span<const SegmentChar> chars) {
    CharTable table{};
    table.fill(kUnknownSegments);
    for (const SegmentChar& sc : chars) table[sc.Segments] = sc.Char;
    return table;
}

// A display of seven-segment digits.
struct DigitDisplay {
    std::span<const uint8_t> DigitBytes;         // left to right
    std::span<const Marked<std::size_t>> Points; // point selectors, each with the digits before its point
    Bit Minus;
};

// A temperature reading shows its scale as a digit: "C" gives degree C, "F" degree F, others 0.
FunctionCode ScaleOfDigit(char c);

} // namespace lcdmap

struct TLcdMap {
    const lcdmap::CharTable* Chars;
    uint8_t NotASegment; // the bit of a digit byte that is no segment, cleared before the lookup
    lcdmap::DigitDisplay Main;
    lcdmap::DigitDisplay Sub;
    // Exactly one lit annunciator gives the exponent; none or several give 0.
    std::span<const lcdmap::Marked<int32_t>> MainExponents;
    std::span<const lcdmap::Marked<int32_t>> SubExponents;
    // One code bit for each lit annunciator.
    std::span<const lcdmap::CodeBit> CodeBits;
    // Then the series' own rule on the codes of the frame.
    void (*AddCodes)(const TLcdMap& map, const LcdBytes& lcd, TDisplayCodes& codes);
};

// The character of a seven-segment byte; "?" for a pattern the map does not know.
char SegmentToChar(const TLcdMap& map, uint8_t segments);
// Each display's digits as characters, with "-" in front when its minus sign is lit and the point
// where its one lit selector puts it (no point when none or several are lit).
TDisplayTexts DecodeDigits(const TLcdMap& map, const LcdBytes& lcd);
TDisplayCodes DecodeFunctionCodes(const TLcdMap& map, const LcdBytes& lcd);
TDisplayExponents DecodeExponents(const TLcdMap& map, const LcdBytes& lcd);
bool MainMinusLit(const TLcdMap& map, const LcdBytes& lcd);
bool SubMinusLit(const TLcdMap& map, const LcdBytes& lcd);
// Digits, minus signs, function codes and exponents, in that order.
TDecodedFrame DecodeFrame(const TLcdMap& map, const LcdBytes& lcd);
