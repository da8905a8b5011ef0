/*
 * Reads and writes lists of max/min records as plain runs of fixed-size records, leaving the byte
 * layout to the record functions.
 */
#include "series/polled/71w/MaxMinFile.h"

#include "platform/files/CheckedFile.h"

#include <algorithm>

namespace series::pt71w {

namespace {

constexpr std::size_t kBlockRecords = 4096;

} // namespace

std::size_t RecordsInFile(int64_t fileSize) {
    // Example: 300 bytes hold 2 records. A negative size is caught before the cast, which would
    // turn it into a huge count.
    return fileSize <= 0 ? 0 : static_cast<std::size_t>(fileSize) / kLoggRecordSize;
}

bool TMaxMinFileReader::Open(const QString& path) {
    if (!records_.Open(path)) return false;
    // The count comes from the size of the opened file, so Start has to follow Open.
    records_.Start(kLoggRecordSize, RecordsInFile(records_.File().size()));
    return true;
}

bool TMaxMinFileReader::Next(tagLoggRecord& record) {
    const std::span<const uint8_t> bytes = records_.Next();
    if (bytes.empty()) return false;
    record = *ParseLoggRecord(bytes);
    return true;
}

bool WriteMaxMinFile(const QString& path, std::span<const tagLoggRecord> records) {
    TCheckedFile file(path);
    if (!file.Open()) return false;
    std::vector<uint8_t> block;
    block.reserve(std::min(kBlockRecords, records.size()) * kLoggRecordSize);
    for (const tagLoggRecord& record : records) {
        const LoggRecordBytes bytes = SerialiseLoggRecord(record);
        block.insert(block.end(), bytes.begin(), bytes.end());
        // Records are gathered until 4096 of them, 557056 bytes, can go out in one write.
        if (block.size() < kBlockRecords * kLoggRecordSize) continue;
        if (!file.Write(std::span<const uint8_t>(block))) return false;
        block.clear();
    }
    // Writes the last, partly filled block, which is empty for an empty list, and commits only if
    // that succeeded.
    return file.Write(std::span<const uint8_t>(block)) && file.Commit();
}

} // namespace series::pt71w
