#pragma once
// The temporary file of a logging run: every sample of the run, appended as it is taken, as sample
// nodes of the program's layout without a header. One file per run, numbered from 1 since program
// start, in the start directory.
#include "records/SampleNode.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

// startDir + "/" + prefix (string 6, "~WKTZN") + number + ".TMP".
QString TempFileName(const QString& startDir, const QString& prefix, int number);

class TTempFile {
public:
    explicit TTempFile(const TRecordLayout& modeRecord = kRecordLayouts.ModeRecord)
        : layout_(modeRecord), bytes_(SampleNodeSize(modeRecord)) {}
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    ~TTempFile() { Close(); }

    // Creates path for writing, replacing a file of that name; false when it cannot be created.
    bool Create(const QString& path);
    bool IsOpen() const { return fd_ >= 0; }
    // Appends the node's bytes; false when they could not all be written, and then the file keeps
    // only the nodes written before.
    bool Append(const SampleNode& node);
    // The same for the bytes of one record of any layout.
    bool AppendRecord(std::span<const uint8_t> bytes);
    void Close();

private:
    const TRecordLayout layout_;
    std::vector<uint8_t> bytes_; // one node
    int fd_ = -1;
    long long size_ = 0;
};
