#pragma once
// Texts in fixed-size char fields: single-byte, NUL-terminated inside the field.
#include <QString>
#include <span>
#include <string_view>

// Copies at most field.size() - 1 bytes of text, stops at a NUL inside it, terminates the copy
// and clears the rest of the field. An empty field is left alone.
void SetFixedText(std::span<char> field, std::string_view text);

// The text of a field: up to its first NUL, never beyond the field's end.
std::string_view FixedText(std::span<const char> field);

// Puts a NUL into the last byte of a field that holds none, so that the field holds a text.
void TerminateFixedText(std::span<char> field);

// A single-byte text as the windows show it, each byte one character.
QString Latin1Text(std::string_view text);

// The text of a field as the windows show it.
QString FieldText(std::span<const char> field);
