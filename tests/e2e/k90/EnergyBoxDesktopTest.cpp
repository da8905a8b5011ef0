// On a desktop, with real boxes: the meter switched to watt-hours ends the link first, and the
// warning that says why comes up with the link button already up and the poll timer stopped.
#include "platform/ui/SpeedButton.h"
#include "series/k90/ProgramK90.h"
#include "series/streaming/Main4.h"
#include "series/streaming/SerialStartup.h"
#include "tests/emulators/serial/EmulatedSerialMeter.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace series::streaming {

TEST(Ptk90Desktop, TheEnergyWarningComesWithTheLinkAlreadyUp) {
    ScratchDir dir;
    EmulatedSerialMeter meter{serialemu::MeterKind::K90, serialemu::LineKind::Socket, 2};
    SerialProgram program = k90::Description();
    program.PollIntervalMs = 50;
    CreateProgramWindows(program);
    meter.meter.Play("reading main=1234 code=0x40001 count=2\nreading main=1.250 code=0x140001 k\nhold\n");

    struct Seen {
        QString caption, text;
        bool linked = true, polling = true;
    };
    std::vector<Seen> seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        seen.push_back({box->windowTitle(), box->text(), FormMain->sbtnLink->Down(), FormMain->TimerGetSd->isActive()});
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start(10);
    FormMain->sbtnLink->click();
    ASSERT_TRUE(WaitUntil([&] { return !seen.empty(); }, 10000));
    EXPECT_EQ(seen[0].caption, "Warning[W9015]");
    EXPECT_TRUE(seen[0].text.endsWith(QString::fromUtf8("please change to active power mode\u2026")));
    EXPECT_FALSE(seen[0].linked);
    EXPECT_FALSE(seen[0].polling);
    EXPECT_EQ(seen.size(), 1u);
    DestroyProgramWindows();
}

} // namespace series::streaming
