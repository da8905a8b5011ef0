/*
 * Looks texts up by number, first in the built-in table and then in one read from a file. The
 * table is shared by all callers, so the test that swaps it must load the built-in one again at
 * the end.
 */
#include "platform/ui/StringTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StringTable, KeepsTextsExactly) {
    EXPECT_EQ(LoadStr(1), QStringLiteral("Vantlog Brisk"));
    EXPECT_EQ(LoadStr(7), QStringLiteral("\\VUZEV.ini"));
    EXPECT_EQ(LoadStr(206), QStringLiteral("Input an integer value ? "));
    EXPECT_EQ(LoadStr(9013), QStringLiteral("Please \"Browse\" and specify a file name !"));
    EXPECT_TRUE(LoadStr(123456).isEmpty());
}

TEST(StringTable, FillsCaptionFormats) {
    EXPECT_EQ(FormatStr(9999, 9015), QStringLiteral("Error[E9015]"));
    EXPECT_EQ(FormatStr(8999, 8003), QStringLiteral("Warning[W8003]"));
}

TEST(StringTable, BackslashNBreaksTheLineOtherBackslashesStay) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strings.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The doubled backslash puts a backslash and an n into the file, while the single one ends a
    // row; a tab parts number from text.
    file.write("7\t\\VUZEV.ini\n9015\tCheck sum is error.\\nRetry again.\n");
    file.close();
    LoadStringTableFrom(path);
    EXPECT_EQ(LoadStr(7), QStringLiteral("\\VUZEV.ini"));
    EXPECT_EQ(LoadStr(9015), QStringLiteral("Check sum is error.\nRetry again."));
    LoadStringTableFrom(QStringLiteral(":/strings.txt"));
    EXPECT_EQ(LoadStr(1), QStringLiteral("Vantlog Brisk"));
}
