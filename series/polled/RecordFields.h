#pragma once
// The fields of one 68-byte reading record (value, exponent, code, time, display, prefix and unit
// texts, the plotted value) as the polled programs' memory imports make them, before they are laid
// out in bytes. Every text is already cut to what its field holds: its width less the terminator.
#include "records/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace series::polled {

namespace field_width {
constexpr std::size_t kValueText = 8;
constexpr std::size_t kExponentText = 4;
constexpr std::size_t kTimeText = 16;
constexpr std::size_t kDisplayText = 16;
constexpr std::size_t kPrefix = 8;
constexpr std::size_t kUnit = 8;
} // namespace field_width

struct RecordFields {
    std::string ValueText;
    std::string ExponentText;
    int32_t Code = 0;
    std::string TimeText;
    std::string DisplayText;
    std::string Prefix;
    std::string Unit;
    float Value = 0.0f;
    bool operator==(const RecordFields&) const = default;
};

// The text as a field of that width keeps it.
std::string FitField(std::string_view text, std::size_t width);

// Fills the fields from whole texts, each cut to its field.
RecordFields MakeRecordFields(std::string_view valueText, std::string_view exponentText, int32_t code,
                              std::string_view timeText, std::string_view displayText,
                              std::string_view prefix, std::string_view unit, float value);

// The 68-byte reading record of the fields (records/SerialRecord.h).
TRecord SerialRecordOf(const RecordFields& fields);

} // namespace series::polled
