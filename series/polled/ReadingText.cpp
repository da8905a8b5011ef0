/*
 * Prints scaled values for the display field and joins the meter's digit texts into numbers.
 * PrintSigned picks its format and goes through PrintScaled to FormatScaled, and the optional
 * results come back empty when a text is too long.
 */
#include "series/polled/ReadingText.h"

#include "platform/ui/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace series::polled {

namespace {

// Fifteen characters pass and sixteen don't, since the field's last byte is for the terminator.
std::optional<std::string> Bounded(std::string text) {
    if (text.size() > kDisplayRoom) return std::nullopt;
    return text;
}

double Scaled(double value, int32_t n) {
    return value * std::pow(10.0, n);
}

} // namespace

std::string FormatScaled(const char* format, int32_t n, int32_t precision, double value) {
    // More decimals than the display field holds print a text too long for it whatever their count;
    // printing a hostile exponent's billions of them would only take time.
    return FormatNumber(format, std::min(precision, static_cast<int32_t>(kDisplayRoom)), Scaled(value, n));
}

std::optional<std::string> PrintScaled(const char* format, int32_t n, int32_t precision, double value) {
    return Bounded(FormatScaled(format, n, precision, value));
}

// 1.234 with n = 2 prints 123.4 with one decimal. With n = 4 the precision is -1, so six decimals
// appear: 12340.000000.
std::optional<std::string> PrintScaled(const char* format, int32_t n, double value) {
    return PrintScaled(format, n, kDisplayedDigits - n, value);
}

std::optional<std::string> PrintScaledFixed(const char* format, int32_t n, double value) {
    return Bounded(FormatNumber(format, Scaled(value, n)));
}

// A minus adds one column and a missing point saves one: "-123.4" needs six, "-1234" and "123.4"
// five, "1234" four.
const char* SignedFormat(int32_t n, bool minus) {
    const bool whole = n == kDisplayedDigits; // no digits after the point
    return minus ? (whole ? "%05.*f" : "%06.*f") : (whole ? "%04.*f" : "%05.*f");
}

std::optional<std::string> PrintSigned(int32_t n, double value, bool minus) {
    return PrintScaled(SignedFormat(n, minus), n, value);
}

// " 1.234 " and "-3" become "1.234E-3", which is 0.001234. A blank value text leaves just "E-3",
// which is no number. Only the value text is trimmed.
std::optional<double> ValueOfTexts(std::string_view valueText, std::string_view exponentText) {
    const auto first = valueText.find_first_not_of(' ');
    std::string text;
    if (first != std::string_view::npos)
        text = valueText.substr(first, valueText.find_last_not_of(' ') - first + 1);
    text += 'E';
    text += exponentText;
    return ParseFloat(std::string_view(text));
}

std::string PointAfterFirst(std::string_view digits) {
    if (digits.empty()) return ".";
    std::string text(1, digits.front());
    text += '.';
    text += digits.substr(1);
    return text;
}

std::string PrefixTextOf(const UnitTextTables& tables, FunctionCode code, int32_t exponent) {
    // The array starts as zeros, so it reads as an empty text if nothing is written into it.
    std::array<char, field_width::kPrefix> text{};
    PrefixText(tables, code, exponent, text);
    return text.data();
}

std::string UnitTextOf(const UnitTextTables& tables, FunctionCode code) {
    std::array<char, field_width::kUnit> text{};
    UnitText(tables, code, text);
    return text.data();
}

} // namespace series::polled
