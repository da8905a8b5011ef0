#include "series/streaming/SerialSample.h"

#include "platform/ui/Numbers.h"

#include <cmath>
#include <limits>

namespace series::streaming {

namespace {

constexpr FunctionCode kCountCodes[] = {
    fc::kAcVolt,   fc::kDcVolt,   fc::kAcDcVolt,  fc::kVolt | fc::kVoltSecondMode,
    fc::kAcAmpere, fc::kDcAmpere, fc::kAcDcAmpere};
constexpr FunctionCode kFaradCodes[] = {fc::kFarad};
constexpr FunctionCode kDegreeCodes[] = {fc::kDegreeC, fc::kDegreeF};
constexpr FunctionCode kNineNineCodes[] = {fc::kOhm, fc::kHertz};
constexpr FunctionCode kHighOhmCodes[] = {fc::kOhmHigh};
constexpr FunctionCode kPercentCodes[] = {fc::kPercent};

constexpr OverloadRow kStreamingRows[] = {
    {kCountCodes, 6.6},    {kFaradCodes, 5.5},           {kDegreeCodes, 1100, false},
    {kNineNineCodes, 9.9}, {kHighOhmCodes, 1000, false}, {kPercentCodes, 110, false},
};

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<float> AsFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

const OverloadRow* RowOf(FunctionCode code, std::span<const OverloadRow> overloads) {
    for (const OverloadRow& row : overloads)
        for (const FunctionCode c : row.Codes)
            if (c == code) return &row;
    return nullptr;
}

} // namespace

const std::span<const OverloadRow> kStreamingOverloads = kStreamingRows;

std::optional<float> SampleValue(std::string_view valueText, std::string_view exponentText, FunctionCode code,
                                 std::span<const OverloadRow> overloads) {
    std::string number(Trimmed(valueText));
    number.append("E").append(exponentText);
    if (const auto value = ParseFloat(number)) return AsFloat(*value);

    if (valueText.find('L') == std::string_view::npos) return std::nullopt;
    const OverloadRow* row = RowOf(code, overloads);
    if (row == nullptr) return std::nullopt;
    double value = row->Factor;
    if (row->ScalesWithExponent) {
        const auto e = ParseInt(exponentText);
        if (!e) return std::nullopt;
        value *= std::pow(10.0, *e);
    }
    if (valueText.find('-') != std::string_view::npos) value = -value;
    return AsFloat(value);
}

} // namespace series::streaming
