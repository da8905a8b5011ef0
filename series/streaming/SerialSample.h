#pragma once
// What the serial recorder plots for one reading: the value text times ten to its exponent, or for
// an overload text (one with an "L") a substitute that stands for the end of the range. Which codes
// have a substitute differs by program, so the substitutes are a table of the program's.
#include "link/FunctionCode.h"

#include <array>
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

namespace overloads {
inline constexpr FunctionCode kFaradCodes[] = {fc::kFarad};
inline constexpr FunctionCode kDegreeCodes[] = {fc::kDegreeC, fc::kDegreeF};
inline constexpr FunctionCode kNineNineCodes[] = {fc::kOhm, fc::kHertz};
inline constexpr FunctionCode kHighOhmCodes[] = {fc::kOhmHigh};
inline constexpr FunctionCode kPercentCodes[] = {fc::kPercent};
} // namespace overloads

// The substitutes of a streaming program whose volt and ampere codes (6.6 times ten to the
// exponent) are countCodes: farads 5.5, ohms and hertz 9.9 times ten to the exponent; degrees
// 1100, the high ohm range 1000 and percent 110. The programs differ in their count codes only.
constexpr std::array<OverloadRow, 6> StreamingOverloads(std::span<const FunctionCode> countCodes) {
    using namespace overloads;
    return {{{countCodes, 6.6},
             {kFaradCodes, 5.5},
             {kDegreeCodes, 1100, false},
             {kNineNineCodes, 9.9},
             {kHighOhmCodes, 1000, false},
             {kPercentCodes, 110, false}}};
}

// The 94w/95w program's substitutes: its count codes are the AC, DC and AC+DC volts and amperes
// and code 20.
extern const std::span<const OverloadRow> kStreamingOverloads;

// The plotted value of a reading; none when it gives no sample (a text that is no number and no
// overload, an overload without a substitute, or a value beyond the range of a float). A
// temperature's value text may end in the degree letter that the meter shows; it is no part of
// the number.
std::optional<float> SampleValue(std::string_view valueText, std::string_view exponentText, FunctionCode code,
                                 std::span<const OverloadRow> overloads);

// A sample's time text has its tenths in three columns (" 14:05:09.7  ", 13 characters).
constexpr int kTimeTenthsWidth = 3;

} // namespace series::streaming
