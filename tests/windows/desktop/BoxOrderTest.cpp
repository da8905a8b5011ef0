// The whole program on a desktop when the meter stops answering: the acquisition thread's own box
// comes first and alone; the cable report comes only after the user has closed it.
#include "platform/ui/SpeedButton.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The texts of the boxes on the screen, joined.
std::string VisibleBoxes() {
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) texts << box->text();
    return texts.join(QStringLiteral(" + ")).toStdString();
}

// Watches the screen from inside whatever modal loop runs, notes every change of the boxes on it,
// and closes the top box, as a user who reads it first, once it has been up for a while.
class BoxWatcher {
public:
    explicit BoxWatcher(int readingMs) : readingMs_(readingMs) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(10);
    }
    std::vector<std::string> seen; // each set of boxes that came up, in order

private:
    void Look() {
        const std::string now = VisibleBoxes();
        if (now != last_) {
            if (!now.empty()) seen.push_back(now);
            last_ = now;
            shownFor_.restart();
        }
        auto* top = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (top != nullptr && shownFor_.elapsed() >= readingMs_) top->button(QMessageBox::Ok)->click();
    }
    QTimer timer_;
    QElapsedTimer shownFor_;
    std::string last_;
    int readingMs_;
};

} // namespace

TEST(BoxOrder, TheThirdFailedPollIsAnsweredBeforeTheLostCable) {
    ScratchDir dir;
    EmulatedCable emulated;
    SetCableWaits(EmulatedCable::Short());
    emulator::FrameReading reading;
    reading.main = {"1.234", 0, 6};
    emulated.cable.QueueFrame(emulator::BuildLcd(reading));
    emulated.cable.QueueSilence(3);
    emulated.cable.SetWhenDone(emulator::WhenDone::Hold);

    CreateProgramWindows();
    BoxWatcher watcher(300);
    FormMain->sbtnLink->click();
    ASSERT_TRUE(FormMain->sbtnLink->Down());
    EXPECT_TRUE(WaitUntil([] { return !FormMain->sbtnLink->Down() && VisibleBoxes().empty(); }, 10000));
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"No data received.", "USB adapter cable not found."}));
    DestroyProgramWindows();
}
