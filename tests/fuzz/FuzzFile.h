#pragma once
// The readers that take a path get the fuzzer's bytes through a file in a private directory, named
// with the extension that selects the reader's kind.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Writes data to <private dir>/<name> and returns its path; the directory lives as long as the process.
inline QString WriteInput(const QString& name, const uint8_t* data, std::size_t size) {
    // /dev/shm keeps the millions of writes off the disk where it exists.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/dmm-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/dmm-fuzz-XXXXXX"));
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
        static_cast<qint64>(size))
        __builtin_trap();
    return path;
}

} // namespace fuzz
