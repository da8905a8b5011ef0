#pragma once
// ".mmr" files ("Max Min record files"): the records of a max/min list in order, 136 bytes each,
// with nothing before, between or after them. The count is the file's length over 136; a partial
// record at the end is ignored.
#include "records/RecordFileReader.h"
#include "series/polled/71w/LoggRecord.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace series::pt71w {

// The records a file of this many bytes holds.
std::size_t RecordsInFile(int64_t fileSize);

// Reads the records of a file one at a time, a block of the file at a time.
class TMaxMinFileReader {
public:
    // False when the file cannot be opened for reading.
    bool Open(const QString& path);
    std::size_t Count() const { return records_.Count(); }
    // The next record; false after Count() records or when the file cannot be read.
    bool Next(tagLoggRecord& record);
    // True once a read failed: what was read is not the whole file.
    bool Failed() const { return records_.Failed(); }
    void Close() { records_.Close(); }

private:
    TRecordFileReader records_;
};

// Writes the records as a ".mmr" file. Every write is checked, and an existing file is replaced
// only once the new one is whole; false when the file could not be written.
bool WriteMaxMinFile(const QString& path, std::span<const tagLoggRecord> records);

} // namespace series::pt71w
