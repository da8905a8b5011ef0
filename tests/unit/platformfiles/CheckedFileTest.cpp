// Files written whole or not at all, against a file-size limit that stands in for a full disk.
#include "platform/files/CheckedFile.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kOld = "the old file\r\n";

void WriteOld(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kOld);
}

// The names in the directory: a failed write leaves no file of its own behind.
QStringList Names(const ScratchDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(CheckedFile, ReplacesTheOldFileWhole) {
    ScratchDir dir;
    WriteOld(dir.file("out.dat"));
    const QByteArray bytes(100000, 'x');
    QString error;
    ASSERT_TRUE(WriteWholeFile(dir.file("out.dat"), bytes, &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(dir.file("out.dat")), bytes);
    EXPECT_EQ(Names(dir), QStringList{"out.dat"});
}

// Smaller than the write buffer, the bytes fail only when they are flushed; larger, at once.
TEST(CheckedFile, AWriteBeyondTheLimitFailsAndKeepsTheOldFile) {
    for (const qsizetype size : {qsizetype{100}, qsizetype{100000}}) {
        SCOPED_TRACE(size);
        ScratchDir dir;
        WriteOld(dir.file("out.dat"));
        QString error;
        {
            FileSizeLimit limit(50);
            EXPECT_FALSE(WriteWholeFile(dir.file("out.dat"), QByteArray(size, 'x'), &error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadAll(dir.file("out.dat")), kOld);
        EXPECT_EQ(Names(dir), QStringList{"out.dat"});
    }
}

// What a writer writes by itself is checked too: bytes that wait in the buffer fail at the flush; a
// write larger than the buffer is cut short at the limit without an error of the file's own, and
// the writer (as the PDF and image writers do) does not look at what its write returns.
TEST(CheckedFile, WhatAWriterWritesByItselfIsCheckedToo) {
    const struct {
        qsizetype size;
        long long limit;
    } cases[] = {{200, 50}, {100000, 50000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ScratchDir dir;
        WriteOld(dir.file("out.dat"));
        TCheckedFile file(dir.file("out.dat"));
        ASSERT_TRUE(file.Open());
        {
            FileSizeLimit limit(c.limit);
            file.Device().write(QByteArray(c.size, 'x'));
            EXPECT_FALSE(file.Commit());
        }
        EXPECT_FALSE(file.ErrorString().isEmpty());
        EXPECT_FALSE(file.Write(QByteArray("more")));
        EXPECT_EQ(ReadAll(dir.file("out.dat")), kOld);
        EXPECT_EQ(Names(dir), QStringList{"out.dat"});
    }
}

TEST(CheckedFile, AFolderThatIsNotThereGivesItsReason) {
    ScratchDir dir;
    QString error;
    EXPECT_FALSE(WriteWholeFile(dir.file("missing/out.dat"), QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
