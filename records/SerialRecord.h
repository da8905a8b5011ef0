#pragma once
// The 68-byte TRecord of the serial programs: the fields of the 76-byte record with an 8-byte unit
// text, every text ending with its NUL inside its field. It is what ".g51" files hold, the first 68
// bytes of the streaming programs' TARecords and each half of a 71w max/min record. In memory it is
// a TRecord (records/Records.h); the layout cuts its texts to these fields.
#include "records/Records.h"

constexpr std::size_t kSerialRecordSize = 68;

// Where it differs from the 76-byte layout; the fields before the unit text lie alike.
namespace serial_record_layout {
constexpr std::size_t kUnitStr = record_layout::kUnitStr, kUnitStrSize = 8;
constexpr std::size_t kValue = kUnitStr + kUnitStrSize;
} // namespace serial_record_layout

inline constexpr TFieldPlace kSerialRecordFields[] = {
    {TRecordField::ValueStr, record_layout::kValueStr, record_layout::kValueStrSize},
    {TRecordField::ExponentStr, record_layout::kExponentStr, record_layout::kExponentStrSize},
    {TRecordField::Code, record_layout::kCode, kFieldNumberSize},
    {TRecordField::TimeStr, record_layout::kTimeStr, record_layout::kTimeStrSize},
    {TRecordField::DisplayStr, record_layout::kDisplayStr, record_layout::kDisplayStrSize},
    {TRecordField::PrefixStr, record_layout::kPrefixStr, record_layout::kPrefixStrSize},
    {TRecordField::UnitStr, serial_record_layout::kUnitStr, serial_record_layout::kUnitStrSize},
    {TRecordField::Value, serial_record_layout::kValue, kFieldNumberSize},
};
inline constexpr TRecordLayout kSerialRecordLayout{kSerialRecordSize, kSerialRecordFields};

static_assert(IsDense(kSerialRecordLayout));
static_assert(FitsInMemory(kSerialRecordLayout));
