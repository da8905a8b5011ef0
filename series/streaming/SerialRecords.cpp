/*
 * Keeps the one sample list that the recorder, data list and graph viewer share, and builds its
 * records from a reading's texts, with the layout deciding which of the optional fields are
 * filled.
 */
#include "series/streaming/SerialRecords.h"

namespace series::streaming {

TRecordList DataBuffer;

TARecord MakeRecord(const TRecordLayout& layout, const TRecordTexts& texts) {
    TARecord record;
    SetRecordText(layout, record, TRecordField::ValueStr, texts.Value);
    SetRecordText(layout, record, TRecordField::ExponentStr, texts.Exponent);
    record.Code = texts.Code;
    SetRecordText(layout, record, TRecordField::TimeStr, texts.Time);
    SetRecordText(layout, record, TRecordField::DisplayStr, texts.Display);
    SetRecordText(layout, record, TRecordField::PrefixStr, texts.Prefix);
    SetRecordText(layout, record, TRecordField::UnitStr, texts.Unit);
    record.Value = texts.Number;
    // A layout may lack the fields from here on, so each is set only where it has a place. With
    // the 76-byte layout only the sub text is taken.
    if (PlaceOf(layout, TRecordField::SubDisplayStr))
        SetRecordText(layout, record, TRecordField::SubDisplayStr, texts.SubDisplay);
    if (PlaceOf(layout, TRecordField::SubUnitStr))
        SetRecordText(layout, record, TRecordField::SubUnitStr, texts.SubUnit);
    if (PlaceOf(layout, TRecordField::ModeFlags)) record.ModeFlags = texts.ModeFlags;
    if (PlaceOf(layout, TRecordField::EnergyStr))
        SetRecordText(layout, record, TRecordField::EnergyStr, texts.Energy);
    return record;
}

} // namespace series::streaming
