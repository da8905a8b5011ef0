#pragma once
// What the serial recorder plots for one reading: the value text times ten to its exponent, or for
// an overload text (one with an "L") a substitute that stands for the end of the range. Which codes
// have a substitute differs by program, so the substitutes are a table of the program's.
#include "link/FunctionCode.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace series::streaming {

// An overload on one of Codes plots Factor x 10^e (e the exponent text) when ScalesWithExponent,
// else Factor itself; negated when the value text holds a "-".
struct OverloadRow {
    std::span<const FunctionCode> Codes;
    double Factor = 0;
    bool ScalesWithExponent = true;
};

// The 94w/95w program's substitutes: volts and amperes 6.6, farads 5.5, ohms, hertz 9.9 times ten
// to the exponent; degrees 1100, the high ohm range 1000 and percent 110.
extern const std::span<const OverloadRow> kStreamingOverloads;

// The plotted value of a reading; none when it gives no sample (a text that is no number and no
// overload, an overload without a substitute, or a value beyond the range of a float).
std::optional<float> SampleValue(std::string_view valueText, std::string_view exponentText, FunctionCode code,
                                 std::span<const OverloadRow> overloads);

// A sample's time text has its tenths in three columns (" 14:05:09.7  ", 13 characters).
constexpr int kTimeTenthsWidth = 3;

} // namespace series::streaming
