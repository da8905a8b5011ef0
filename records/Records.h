#pragma once
// The reading records: one reading of one display (main or sub). Their byte layout is the format
// of the data-logger, temporary and session files, so every offset below is binding. Records are
// turned into bytes field by field, little-endian, never by copying their memory: through a layout
// table (records/RecordLayout.h), which is where the programs' files differ.
#include "records/RecordLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The sizes and offsets below are those of the records in memory and of the 6434w files.
constexpr std::size_t kTRecordSize = 76;
constexpr std::size_t kTARecordSize = 84;
constexpr std::size_t kTBRecordSize = 84;

// Field offsets and widths in the file layout.
namespace record_layout {
constexpr std::size_t kValueStr = 0, kValueStrSize = 8;
constexpr std::size_t kExponentStr = 8, kExponentStrSize = 4;
constexpr std::size_t kCode = 12;
constexpr std::size_t kTimeStr = 16, kTimeStrSize = 16;
constexpr std::size_t kDisplayStr = 32, kDisplayStrSize = 16;
constexpr std::size_t kPrefixStr = 48, kPrefixStrSize = 8;
constexpr std::size_t kUnitStr = 56, kUnitStrSize = 16;
constexpr std::size_t kValue = 72;
constexpr std::size_t kModeStr = 76, kModeStrSize = 8;
} // namespace record_layout

// 76 bytes. A new record has empty texts, code 0 and value 0.0 (every byte zero).
struct TRecord {
    char ValueStr[record_layout::kValueStrSize]{};
    char ExponentStr[record_layout::kExponentStrSize]{};
    int32_t Code = 0;
    char TimeStr[record_layout::kTimeStrSize]{};
    char DisplayStr[record_layout::kDisplayStrSize]{};
    char PrefixStr[record_layout::kPrefixStrSize]{};
    char UnitStr[record_layout::kUnitStrSize]{};
    float Value = 0.0f;
};

// 84 bytes: the element of ".g52" files.
struct TARecord : TRecord {
    char ModeStr[record_layout::kModeStrSize]{};
};

// 84 bytes, the same layout as TARecord: the recorder's main and sub record of a sample.
struct TBRecord : TRecord {
    char ModeStr[record_layout::kModeStrSize]{};
};

// The fields of a record in memory, by name: a text's characters, or a number.
struct TFieldRef {
    std::span<char> Text;
    int32_t* Int32 = nullptr;
    float* Float32 = nullptr;
    uint8_t* Uint8 = nullptr;
};

template <typename Record> constexpr TFieldRef FieldOf(Record& r, TRecordField field) {
    switch (field) {
    case TRecordField::ValueStr:
        return {r.ValueStr};
    case TRecordField::ExponentStr:
        return {r.ExponentStr};
    case TRecordField::Code:
        return {{}, &r.Code};
    case TRecordField::TimeStr:
        return {r.TimeStr};
    case TRecordField::DisplayStr:
        return {r.DisplayStr};
    case TRecordField::PrefixStr:
        return {r.PrefixStr};
    case TRecordField::UnitStr:
        return {r.UnitStr};
    case TRecordField::Value:
        return {{}, nullptr, &r.Value};
    case TRecordField::ModeStr:
        if constexpr (requires { r.ModeStr; }) return {r.ModeStr};
        break;
    case TRecordField::SubDisplayStr:
        if constexpr (requires { r.SubDisplayStr; }) return {r.SubDisplayStr};
        break;
    case TRecordField::SubUnitStr:
        if constexpr (requires { r.SubUnitStr; }) return {r.SubUnitStr};
        break;
    case TRecordField::ModeFlags:
        if constexpr (requires { r.ModeFlags; }) return {{}, nullptr, nullptr, &r.ModeFlags};
        break;
    case TRecordField::EnergyStr:
        if constexpr (requires { r.EnergyStr; }) return {r.EnergyStr};
        break;
    }
    return {};
}

// Every field of the layout is there in a Record, the numbers at their width, the texts at most as wide.
template <typename Record = TBRecord> constexpr bool FitsInMemory(const TRecordLayout& layout) {
    for (const TFieldPlace& place : layout.Fields) {
        Record widest;
        const TFieldRef field = FieldOf(widest, place.Field);
        const bool number = field.Int32 || field.Float32;
        const bool fits = field.Uint8 ? place.Width == kFieldByteSize
                          : number    ? place.Width == kFieldNumberSize
                                      : place.Width != 0 && place.Width <= field.Text.size();
        if (!fits) return false;
    }
    return true;
}

// One field between memory and the layout's bytes.
void PutField(const TFieldPlace& place, const TFieldRef& field, std::span<uint8_t> record);
void GetField(const TFieldPlace& place, std::span<const uint8_t> record, const TFieldRef& field);
void FillField(const TFieldPlace& place, const TFieldRef& field, std::string_view text);

// The record's bytes in the layout; out holds at least layout.Size bytes. Bytes of the layout that
// no field covers are zero.
template <typename Record>
void WriteRecord(const TRecordLayout& layout, const Record& record, std::span<uint8_t> out) {
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(layout.Size), uint8_t{0});
    // Only read through the reference.
    for (const TFieldPlace& place : layout.Fields)
        PutField(place, FieldOf(const_cast<Record&>(record), place.Field), out);
}

// A record from the first layout.Size bytes; none when the span is shorter. Fields the layout does
// not hold stay as a new record has them.
template <typename Record>
std::optional<Record> ReadRecord(const TRecordLayout& layout, std::span<const uint8_t> bytes) {
    if (bytes.size() < layout.Size) return std::nullopt;
    Record record;
    for (const TFieldPlace& place : layout.Fields) GetField(place, bytes, FieldOf(record, place.Field));
    return record;
}

// Copies text into a text field, cut as the layout's field holds it; a field the layout does not
// hold is cut to its width in memory.
template <typename Record>
void SetRecordText(const TRecordLayout& layout, Record& record, TRecordField field, std::string_view text) {
    const TFieldPlace* place = PlaceOf(layout, field);
    const TFieldRef ref = FieldOf(record, field);
    FillField(place ? *place : TFieldPlace{field, 0, ref.Text.size()}, ref, text);
}

// The layouts of the records above: 76-byte TRecords and 84-byte TARecords and TBRecords.
inline constexpr TFieldPlace kRecordFields[] = {
    {TRecordField::ValueStr, record_layout::kValueStr, record_layout::kValueStrSize},
    {TRecordField::ExponentStr, record_layout::kExponentStr, record_layout::kExponentStrSize},
    {TRecordField::Code, record_layout::kCode, kFieldNumberSize},
    {TRecordField::TimeStr, record_layout::kTimeStr, record_layout::kTimeStrSize},
    {TRecordField::DisplayStr, record_layout::kDisplayStr, record_layout::kDisplayStrSize},
    {TRecordField::PrefixStr, record_layout::kPrefixStr, record_layout::kPrefixStrSize},
    {TRecordField::UnitStr, record_layout::kUnitStr, record_layout::kUnitStrSize},
    {TRecordField::Value, record_layout::kValue, kFieldNumberSize},
    {TRecordField::ModeStr, record_layout::kModeStr, record_layout::kModeStrSize},
};
inline constexpr TRecordLayouts kRecordLayouts{
    {kTRecordSize, std::span(kRecordFields).first<8>()}, // all but ModeStr
    {kTBRecordSize, kRecordFields},
};
static_assert(IsDense(kRecordLayouts.Record) && IsDense(kRecordLayouts.ModeRecord));
static_assert(FitsInMemory(kRecordLayouts.ModeRecord));

using TRecordBytes = std::array<uint8_t, kTRecordSize>;
using TARecordBytes = std::array<uint8_t, kTARecordSize>;
using TBRecordBytes = std::array<uint8_t, kTBRecordSize>;

TRecordBytes SerialiseTRecord(const TRecord& record);
TARecordBytes SerialiseTARecord(const TARecord& record);
TBRecordBytes SerialiseTBRecord(const TBRecord& record);

// Reads a record from the first bytes of the span; none when the span is shorter than the record.
// A text field without a NUL inside its width is cut: its last byte becomes the NUL.
std::optional<TRecord> ParseTRecord(std::span<const uint8_t> bytes);
std::optional<TARecord> ParseTARecord(std::span<const uint8_t> bytes);
std::optional<TBRecord> ParseTBRecord(std::span<const uint8_t> bytes);
