#pragma once
// One record of the 71w program's max/min list: the maximum and the minimum reading of a pair,
// each a 68-byte reading record. In ".mmr" files it takes 136 bytes, the maximum first.
#include "records/SerialRecord.h"
#include "series/polled/71w/MaxMinPairs.h"

#include <array>
#include <optional>
#include <span>

namespace series::pt71w {

struct tagLoggRecord {
    TRecord Max;
    TRecord Min;
};

constexpr std::size_t kLoggRecordSize = 2 * kSerialRecordSize;
static_assert(kLoggRecordSize == 136);

using LoggRecordBytes = std::array<uint8_t, kLoggRecordSize>;

// The record of a decoded pair.
tagLoggRecord LoggRecordOf(const MaxMinRecord& pair);

// The record's bytes into the first 136 bytes of out; zeros after each text's NUL.
void WriteLoggRecord(const tagLoggRecord& record, std::span<uint8_t, kLoggRecordSize> out);
LoggRecordBytes SerialiseLoggRecord(const tagLoggRecord& record);
// The record of the first 136 bytes; none when there are fewer. A text without its NUL is cut
// to its field less one character.
std::optional<tagLoggRecord> ParseLoggRecord(std::span<const uint8_t> bytes);

} // namespace series::pt71w
