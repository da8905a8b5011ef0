#include "series/polled/71w/MaxMinFile.h"

#include <QSaveFile>
#include <algorithm>

namespace series::pt71w {

namespace {

constexpr std::size_t kBlockRecords = 4096;

} // namespace

std::size_t RecordsInFile(int64_t fileSize) {
    return fileSize <= 0 ? 0 : static_cast<std::size_t>(fileSize) / kLoggRecordSize;
}

bool TMaxMinFileReader::Open(const QString& path) {
    if (!records_.Open(path)) return false;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    std::vector<uint8_t> block;
    block.reserve(std::min(kBlockRecords, records.size()) * kLoggRecordSize);
    const auto flush = [&] {
        const auto size = static_cast<qint64>(block.size());
        const bool written = file.write(reinterpret_cast<const char*>(block.data()), size) == size;
        block.clear();
        return written;
    };
    for (const tagLoggRecord& record : records) {
        const LoggRecordBytes bytes = SerialiseLoggRecord(record);
        block.insert(block.end(), bytes.begin(), bytes.end());
        if (block.size() >= kBlockRecords * kLoggRecordSize && !flush()) {
            file.cancelWriting();
            return false;
        }
    }
    if (!block.empty() && !flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace series::pt71w
