#include "series/polled/RecordFields.h"

#include <algorithm>

namespace series::polled {

std::string FitField(std::string_view text, std::size_t width) {
    const std::size_t keep = width == 0 ? 0 : width - 1;
    return std::string(text.substr(0, std::min({keep, text.size(), text.find('\0')})));
}

RecordFields MakeRecordFields(std::string_view valueText, std::string_view exponentText, int32_t code,
                              std::string_view timeText, std::string_view displayText,
                              std::string_view prefix, std::string_view unit, float value) {
    RecordFields fields;
    fields.ValueText = FitField(valueText, field_width::kValueText);
    fields.ExponentText = FitField(exponentText, field_width::kExponentText);
    fields.Code = code;
    fields.TimeText = FitField(timeText, field_width::kTimeText);
    fields.DisplayText = FitField(displayText, field_width::kDisplayText);
    fields.Prefix = FitField(prefix, field_width::kPrefix);
    fields.Unit = FitField(unit, field_width::kUnit);
    fields.Value = value;
    return fields;
}

} // namespace series::polled
