/*
 * Looks up SI exponents, prefix texts and unit texts in the tables a program hands in. All three
 * lookups go through FindRow, which searches the program's own rows and then those of its Base.
 * ExponentOfRange yields an exponent in the form PrefixText takes, and the two text routines write
 * through WriteText, so a missing row gives an empty text and length 0.
 */
#include "link/UnitTextTables.h"

#include "records/FixedText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {

std::optional<int32_t> ParseExponent(std::string_view text) {
    // std::from_chars accepts no leading plus, so it is taken off here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars reads a minus by itself; without this test "+-3" would pass as -3.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "3x", an empty text and a value beyond int32 are all
    // refused.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int32_t Clamped(int64_t exponent) {
    return static_cast<int32_t>(std::clamp<int64_t>(exponent, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The length is read back from dest, so it counts what was stored and not what was asked for.
int32_t WriteText(std::string_view text, std::span<char> dest) {
    SetFixedText(dest, text);
    return static_cast<int32_t>(FixedText(dest).size());
}

// The first row of the tables or, failing that, of their bases that matches.
template <typename Row, typename Rows, typename Matches>
const Row* FindRow(const UnitTextTables& tables, Rows rowsOf, Matches matches) {
    // The nearest table wins, and the chain of Bases must end in a null pointer, or a missing row
    // would loop forever.
    for (const UnitTextTables* t = &tables; t != nullptr; t = t->Base) {
        const std::span<const Row> rows = rowsOf(*t);
        const auto it = std::find_if(rows.begin(), rows.end(), matches);
        if (it != rows.end()) return &*it;
    }
    return nullptr;
}

} // namespace

// With ThousandsOfRange and an offset of 1, exponent 5 gives 4 / 3 * 3 = 3, and -1 gives -2 / 3 *
// 3 = 0, since integer division drops the fraction. That rule is tested before Shift, and Shift
// before the steps.
int32_t ExponentOfRange(const UnitTextTables& tables, FunctionCode code, std::string_view exponentText) {
    const std::optional<int32_t> b = ParseExponent(exponentText);
    if (!b) return 0;
    const FunctionCode bare = fc::WithoutLowBattery(code);
    const RangeRule* rule = FindRow<RangeRule>(
        tables, [](const UnitTextTables& t) { return t.Ranges; },
        [bare](const RangeRule& r) { return std::find(r.Codes.begin(), r.Codes.end(), bare) != r.Codes.end(); });
    if (rule == nullptr) return 0;
    // In 64 bits: the exponent text may come from a file and hold any int32.
    if (rule->ThousandsOfRange) return Clamped((int64_t{*b} - rule->ThousandsOffset) / 3 * 3);
    if (rule->Shift) return Clamped(int64_t{*b} + rule->Shift->By);
    for (const RangeStep& step : rule->Steps)
        if (*b >= step.Low && *b <= step.High) return step.Exponent;
    return rule->Default;
}

// The first matching row wins, so a row for one code must stand before the row with Code 0 of the
// same exponent.
int32_t PrefixText(const UnitTextTables& tables, FunctionCode code, int32_t exponent, std::span<char> dest) {
    const PrefixRow* row = FindRow<PrefixRow>(
        tables, [](const UnitTextTables& t) { return t.Prefixes; },
        [&](const PrefixRow& r) { return r.Exponent == exponent && (r.Code == 0 || fc::Is(code, r.Code)); });
    return WriteText(row == nullptr ? "" : row->Text, dest);
}

int32_t UnitText(const UnitTextTables& tables, FunctionCode code, std::span<char> dest) {
    const FunctionCode bare = fc::WithoutLowBattery(code);
    const UnitRow* row = FindRow<UnitRow>(
        tables, [](const UnitTextTables& t) { return t.Units; }, [bare](const UnitRow& r) { return r.Code == bare; });
    return WriteText(row == nullptr ? "" : row->Text, dest);
}
