#pragma once
// The reading records: one reading of one display (main or sub). Their byte layout is the format
// of the data-logger, temporary and session files, so every offset below is binding. Records are
// turned into bytes field by field, little-endian, never by copying their memory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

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
