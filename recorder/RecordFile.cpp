/*
 * Open reads the header and works out the record count, then Next hands out records from a block
 * that Fill reloads when it is used up. A failed read ends the sequence until Close or another
 * Open resets the state.
 */
#include "recorder/RecordFile.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

} // namespace

bool TRecordFileReader::Open(const QString& path, std::size_t recordSize, std::size_t headerSize) {
    Close();
    recordSize_ = recordSize;
    file_.setFileName(path);
    if (recordSize == 0 || !file_.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file_.size();
    // A file shorter than the header still opens, with a shorter Header() and no records.
    header_.assign(std::min<qint64>(size, static_cast<qint64>(headerSize)), 0);
    const auto headerBytes = static_cast<qint64>(header_.size());
    if (file_.read(reinterpret_cast<char*>(header_.data()), headerBytes) != headerBytes) {
        Close();
        return false;
    }
    // With 1050 bytes, a 50-byte header and 300-byte records this gives 3, and the last 100 bytes
    // are ignored.
    const int64_t whole = (size - headerBytes) / static_cast<int64_t>(recordSize);
    count_ = static_cast<int32_t>(std::min<int64_t>(whole, std::numeric_limits<int32_t>::max()));
    return true;
}

void TRecordFileReader::Limit(int32_t count) {
    count_ = std::clamp(count, 0, count_);
}

bool TRecordFileReader::Fill() {
    // Blocks hold whole records, at least one however large: 100-byte records come 10485 at a
    // time. Next has checked that read_ is below count_, so the subtraction stays positive.
    const std::size_t records =
        std::min<std::size_t>(std::max<std::size_t>(kBlockBytes / recordSize_, 1), count_ - read_);
    block_.resize(records * recordSize_);
    blockPos_ = 0;
    const auto wanted = static_cast<qint64>(block_.size());
    if (file_.read(reinterpret_cast<char*>(block_.data()), wanted) != wanted) {
        failed_ = true;
        block_.clear();
        return false;
    }
    return true;
}

std::span<const uint8_t> TRecordFileReader::Next() {
    if (failed_ || !file_.isOpen() || read_ >= count_) return {};
    if (blockPos_ >= block_.size() && !Fill()) return {};
    // The span points into block_, so copy what must outlive the next call to Next, Open or Close.
    const std::span<const uint8_t> record(block_.data() + blockPos_, recordSize_);
    blockPos_ += recordSize_;
    ++read_;
    return record;
}

void TRecordFileReader::Close() {
    if (file_.isOpen()) file_.close();
    header_.clear();
    count_ = 0;
    read_ = 0;
    failed_ = false;
    block_.clear();
    blockPos_ = 0;
}
