// The serial programs' about box: the model, the program's own strings and the system, and no
// cable lines.
#include "shell/Build.h"
#include "shell/DlgAbout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTest>
#include <gtest/gtest.h>

TEST(SerialAboutBox, ShowsTheModelTheProgramAndTheSystem) {
    ModelStringId = 58;
    TDlgAboutForm box(nullptr, {{1, 2, 3, 4, 5}, false});
    const QStringList lines = box.Memo1->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"GVLN-1U", "Vantlog", "Ver 5.0.0.4", "Oct 28, 2013",
                                            "Vantlog Instruments", "All rights reserved."}));
    // The system line names this system and its version as the USB programs' box does.
    const QString family = QSysInfo::kernelType();
    EXPECT_TRUE(lines[6].startsWith("System: ")) << lines[6].toStdString();
    EXPECT_TRUE(lines[6].contains(family, Qt::CaseInsensitive)) << lines[6].toStdString();
    EXPECT_TRUE(box.Memo1->isReadOnly());
    EXPECT_TRUE(box.ImageLogo->isHidden());

    // The icon is no cable button here.
    box.show();
    QTest::mouseClick(box.Image1, Qt::LeftButton);
    EXPECT_EQ(box.Memo1->toPlainText().split('\n').size(), 7);
    ModelStringId = 62;
}
