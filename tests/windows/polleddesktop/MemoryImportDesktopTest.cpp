// The 6232w program's memory import on a desktop, against the emulated meter at its own pace: the
// progress window is on the screen and keeps painting its detail line while a block comes in byte
// by byte, and its Abort asks in a real box, under which the read waits, and Yes ends the import
// at the next byte.
#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"
#include "series/polled/6232w/LoggerRead.h"
#include "series/polled/6232w/Program6232w.h"
#include "series/streaming/GraphicalRecord.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialRecords.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PaintCounter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace series::streaming {
namespace {

QMessageBox* TopBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// The number in "Bytes read : N of M".
int BytesShown() {
    const QString text = MsgForm->Label1->text();
    return text.startsWith(QStringLiteral("Bytes read : ")) ? text.section(QLatin1Char(' '), 3, 3).toInt() : 0;
}

class MemoryImportDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
        pt6232w::CurrentLoggerReadWaits().BlockPauseMs = 1;
        CreateProgramWindows(program);
        ASSERT_NE(PortHandle, nullptr);
    }
    void TearDown() override {
        DestroyProgramWindows();
        pt6232w::CurrentLoggerReadWaits() = {};
    }

    ScratchDir dir;
    EmulatedSerialMeter emulated{serialemu::MeterKind::Pt6232w, serialemu::LineKind::Socket, 2};
    const SerialProgram program = pt6232w::Description(pt6232w::kBuildY3);
};

TEST_F(MemoryImportDesktop, TheProgressWindowPaintsDuringABlockAndItsAbortEndsTheImport) {
    // Four blocks at the meter's own 2.3 ms a byte: about a second each.
    emulated.meter.Play("logger function=2\nrecord r0=1 value=1234 count=300\n");
    bool exposed = false;
    int paintsDuringBlock = -1, bytesAtAbort = 0, bytesUnderTheBox = 0, bytesAfterTheBox = 0;
    QString question;
    PaintCounter paints(MsgForm->Label1);

    // Yes to the question before the import; then, well into the first block, a look at the
    // window, Abort, and the real box that asks first.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(WaitUntil([] { return TopBox() != nullptr; }));
        TopBox()->button(QMessageBox::Yes)->click();
    });
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
        if (!MsgForm->isVisible() || BytesShown() < 100) return;
        if (paintsDuringBlock < 0) {
            exposed = MsgForm->windowHandle() != nullptr && MsgForm->windowHandle()->isExposed();
            paints.paints = 0;
            paintsDuringBlock = 0;
            return;
        }
        if (BytesShown() < 200) return;
        watch->stop();
        watch->deleteLater();
        paintsDuringBlock = paints.paints;
        bytesAtAbort = BytesShown();
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitUntil([] { return TopBox() != nullptr; }));
            question = TopBox()->text();
            bytesUnderTheBox = BytesShown();
            WaitUntil([] { return false; }, 100);
            bytesAfterTheBox = BytesShown();
            TopBox()->button(QMessageBox::Yes)->click();
        });
        MsgForm->bbtnAbort->click();
    });
    watch->start(5);
    GraphicalForm->sbtnImport->click();

    EXPECT_TRUE(exposed) << "the progress window is on the screen";
    EXPECT_GT(paintsDuringBlock, 20) << "the detail line is drawn as the bytes come";
    EXPECT_EQ(question, "Do you really want to abort import data ?");
    EXPECT_GE(bytesUnderTheBox, bytesAtAbort);
    EXPECT_EQ(bytesAfterTheBox, bytesUnderTheBox) << "the read waits for the answer";
    EXPECT_EQ(DataBuffer.Count(), 0);
    EXPECT_TRUE(GraphicalForm->BufferEmpty);
    EXPECT_FALSE(MsgForm->isVisible());
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_TRUE(FormMain->sbtnLink->isEnabled());
}

} // namespace
} // namespace series::streaming
