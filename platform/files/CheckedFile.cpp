/*
 * Wraps a QSaveFile in a sticky failure state: once a step fails, the reason is kept, the save is
 * cancelled, and Write and Commit refuse until Open is called again. WriteWholeFile runs the whole
 * sequence for one block of bytes.
 */
#include "platform/files/CheckedFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

TCheckedFile::TCheckedFile(const QString& path) : file_(path) {
    // Never write into the target itself, not even where no file can be made beside it.
    file_.setDirectWriteFallback(false);
}

TCheckedFile::~TCheckedFile() {
    if (file_.isOpen()) file_.cancelWriting();
}

bool TCheckedFile::Open() {
    failed_ = false;
    error_.clear();
    return file_.open(QIODevice::WriteOnly) || Fail();
}

bool TCheckedFile::Write(std::span<const char> bytes) {
    if (failed_ || !file_.isOpen()) return false;
    const auto size = static_cast<qint64>(bytes.size());
    return file_.write(bytes.data(), size) == size || Fail();
}

bool TCheckedFile::Write(std::span<const uint8_t> bytes) {
    return Write(std::span<const char>(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

qint64 TCheckedFile::TWatchedSaveFile::writeData(const char* data, qint64 length) {
    const qint64 written = QSaveFile::writeData(data, length);
    // Catches an error result of -1 as well as a short count.
    if (written != length) cutShort_ = true;
    return written;
}

bool TCheckedFile::Commit() {
    if (failed_ || !file_.isOpen()) return false;
    // The save file's own commit does not look at the flush of its last buffered bytes.
    if (file_.error() != QFileDevice::NoError || !file_.flush()) return Fail();
    // Looked at only after the flush, which may itself push the last buffered bytes through
    // writeData.
    if (file_.WriteCutShort())
        return Fail(QStringLiteral("Only part of the file could be written; the disk may be full."));
    // EINVAL means the descriptor does not support syncing, which is not a failed write.
    if (::fsync(file_.handle()) != 0 && errno != EINVAL)
        return Fail(QString::fromLocal8Bit(std::strerror(errno)));
    // commit() closes the save file even when it fails, so there is nothing left to cancel.
    if (!file_.commit()) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool TCheckedFile::Fail() {
    // The text is fetched before cancelWriting(), which sets an error of its own.
    return Fail(file_.errorString());
}

bool TCheckedFile::Fail(const QString& reason) {
    failed_ = true;
    error_ = reason;
    if (file_.isOpen()) file_.cancelWriting();
    return false;
}

bool WriteWholeFile(const QString& path, std::span<const char> bytes, QString* error) {
    TCheckedFile file(path);
    const bool written = file.Open() && file.Write(bytes) && file.Commit();
    if (!written && error) *error = file.ErrorString();
    return written;
}
