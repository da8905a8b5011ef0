/*
 * Makes a serial record in two steps: MakeRecordFields cuts whole texts to their field widths, and
 * SerialRecordOf lays the result out by kSerialRecordLayout. The code and the plotted value pass
 * through both unchanged.
 */
#include "series/polled/RecordFields.h"

#include "records/SerialRecord.h"

#include <algorithm>

namespace series::polled {

// The fields are cut as the 68-byte record holds them.
static_assert(field_width::kValueText == record_layout::kValueStrSize);
static_assert(field_width::kExponentText == record_layout::kExponentStrSize);
static_assert(field_width::kTimeText == record_layout::kTimeStrSize);
static_assert(field_width::kDisplayText == record_layout::kDisplayStrSize);
static_assert(field_width::kPrefix == record_layout::kPrefixStrSize);
// The unit width is checked against the serial layout, the five above against the common one.
static_assert(field_width::kUnit == serial_record_layout::kUnitStrSize);

// A width of 8 keeps seven characters, so "123456789" becomes "1234567" without any notice. An
// embedded zero ends the text sooner. Width 0 is handled apart because 0 - 1 would wrap to a huge
// count and keep everything.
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

// Nothing is cut here. Fields filled by hand, without MakeRecordFields, reach SetRecordText at
// their full length.
TRecord SerialRecordOf(const RecordFields& fields) {
    TRecord record;
    const auto text = [&](TRecordField field, const std::string& value) {
        SetRecordText(kSerialRecordLayout, record, field, value);
    };
    text(TRecordField::ValueStr, fields.ValueText);
    text(TRecordField::ExponentStr, fields.ExponentText);
    record.Code = fields.Code;
    text(TRecordField::TimeStr, fields.TimeText);
    text(TRecordField::DisplayStr, fields.DisplayText);
    text(TRecordField::PrefixStr, fields.Prefix);
    text(TRecordField::UnitStr, fields.Unit);
    record.Value = fields.Value;
    return record;
}

} // namespace series::polled
