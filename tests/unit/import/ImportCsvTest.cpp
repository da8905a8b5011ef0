// The import window's text export lines.
#include "import/ImportCsv.h"
#include "tests/unit/import/SessionSamples.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

TEST(ImportCsv, TwoSessionsNumberTheirLinesAfresh) {
    ImportSessions sessions;
    sessions.push_back(fixture::SessionOf(2, false));
    sessions.push_back(fixture::SessionOf(3, true));
    const QString text = QString::fromStdString(ImportCsvText(sessions, 1, 2));
    ASSERT_TRUE(text.endsWith("\r\n"));
    // The last CR LF is taken off first, as split would otherwise give an empty seventh piece.
    const QStringList lines = text.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "#item,Time,MainData,MainUnit,MainFunc,Sub Data,SubUnit,SubFunc");
    const QStringList numbers = {"1", "2", "1", "2", "3"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[i + 1].section(',', 0, 0), numbers[i]);
    EXPECT_EQ(lines[1], "1,0:00'0.000\",0.000,,V [DC]");
    EXPECT_EQ(lines[5], "3,0:00'2.000\",2.000,,V [DC],52.00,k,Hz");
}

// The main code 384 turns the unit into Ohm, while the sub with code 128 keeps its W although both
// unit texts are the same.
TEST(ImportCsv, OhmOnlyInTheMainField) {
    TSampleList list = fixture::SessionOf(1, true, 384);
    list[0].Sub.Code = 128;
    SetFixedText(list[0].Main.UnitStr, "W");
    SetFixedText(list[0].Sub.UnitStr, "W");
    EXPECT_EQ(ImportCsvLine(0, list[0]), "1,0:00'0.000\",0.000,,Ohm,50.00,k,W");
}

TEST(ImportCsv, RangesStayInsideTheSessions) {
    ImportSessions sessions;
    sessions.push_back(fixture::SessionOf(2, false));
    // Session numbers count from 1 and include both ends. A first number after the last gives the
    // header alone, and 0 to 5 is cut to the one session there is.
    EXPECT_EQ(ImportCsvText(sessions, 2, 1), ImportCsvHeader() + "\r\n");
    EXPECT_EQ(ImportCsvText(sessions, 0, 5), ImportCsvText(sessions, 1, 1));
}
