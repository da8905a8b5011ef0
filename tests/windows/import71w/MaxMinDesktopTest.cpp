// The import from the emulated meter under a real window system: real boxes, the progress window
// painted while the dump comes in, its Abort, and which of the two is on the screen when an import
// fails.
#include "series/polled/71w/Rs6232wctrl.h"
#include "series/polled/71w/UnitImportMain.h"

#include "platform/ui/SpeedButton.h"
#include "recorder/MesgForm.h"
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

namespace {

// Acts as a user at the screen: answers the boxes (Yes to the question, OK to the others), noting
// each with whether the progress window was up beside it, and clicks Abort once the detail line has
// counted abortAt bytes.
class User {
public:
    explicit User(TMsgForm& progress) : progress_(progress) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(10);
    }
    struct Box {
        std::string text;
        bool progressUp;
    };
    std::vector<Box> boxes;
    int abortAt = 0; // 0: never
    bool progressExposedAtAbort = false;

private:
    void Look() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            boxes.push_back({box->text().toStdString(), progress_.isVisible()});
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
            return;
        }
        const QString detail = progress_.Label1->text();
        if (abortAt > 0 && progress_.isVisible() && detail.startsWith(QStringLiteral("Bytes read : ")) &&
            detail.section(' ', 3, 3).toInt() >= abortAt) {
            progressExposedAtAbort = progress_.windowHandle() && progress_.windowHandle()->isExposed();
            abortAt = 0;
            progress_.bbtnAbort->click();
        }
    }
    TMsgForm& progress_;
    QTimer timer_;
};

TEST(MaxMinDesktop, TheProgressWindowIsUpWhileTheDumpComesAndItsAbortStopsIt) {
    EmulatedSerialMeter emulated(serialemu::MeterKind::Pt71w, serialemu::LineKind::Socket);
    ASSERT_TRUE(emulated.meter.Ready()) << emulated.meter.Error();
    emulated.meter.Load("dump function=1\npair max=1234 min=1000 count=100\ndumpfault badsum\ndumpfault cut 60\n");
    TPortHandle port = series::pt71w::OpenLinkPort(1);
    ASSERT_NE(port, nullptr);
    TMsgForm progress;
    MsgForm = &progress;
    BusyFlag = 0;
    {
        series::pt71w::TFormImport form(port);
        form.show();
        User user(progress);
        PaintCounter detailPaints(progress.Label1);

        // A wrong checksum: the progress window has gone when the box comes.
        form.sbtnImport->click();
        ASSERT_EQ(user.boxes.size(), 2u);
        EXPECT_EQ(user.boxes[0].text, "All existing data in buffer will be destroyed.\nDo you really want to proceed?");
        EXPECT_FALSE(user.boxes[0].progressUp);
        EXPECT_EQ(user.boxes[1].text, "Check sum is error.\nRetry again.");
        EXPECT_FALSE(user.boxes[1].progressUp);
        // The detail line was drawn as the bytes came in.
        EXPECT_GT(detailPaints.paints, 100);

        // A cut dump: its box comes while the progress window is still up.
        form.sbtnImport->click();
        ASSERT_EQ(user.boxes.size(), 4u);
        EXPECT_EQ(user.boxes[3].text, "Transmission/connection error.");
        EXPECT_TRUE(user.boxes[3].progressUp);
        EXPECT_FALSE(progress.isVisible());

        // Abort part way: no box, nothing kept.
        user.abortAt = 30;
        form.sbtnImport->click();
        EXPECT_EQ(user.boxes.size(), 5u);
        EXPECT_TRUE(user.progressExposedAtAbort);
        EXPECT_FALSE(progress.isVisible());
        EXPECT_TRUE(form.MaxMinList.empty());
        EXPECT_EQ(form.BufferEmpty, 1);
        EXPECT_EQ(BusyFlag, 0);
        EXPECT_TRUE(form.sbtnImport->isEnabled());
    }
    MsgForm = nullptr;
    CloseLinkPort(port);
}

} // namespace
