/*
 * Checks how the port number and the two limits are read from and written to a small text file of
 * key=value lines. ReadText puts raw bytes into a scratch directory and hands the path to
 * ReadSettingsFile, so a test controls line ends and malformed values exactly. Reading is all or
 * nothing, while writing replaces the whole file.
 */
#include "shell/SettingsFile.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

Settings ReadText(const ScratchDir& dir, const QByteArray& text) {
    const QString path = dir.file("VUZEV.ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return ReadSettingsFile(path);
}

} // namespace

TEST(SettingsFile, ReadsNamesWithoutRegardToCase) {
    ScratchDir dir;
    const auto s = ReadText(dir, "IPORT=3\r\nfhilimit=12.5\r\nFLOWLIMIT=-3\r\n");
    EXPECT_EQ(s.port, 3);
    EXPECT_EQ(s.hiLimit, 12.5);
    EXPECT_EQ(s.lowLimit, -3.0);
}

// One missing, empty, malformed or non-finite value discards the good ones too: iPort=4 is valid
// in several texts, yet the port comes back as 2. A decimal comma counts as malformed, and 1e999
// is too large for a double.
TEST(SettingsFile, AnyBadValueGivesAllThreeDefaults) {
    ScratchDir dir;
    for (const QByteArray& text :
         {QByteArray("iPort=4\r\nfHiLimit=5\r\n"), QByteArray("iPort=4\r\nfHiLimit=5\r\nfLowLimit=\r\n"),
          QByteArray("iPort=x\r\nfHiLimit=5\r\nfLowLimit=1\r\n"),
          QByteArray("iPort=4\r\nfHiLimit=5,5\r\nfLowLimit=1\r\n"), QByteArray(),
          QByteArray("iPort=4\r\nfHiLimit=nan\r\nfLowLimit=1\r\n"),
          QByteArray("iPort=4\r\nfHiLimit=5\r\nfLowLimit=-inf\r\n"),
          QByteArray("iPort=4\r\nfHiLimit=Infinity\r\nfLowLimit=1\r\n"),
          QByteArray("iPort=4\r\nfHiLimit=5\r\nfLowLimit=1e999\r\n")}) {
        const auto s = ReadText(dir, text);
        EXPECT_EQ(s.port, 2) << text.constData();
        EXPECT_EQ(s.hiLimit, 100.0);
        EXPECT_EQ(s.lowLimit, 300.0);
    }
    const auto missing = ReadSettingsFile(dir.file("none.ini"));
    EXPECT_EQ(missing.port, 2);
}

// Bare line feeds are accepted here just as CR LF is elsewhere.
TEST(SettingsFile, TheFirstLineOfAKeyCountsAndOthersAreIgnored) {
    ScratchDir dir;
    const auto s = ReadText(dir, "; comment\niPort=5\niPort=6\nextra=1\nfHiLimit=1\nfLowLimit=0.5\n");
    EXPECT_EQ(s.port, 5);
    EXPECT_EQ(s.lowLimit, 0.5);
}

TEST(SettingsFile, WritesExactlyThreeLinesReplacingTheFile) {
    ScratchDir dir;
    const QString path = dir.file("VUZEV.ini");
    // Called for the file it leaves behind, not for its result: the comment line must be gone
    // after the write.
    ReadText(dir, "; comment\niPort=1\n");
    ASSERT_TRUE(WriteSettingsFile(path, {7, 12.5, -3}));
    EXPECT_EQ(ReadAll(path), QByteArray("iPort=7\r\nfHiLimit=12.5\r\nfLowLimit=-3\r\n"));
    // A missing directory is not created; the write reports failure.
    EXPECT_FALSE(WriteSettingsFile(dir.file("missing/dir/VUZEV.ini"), {}));
}
