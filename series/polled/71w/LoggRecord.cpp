/*
 * Carries a max/min pair from its decoded form to a record and between the record and its file
 * bytes, with the same serial record layout for both halves.
 */
#include "series/polled/71w/LoggRecord.h"

namespace series::pt71w {

namespace {

// The minimum starts at byte 68, directly behind the maximum.
constexpr std::size_t kMinOffset = kSerialRecordSize;

} // namespace

tagLoggRecord LoggRecordOf(const MaxMinRecord& pair) {
    return {series::polled::SerialRecordOf(pair.Max), series::polled::SerialRecordOf(pair.Min)};
}

void WriteLoggRecord(const tagLoggRecord& record, std::span<uint8_t, kLoggRecordSize> out) {
    WriteRecord(kSerialRecordLayout, record.Max, std::span<uint8_t>(out).first(kSerialRecordSize));
    WriteRecord(kSerialRecordLayout, record.Min, std::span<uint8_t>(out).subspan(kMinOffset));
}

LoggRecordBytes SerialiseLoggRecord(const tagLoggRecord& record) {
    LoggRecordBytes bytes{};
    WriteLoggRecord(record, bytes);
    return bytes;
}

std::optional<tagLoggRecord> ParseLoggRecord(std::span<const uint8_t> bytes) {
    // Longer input is accepted and the bytes after the record are ignored.
    if (bytes.size() < kLoggRecordSize) return std::nullopt;
    auto max = ReadRecord<TRecord>(kSerialRecordLayout, bytes.first(kSerialRecordSize));
    auto min = ReadRecord<TRecord>(kSerialRecordLayout, bytes.subspan(kMinOffset, kSerialRecordSize));
    // A record needs both halves; if either cannot be read, none is returned.
    if (!max || !min) return std::nullopt;
    return tagLoggRecord{*max, *min};
}

} // namespace series::pt71w
