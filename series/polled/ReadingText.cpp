#include "series/polled/ReadingText.h"

#include "platform/ui/Numbers.h"

#include <algorithm>

namespace series::polled {

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<double> NumberOf(std::string_view text) {
    return ParseFloat(Latin1(text));
}

std::optional<int32_t> IntegerOf(std::string_view text) {
    return ParseInt(Latin1(text));
}

std::optional<std::string> ZeroPaddedFixed(int width, int precision, double value) {
    std::string format = "%0" + std::to_string(std::max(width, 0));
    if (precision >= 0) format += "." + std::to_string(precision);
    format += "f";
    const QString text = FormatFloat(format.c_str(), value);
    if (static_cast<std::size_t>(text.size()) > kDisplayRoom) return std::nullopt;
    return text.toStdString();
}

std::optional<double> ValueOfTexts(std::string_view valueText, std::string_view exponentText) {
    std::string text(Trimmed(valueText));
    text += 'E';
    text += exponentText;
    return NumberOf(text);
}

std::string PointAfterFirst(std::string_view digits) {
    if (digits.empty()) return ".";
    std::string text(1, digits.front());
    text += '.';
    text += digits.substr(1);
    return text;
}

} // namespace series::polled
