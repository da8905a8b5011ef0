/*
 * Converts between numbers and their texts, using the point as decimal separator in both
 * directions. The parsers trim blanks and hand the rest to std::from_chars, which ignores the
 * locale; the writers use snprintf, which follows it, so their output passes through WithPoint.
 * GeneralText relies on both halves: it prints the value in scientific form, then parses that text
 * back to choose the notation.
 */
#include "platform/ui/Numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kGeneralDigits = 15;
// Below this magnitude the general form of a precision is written in scientific notation.
constexpr double kSmallestFixed = 0.00001;

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view Trimmed(std::string_view text) {
    // A text of blanks alone gives an empty view, which both parsers turn into nullopt.
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The C library may follow a locale with a comma; the program's texts always use the point.
QString WithPoint(const char* text) {
    QString result = QString::fromLatin1(text);
    const auto localePoint = QString::fromLatin1(std::localeconv()->decimal_point);
    if (localePoint != QStringLiteral(".")) result.replace(localePoint, QStringLiteral("."));
    return result;
}

} // namespace

std::optional<double> ParseFloat(const QString& text) {
    const std::string latin = text.toStdString();
    return ParseFloat(std::string_view(latin));
}

std::optional<double> ParseFloat(std::string_view text) {
    const std::string_view s = Trimmed(text);
    if (s.empty()) return std::nullopt;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (*first == '+') ++first;
    double value = 0;
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be consumed: "12.5" parses, "12.5V" stops early at the V and gives
    // nullopt, as does a number out of range.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const QString& text) {
    const std::string latin = text.toStdString();
    return ParseInt(std::string_view(latin));
}

std::optional<int> ParseInt(std::string_view text) {
    const std::string_view s = Trimmed(text);
    if (s.empty()) return std::nullopt;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (*first == '+') ++first;
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value, 10);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", kGeneralDigits, value);
    std::string text = WithPoint(buffer).toStdString();
    // "%G" writes "1E+20" and "1.5E-07"; the general form writes "1E20" and "1.5E-7".
    if (auto e = text.find('E'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
        // Drops leading zeros but keeps the last digit, so "07" becomes "7" and an exponent of
        // zeros alone would still leave "0".
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    return QString::fromStdString(text);
}

// Works from the rounded text, not from the value: 9.996 at precision 3 prints as "1.00E+01", so
// the exponent is 1, one decimal is left, and "10.0" is trimmed to "10".
std::string GeneralText(double value, int precision, int exponentDigits) {
    if (!std::isfinite(value)) return FloatToStr(value).toStdString();
    // 17 significant digits identify any double, and the limit also keeps the fixed form, with at
    // most 21 decimals, inside the buffer.
    precision = std::clamp(precision, 1, 17);
    // Negative zero compares equal to 0 too, so it loses its sign.
    if (value == 0) return "0";
    // Rounded to its significant digits first: the rounding may carry into the next power of ten.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*E", precision - 1, value);
    std::string text = WithPoint(buffer).toStdString();
    const auto e = text.find('E');
    const int exponent = ParseInt(std::string_view(text).substr(e + 1)).value_or(0);
    // The magnitude test uses the rounded value as well: 0.000009999 at precision 3 rounds to
    // 0.00001 and stays fixed.
    const bool fixed = exponent < precision && std::fabs(ParseFloat(text).value_or(0)) >= kSmallestFixed;
    std::string digits;
    if (fixed) {
        std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, precision - 1 - exponent), value);
        digits = WithPoint(buffer).toStdString();
    } else {
        digits = text.substr(0, e);
    }
    // Without a point the zeros belong to the integer part: "100" must not shrink to "1".
    if (digits.find('.') != std::string::npos) {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.') digits.pop_back();
    }
    if (fixed) return digits;
    std::string power = std::to_string(std::abs(exponent));
    // Pads only; a longer exponent is kept whole. With exponentDigits 2, 1234 at precision 3 gives
    // "1.23E03".
    if (static_cast<int>(power.size()) < exponentDigits) power.insert(0, exponentDigits - power.size(), '0');
    return digits + "E" + (exponent < 0 ? "-" : "") + power;
}

// The format must take exactly one double; output beyond 127 characters is cut off.
QString FormatFloat(const char* format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return WithPoint(buffer);
}

std::string FormatNumber(const char* format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return WithPoint(buffer).toStdString();
}

// The precision fills the "*" of the format: "%05.*f" with 2 and 3.14159 gives "03.14".
std::string FormatNumber(const char* format, int precision, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return WithPoint(buffer).toStdString();
}
