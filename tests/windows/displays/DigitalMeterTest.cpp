/*
 * Runs a live digital meter window against published readings and checks the text, fonts, icon and
 * geometry that come out. A test links first, publishes through Show, which pumps until the value
 * panel has the new text, and then reads the other panels directly. The linked flag and the link
 * events are shared by the whole process, so the fixture puts them back around the window's life.
 * Readings are taken on a thread of their own, which is why results are waited for and not read
 * straight after publishing.
 */
#include "displays/DigitalMeter.h"
#include "displays/PanelText.h"
#include "link/Globalthreadvaribales.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/displays/Readings.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DigitalMeter : public ::testing::Test {
protected:
    // The order matters: the events and the linked flag outlive a test, so they are reset before
    // the window is built. A signal or a link left by an earlier test could otherwise reach the
    // new window.
    void SetUp() override {
        ResetLinkEvents();
        SetLinked(false);
        form = std::make_unique<TDigitalMeterForm>();
    }
    void TearDown() override {
        form.reset();
        SetLinked(false);
    }

    // Finds a label by its object name and gives null for an unknown name. Callers use the result
    // at once, so a panel renamed in the window has to be renamed here too.
    QLabel* Panel(const char* name) { return form->findChild<QLabel*>(QString::fromLatin1(name)); }
    QString Shown(const char* name) { return PanelText(Panel(name)); }
    // Publishes and waits until the value panel shows the reading.
    void Show(const Reading& reading) {
        // The wait looks at the value text alone. A reading with the same text as the one on
        // display would satisfy it at once, so successive readings in a test carry different data.
        // A timeout ends only this helper, and the calling test runs on with the failure recorded.
        Publish(reading);
        ASSERT_TRUE(WaitUntil([&] { return Shown("DataPanel") == QString::fromStdString(reading.data); }));
    }

    std::unique_ptr<TDigitalMeterForm> form;
};

TEST_F(DigitalMeter, ShowsValuePrefixUnitModeAndSubReading) {
    EXPECT_TRUE(form->windowTitle().endsWith(" : No Device"));
    EXPECT_TRUE(form->isVisible());
    SetLinked(true);
    Reading r{"-1.234", "-3", 6, true, "DC", "m", "V"};
    r.subMode = "AC";
    r.subText = "60.00";
    // The sub panel joins the text, the empty unit and the function without a gap, so "60.00", ""
    // and "Hz" give "60.00Hz".
    r.subUnit = "";
    r.subFunc = "Hz";
    Show(r);
    EXPECT_EQ(Shown("pnlAcDc"), "DC");
    EXPECT_EQ(Shown("UnitPanel"), "m");
    EXPECT_EQ(Shown("FuncPanel"), "V");
    EXPECT_EQ(Shown("pnlSubAcDc"), "AC");
    EXPECT_EQ(Shown("SubDataPanel"), "60.00Hz");
    EXPECT_EQ(Panel("FuncPanel")->font().family(), kPanelFont);
    // The size is taken from the panel's present width, so the check holds on any screen. A width
    // of 90 gives 45, and a width of 1 gives 0, which is raised to 1.
    EXPECT_EQ(Panel("FuncPanel")->font().pointSize(), std::max(1, Panel("FuncPanel")->width() / 2));

    // A reading without sub display leaves the sub row blank.
    Show(Reading{"5.000", "0", 6, false, "DC", "", "V"});
    EXPECT_EQ(Shown("pnlSubAcDc"), "");
    EXPECT_EQ(Shown("SubDataPanel"), "");
}

TEST_F(DigitalMeter, LowBatteryLampFollowsEachReading) {
    SetLinked(true);
    Reading r{"1.000", "0", 6, false, "DC", "", "V"};
    r.lowBattery = true;
    Show(r);
    EXPECT_EQ(Panel("pnlLB")->text(), "LB");
    EXPECT_EQ(Panel("pnlLB")->palette().color(QPalette::Window), QColor(Qt::red));
    // This reading leaves lowBattery at its default, so the lamp has to be cleared by the reading
    // itself, both text and colour.
    Show(Reading{"2.000", "0", 6, false, "DC", "", "V"});
    EXPECT_EQ(Panel("pnlLB")->text(), "");
    EXPECT_EQ(Panel("pnlLB")->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(DigitalMeter, OhmCodesShowTheOhmSignInTheSymbolFont) {
    SetLinked(true);
    for (uint32_t code : {128u, 384u, 8320u}) {
        // The code doubles as the value text, which gives Show a new text to wait for in each
        // round.
        Show(Reading{std::to_string(code), "3", code, false, "", "k", "W"});
        QLabel* func = Panel("FuncPanel");
        // The font's own family is the one asked for, even when the system puts another in its
        // place. QFontInfo tells which one is really used, and that decides the raw label text;
        // PanelText gives "W" in both cases.
        EXPECT_EQ(func->font().family(), kSymbolFont) << code;
        EXPECT_EQ(PanelText(func), "W") << code;
        // Either the Symbol font draws W as the ohm sign, or the panel shows the sign itself.
        const bool realSymbol = QFontInfo(func->font()).family().contains("Symbol", Qt::CaseInsensitive);
        EXPECT_EQ(func->text(), realSymbol ? QString("W") : QString(QChar(0x3A9))) << code;
    }
    Show(Reading{"1.000", "0", 6, false, "DC", "", "V"});
    EXPECT_EQ(Panel("FuncPanel")->font().family(), kPanelFont);
    EXPECT_EQ(Panel("FuncPanel")->text(), "V");
}

TEST_F(DigitalMeter, IconAlternatesWithEveryReadingAndClearShowsTheDarkOne) {
    SetLinked(true);
    std::vector<int> icons;
    for (const char* data : {"1", "2", "3"}) {
        Show(Reading{data});
        // Show has waited for this reading, so none is skipped and the icon belongs to it. Three
        // readings published in a row could be shown as one and advance the icon less often.
        icons.push_back(form->IconResource);
    }
    EXPECT_EQ(icons, (std::vector<int>{2, 8, 2}));
    form->ClearDisplay();
    EXPECT_EQ(form->IconResource, 2);
    EXPECT_EQ(Shown("DataPanel"), "");
    Show(Reading{"4"});
    // The third reading took icon 2, so 8 is due next. Clearing shows 2 without using up a turn;
    // had it restarted the alternation, this reading would have got 2 again.
    EXPECT_EQ(form->IconResource, 8); // the alternation went on where it was
}

TEST_F(DigitalMeter, IconIsHandedOverOnlyWhenItChanges) {
    SetLinked(true);
    Show(Reading{"1"}); // icon 2, the one shown since the start
    struct IconChanges : QObject {
        int count = 0;
        // Returning false lets the event go on to the window, so counting changes nothing in its
        // behaviour.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::WindowIconChange) ++count;
            return false;
        }
    } changes;
    form->installEventFilter(&changes);
    Show(Reading{"2"});
    EXPECT_EQ(changes.count, 1); // to icon 8
    // The first call changes 8 to 2 and adds one to the count; the second finds 2 already set and
    // adds nothing.
    form->ClearDisplay();
    form->ClearDisplay();
    EXPECT_EQ(changes.count, 2); // back to icon 2, once
}

// The thread that takes the readings never waits for the window: while the GUI thread is busy it
// goes on taking them (and waking the other displays), and the window then shows the newest one.
TEST_F(DigitalMeter, ReadingsAreTakenWhileTheWindowIsBusyAndTheNewestIsShown) {
    SetLinked(true);
    Show(Reading{"0.000"});
    // The first reading may have left this event signalled. Without the reset, the first wait
    // below could succeed before "1.111" was taken.
    AnalogUpdateEvent.Reset();
    for (const char* data : {"1.111", "2.222", "3.333"}) {
        Publish(Reading{data}); // the GUI thread runs no event meanwhile
        ASSERT_EQ(AnalogUpdateEvent.Wait(std::chrono::seconds(10)), AutoResetEvent::WaitResult::Signalled)
            << data;
    }
    EXPECT_TRUE(WaitUntil([&] { return Shown("DataPanel") == "3.333"; }));
}

TEST_F(DigitalMeter, StaysBlankWhileUnlinked) {
    Publish(Reading{"9.999", "0", 6, false, "DC", "", "V"});
    // Nothing is expected to happen, so there is no condition to wait for; the reading gets time
    // to arrive wrongly instead.
    Settle();
    EXPECT_EQ(Shown("DataPanel"), "");
    EXPECT_EQ(Shown("FuncPanel"), "");
    // Linking shows the reading that is waiting.
    SetLinked(true);
    EXPECT_TRUE(WaitUntil([&] { return Shown("DataPanel") == "9.999"; }));
}

TEST_F(DigitalMeter, FontsScaleWithThePanelsAndNeverDropBelowOne) {
    QLabel* data = Panel("DataPanel");
    // The font is read right after the resize, so it has to be scaled within the resize itself. At
    // 96 dpi a width of 1000 gives 1000 * 0.25 - 3 = 247.
    data->resize(1000, data->height());
    const double dpi = data->logicalDpiY();
    EXPECT_EQ(data->font().pointSize(), static_cast<int>(std::trunc(96.0 / dpi * 1000 * 0.25 - 3)));
    if (dpi == 96) {
        EXPECT_EQ(data->font().pointSize(), 247);
    }
    // At 96 dpi the formula gives 4 * 0.25 - 3 = -2. Qt rejects point sizes below 1, so the lower
    // bound has to apply before the font is set.
    data->resize(4, data->height());
    EXPECT_EQ(data->font().pointSize(), 1);
    QLabel* unit = Panel("UnitPanel");
    unit->resize(1, unit->height());
    EXPECT_EQ(unit->font().pointSize(), 1);
}

TEST_F(DigitalMeter, LayoutKeepsItsProportions) {
    form->setFixedSize(600, 300); // a single border: only the program sizes the window
    auto* lcd = form->findChild<QWidget*>("PanelLcd");
    auto* sub = form->findChild<QWidget*>("pnlSubLcd");
    auto* main = form->findChild<QWidget*>("pnlMainLcd");
    EXPECT_EQ(lcd->geometry(), form->rect());
    EXPECT_EQ(sub->height(), 300 / 3);
    EXPECT_EQ(Panel("SubDataPanel")->width(), 600 * 3 / 5);
    EXPECT_EQ(Panel("pnlSubAcDc")->width(), 600 / 5);
    EXPECT_EQ(Panel("pnlLB")->size(), QSize(600 * 2 / 15, 100 / 2));
    EXPECT_EQ(Panel("pnlAcDc")->width(), 600 / 6);
    EXPECT_EQ(Panel("FuncPanel")->width(), 600 / 5);
    // QRect::right() is x + width - 1, so equality with width - 1 means that the panel touches the
    // right edge of its parent.
    EXPECT_EQ(Panel("FuncPanel")->geometry().right(), main->width() - 1);
    EXPECT_LT(Panel("UnitPanel")->x(), Panel("FuncPanel")->x());
    EXPECT_LT(Panel("pnlSubAcDc")->x(), Panel("SubDataPanel")->x());
}

TEST_F(DigitalMeter, PlacementAndSizeLimits) {
    const auto limits = form->WMGetMinMaxInfo();
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->maxPosition, QPoint(0, 0)); // no main window in this test
    EXPECT_EQ(limits->maxSize, QSize(ScreenWidth(), ScreenHeight()));
    EXPECT_EQ(limits->minTrackSize, QSize(ScreenWidth() / 4, ScreenHeight() / 4));
    // The window opens at its minimum width, for example 480 on a screen 1920 wide.
    EXPECT_EQ(form->OuterWidth(), ScreenWidth() / 4);
}

TEST_F(DigitalMeter, MaximizedItFillsTheScreenBelowTheMainWindowAndTheValueGrows) {
    const int before = Panel("DataPanel")->font().pointSize();
    form->showMaximized();
    // Maximizing may be completed later by the window system, so the new width is waited for
    // before position and font are read.
    ASSERT_TRUE(WaitUntil([&] { return form->OuterWidth() == ScreenWidth(); }));
    EXPECT_EQ(form->Left(), 0);
    EXPECT_GT(Panel("DataPanel")->font().pointSize(), before);
}

TEST_F(DigitalMeter, IgnoresTheOtherWindowsMessagesAndHasNoClose) {
    SetLinked(true);
    Show(Reading{"7.000"});
    for (uint32_t msg = 1025; msg <= 1028; ++msg) EXPECT_EQ(SendMessage(form.get(), msg), 0);
    EXPECT_EQ(Shown("DataPanel"), "7.000");
    // No Close for the user; the program's end still closes it, so that quitting is not refused.
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form->close());
}

} // namespace
