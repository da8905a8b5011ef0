// Maximizing on a desktop: the digital meter fills the screen below the main window's strip and
// leaves the strip uncovered; a second maximize puts it back.
#include "displays/DigitalMeter.h"
#include "platform/ui/SystemMetrics.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"

#include <QWindow>
#include <gtest/gtest.h>

TEST(Maximize, TheDigitalMeterStaysBelowTheMainWindow) {
    ScratchDir dir;
    ScriptedBoxes boxes;
    CreateProgramWindows();
    ASSERT_TRUE(WaitUntil(
        [] { return DigitalMeterForm->windowHandle() && DigitalMeterForm->windowHandle()->isExposed(); }));
    const QRect normal = DigitalMeterForm->geometry();
    DigitalMeterForm->showMaximized();
    // The form keeps the zoomed state itself: the wait ends only when Zoomed() is true while Qt no
    // longer counts the window as maximized.
    ASSERT_TRUE(WaitUntil([] { return DigitalMeterForm->Zoomed() && !DigitalMeterForm->isMaximized(); }));
    // The flag alone says nothing about the size, so the width is waited for too; otherwise the
    // rectangles below could be taken at the old size.
    ASSERT_TRUE(WaitUntil([] { return DigitalMeterForm->width() > ScreenWidth() / 2; }));
    const QRect strip(FormMain->mapToGlobal(QPoint(0, 0)), FormMain->size());
    const QRect meter(DigitalMeterForm->mapToGlobal(QPoint(0, 0)), DigitalMeterForm->size());
    EXPECT_FALSE(meter.intersects(strip)) << "the meter covers the main window";
    EXPECT_GE(meter.top(), FormMain->OuterHeight());
    EXPECT_EQ(DigitalMeterForm->OuterWidth(), ScreenWidth());

    // The same call works as a toggle: made while the form is zoomed, it must clear Zoomed() and
    // bring back the geometry kept in normal.
    DigitalMeterForm->showMaximized();
    ASSERT_TRUE(WaitUntil([] { return !DigitalMeterForm->Zoomed() && !DigitalMeterForm->isMaximized(); }));
    EXPECT_TRUE(WaitUntil([&] { return DigitalMeterForm->geometry() == normal; }));
    DestroyProgramWindows();
}
