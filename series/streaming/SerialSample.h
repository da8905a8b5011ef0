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

// The substitutes the programs share besides their counting codes: farads 5.5, ohms and hertz 9.9
// times ten to the exponent; degrees 1100, the high ohm range 1000 and percent 110.
namespace overload_codes {
inline constexpr FunctionCode kFarad[] = {fc::kFarad};
inline constexpr FunctionCode kDegree[] = {fc::kDegreeC, fc::kDegreeF};
inline constexpr FunctionCode kNineNine[] = {fc::kOhm, fc::kHertz};
inline constexpr FunctionCode kHighOhm[] = {fc::kOhmHigh};
inline constexpr FunctionCode kPercent[] = {fc::kPercent};
} // namespace overload_codes

// A program's table: an overload on one of countCodes (its volts and amperes) plots 6.6 times ten
// to the exponent; the other codes as the programs share them.
constexpr std::array<OverloadRow, 6> OverloadTable(std::span<const FunctionCode> countCodes) {
    namespace c = overload_codes;
    return {{{countCodes, 6.6},
             {c::kFarad, 5.5},
             {c::kDegree, 1100, false},
             {c::kNineNine, 9.9},
             {c::kHighOhm, 1000, false},
             {c::kPercent, 110, false}}};
}

// The 94w/95w program's substitutes: volts AC, DC, AC+DC and code 20 and amperes count 6.6.
extern const std::span<const OverloadRow> kStreamingOverloads;

// The plotted value of a reading; none when it gives no sample (a text that is no number and no
// overload, an overload without a substitute, or a value beyond the range of a float). A
// temperature's value text may end in the degree letter that the meter shows; it is no part of
// the number.
std::optional<float> SampleValue(std::string_view valueText, std::string_view exponentText, FunctionCode code,
                                 std::span<const OverloadRow> overloads);

// The substitute of an overload text on code; none for a code without one.
std::optional<float> OverloadValue(std::string_view valueText, std::string_view exponentText,
                                   FunctionCode code, std::span<const OverloadRow> overloads);
// A value as the float a record holds; none beyond a float's range.
std::optional<float> AsFloat(double value);
// The text without the blanks around it.
std::string_view Trimmed(std::string_view text);

// What a sample plots, and whether it may become the recorder's maximum or minimum.
struct TakenValue {
    float Value = 0.0f;
    bool MovesMaxMin = true;
};
// A program's rule from the main window's reading to what a sample plots; none: no sample.
using ValueRule = std::optional<TakenValue> (*)(std::string_view valueText, std::string_view exponentText,
                                                FunctionCode code, std::span<const OverloadRow> overloads);
// SampleValue as a rule: every sample may move the maximum and the minimum.
std::optional<TakenValue> PlainSampleValue(std::string_view valueText, std::string_view exponentText,
                                           FunctionCode code, std::span<const OverloadRow> overloads);

// A sample's time text has its tenths in three columns (" 14:05:09.7  ", 13 characters).
constexpr int kTimeTenthsWidth = 3;

} // namespace series::streaming
