#pragma once
// The serial analog meter's dial as a program draws it: the scale picture of a reading's code,
// chosen by the first row that matches, and the full scale the meter rests at before the first
// reading. Each program hands its table in its description.
#include "link/FunctionCode.h"

#include <cstdint>
#include <optional>
#include <span>

namespace series::streaming {

// The scale pictures (bitmap resources) of the serial programs.
namespace scale {
constexpr int k0To10 = 13;
constexpr int k0To5 = 14;
constexpr int k0To20 = 15;
constexpr int k0To6 = 30;
} // namespace scale

struct DialRow {
    std::span<const FunctionCode> Codes;
    int Scale;
    // The row holds only at this multiplier exponent (capacitance counted in thousands); empty: at any.
    std::optional<int32_t> AtExponent;
};

// A multiplier text of the program's own for a code at one multiplier exponent.
struct MultiplierRow {
    FunctionCode Code;
    int32_t Exponent;
    const char* Text;
};

// A program whose dial is another's with a few rows of its own names that one as its Base: its
// rows are tried first, then the base's, and its OtherScale holds where neither has a row.
struct DialTable {
    std::span<const DialRow> Rows;
    int OtherScale;         // the scale of a code no row matches
    int64_t RestFullScale;  // the full scale before the first reading
    const DialTable* Base = nullptr;
    // Multiplier texts that are not "x" and the power of ten; none when empty.
    std::span<const MultiplierRow> Multipliers = {};
};

// The scale picture for a reading's code and multiplier exponent.
int ScaleOf(const DialTable& table, FunctionCode code, int32_t multiplierExponent);
// The table's own multiplier text for a code and multiplier exponent; null for the power of ten.
const char* OwnMultiplierText(const DialTable& table, FunctionCode code, int32_t multiplierExponent);

// The 94w/95w program's dial: the canonical one of the serial generation.
extern const DialTable kSerialDial;

} // namespace series::streaming
