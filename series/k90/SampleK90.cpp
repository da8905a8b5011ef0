/*
 * Turns the value and exponent texts of a sample into the number to plot, trying a plain number
 * first, then an overload, then a state word.
 */
#include "series/k90/SampleK90.h"

#include "platform/ui/Numbers.h"

#include <algorithm>
#include <array>
#include <string>

namespace series::k90 {

namespace {

using streaming::OverloadRow;
using streaming::TakenValue;

constexpr FunctionCode kCountCodes[] = {fc::kVolt,     fc::kAcVolt,   fc::kAcDcVolt,
                                        fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr auto kRows = streaming::OverloadTable(kCountCodes);

constexpr std::array<std::string_view, 4> kZeroWords = {"Strt", "StoP", "PAUS", "Cont"};
constexpr std::string_view kCalibrating = "CALL";
constexpr int kMegahertzExponent = 6;
constexpr double kKiloPerMega = 0.001;

bool IsZeroWord(std::string_view text) {
    return std::find(kZeroWords.begin(), kZeroWords.end(), text) != kZeroWords.end();
}

} // namespace

const std::span<const OverloadRow> kOverloads = kRows;

std::optional<TakenValue> PlottedValue(std::string_view valueText, std::string_view exponentText,
                                       FunctionCode code, std::span<const OverloadRow> overloads) {
    const std::string_view trimmed = streaming::Trimmed(valueText);
    // Both kinds of word are flagged here, because "CALL" gets its value from the overload branch
    // yet must stay out of the extremes too.
    const bool word = IsZeroWord(trimmed) || trimmed == kCalibrating;
    std::string number(trimmed);
    // "1.234" with exponent "3" becomes "1.234E3"; a text that already has an "E" must not get a
    // second one.
    if (number.find('E') == std::string::npos) number.append("E").append(exponentText);

    std::optional<float> value;
    if (const auto parsed = ParseFloat(number)) {
        double v = *parsed;
        // 1.234E6 becomes 1234, so megahertz samples share one kilohertz scale with the others.
        if (code == fc::kHertz && ParseInt(exponentText) == kMegahertzExponent) v *= kKiloPerMega;
        value = streaming::AsFloat(v);
    } else if (valueText.find('L') != std::string_view::npos) {
        value = streaming::OverloadValue(valueText, exponentText, code, overloads);
    } else if (IsZeroWord(trimmed)) {
        value = 0.0f;
    }
    // A text that is no number, overload or state word plots nothing, rather than a false 0.
    if (!value) return std::nullopt;
    return TakenValue{*value, !word};
}

} // namespace series::k90
