#pragma once
// The 47w reading records: the unit text has 8 bytes instead of 16, so TRecord has 68 bytes and
// TARecord and TBRecord 76 (TRecord, then ModeStr); a sample node has 1 + 76 + 76 = 153. The main
// text of a negative six-digit reading ("-123.456") fills ValueStr whole, without a NUL, and is read
// back whole; every other text ends with its NUL inside its field.
#include "records/Records.h"

namespace series::pt47w {

inline constexpr TFieldPlace kRecordFields[] = {
    {TRecordField::ValueStr, 0, 8, TTextEnd::MayFill},
    {TRecordField::ExponentStr, 8, 4},
    {TRecordField::Code, 12, 4},
    {TRecordField::TimeStr, 16, 16},
    {TRecordField::DisplayStr, 32, 16},
    {TRecordField::PrefixStr, 48, 8},
    {TRecordField::UnitStr, 56, 8},
    {TRecordField::Value, 64, 4},
    {TRecordField::ModeStr, 68, 8},
};

inline constexpr TRecordLayouts kRecordLayouts{
    {68, std::span(kRecordFields).first<8>()}, // all but ModeStr
    {76, kRecordFields},
};

static_assert(IsDense(kRecordLayouts.Record) && IsDense(kRecordLayouts.ModeRecord));
static_assert(FitsInMemory(kRecordLayouts.ModeRecord));
static_assert(SampleNodeSize(kRecordLayouts.ModeRecord) == 153);

} // namespace series::pt47w
