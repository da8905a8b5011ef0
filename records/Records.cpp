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
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);

void PutText(std::span<uint8_t> out, std::size_t offset, std::span<const char> field) {
    std::transform(field.begin(), field.end(), out.begin() + static_cast<std::ptrdiff_t>(offset),
                   [](char c) { return static_cast<uint8_t>(c); });
}

void PutUint32(std::span<uint8_t> out, std::size_t offset, uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void GetText(std::span<const uint8_t> in, std::size_t offset, std::span<char> field) {
    std::transform(in.begin() + static_cast<std::ptrdiff_t>(offset),
                   in.begin() + static_cast<std::ptrdiff_t>(offset + field.size()), field.begin(),
                   [](uint8_t b) { return static_cast<char>(b); });
    TerminateFixedText(field);
}

uint32_t GetUint32(std::span<const uint8_t> in, std::size_t offset) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[offset + i]) << (8 * i);
    return value;
}

void PutBase(std::span<uint8_t> out, const TRecord& r) {
    PutText(out, L::kValueStr, r.ValueStr);
    PutText(out, L::kExponentStr, r.ExponentStr);
    PutUint32(out, L::kCode, static_cast<uint32_t>(r.Code));
    PutText(out, L::kTimeStr, r.TimeStr);
    PutText(out, L::kDisplayStr, r.DisplayStr);
    PutText(out, L::kPrefixStr, r.PrefixStr);
    PutText(out, L::kUnitStr, r.UnitStr);
    PutUint32(out, L::kValue, std::bit_cast<uint32_t>(r.Value));
}

void GetBase(std::span<const uint8_t> in, TRecord& r) {
    GetText(in, L::kValueStr, r.ValueStr);
    GetText(in, L::kExponentStr, r.ExponentStr);
    r.Code = static_cast<int32_t>(GetUint32(in, L::kCode));
    GetText(in, L::kTimeStr, r.TimeStr);
    GetText(in, L::kDisplayStr, r.DisplayStr);
    GetText(in, L::kPrefixStr, r.PrefixStr);
    GetText(in, L::kUnitStr, r.UnitStr);
    r.Value = std::bit_cast<float>(GetUint32(in, L::kValue));
}

template <typename ModeRecord, std::size_t Size>
std::array<uint8_t, Size> SerialiseWithMode(const ModeRecord& r) {
    std::array<uint8_t, Size> out{};
    PutBase(out, r);
    PutText(out, L::kModeStr, r.ModeStr);
    return out;
}

template <typename ModeRecord, std::size_t Size>
std::optional<ModeRecord> ParseWithMode(std::span<const uint8_t> bytes) {
    if (bytes.size() < Size) return std::nullopt;
    ModeRecord r;
    GetBase(bytes, r);
    GetText(bytes, L::kModeStr, r.ModeStr);
    return r;
}
} // namespace

TRecordBytes SerialiseTRecord(const TRecord& record) {
    TRecordBytes out{};
    PutBase(out, record);
    return out;
}

TARecordBytes SerialiseTARecord(const TARecord& record) {
    return SerialiseWithMode<TARecord, kTARecordSize>(record);
}

TBRecordBytes SerialiseTBRecord(const TBRecord& record) {
    return SerialiseWithMode<TBRecord, kTBRecordSize>(record);
}

std::optional<TRecord> ParseTRecord(std::span<const uint8_t> bytes) {
    if (bytes.size() < kTRecordSize) return std::nullopt;
    TRecord r;
    GetBase(bytes, r);
    return r;
}

std::optional<TARecord> ParseTARecord(std::span<const uint8_t> bytes) {
    return ParseWithMode<TARecord, kTARecordSize>(bytes);
}

std::optional<TBRecord> ParseTBRecord(std::span<const uint8_t> bytes) {
    return ParseWithMode<TBRecord, kTBRecordSize>(bytes);
}
