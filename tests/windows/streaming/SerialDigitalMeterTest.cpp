// The serial digital meter's four layouts: their panels, geometry and font rules, the greyed
// Close, and the messages it ignores.
#include "displays/PanelText.h"
#include "platform/ui/SystemMetrics.h"
#include "series/streaming/DigitalMeter.h"
#include "series/streaming/Getunitfuncstr.h"
#include "shell/Globalvar.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using series::streaming::DigitalLayout;
using series::streaming::TDigitalMeterForm;

namespace {

// Pending layout and resize events are delivered before the form is handed out, so a test reads
// settled geometry. The tests never call show(), since the form is already visible by then.
std::unique_ptr<TDigitalMeterForm> Meter(DigitalLayout layout) {
    auto form = std::make_unique<TDigitalMeterForm>(layout);
    QCoreApplication::processEvents();
    return form;
}

// Qt returns -1 here for a font whose size was set in pixels, so the comparisons also need the
// panels to size their fonts in points.
int Points(const QWidget* panel) {
    return panel->font().pointSize();
}

// The scaled rule at the panel's own pixels per inch.
int Scaled(const QWidget* panel, double factor) {
    // A panel 300 wide with factor 0.125 gives 37.5 - 3 = 34.5, cut to 34 at 96 pixels per inch. A
    // very narrow panel would fall to zero or below, which is no valid point size, so the result
    // is held at 1.
    return std::max(
        1, static_cast<int>(std::trunc(96.0 / panel->logicalDpiY() * (panel->width() * factor) - 3)));
}

// The window has a single border: only the program sizes it.
void Resize(TDigitalMeterForm& form, int width, int height) {
    // A fixed size sets the minimum and maximum together, and the event pass then lets the panels
    // take their new places before they are measured.
    form.setFixedSize(width, height);
    QCoreApplication::processEvents();
}

} // namespace

TEST(SerialDigitalMeter, PlacesItselfUnderTheStripWithItsCaptionAndNoClose) {
    // The port number is set before the form is built because the caption carries it.
    iPort = 7;
    const auto form = Meter(DigitalLayout::ModeSubAndMain);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Digital Meter : COM 7");
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->OuterWidth(), ScreenWidth() / 4);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinMaxButtonsHint);

    // The text is a marker: a handler that acted on one of the four messages would replace it or
    // hide the window. Dispatch is called directly, so the result can be read without an event
    // pass.
    SetPanelText(form->DataPanel, QStringLiteral("1.234"));
    for (uint32_t message = 1025; message <= 1028; ++message) {
        TMessage m{message, 0, 0, 0};
        form->Dispatch(m);
    }
    EXPECT_EQ(PanelText(form->DataPanel), "1.234");
    EXPECT_TRUE(form->isVisible());
}

TEST(SerialDigitalMeter, ModeSubAndMainLayout) {
    const auto form = Meter(DigitalLayout::ModeSubAndMain);
    Resize(*form, 300, 150);
    // The expected places start from the contents rectangle, which leaves out the frame of the
    // panel, so they hold for whatever frame width it has.
    const QRect lcd = form->LcdPanel->contentsRect();
    const int w = lcd.width(), h = lcd.height();
    EXPECT_EQ(form->ModePanel->geometry(), QRect(lcd.x(), lcd.y(), w / 3, h / 3));
    // 2 * w / 3 multiplies first and then cuts. With w = 298 the two panels take 99 and 198 pixels
    // and leave one pixel column over, so writing it as w - w / 3 would not match.
    EXPECT_EQ(form->SubPanel->geometry(), QRect(lcd.x() + w / 3, lcd.y(), 2 * w / 3, h / 3));
    EXPECT_EQ(form->MainPanel->geometry(), QRect(lcd.x(), lcd.y() + h / 3, w, 2 * h / 3));
    const int side = form->MainPanel->width() / 5;
    EXPECT_EQ(form->FuncPanel->width(), side);
    EXPECT_EQ(form->UnitPanel->width(), side);
    // QRect::right() is x + width - 1, so width - 1 means flush with the right edge, and right() +
    // 1 in the next check means that the panels touch without a gap.
    EXPECT_EQ(form->FuncPanel->geometry().right(), form->MainPanel->width() - 1);
    EXPECT_EQ(form->UnitPanel->geometry().right() + 1, form->FuncPanel->x()) << "the prefix left of the unit";
    EXPECT_EQ(form->SubFuncPanel->width(), form->SubPanel->width() / 5);
    EXPECT_EQ(form->pnlAcDc->parentWidget(), form->FuncPanel);
    EXPECT_EQ(form->pnlAcDc->geometry(), QRect(0, 0, side, form->FuncPanel->height() / 4));
    EXPECT_TRUE(form->SubDataPanel->alignment() & Qt::AlignRight);

    EXPECT_EQ(Points(form->DataPanel), Scaled(form->DataPanel, 0.2));
    EXPECT_EQ(Points(form->SubDataPanel), Scaled(form->SubDataPanel, 0.125));
    EXPECT_EQ(Points(form->UnitPanel), Scaled(form->UnitPanel, 0.5));
    EXPECT_EQ(Points(form->FuncPanel), Scaled(form->FuncPanel, 0.5));
    EXPECT_EQ(Points(form->ModePanel), Scaled(form->ModePanel, 0.2));
    EXPECT_EQ(Points(form->SubFuncPanel), Scaled(form->SubFuncPanel, 1.0 / 3));
    EXPECT_EQ(Points(form->pnlAcDc), Scaled(form->pnlAcDc, 0.25));

    // At 96 pixels per inch a value panel 252 pixels wide takes 47 points.
    if (form->DataPanel->logicalDpiY() == 96) {
        // Only this panel is resized and no events are processed, so its font has to follow its
        // own resize at once, not a new layout of the form.
        form->DataPanel->resize(252, form->DataPanel->height());
        EXPECT_EQ(Points(form->DataPanel), 47);
    }
}

TEST(SerialDigitalMeter, SubUnderMainLayouts) {
    // Both layouts share one geometry and differ only in the font rules checked at the end of the
    // loop.
    for (const auto layout : {DigitalLayout::SubUnderMain, DigitalLayout::SubUnderMainWhole}) {
        const auto form = Meter(layout);
        Resize(*form, 400, 160);
        EXPECT_EQ(form->ModePanel, nullptr);
        EXPECT_EQ(form->SubFuncPanel, nullptr);
        const QRect lcd = form->LcdPanel->contentsRect();
        EXPECT_EQ(form->FuncPanel->width(), lcd.width() / 5);
        EXPECT_EQ(form->UnitPanel->width(), lcd.width() / 5);
        EXPECT_EQ(form->SubDataPanel->parentWidget(), form->DataPanel);
        EXPECT_EQ(form->SubDataPanel->height(), lcd.height() / 4);
        EXPECT_EQ(form->SubDataPanel->width(), lcd.width());
        EXPECT_EQ(form->SubDataPanel->geometry().bottom(), form->DataPanel->height() - 1);
        EXPECT_TRUE(form->SubDataPanel->alignment() & Qt::AlignLeft);
        if (layout == DigitalLayout::SubUnderMain) {
            EXPECT_EQ(Points(form->DataPanel), Scaled(form->DataPanel, 0.2));
            EXPECT_EQ(Points(form->SubDataPanel), Scaled(form->SubDataPanel, 0.125));
            EXPECT_EQ(Points(form->pnlAcDc), Scaled(form->pnlAcDc, 0.25));
        } else {
            // This layout uses plain integer division, without the pixels per inch and without the
            // 3 taken off: a value panel 250 wide takes 50 points here, where the scaled rule
            // gives 47 at 96 pixels per inch.
            EXPECT_EQ(Points(form->DataPanel), form->DataPanel->width() / 5);
            EXPECT_EQ(Points(form->SubDataPanel), form->SubDataPanel->width() / 8);
            EXPECT_EQ(Points(form->UnitPanel), form->UnitPanel->width() / 2);
            EXPECT_EQ(Points(form->FuncPanel), form->FuncPanel->width() / 2);
            EXPECT_EQ(Points(form->pnlAcDc), form->pnlAcDc->width() / 5);
            // While reactive power is shown the unit panel takes half the size.
            form->LastFunctionCode = series::streaming::codes::kVoltAmpereReactive;
            // The width has to change as well, because Qt sends no resize event for an unchanged
            // size and the font would keep its old points. The size is halved after the first cut:
            // a panel 99 wide gives 49, then 24.
            Resize(*form, 500, 160);
            EXPECT_EQ(Points(form->FuncPanel), form->FuncPanel->width() / 2 / 2);
            form->LastFunctionCode = 5;
            Resize(*form, 400, 160);
            EXPECT_EQ(Points(form->FuncPanel), form->FuncPanel->width() / 2);
        }
    }
}

TEST(SerialDigitalMeter, SingleDisplayLayout) {
    const auto form = Meter(DigitalLayout::SingleDisplay);
    Resize(*form, 459, 120);
    EXPECT_EQ(form->SubDataPanel, nullptr);
    EXPECT_EQ(form->ModePanel, nullptr);
    const QRect lcd = form->LcdPanel->contentsRect();
    EXPECT_EQ(form->FuncPanel->width(), lcd.width() / 5);
    EXPECT_EQ(Points(form->DataPanel), form->DataPanel->width() / 6);
    EXPECT_EQ(Points(form->UnitPanel), form->UnitPanel->width() / 2);
    EXPECT_EQ(Points(form->pnlAcDc), form->pnlAcDc->width() / 5);
    // 153 / 6 is 25.5 and is cut, not rounded, to 25.
    form->DataPanel->resize(153, form->DataPanel->height());
    EXPECT_EQ(Points(form->DataPanel), 25);
}
