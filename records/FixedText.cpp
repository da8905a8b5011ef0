/*
 * Moves single-byte texts into and out of fixed-size char fields, treating the first NUL, or else
 * the field's end, as the end of the text.
 */
#include "records/FixedText.h"

#include <algorithm>

void SetFixedText(std::span<char> field, std::string_view text) {
    if (field.empty()) return;
    // With no NUL, find gives npos and the field size decides: an 8-byte field takes at most 7
    // characters.
    text = text.substr(0, std::min(text.find('\0'), field.size() - 1));
    std::copy(text.begin(), text.end(), field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(text.size()), field.end(), '\0');
}

std::string_view FixedText(std::span<const char> field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    // The view points into the field itself, so it lasts no longer than the field.
    return {field.data(), static_cast<std::size_t>(end - field.begin())};
}

void TerminateFixedText(std::span<char> field) {
    if (field.empty()) return;
    if (std::find(field.begin(), field.end(), '\0') == field.end()) field.back() = '\0';
}

QString Latin1Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString FieldText(std::span<const char> field) {
    return Latin1Text(FixedText(field));
}
