#pragma once
// Reads the fixed-size records of a data file a block at a time, so that a file of a million
// records is read in a few hundred reads and never held whole.
#include <QFile>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

class TRecordFileReader {
public:
    // False when the file cannot be opened for reading.
    bool Open(const QString& path);
    QFile& File() { return file_; }
    // From where the file stands, count records of recordSize bytes follow.
    void Start(std::size_t recordSize, std::size_t count);
    std::size_t Count() const { return count_; }
    // The next record's bytes; empty after Count() records or when the file cannot be read.
    std::span<const uint8_t> Next();
    // True once a read failed: what was read is not the whole file.
    bool Failed() const { return failed_; }
    void Close();

private:
    bool Fill();

    QFile file_;
    std::size_t recordSize_ = 0;
    std::size_t count_ = 0;
    std::size_t read_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> block_;
    std::size_t blockPos_ = 0;
};
