#pragma once
// Number texts with "." as the decimal separator whatever the locale.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

// A real number with optional sign, fraction and exponent; blanks around it are allowed.
std::optional<double> ParseFloat(const QString& text);
std::optional<double> ParseFloat(std::string_view text);
inline std::optional<double> ParseFloat(const char* text) {
    return ParseFloat(std::string_view(text));
}
// A decimal integer with optional sign; blanks around it are allowed.
std::optional<int> ParseInt(const QString& text);
std::optional<int> ParseInt(std::string_view text);
inline std::optional<int> ParseInt(const char* text) {
    return ParseInt(std::string_view(text));
}
// The general form: at most 15 significant digits, trailing zeros dropped, an exponent such as
// "1E20" or "1.5E-7" only where the fixed form would need more digits.
QString FloatToStr(double value);
// The general form at a precision: fixed notation with trailing zeros dropped while the integer
// part has at most `precision` digits and the magnitude is at least 0.00001, else scientific with
// at least `exponentDigits` exponent digits ("1.234E-06"); the value rounded to `precision`
// significant digits.
std::string GeneralText(double value, int precision, int exponentDigits);
// printf-style formatting with "." as the decimal separator.
QString FormatFloat(const char* format, double value);
// The same for one number with and without a precision argument ("%05.*f"), as a byte text.
std::string FormatNumber(const char* format, double value);
std::string FormatNumber(const char* format, int precision, double value);
