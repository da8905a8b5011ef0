// The windows' borders and limits as the user meets them: the single-border windows keep their size
// whatever the frame is dragged to, and a maximized window takes the place and size of its limits,
// below the main window's strip, and goes back with a second maximize.
#include "displays/AnalogMeter.h"
#include "displays/Comparator.h"
#include "displays/DigitalMeter.h"
#include "platform/ui/SystemMetrics.h"
#include "recorder/DataStringGrid.h"
#include "recorder/GraphicalRecord.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

class WindowLimits : public ::testing::Test {
protected:
    void SetUp() override { CreateProgramWindows(); }
    void TearDown() override { DestroyProgramWindows(); }

    // A window's outer bounds, as the geometry formulas give them.
    static QRect Outer(const TForm* form) {
        return {form->Left(), form->Top(), form->OuterWidth(), form->OuterHeight()};
    }
    // Maximizes as the user does, and waits until the window has taken its place.
    static void Maximize(TForm* form) {
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
        ASSERT_TRUE(WaitUntil([&] { return !form->isMaximized(); }));
    }
    static QSize Inner(QSize outer) {
        const int frame = GetSystemMetrics(SM_CXFRAME);
        return {outer.width() - 2 * frame, outer.height() - 2 * frame - GetSystemMetrics(SM_CYCAPTION)};
    }

    ScratchDir dir_;
    ScriptedBoxes boxes_;
};

} // namespace

TEST_F(WindowLimits, SingleBorderWindowsCannotBeResizedByTheUser) {
    ComparatorForm->show();
    for (int round = 0; round < 2; ++round) {
        for (TForm* form :
             std::initializer_list<TForm*>{FormMain, DigitalMeterForm, AnalogMeterForm, ComparatorForm}) {
            // The digital meter keeps its maximize button, so the desktop must see it resizable: it
            // takes back its size itself.
            if (form != DigitalMeterForm) {
                EXPECT_EQ(form->minimumSize(), form->maximumSize()) << form->objectName().toStdString();
                EXPECT_EQ(form->size(), form->minimumSize()) << form->objectName().toStdString();
            }
            const QSize before = form->size();
            form->resize(before + QSize(40, 30)); // a drag of the frame
            EXPECT_TRUE(WaitUntil([&] { return form->size() == before; }))
                << form->objectName().toStdString();
        }
        FormMain->sbtnWinTileClick(); // the program's own layout still sizes them
    }
    EXPECT_EQ(DigitalMeterForm->OuterWidth(), ScreenWidth() / 4);
    EXPECT_EQ(Outer(FormMain), QRect(0, 0, ScreenWidth(), FormMain->OuterHeight()));
    EXPECT_NE(GraphicalForm->minimumSize(), GraphicalForm->maximumSize()) << "the recorder keeps its frame";
}

TEST_F(WindowLimits, AMaximizedDigitalMeterFillsTheScreenBelowTheMainWindowAndComesBack) {
    const int mh = FormMain->OuterHeight();
    const QRect normal = Outer(DigitalMeterForm);
    Maximize(DigitalMeterForm);
    EXPECT_EQ(Outer(DigitalMeterForm), QRect(0, mh, ScreenWidth(), ScreenHeight() - mh));
    EXPECT_GE(DigitalMeterForm->Top(), Outer(FormMain).bottom()) << "the main window stays uncovered";
    EXPECT_TRUE(DigitalMeterForm->Zoomed());
    Maximize(DigitalMeterForm);
    EXPECT_EQ(Outer(DigitalMeterForm), normal);
    EXPECT_FALSE(DigitalMeterForm->Zoomed());
}

TEST_F(WindowLimits, TheRecorderAndTheDataListHaveTheirMaximizedPlaceAndSmallestSize) {
    const int sw = ScreenWidth(), sh = ScreenHeight(), mh = FormMain->OuterHeight();
    const int h = sh - mh - TaskbarHeight;
    EXPECT_EQ(GraphicalForm->minimumSize(), Inner(QSize(sw - sw / 4, h)));
    EXPECT_EQ(DataStringGridForm->minimumSize(), Inner(QSize(sw / 4, sh / 4)));

    Maximize(GraphicalForm);
    EXPECT_EQ(Outer(GraphicalForm), QRect(0, mh, sw, h));
    Maximize(DataStringGridForm);
    EXPECT_EQ(Outer(DataStringGridForm), QRect(0, mh, sw / 4, h));
}
