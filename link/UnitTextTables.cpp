#include "link/UnitTextTables.h"

#include "records/FixedText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

std::optional<int32_t> ParseExponent(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t WriteText(std::string_view text, std::span<char> dest) {
    SetFixedText(dest, text);
    return static_cast<int32_t>(FixedText(dest).size());
}

} // namespace

int32_t ExponentOfRange(const UnitTextTables& tables, FunctionCode code, std::string_view exponentText) {
    const std::optional<int32_t> b = ParseExponent(exponentText);
    if (!b) return 0;
    for (const RangeRule& rule : tables.Ranges) {
        if (std::find(rule.Codes.begin(), rule.Codes.end(), fc::WithoutLowBattery(code)) == rule.Codes.end())
            continue;
        if (rule.ThousandsOfRange) return (*b - rule.ThousandsOffset) / 3 * 3;
        for (const RangeStep& step : rule.Steps)
            if (*b >= step.Low && *b <= step.High) return step.Exponent;
        return rule.Default;
    }
    return 0;
}

int32_t PrefixText(const UnitTextTables& tables, FunctionCode code, int32_t exponent, std::span<char> dest) {
    const auto it = std::find_if(tables.Prefixes.begin(), tables.Prefixes.end(), [&](const PrefixRow& row) {
        return row.Exponent == exponent && (row.Code == 0 || fc::Is(code, row.Code));
    });
    return WriteText(it == tables.Prefixes.end() ? "" : it->Text, dest);
}

int32_t UnitText(const UnitTextTables& tables, FunctionCode code, std::span<char> dest) {
    const FunctionCode bare = fc::WithoutLowBattery(code);
    const auto it = std::find_if(tables.Units.begin(), tables.Units.end(),
                                 [bare](const UnitRow& row) { return row.Code == bare; });
    return WriteText(it == tables.Units.end() ? "" : it->Text, dest);
}
