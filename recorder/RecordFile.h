#pragma once
// Files of fixed-size records, as every data-logger and temporary file of the family is, read a
// block at a time. (They are written through TCheckedFile, platform/files/CheckedFile.h.)
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TRecordFileReader {
public:
    // Opens path for reading and reads its first headerSize bytes; false when either fails.
    bool Open(const QString& path, std::size_t recordSize, std::size_t headerSize = 0);
    const std::vector<uint8_t>& Header() const { return header_; }
    // The whole records after the header; a partial record at the end does not count.
    int32_t Count() const { return count_; }
    // Reads no more than count records.
    void Limit(int32_t count);
    // The next record's bytes; empty after Count() records or once a read failed.
    std::span<const uint8_t> Next();
    // True once a read failed: the file ended early or could not be read.
    bool Failed() const { return failed_; }
    void Close();

private:
    bool Fill();

    QFile file_;
    std::size_t recordSize_ = 0;
    std::vector<uint8_t> header_;
    int32_t count_ = 0;
    int32_t read_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> block_;
    std::size_t blockPos_ = 0;
};
