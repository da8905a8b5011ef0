// The recorder's Start on a desktop when its temporary file cannot be made: while the user reads the
// error box, the logger takes nothing.
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/Globalvar.h"
#include "recorder/GraphicalRecord.h"
#include "records/FixedText.h"
#include "shell/Globalvar.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(RecorderStart, NoSampleIsTakenUnderTheBoxOfAFailedStart) {
    ScratchDir dir;
    CreateProgramWindows();
    SetLinked(true);
    SetAlive(true);
    {
        std::lock_guard lock(ReadingLock);
        LiveReading = TLiveReading{};
        LiveReading.MainData = "1.500";
        LiveReading.MainExponent = "0";
        LiveReading.MainCodeFull = 6;
        SetFixedText(LiveReading.MainText, "1.500");
    }
    ASSERT_TRUE(QDir(StartDir).mkdir(QStringLiteral("~WKTZN1.TMP"))); // a directory in the file's place

    // The user reads the box for longer than two logger intervals, then closes it.
    QString text;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        text = box->text();
        WaitUntil([] { return false; }, 3 * GraphicalForm->IntervalMs);
        box->button(QMessageBox::Ok)->click();
    });
    GraphicalForm->findChild<TSpeedButton*>(QStringLiteral("sbtnRecordStart"))->click();
    EXPECT_EQ(text, "Unable to create file for real time temporary storage in hard disk.");
    EXPECT_EQ(GraphicalForm->SampleCount, 0);
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_FALSE(GraphicalForm->Logging);
    SetLinked(false);
    SetAlive(false);
    DestroyProgramWindows();
}
