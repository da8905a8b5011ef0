/*
 * Appends sample records to a file descriptor so that a failed write leaves only whole records.
 * Create must succeed before anything is appended, and size_ counts the bytes of complete records.
 */
#include "recorder/TempFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QString TempFileName(const QString& startDir, const QString& prefix, int number) {
    return startDir + QStringLiteral("/") + prefix + QString::number(number) + QStringLiteral(".TMP");
}

bool TTempFile::Create(const QString& path) {
    // A file still open from an earlier run would otherwise leak its descriptor.
    Close();
    const QByteArray name = QFile::encodeName(path);
    fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    size_ = 0;
    return fd_ >= 0;
}

bool TTempFile::Append(const SampleNode& node) {
    WriteSampleNode(layout_, node, bytes_);
    return AppendRecord(bytes_);
}

bool TTempFile::AppendRecord(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the write before any byte went out, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Leave only whole records behind, so the file stays readable.
            if (done > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) == 0) ::lseek(fd_, 0, SEEK_END);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Advanced only after the last byte, so size_ is the length to cut back to.
    size_ += static_cast<long long>(bytes.size());
    return true;
}

void TTempFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
