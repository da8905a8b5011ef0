/*
 * Hands out a file's fixed-size records one by one from a buffer that is refilled in blocks. Open
 * comes first, then Start with the file positioned at the first record, then Next until it returns
 * an empty span. A failed read stays in force until Close, which Open also calls; Start does not
 * clear it.
 */
#include "records/RecordFileReader.h"

#include <algorithm>

namespace {

constexpr std::size_t kBlockRecords = 4096;

} // namespace

bool TRecordFileReader::Open(const QString& path) {
    Close();
    file_.setFileName(path);
    return file_.open(QIODevice::ReadOnly);
}

void TRecordFileReader::Start(std::size_t recordSize, std::size_t count) {
    recordSize_ = recordSize;
    count_ = recordSize == 0 ? 0 : count;
    read_ = 0;
    block_.clear();
    blockPos_ = 0;
}

bool TRecordFileReader::Fill() {
    // The last block may be shorter: 10000 records are read as 4096, 4096 and 1808.
    block_.resize(std::min(kBlockRecords, count_ - read_) * recordSize_);
    blockPos_ = 0;
    const auto wanted = static_cast<qint64>(block_.size());
    if (file_.read(reinterpret_cast<char*>(block_.data()), wanted) != wanted) {
        failed_ = true; // the file shrank or cannot be read
        block_.clear();
        return false;
    }
    return true;
}

std::span<const uint8_t> TRecordFileReader::Next() {
    if (failed_ || !file_.isOpen() || read_ >= count_) return {};
    if (blockPos_ >= block_.size() && !Fill()) return {};
    // The span points into block_, so the next refill, Start or Close invalidates it.
    const std::span<const uint8_t> record(block_.data() + blockPos_, recordSize_);
    blockPos_ += recordSize_;
    ++read_;
    return record;
}

void TRecordFileReader::Close() {
    if (file_.isOpen()) file_.close();
    recordSize_ = 0;
    count_ = 0;
    read_ = 0;
    failed_ = false;
    block_.clear();
    blockPos_ = 0;
}
