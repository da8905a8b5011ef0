#pragma once
// Number texts of the polled programs' readings: reading a value or an exponent text as the class
// library does, printing a reading in one of the zero-padded fixed formats without overrunning the
// display field, and the value a record plots.
#include "series/polled/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace series::polled {

// The longest display text a record keeps.
constexpr std::size_t kDisplayRoom = field_width::kDisplayText - 1;

// A real number or a decimal integer with "." as the point and blanks around it; empty when the
// text is none (an overload text, blanks, an empty text).
std::optional<double> NumberOf(std::string_view text);
std::optional<int32_t> IntegerOf(std::string_view text);

// printf's "%0*.*f": value with precision decimals, zero-padded to width. A negative precision
// counts as none given (six decimals), printf's rule. Empty when the text would not fit the
// display field, so that the caller shows the value text instead.
std::optional<std::string> ZeroPaddedFixed(int width, int precision, double value);

// The plotted value of a reading: its value text without the blanks around it, "E" and its
// exponent text, read as one number.
std::optional<double> ValueOfTexts(std::string_view valueText, std::string_view exponentText);

// Digits as the meter shows its mantissa: a point after the first character ("1234" gives 1.234).
std::string PointAfterFirst(std::string_view digits);

inline bool Contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

} // namespace series::polled
