#pragma once
// The recorder's data files. All are plain arrays of records without magic, version or checksum:
//   ".g53"  int32 sample count, then that many sample nodes (written and read);
//   ".TMP"  sample nodes from offset 0, the temporary file of a logging run (read);
//   ".g51"  TRecords from offset 0 (read);
//   ".g52"  TARecords from offset 0 (read).
// The records are those of the program's layouts: 76-byte TRecords, 84-byte TARecords and 169-byte
// nodes with the records of records/Records.h. The file's name tells the kind; nothing in the file
// tells the layout. A partial record at the end is ignored; a ".g53" count beyond the nodes present
// reads the whole nodes there are.
#include "recorder/Globalvar.h"
#include "records/RecordFileReader.h"
#include "records/SampleNode.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

enum class DataFileKind { G53, Tmp, G51, G52 };

// Case-sensitive substring tests on the file name, in this order: ".g51", ".g52", ".tmp" or ".TMP";
// any other name is a ".g53" file.
DataFileKind DataFileKindOf(const QString& path);

// The bytes one sample takes in a file of the kind, and the bytes before the first.
std::size_t SampleSizeOf(DataFileKind kind, const TRecordLayouts& layouts = kRecordLayouts);
std::size_t HeaderSizeOf(DataFileKind kind);

// Samples that a file of fileSize bytes holds; count is the ".g53" header's count (ignored for the
// other kinds).
int32_t SamplesInFile(DataFileKind kind, int64_t fileSize, int32_t count,
                      const TRecordLayouts& layouts = kRecordLayouts);

// A single-record file's record as a sample: no sub reading, the mode text derived from its code
// (MainModeText).
SampleNode NodeFromRecord(const TRecord& record);

// Reads the samples of a data file one at a time, a block of the file at a time.
class TDataFileReader {
public:
    explicit TDataFileReader(const TRecordLayouts& layouts = kRecordLayouts) : layouts_(layouts) {}

    // False when the file cannot be opened for reading or its header cannot be read.
    bool Open(const QString& path);
    DataFileKind Kind() const { return kind_; }
    // The number of samples the file holds.
    int32_t Count() const { return static_cast<int32_t>(records_.Count()); }
    // The next sample; false at the end (after Count() samples) or when the file cannot be read.
    bool Next(SampleNode& node);
    // True once a read of the file failed: what was read is not the whole file.
    bool Failed() const { return failed_; }
    void Close();

private:
    const TRecordLayouts layouts_;
    TRecordFileReader records_;
    DataFileKind kind_ = DataFileKind::G53;
    bool failed_ = false;
};

// Replaces the content of buffer with every sample of the file; false, with buffer empty, when the
// file cannot be opened or read.
bool ReadDataFile(const QString& path, TSampleList& buffer, const TRecordLayouts& layouts = kRecordLayouts);

// Writes buffer as a ".g53" file: its count, then every node. Every write is checked; an existing
// file is replaced only once the whole file is written. False with the system's reason in *error.
bool WriteDataLoggerFile(const QString& path, const TSampleList& buffer, QString* error,
                         const TRecordLayouts& layouts = kRecordLayouts);
