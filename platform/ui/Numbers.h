#pragma once
// Number texts with "." as the decimal separator whatever the locale.
#include <QString>
#include <optional>

// A real number with optional sign, fraction and exponent; blanks around it are allowed.
std::optional<double> ParseFloat(const QString& text);
// A decimal integer with optional sign; blanks around it are allowed.
std::optional<int> ParseInt(const QString& text);
// The general form: at most 15 significant digits, trailing zeros dropped, an exponent such as
// "1E20" or "1.5E-7" only where the fixed form would need more digits.
QString FloatToStr(double value);
// printf-style formatting with "." as the decimal separator.
QString FormatFloat(const char* format, double value);
