#pragma once
// Texts of the polled programs' stored readings: the meter's digits with their point, a reading
// printed in one of the zero-padded fixed formats without overrunning the display field, the value
// a record plots, and the prefix and unit texts of the program's tables.
#include "link/UnitTextTables.h"
#include "series/polled/RecordFields.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace series::polled {

// The longest display text a record keeps.
constexpr std::size_t kDisplayRoom = field_width::kDisplayText - 1;
// The display shows three digits after the first: n digits before the point leave 3 - n after it.
constexpr int32_t kDisplayedDigits = 3;

// value x 10^n printed with a printf format that takes one precision ("%05.*f"): a negative
// precision counts as none given (six decimals), printf's rule. The text whatever its length (but
// never more decimals than the display field holds).
std::string FormatScaled(const char* format, int32_t n, int32_t precision, double value);
// The same; empty when the text would not fit the display field, so that the caller shows the
// value text instead.
std::optional<std::string> PrintScaled(const char* format, int32_t n, int32_t precision, double value);
// The same with the precision 3 - n.
std::optional<std::string> PrintScaled(const char* format, int32_t n, double value);
// The same with a format of fixed precision ("%03.0f").
std::optional<std::string> PrintScaledFixed(const char* format, int32_t n, double value);
// The volt and ampere formats: "%05.*f" (n = 3) or "%06.*f" with a minus in the value text,
// "%04.*f" (n = 3) or "%05.*f" without.
const char* SignedFormat(int32_t n, bool minus);
std::optional<std::string> PrintSigned(int32_t n, double value, bool minus);

// The plotted value of a reading: its value text without the blanks around it, "E" and its
// exponent text, read as one number; empty when that is none (an overload, an empty exponent).
std::optional<double> ValueOfTexts(std::string_view valueText, std::string_view exponentText);

// Digits as the meter shows its mantissa: a point after the first character ("1234" gives 1.234).
std::string PointAfterFirst(std::string_view digits);

inline bool Contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// Whether code, bit 31 ignored, is one of a table's codes.
inline bool InCodes(std::span<const FunctionCode> codes, FunctionCode code) {
    for (const FunctionCode c : codes)
        if (fc::Is(code, c)) return true;
    return false;
}

std::string PrefixTextOf(const UnitTextTables& tables, FunctionCode code, int32_t exponent);
std::string UnitTextOf(const UnitTextTables& tables, FunctionCode code);

} // namespace series::polled
