// The 94w/95w program's recorder on a desktop, against the emulated meter: what happens under a
// real box while the poll loop keeps reading, and while a long file load waits for the answer.
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"
#include "series/streaming/94w95w/Program94w95w.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/SerialStartup.h"
#include "shell/Globalvar.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {
namespace {

QMessageBox* TopBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

class SerialRecorderDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
        emulated.meter.Play("reading main=1.234 code=0x6\nhold\n");
        CreateProgramWindows(program);
        FormMain->sbtnLink->click();
        ASSERT_TRUE(WaitUntil([] { return ReadingSeen == 1; }));
    }
    void TearDown() override {
        if (FormMain != nullptr && FormMain->sbtnLink->Down()) FormMain->sbtnLink->click();
        DestroyProgramWindows();
    }
    TSpeedButton* Button(const char* name) { return GraphicalForm->findChild<TSpeedButton*>(name); }

    ScratchDir dir;
    EmulatedSerialMeter emulated{serialemu::MeterKind::Pt94w95w, serialemu::LineKind::PseudoTerminal, 2};
    const SerialProgram program = pt94w95w::Description(pt94w95w::kModelPt94wPt95w);
};

TEST_F(SerialRecorderDesktop, NoSampleIsTakenUnderTheBoxOfAFailedStart) {
    ASSERT_TRUE(QDir(StartDir).mkdir(QStringLiteral("~WKTZN1.TMP"))); // a directory in the file's place
    // The user reads the box for longer than two logger intervals while frames keep coming.
    QString text;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return TopBox() != nullptr; }));
        text = TopBox()->text();
        WaitUntil([] { return false; }, 3 * GraphicalForm->IntervalMs);
        TopBox()->button(QMessageBox::Ok)->click();
    });
    Button("sbtnRecordStart")->click();
    EXPECT_EQ(text, "Unable to create file for real time temporary storage in hard disk.");
    WaitUntil([] { return false; }, 2 * GraphicalForm->IntervalMs);
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_FALSE(GraphicalForm->Logging);
    EXPECT_TRUE(Button("sbtnRecordStop")->isChecked());
}

TEST_F(SerialRecorderDesktop, AbortAsksWhileTheLoadWaitsAndYesEndsItEmpty) {
    // A file long enough that the load looks at its messages many times.
    {
        QFile file(dir.file("big.g52"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(96 * 300000, '\0'));
    }
    ScriptedFileDialogs files;
    FileDialogScript::Answer(dir.file("big.g52"));

    // The user presses Abort on the progress window, reads the question, and answers Yes.
    QString question;
    bool noIsDefault = false;
    int countUnderTheBox = -1;
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
        if (BusyFlag == 0 || !MsgForm->isVisible()) return;
        watch->stop();
        watch->deleteLater();
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitUntil([] { return TopBox() != nullptr; }));
            QMessageBox* box = TopBox();
            question = box->text();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            countUnderTheBox = DataBuffer.Count();
            WaitUntil([] { return false; }, 200);
            EXPECT_EQ(DataBuffer.Count(), countUnderTheBox) << "the load waits for the answer";
            box->button(QMessageBox::Yes)->click();
        });
        MsgForm->bbtnAbort->click();
    });
    watch->start(0);
    Button("sbtnOpenFile")->click();

    EXPECT_EQ(question, "Do you really want to abort import data ?");
    EXPECT_TRUE(noIsDefault);
    EXPECT_GE(countUnderTheBox, 0);
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_TRUE(GraphicalForm->BufferEmpty);
    EXPECT_FALSE(MsgForm->isVisible());
    EXPECT_EQ(GraphicalForm->StatusText(1), "Data in buffer : 0");
}

} // namespace
} // namespace series::streaming
