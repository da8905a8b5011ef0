#pragma once
// How a meter lights its display, as the frame builders of the meter series describe it: glyphs,
// where each display's digits, point selectors, minus sign and exponent annunciators lie, and one
// annunciator per function-code bit. One builder serves every layout.
#include "tests/emulators/cable/FrameBuilder.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace emulator::layout {

struct Glyph {
    char c;
    uint8_t segments;
};

// An LCD byte and a bit in it; byte -1 where a display has none.
struct Place {
    int byte;
    int bit;
};
constexpr Place kNowhere{-1, 0};

struct ExponentPlace {
    int exponent;
    Place place;
};

struct Display {
    int firstDigit;
    int digits;
    std::size_t lastPoint; // the point may follow the first to this digit
    Place minus;
    std::span<const ExponentPlace> exponents;
};

struct CodeBit {
    uint32_t value;
    Place main;
    Place sub;
};

struct Meter {
    std::span<const Glyph> glyphs;
    uint8_t pointBit;      // the selector bit of a digit byte
    bool pointOnNextDigit; // the selector sits in the digit after the point, else before it
    Display main;
    Display sub;
    std::span<const CodeBit> codeBits;
    Place lowBattery;
};

Lcd Build(const Meter& meter, const FrameReading& reading);

} // namespace emulator::layout
