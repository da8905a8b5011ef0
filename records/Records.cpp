/*
 * Converts records between memory and file bytes by walking a layout table. The record templates
 * in the header look up each field's reference and pass it with its place to PutField or GetField;
 * FillField cuts new texts to the same widths. The serialise and parse functions at the end only
 * bind these templates to the default layouts.
 */
#include "records/Records.h"

#include "records/FixedText.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {
namespace L = record_layout;

// The layout is dense: each field starts where the one before it ends.
static_assert(L::kExponentStr == L::kValueStr + L::kValueStrSize);
static_assert(L::kCode == L::kExponentStr + L::kExponentStrSize);
static_assert(L::kTimeStr == L::kCode + sizeof(int32_t));
static_assert(L::kDisplayStr == L::kTimeStr + L::kTimeStrSize);
static_assert(L::kPrefixStr == L::kDisplayStr + L::kDisplayStrSize);
static_assert(L::kUnitStr == L::kPrefixStr + L::kPrefixStrSize);
static_assert(L::kValue == L::kUnitStr + L::kUnitStrSize);
static_assert(kTRecordSize == L::kValue + sizeof(float));
static_assert(L::kModeStr == kTRecordSize);
static_assert(kTARecordSize == L::kModeStr + L::kModeStrSize);
static_assert(kTBRecordSize == kTARecordSize);
// PutField and GetField carry a float as its 32-bit pattern, so the file format depends on this:
// 1.0 is stored as 00 00 80 3F.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

// Shifting makes the byte order independent of the machine: 0x12345678 is written as 78 56 34 12.
void PutUint32(std::span<uint8_t> out, std::size_t offset, uint32_t value) {
    for (std::size_t i = 0; i < kFieldNumberSize; ++i)
        out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetUint32(std::span<const uint8_t> in, std::size_t offset) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < kFieldNumberSize; ++i)
        value |= static_cast<uint32_t>(in[offset + i]) << (8 * i);
    return value;
}

// The bytes of a text field that memory and the file share.
std::size_t SharedWidth(const TFieldPlace& place, const TFieldRef& field) {
    // The smaller width wins, so a copy overruns neither the layout's field nor the one in memory.
    return std::min(place.Width, field.Text.size());
}

} // namespace

// At most one member of the reference is set. For a number the text is empty and the copy below
// moves nothing; for a field the record type lacks nothing is written, and the zeros from
// WriteRecord remain.
void PutField(const TFieldPlace& place, const TFieldRef& field, std::span<uint8_t> out) {
    if (field.Int32) PutUint32(out, place.Offset, static_cast<uint32_t>(*field.Int32));
    if (field.Float32) PutUint32(out, place.Offset, std::bit_cast<uint32_t>(*field.Float32));
    if (field.Uint8) out[place.Offset] = *field.Uint8;
    const std::size_t width = SharedWidth(place, field);
    std::transform(field.Text.begin(), field.Text.begin() + static_cast<std::ptrdiff_t>(width),
                   out.begin() + static_cast<std::ptrdiff_t>(place.Offset),
                   [](char c) { return static_cast<uint8_t>(c); });
}

void GetField(const TFieldPlace& place, std::span<const uint8_t> in, const TFieldRef& field) {
    if (field.Int32) *field.Int32 = static_cast<int32_t>(GetUint32(in, place.Offset));
    if (field.Float32) *field.Float32 = std::bit_cast<float>(GetUint32(in, place.Offset));
    if (field.Uint8) *field.Uint8 = in[place.Offset];
    if (field.Text.empty()) return;
    const std::size_t width = SharedWidth(place, field);
    const auto from = in.begin() + static_cast<std::ptrdiff_t>(place.Offset);
    std::transform(from, from + static_cast<std::ptrdiff_t>(width), field.Text.begin(),
                   [](uint8_t b) { return static_cast<char>(b); });
    // Memory may be wider than the file's field, so the rest is cleared to leave no old characters
    // behind the text.
    std::fill(field.Text.begin() + static_cast<std::ptrdiff_t>(width), field.Text.end(), '\0');
    // Only the part read from the file is terminated: an 8-byte field without a NUL keeps 7
    // characters, even if memory has room for 16. A MayFill text keeps all 8.
    if (place.End == TTextEnd::Terminated) TerminateFixedText(field.Text.first(width));
}

void FillField(const TFieldPlace& place, const TFieldRef& field, std::string_view text) {
    if (field.Text.empty()) return;
    const std::size_t width = SharedWidth(place, field);
    if (place.End == TTextEnd::Terminated) {
        SetFixedText(field.Text.first(width), text);
    } else {
        // No byte is reserved for a NUL here, so 8 characters fit a width of 8, where SetFixedText
        // would keep 7. A shorter text is padded with NULs up to the width.
        text = text.substr(0, std::min(text.find('\0'), width));
        std::fill(std::copy(text.begin(), text.end(), field.Text.begin()), field.Text.first(width).end(),
                  '\0');
    }
    std::fill(field.Text.begin() + static_cast<std::ptrdiff_t>(width), field.Text.end(), '\0');
}

const TFieldPlace* PlaceOf(const TRecordLayout& layout, TRecordField field) {
    const auto it = std::find_if(layout.Fields.begin(), layout.Fields.end(),
                                 [field](const TFieldPlace& p) { return p.Field == field; });
    // The pointer refers to the layout's own table and is valid as long as that table is.
    return it == layout.Fields.end() ? nullptr : &*it;
}

TRecordBytes SerialiseTRecord(const TRecord& record) {
    TRecordBytes out{};
    WriteRecord(kRecordLayouts.Record, record, out);
    return out;
}

TARecordBytes SerialiseTARecord(const TARecord& record) {
    TARecordBytes out{};
    WriteRecord(kRecordLayouts.ModeRecord, record, out);
    return out;
}

TBRecordBytes SerialiseTBRecord(const TBRecord& record) {
    TBRecordBytes out{};
    WriteRecord(kRecordLayouts.ModeRecord, record, out);
    return out;
}

std::optional<TRecord> ParseTRecord(std::span<const uint8_t> bytes) {
    return ReadRecord<TRecord>(kRecordLayouts.Record, bytes);
}

std::optional<TARecord> ParseTARecord(std::span<const uint8_t> bytes) {
    return ReadRecord<TARecord>(kRecordLayouts.ModeRecord, bytes);
}

std::optional<TBRecord> ParseTBRecord(std::span<const uint8_t> bytes) {
    return ReadRecord<TBRecord>(kRecordLayouts.ModeRecord, bytes);
}
