#pragma once
// Texts of a FunctionCode and an SI exponent: unit symbols, prefixes, mode texts, and the exponent
// a meter-memory range stands for. The live displays use FuncUnitString; the meter-memory
// readings use ExponentOfRange, PrefixText and UnitText, whose tables differ in places. Every lookup
// ignores the code's low-battery bit.
#include "link/FunctionCode.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Unit symbol of the live path: "V", "A", "W" (the ohm sign in the Symbol font), "dB", ...;
// empty for 0 and the temperature-input codes, "?" for a code it does not know.
std::string FuncUnitString(FunctionCode code);

// The SI exponent of a meter-memory range: range is a decimal integer text; 0 when it is not one.
int32_t ExponentOfRange(FunctionCode code, std::string_view range);

// Writes the prefix of an exponent ("n", "u", "m", "k", "M"; "dB" for decibel at -3, so that the
// reading shows as "dBm") into dest, bounded and NUL-terminated; returns the length written.
int32_t PrefixText(FunctionCode code, int32_t exponent, std::span<char> dest);

// Writes the meter-memory unit text of code (empty for an unknown code) into
// dest, bounded and NUL-terminated; returns the length written.
int32_t UnitText(FunctionCode code, std::span<char> dest);

// Mode texts: main display "AC", "DC", "DC+AC", "T1", "T2", "T1-T2" or empty; the sub display
// shows only "AC" (AC volt, AC ampere) and the temperature inputs.
std::string MainModeText(FunctionCode code);
std::string SubModeText(FunctionCode code);
