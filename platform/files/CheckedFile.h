#pragma once
// A file written whole or not at all. The bytes go to a new file beside the target; every write is
// checked, and before the new file takes the target's place it is flushed and synced, so that a
// full disk or a file-size limit is seen even when all the bytes fit the write buffer. Any failure
// removes the new file and leaves the old one as it was.
#include <QSaveFile>
#include <QString>
#include <cstddef>
#include <span>

class TCheckedFile {
public:
    explicit TCheckedFile(const QString& path);
    // An open file that was not committed is removed.
    ~TCheckedFile();
    TCheckedFile(const TCheckedFile&) = delete;
    TCheckedFile& operator=(const TCheckedFile&) = delete;

    // False when the new file cannot be made.
    bool Open();
    // False once any write has failed; later writes do nothing.
    bool Write(std::span<const char> bytes);
    bool Write(std::span<const uint8_t> bytes);
    // For writers that write by themselves (an image writer); Commit checks what they wrote.
    QIODevice& Device() { return file_; }
    // Flushes, checks and syncs the new file, then puts it in the target's place.
    bool Commit();
    // Why the file could not be written: the system's reason.
    QString ErrorString() const { return error_; }

private:
    // Notes a write it could not take whole. Writers working on Device() do not look at what their
    // writes return, and a write cut short by a full disk sets no error of the file's own.
    class TWatchedSaveFile : public QSaveFile {
    public:
        using QSaveFile::QSaveFile;
        bool WriteCutShort() const { return cutShort_; }

    protected:
        qint64 writeData(const char* data, qint64 length) override;

    private:
        bool cutShort_ = false;
    };

    bool Fail();
    bool Fail(const QString& reason);

    TWatchedSaveFile file_;
    bool failed_ = false;
    QString error_;
};

// Writes bytes as the whole file path. False, with the system's reason in *error, when it cannot.
bool WriteWholeFile(const QString& path, std::span<const char> bytes, QString* error = nullptr);
