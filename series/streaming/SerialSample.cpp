/*
 * Turns a reading's value and exponent texts into the float that a sample plots. SampleValue joins
 * the two into one number and parses it; only when that fails does OverloadValue look for a
 * substitute in the program's table. An empty optional is handed up through each step, so an
 * unusable reading gives no sample instead of a zero.
 */
#include "series/streaming/SerialSample.h"

#include "platform/ui/Numbers.h"

#include <cmath>
#include <limits>

namespace series::streaming {

namespace {

constexpr FunctionCode kCountCodes[] = {
    fc::kAcVolt,   fc::kDcVolt,   fc::kAcDcVolt,  fc::kVolt | fc::kVoltSecondMode,
    fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr auto kStreamingRows = OverloadTable(kCountCodes);

// The first row listing the code wins, so the order of a table matters if two rows share a code.
const OverloadRow* RowOf(FunctionCode code, std::span<const OverloadRow> overloads) {
    for (const OverloadRow& row : overloads)
        if (fc::IsAnyOf(code, row.Codes)) return &row;
    return nullptr;
}

bool IsDegreeLetter(char c) {
    return c == 'C' || c == 'F';
}

} // namespace

// Constant-initialized from constexpr rows, so a SerialRecorder built during static initialization
// already copies a filled span.
const std::span<const OverloadRow> kStreamingOverloads = kStreamingRows;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Text of blanks alone must leave here, since substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<float> AsFloat(double value) {
    // The range test comes before the cast, because converting a double outside float's range is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<float> SampleValue(std::string_view valueText, std::string_view exponentText, FunctionCode code,
                                 std::span<const OverloadRow> overloads) {
    std::string_view digits = Trimmed(valueText);
    // The letter has to go before the exponent is appended: "25.3C" with exponent "0" becomes
    // "25.3E0", not "25.3CE0".
    if (fc::IsAnyOf(code, overload_codes::kDegree) && !digits.empty() && IsDegreeLetter(digits.back()))
        digits.remove_suffix(1);
    std::string number(digits);
    number.append("E").append(exponentText);
    if (const auto value = ParseFloat(number)) return AsFloat(*value);
    return OverloadValue(valueText, exponentText, code, overloads);
}

std::optional<float> OverloadValue(std::string_view valueText, std::string_view exponentText, FunctionCode code,
                                   std::span<const OverloadRow> overloads) {
    if (valueText.find('L') == std::string_view::npos) return std::nullopt;
    const OverloadRow* row = RowOf(code, overloads);
    if (row == nullptr) return std::nullopt;
    double value = row->Factor;
    // The exponent is parsed only for scaling rows, so a fixed substitute such as 1100 works
    // whatever that text holds. For ohms, "-0L" with exponent "3" gives 9.9 x 1000, negated below
    // to -9900.
    if (row->ScalesWithExponent) {
        const auto e = ParseInt(exponentText);
        if (!e) return std::nullopt;
        value *= std::pow(10.0, *e);
    }
    if (valueText.find('-') != std::string_view::npos) value = -value;
    return AsFloat(value);
}

std::optional<TakenValue> PlainSampleValue(std::string_view valueText, std::string_view exponentText,
                                           FunctionCode code, std::span<const OverloadRow> overloads) {
    const auto value = SampleValue(valueText, exponentText, code, overloads);
    if (!value) return std::nullopt;
    return TakenValue{*value};
}

} // namespace series::streaming
