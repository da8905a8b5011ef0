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
    Close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) return false;
    count_ = RecordsInFile(file_.size());
    return true;
}

bool TMaxMinFileReader::Fill() {
    block_.resize(std::min(kBlockRecords, count_ - read_) * kLoggRecordSize);
    blockPos_ = 0;
    const auto wanted = static_cast<qint64>(block_.size());
    if (file_.read(reinterpret_cast<char*>(block_.data()), wanted) != wanted) {
        failed_ = true; // the file shrank or cannot be read
        block_.clear();
        return false;
    }
    return true;
}

bool TMaxMinFileReader::Next(tagLoggRecord& record) {
    if (failed_ || !file_.isOpen() || read_ >= count_) return false;
    if (blockPos_ >= block_.size() && !Fill()) return false;
    record = *ParseLoggRecord(std::span<const uint8_t>(block_).subspan(blockPos_));
    blockPos_ += kLoggRecordSize;
    ++read_;
    return true;
}

void TMaxMinFileReader::Close() {
    if (file_.isOpen()) file_.close();
    count_ = 0;
    read_ = 0;
    failed_ = false;
    block_.clear();
    blockPos_ = 0;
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
