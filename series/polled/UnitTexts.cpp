/*
 * Turns a function code and an exponent text into the prefix and unit of a reading.
 * ExponentOfRange yields the exponent that PrefixText takes, while UnitText needs the code alone.
 * No state is kept, and the low-battery bit is dropped before a code is compared.
 */
#include "series/polled/UnitTexts.h"

#include "series/polled/ReadingText.h"

#include <algorithm>

namespace series::polled {

namespace {

struct Prefix {
    int32_t Exponent;
    std::string_view Text;
};

constexpr Prefix kPrefixes[] = {{-9, "n"}, {-6, "u"}, {-3, "m"}, {3, "K"}, {6, "M"}};
constexpr FunctionCode kDecibelCode = 8192;
constexpr int32_t kDecibelExponent = -3;
constexpr std::string_view kDecibelPrefix = "dB";

} // namespace

int32_t ExponentOfRange(const UnitTables& tables, FunctionCode code, std::string_view exponentText) {
    const std::optional<int32_t> b = IntegerOf(exponentText);
    if (!b) return 0;
    code = fc::WithoutLowBattery(code);
    for (const RangeRule& rule : tables.Ranges) {
        // The first rule that lists the code decides: if none of its steps fits, its Default is
        // returned and later rules are not tried.
        if (std::find(rule.Codes.begin(), rule.Codes.end(), code) == rule.Codes.end()) continue;
        // With Offset 1, text 6 gives 5 / 3 * 3 = 3, but -1 gives -2 / 3 * 3 = 0, not -3.
        if (rule.Thousands) return (*b - rule.Offset) / 3 * 3;
        for (const RangeStep& step : rule.Steps)
            if (*b >= step.Low && *b <= step.High) return step.Exponent;
        return rule.Default;
    }
    return 0;
}

std::string_view PrefixText(FunctionCode code, int32_t exponent) {
    // This test must come before the table search, where -3 would give "m".
    if (fc::WithoutLowBattery(code) == kDecibelCode && exponent == kDecibelExponent) return kDecibelPrefix;
    const auto it = std::find_if(std::begin(kPrefixes), std::end(kPrefixes),
                                 [exponent](const Prefix& p) { return p.Exponent == exponent; });
    return it == std::end(kPrefixes) ? std::string_view{} : it->Text;
}

std::string_view UnitText(const UnitTables& tables, FunctionCode code) {
    code = fc::WithoutLowBattery(code);
    const auto it = std::find_if(tables.Units.begin(), tables.Units.end(),
                                 [code](const CodeUnit& row) { return row.Code == code; });
    return it == tables.Units.end() ? std::string_view{} : it->Unit;
}

} // namespace series::polled
